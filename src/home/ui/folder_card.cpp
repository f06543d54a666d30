/*
 * Paints a folder shape behind a single child widget. The painter struct builds two outlines from
 * the size alone and fills the back one first, so the front covers all of it but a strip to the
 * right of the tab. The outlines are built anew on every paint and so follow a resize.
 */
#include "home/ui/folder_card.h"

#include "core/ui/layout_kit.h"

#include <QPainter>
#include <QVBoxLayout>

namespace orvella::home {

// Keep t within 0 to 1, or channels can leave the range fromRgbF accepts. White towards black at
// 0.22 gives 0.78 in red, green and blue.
QColor FolderPainter::blend(const QColor& from, const QColor& to, qreal t)
{
    const auto mix = [t](float a, float b) { return a + (b - a) * float(t); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

QPainterPath FolderPainter::backSheet(QSizeF size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    constexpr qreal r = 16;
    QPainterPath p;
    p.moveTo(30, 8.8);
    p.lineTo(w - 2 - r, 8.8);
    p.quadTo(w - 2, 8.8, w - 2, 8.8 + r);
    p.lineTo(w - 2, h - r);
    p.quadTo(w - 2, h, w - 2 - r, h);
    p.lineTo(30 + r, h);
    p.quadTo(30, h, 30, h - r);
    p.closeSubpath();
    return p;
}

QPainterPath FolderPainter::front(QSizeF size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    // At w = 200 the tab is 80: its flat top ends at 64 and its curve at 104.
    const qreal tab = 0.4 * w;
    QPainterPath p;
    p.moveTo(0, 16);
    p.quadTo(0, 0, 16, 0);
    p.lineTo(tab - 16, 0);
    p.cubicTo(tab, 0, tab + 8, 22, tab + 24, 22);
    p.lineTo(w - 16, 22);
    p.quadTo(w, 22, w, 38);
    p.lineTo(w, h - 16);
    p.quadTo(w, h, w - 16, h);
    p.lineTo(16, h);
    p.quadTo(0, h, 0, h - 16);
    p.closeSubpath();
    return p;
}

void FolderPainter::paint(QPainter& painter, QSizeF size) const
{
    painter.fillPath(backSheet(size), backColor());
    painter.fillPath(front(size), frontColor());
}

FolderCard::FolderCard(const QColor& color, QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_painter{color}
    , m_child(child)
{
    // The top margin equals the depth of the front's shoulder, so the child starts below the tab.
    auto* layout = ui::column(this, {0, kChildTop, 0, 0});
    child->setParent(this);
    layout->addWidget(child);
}

void FolderCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_painter.paint(painter, size());
}

} // namespace orvella::home
