#pragma once

#include "parties/models/party.h"

#include <QAbstractListModel>
#include <QList>
#include <QStyledItemDelegate>

namespace orvella::ledger {

// The parties shown: positions into the whole list, so a search keystroke copies no party.
class LedgerPartyModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LedgerPartyModel)
public:
    using QAbstractListModel::QAbstractListModel;

    void setParties(const QList<parties::Party>& parties, QList<int> rows, const QString& currency);
    const parties::Party* partyAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<parties::Party> m_parties;
    QList<int> m_rows;
    QString m_currency;
    friend class LedgerPartyDelegate;
};

// Paints one party tile: the round avatar with the initials, the name with the type badge,
// the phone, the status amount over its chip, and a chevron.
class LedgerPartyDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LedgerPartyDelegate)
public:
    static constexpr int kTileHeight = 76;

    explicit LedgerPartyDelegate(const LedgerPartyModel* model, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const LedgerPartyModel* m_model;
};

} // namespace orvella::ledger
