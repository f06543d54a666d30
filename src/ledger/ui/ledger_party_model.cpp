/*
 * Keeps the party list together with the positions to show, and paints each shown party as a tile.
 * setParties swaps both in one reset; rows then lead through m_rows to a party, so filtering or
 * reordering touches the positions alone. The delegate takes the whole party from partyAt instead
 * of asking data for single roles, since a tile needs more than the roles give. It holds the model
 * by plain pointer, so the model has to outlive it, while the cache and the view may go first.
 */
#include "ledger/ui/ledger_party_model.h"

#include "core/documents/format/number_format.h"
#include "core/net/api_config.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/picture_cache.h"
#include "core/widgets/picture_url.h"
#include "core/l10n/s.h"
#include "ledger/logic/ledger_party_rules.h"

#include <QListView>
#include <QPainter>
#include <QPainterPath>

namespace orvella::ledger {

// Each number in rows must be a valid position in parties, because partyAt checks the row but not
// the position found there. With five parties and rows {4, 1}, row 0 is the fifth party and row 1
// the second. The list and its positions change inside one reset, as old positions would point to
// wrong parties in a new list.
void LedgerPartyModel::setParties(const QList<parties::Party>& parties, QList<int> rows, const QString& currency)
{
    beginResetModel();
    m_parties = parties; // shared, not copied
    m_rows = std::move(rows);
    m_currency = currency;
    endResetModel();
}

// The pointer leads into m_parties and is good only until the next setParties. Null stands for a
// row out of range, which includes the row -1 of an invalid index.
const parties::Party* LedgerPartyModel::partyAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_parties.at(m_rows.at(row)) : nullptr;
}

int LedgerPartyModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LedgerPartyModel::data(const QModelIndex& index, int role) const
{
    const parties::Party* party = partyAt(index.row());
    if (!party)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return party->name.value_or(QString());
    if (role == Qt::ToolTipRole)
        return party->phone.value_or(QString());
    return {};
}

// An image text that is present but empty counts as no picture, so no address is built from it.
QUrl ledgerPartyPictureUrl(const parties::Party& party)
{
    return party.image && !party.image->isEmpty() ? serverPictureUrl(*party.image, APIConfig::domain()) : QUrl();
}

LedgerPartyDelegate::LedgerPartyDelegate(const LedgerPartyModel* model, PictureCache* pictures,
                                         QAbstractItemView* view)
    : QStyledItemDelegate(view)
    , m_model(model)
    , m_pictures(pictures)
    , m_view(view)
{
}

// Once the cache is gone this gives a null image, and paint falls back to the initials.
QImage LedgerPartyDelegate::picture(const QUrl& url) const
{
    return m_pictures ? m_pictures->forView(url, m_view) : QImage();
}

QSize LedgerPartyDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // A tile fills its cell of the list's grid.
    if (const auto* view = qobject_cast<const QListView*>(option.widget); view && view->gridSize().isValid())
        return view->gridSize();
    return QSize(120, kTileHeight);
}

