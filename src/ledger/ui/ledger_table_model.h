#pragma once

#include "ledger/logic/party_ledger_model.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace orvella::ledger {

// The ledger rows as a table: Date, Reference, Description, Credit (In), Debit (Out),
// Balance. A page appended to the rows held is inserted, never a reset, so a long ledger costs
// the same per page. While a further page loads, one spinner row follows the last.
class LedgerTableModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LedgerTableModel)
public:
    enum Column { Date, Reference, Description, Credit, Debit, Balance, ColumnCount };
    // The row's text in the reference column is a link while references can be opened.
    static constexpr int kLinkRole = Qt::UserRole + 1;
    static constexpr int kSpinnerRole = Qt::UserRole + 2;

    LedgerTableModel(QStringList headers, QObject* parent = nullptr);

    // Shows rows of one load: the same generation with more rows appends the new ones;
    // anything else replaces them.
    void setRows(const QList<PartyLedgerModel>& rows, quint64 generation);
    void setLoadingMore(bool loading);
    void setReferencesReady(bool ready);
    void setCurrency(const QString& currency);

    const PartyLedgerModel* rowAt(int row) const;
    int ledgerRowCount() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The date as the table shows it: "-" for none, "dd MMM yyyy" for a date, else the text.
    static QString shownDate(const std::optional<QString>& date);

private:
    QStringList m_headers;
    QList<PartyLedgerModel> m_rows;
    quint64 m_generation = 0;
    bool m_loadingMore = false;
    bool m_referencesReady = false;
    QString m_currency;
};

} // namespace orvella::ledger
