/*
 * Lays out cards by plain arithmetic on their index and keeps widgets only for the rows near the
 * view. A count and a factory come in through setCards; from then on scrolling, resizing and
 * showing the view all lead to updateVisible, which drops distant cards, makes the missing ones
 * and places them. The height always follows from the count and the width, so the scroll range is
 * right even though most cards may not exist.
 */
#include "dues/ui/party_transaction_grid.h"

#include "dues/logic/due_rules.h"

#include <QApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace orvella::dues {

namespace {

constexpr int kHeight = kTransactionCardHeight;
constexpr int kGap = kTransactionCardGap;

} // namespace

PartyTransactionGrid::PartyTransactionGrid(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("transactionGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void PartyTransactionGrid::setScrollArea(QScrollArea* scroll)
{
    if (m_scroll)
        m_scroll->viewport()->removeEventFilter(this);
    m_scroll = scroll;
    if (!scroll)
        return;
    // Scrolling is heard through the scroll bar, but a resized or newly shown view may leave its
    // value unchanged, so the viewport's events are watched too.
    scroll->viewport()->installEventFilter(this);
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &PartyTransactionGrid::updateVisible);
}

void PartyTransactionGrid::setCards(int count, CardFactory factory)
{
    for (QWidget* card : std::as_const(m_cards))
        card->deleteLater();
    // deleteLater leaves the cards alive until the event loop runs again, so they are hidden to
    // keep them from being drawn meanwhile.
    for (QWidget* card : std::as_const(m_cards))
        card->hide();
    m_cards.clear();
    m_count = count;
    m_factory = std::move(factory);
    // The count and factory must be set by now: a change of height can call resizeEvent, and
    // through it updateVisible, at once.
    setFixedHeight(heightForWidth(width()));
    updateGeometry();
    updateVisible();
}

int PartyTransactionGrid::columns() const
{
    return transactionColumns(width());
}

int PartyTransactionGrid::heightForWidth(int width) const
{
    // Without this an empty grid would come out one gap below zero.
    if (m_count == 0)
        return 0;
    const int columns = transactionColumns(width);
    // Rounds up, and needs at least one column. With 7 cards in 3 columns there are 3 rows; at 188
    // high and 10 apart that is 3 * 188 + 2 * 10 = 584.
    const int rows = (m_count + columns - 1) / columns;
    return rows * kHeight + (rows - 1) * kGap;
}

QSize PartyTransactionGrid::sizeHint() const
{
    return { 600, heightForWidth(width() > 0 ? width() : 600) };
}

QSize PartyTransactionGrid::minimumSizeHint() const
{
    return { 0, heightForWidth(width()) };
}

QRect PartyTransactionGrid::geometryOf(int index, int columns, int width) const
{
    // A width of 620 in 3 columns gives (620 - 20) / 3 = 200, so card 4 stands at x 210 in the
    // second row. Pixels left over by the division stay free at the right.
    const int cardWidth = qMax(0, (width - (columns - 1) * kGap) / columns);
    const int row = index / columns;
    const int column = index % columns;
    return { column * (cardWidth + kGap), row * (kHeight + kGap), cardWidth, kHeight };
}

void PartyTransactionGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int height = heightForWidth(event->size().width());
    // The resize this causes has the same width, finds the height already right and so does not
    // repeat.
    if (height != this->height())
        setFixedHeight(height);
    updateVisible();
}

bool PartyTransactionGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (m_scroll && watched == m_scroll->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        updateVisible();
    return QWidget::eventFilter(watched, event);
}

void PartyTransactionGrid::updateVisible()
{
    if (!m_factory || m_count == 0)
        return;
    const int width = this->width();
    const int columns = transactionColumns(width);
    const int rows = (m_count + columns - 1) / columns;

    // The rows the view shows (all of them without a scroll area), one more either side.
    int first = 0;
    int last = rows - 1;
    if (m_scroll && m_scroll->viewport()->isAncestorOf(this)) {
        // The view's top in the grid's own coordinates; negative while the grid begins below it.
        const QPoint top = mapFrom(m_scroll->viewport(), QPoint(0, 0));
        const int viewTop = top.y();
        const int viewBottom = viewTop + m_scroll->viewport()->height();
        // With a row step of 198, a view from 500 to 1100 covers rows 2 to 5, so rows 1 to 6 are
        // made if there are that many.
        first = qMax(0, viewTop / (kHeight + kGap) - 1);
        last = qMin(rows - 1, qMax(0, viewBottom) / (kHeight + kGap) + 1);
        if (viewBottom < 0 || viewTop > height())
            last = first - 1; // the grid is out of view
    }
    const int from = first * columns;
    const int to = qMin(m_count, (last + 1) * columns); // one past

    // Cards well out of view go, unless one of them has the focus.
    QWidget* focused = QApplication::focusWidget();
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        // Cards are kept one row beyond those that get made, so small scrolls back and forth do
        // not destroy and remake the same row.
        const bool keep = it.key() >= from - columns && it.key() < to + columns;
        if (!keep && !(focused && (it.value() == focused || it.value()->isAncestorOf(focused)))) {
            it.value()->hide();
            it.value()->deleteLater();
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }
    QWidget* previous = nullptr;
    for (int i = from; i < to; ++i) {
        QWidget* card = m_cards.value(i);
        if (!card) {
            // The factory must return a widget, as it is used without a test.
            card = m_factory(i, this);
            m_cards.insert(i, card);
            card->show();
            // Tab goes through the cards in their order, whichever was made first.
            if (previous)
                setTabOrder(previous, card);
            else if (QWidget* next = m_cards.value(i + 1))
                setTabOrder(card, next);
        }
        card->setGeometry(geometryOf(i, columns, width));
        previous = card;
    }
    // Cards kept outside the range are placed as well, since a new width moves them too.
    for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it) {
        if (it.key() < from || it.key() >= to)
            it.value()->setGeometry(geometryOf(it.key(), columns, width));
    }
}

} // namespace orvella::dues
