/*
 * Shows an item's row and paints the hover light behind it. The hover state is set from outside
 * through setHovered; this widget does not track the mouse.
 */
#include "core/shell/expanded_sidebar_item.h"

#include "core/shell/shell_colors.h"
#include "core/shell/sidebar_item_row.h"
#include "core/ui/layout_kit.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvella {

ExpandedSidebarItem::ExpandedSidebarItem(const SidebarItem& item, QWidget* parent)
    : QWidget(parent)
    , m_row(new SidebarItemRow(item, false, this))
{
    setCursor(Qt::PointingHandCursor);
    // These margins are part of the widget but not of the row, so they stay unlit.
    auto* layout = ui::column(this, {0, 0, 12, 3});
    layout->addWidget(m_row);
}

void ExpandedSidebarItem::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    setProperty("hovered", hovered);
    update();
}

void ExpandedSidebarItem::paintEvent(QPaintEvent*)
{
    if (!m_hovered)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath backdrop;
    // The row's geometry is already in this widget's coordinates. A widget of 240 by 47 lights 228
    // by 44, and the row then paints on top as a child.
    backdrop.addRoundedRect(QRectF(m_row->geometry()), 12, 12);
    painter.fillPath(backdrop, shell_colors::whiteAt(0.08));
}

} // namespace orvella
