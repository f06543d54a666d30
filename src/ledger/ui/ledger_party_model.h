#pragma once

#include "core/records/party.h"
#include "core/widgets/picture_cache.h"

#include <QAbstractListModel>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QUrl>

class QAbstractItemView;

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

// Where a party's picture lives; empty for a party without one.
QUrl ledgerPartyPictureUrl(const parties::Party& party);

// Paints one party tile: the round avatar (the party's picture once it has arrived, else the
// initials), the name with the type badge, the phone, the status amount over its chip, and a
// chevron. Pictures come through the cache (without credentials); the view repaints when one
// arrives.
class LedgerPartyDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LedgerPartyDelegate)
public:
    static constexpr int kTileHeight = 76;

    LedgerPartyDelegate(const LedgerPartyModel* model, PictureCache* pictures, QAbstractItemView* view);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The picture at url when it has arrived; else asks for it once and gives a null image.
    QImage picture(const QUrl& url) const;

    const LedgerPartyModel* m_model;
    QPointer<PictureCache> m_pictures;
    QPointer<QAbstractItemView> m_view;
};

} // namespace orvella::ledger
