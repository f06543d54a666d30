/*
 * Places a painter's cards in equal columns, paints those that meet the area to be redrawn, and
 * turns pointer positions into card and button indices. Positions are worked out anew from the
 * widget's width and the painter's count, so the hovered card and button are the only state that
 * changes here. hit() reverses cardRect(), and tooltips, hovering and clicks all go through it.
 * The painter is held by reference and must outlive the grid; after its cards change, reload()
 * must run so that the height is asked for again.
 */
#include "core/report/ui/report_card_grid.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

namespace orvella {

ReportCardGrid::ReportCardGrid(const ReportCardPainter& painter, ReportCardLayout layout, QWidget* parent)
    : QWidget(parent)
    , m_painter(painter)
    , m_layout(std::move(layout))
{
    setObjectName(QStringLiteral("reportCards"));
    // Without tracking, move events come only while a button is held, and hovering would not show.
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ReportCardGrid::reload()
{
    // The hovered indices belong to the old cards; the next mouse move finds them again.
    m_hoverCard = -1;
    m_hoverAction = -1;
    updateGeometry();
    update();
}

int ReportCardGrid::columnsFor(int width) const
{
    // At least one column, since callers divide by this number.
    return qMax(1, m_layout.columns(width));
}

int ReportCardGrid::columnCount() const
{
    return columnsFor(width());
}

int ReportCardGrid::heightForWidth(int width) const
{
    const int n = m_painter.count();
    if (n == 0)
        return 0;
    // Rounds up: 7 cards in 2 columns make (7 + 1) / 2 = 4 rows, which at the default sizes is 4 *
    // 148 + 3 * 12 = 628 high.
    const int rows = (n + columnsFor(width) - 1) / columnsFor(width);
    return rows * m_layout.cardHeight + (rows - 1) * m_layout.gap;
}

QSize ReportCardGrid::sizeHint() const
{
    const int w = width() > 0 ? width() : 900;
    return {w, heightForWidth(w)};
}

QRect ReportCardGrid::cardRect(int index) const
{
    const int columns = columnCount();
    // The division drops the remainder, which stays free at the right: 1000 wide with 3 columns
    // and a gap of 12 gives 976 / 3 = 325.
    const int cardWidth = (width() - (columns - 1) * m_layout.gap) / columns;
    const int row = index / columns;
    const int column = index % columns;
    return {column * (cardWidth + m_layout.gap), row * (m_layout.cardHeight + m_layout.gap), cardWidth,
            m_layout.cardHeight};
}

QRect ReportCardGrid::actionRect(int index, int action) const
{
    return m_painter.actionRect(cardRect(index), index, action);
}

std::pair<int, int> ReportCardGrid::hit(const QPoint& pos) const
{
    const int n = m_painter.count();
    if (n == 0 || pos.x() < 0 || pos.y() < 0)
        return {-1, -1};
    const int columns = columnCount();
    const int cardWidth = (width() - (columns - 1) * m_layout.gap) / columns;
    const int column = pos.x() / (cardWidth + m_layout.gap);
    const int row = pos.y() / (m_layout.cardHeight + m_layout.gap);
    const int index = row * columns + column;
    // The division counts a gap to the card before it, so contains() is what rejects the gaps. The
    // column test keeps a position right of the last column from counting as the next row's first
    // card.
    if (column >= columns || index >= n || !cardRect(index).contains(pos))
        return {-1, -1};
    for (int a = 0; a < m_painter.actionCount(index); ++a) {
        if (actionRect(index, a).contains(pos))
            return {index, a};
    }
    return {index, -1};
}

void ReportCardGrid::paintEvent(QPaintEvent* event)
{
    const int n = m_painter.count();
    if (n == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int columns = columnCount();
    const int step = m_layout.cardHeight + m_layout.gap;
    const QRect dirty = event->rect();
    // At the default sizes a step is 160, so a dirty area from y 300 to 499 paints rows 1 to 3.
    const int firstRow = qMax(0, dirty.top() / step);
    const int lastRow = dirty.bottom() / step;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int index = row * columns + column;
            if (index >= n)
                return;
            const QRect rect = cardRect(index);
            if (!rect.intersects(dirty))
                continue;
            m_painter.paint(painter, rect, index, index == m_hoverCard, index == m_hoverCard ? m_hoverAction : -1);
        }
    }
}

bool ReportCardGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const auto [card, action] = hit(help->pos());
        // Off a button the tip is empty, which hides one still showing.
        const QString tip = card >= 0 && action >= 0 ? m_painter.actionTooltip(card, action) : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this, actionRect(card, action));
        return true;
    }
    return QWidget::event(event);
}

void ReportCardGrid::mouseMoveEvent(QMouseEvent* event)
{
    const auto [card, action] = hit(event->position().toPoint());
    if (card != m_hoverCard || action != m_hoverAction) {
        // Both the card left and the card entered need repainting, so the old index is kept until
        // then.
        const int before = m_hoverCard;
        m_hoverCard = card;
        m_hoverAction = action;
        if (before >= 0)
            update(cardRect(before));
        if (card >= 0)
            update(cardRect(card));
        setCursor(card >= 0 && (action >= 0 || m_painter.clickable(card)) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    QWidget::mouseMoveEvent(event);
}

void ReportCardGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const auto [card, action] = hit(event->position().toPoint());
        // A button comes before its card, and works even where the card itself is not clickable.
        if (card >= 0 && action >= 0)
            emit actionClicked(card, action);
        else if (card >= 0 && m_painter.clickable(card))
            emit cardClicked(card);
    }
    QWidget::mouseReleaseEvent(event);
}

void ReportCardGrid::leaveEvent(QEvent* event)
{
    // Must come before the reset, which loses the card to repaint.
    if (m_hoverCard >= 0)
        update(cardRect(m_hoverCard));
    m_hoverCard = -1;
    m_hoverAction = -1;
    QWidget::leaveEvent(event);
}

void ReportCardGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width can change the columns and so the height; the layout has to ask again.
    updateGeometry();
}

} // namespace orvella