// The status block on the right is measured first, and the name, badge and phone share what is
// left between it and the avatar.
void LedgerPartyDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const parties::Party* party = m_model->partyAt(index.row());
    if (!party)
        return;
    const S& s = S::current();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The uneven inset leaves the gap between neighbouring tiles: a cell 76 high gives a tile 66
    // high, with 4 above and 6 below.
    const QRectF tile = QRectF(option.rect).adjusted(4, 4, -4, -6);
    const bool selected = option.state & QStyle::State_Selected;
    const bool focused = option.state & QStyle::State_HasFocus;
    painter->setPen(
        QPen(selected || focused ? QColor(0xC5, 0x21, 0x27) : ui::role::kBorder, selected ? 1.5 : 1));
    painter->setBrush(selected ? QColor(0xFE, 0xF2, 0xF2) : QColor(Qt::white));
    painter->drawRoundedRect(tile, 10, 10);

    const QRectF avatar(tile.left() + 12, tile.center().y() - 22, 44, 44);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0xFD, 0xE8, 0xE9));
    painter->drawEllipse(avatar);
    QFont font = option.font;
    font.setBold(true);
    painter->setFont(font);
    if (const QImage image = picture(ledgerPartyPictureUrl(*party)); !image.isNull()) {
        // The picture fills the circle, cropped to it.
        painter->save();
        // The clip sits in its own save and restore, otherwise everything painted after the
        // picture would be cut to the circle as well.
        QPainterPath circle;
        circle.addEllipse(avatar);
        painter->setClipPath(circle);
        // Expanding keeps the picture's proportions and covers the whole circle: 200 by 100
        // becomes 88 by 44, and 22 pixels fall outside on each side.
        const QSizeF fitted = QSizeF(image.size()).scaled(avatar.size(), Qt::KeepAspectRatioByExpanding);
        painter->drawImage(QRectF(avatar.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted), image);
        painter->restore();
    } else {
        painter->setPen(QColor(0xC5, 0x21, 0x27));
        painter->drawText(avatar, Qt::AlignCenter, ledgerInitials(party->name));
    }

    const LedgerPartyStatus status = ledgerPartyStatus(*party);
    const QString chip = status.chip(s);
    const QFontMetricsF metrics(font);
    const double right = tile.right() - 34;
    const double textLeft = avatar.right() + 12;
    // The column is at least 90 wide: a chip text of 60 needs 78 and gets 90, one of 100 gets 118.
    const double statusWidth = std::max(metrics.horizontalAdvance(chip) + 18, 90.0);
    const QRectF statusBox(right - statusWidth, tile.top() + 8, statusWidth, tile.height() - 16);
    if (status.amount) {
        painter->setPen(status.color());
        painter->drawText(QRectF(statusBox.left(), statusBox.top(), statusBox.width(), statusBox.height() / 2),
                          Qt::AlignRight | Qt::AlignVCenter, m_model->m_currency + formatPointNumber(*status.amount));
    }
    QFont small = option.font;
    // A font set in pixels reports a point size of -1, so the lower bound of 7 also keeps the size
    // valid.
    small.setPointSizeF(std::max(7.0, option.font.pointSizeF() - 1));
    painter->setFont(small);
    const QFontMetricsF smallMetrics(small);
    const double chipWidth = smallMetrics.horizontalAdvance(chip) + 14;
    const QRectF chipBox(statusBox.right() - chipWidth, statusBox.center().y() + 2, chipWidth, 20);
    QColor fill = status.color();
    fill.setAlpha(32);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRoundedRect(chipBox, 10, 10);
    painter->setPen(status.color());
    painter->drawText(chipBox, Qt::AlignCenter, chip);

    painter->setPen(ui::role::kFaint);
    painter->setFont(font);
    painter->drawText(QRectF(tile.right() - 28, tile.top(), 20, tile.height()), Qt::AlignCenter, QStringLiteral("›"));

    // On a narrow tile this can fall below zero, which is why the width for the name is held at
    // zero or more.
    const double textWidth = statusBox.left() - 8 - textLeft;
    const QString badge = ledgerTypeBadge(s, *party);
    const double badgeWidth = badge.isEmpty() ? 0 : smallMetrics.horizontalAdvance(badge) + 14;
    const QString phone = party->phone.value_or(QString());
    // With a phone the name starts 14 below the top and the phone 24 below that; without one the
    // name's 22 pixels are centred in the tile.
    const double nameTop = phone.isEmpty() ? tile.center().y() - 11 : tile.top() + 14;
    const QString name = metrics.elidedText(party->name.value_or(QString()), Qt::ElideRight,
                                            std::max(0.0, textWidth - badgeWidth - 8));
    painter->setPen(ui::role::kTitle);
    // The box is only as wide as the shortened name, so that the badge follows right after the
    // text.
    const QRectF nameBox(textLeft, nameTop, metrics.horizontalAdvance(name) + 2, 22);
    painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, name);
    if (!badge.isEmpty()) {
        painter->setFont(small);
        const QRectF badgeBox(nameBox.right() + 8, nameTop + 2, badgeWidth, 18);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ui::role::kSunken);
        painter->drawRoundedRect(badgeBox, 9, 9);
        painter->setPen(QColor(0x47, 0x55, 0x69));
        painter->drawText(badgeBox, Qt::AlignCenter, badge);
    }
    if (!phone.isEmpty()) {
        painter->setFont(option.font);
        painter->setPen(ui::role::kMuted);
        painter->drawText(QRectF(textLeft, nameTop + 24, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetricsF(option.font).elidedText(phone, Qt::ElideRight, textWidth));
    }
    painter->restore();
}

} // namespace orvella::ledger
