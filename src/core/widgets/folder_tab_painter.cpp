/*
 * Paints a shadow and a gradient fill from one path, so both follow the same outline. The colours
 * are held through a shared pointer, and shouldRepaint() compares the pointers, not the colours
 * behind them.
 */
#include "core/widgets/folder_tab_painter.h"

#include "core/widgets/folder_tab_clipper.h"
#include "core/widgets/soft_shadow.h"

#include <QLinearGradient>
#include <QPainter>

namespace orvella {

FolderTabPainter::FolderTabPainter(Colors colors, QColor shadowColor, qreal tabWidth,
                                   QPointF begin, QPointF end)
    : _colors(std::move(colors)), _shadowColor(shadowColor), _tabWidth(tabWidth),
      _begin(begin), _end(end)
{
}

FolderTabPainter::Colors FolderTabPainter::defaultColors()
{
    QColor mint(0xFFE2F8EE);
    mint.setAlphaF(0.55f);
    QColor white(Qt::white);
    white.setAlphaF(0.35f);
    QColor lilac(0xFFF0E6FA);
    lilac.setAlphaF(0.55f);
    // Each call makes a new list, so painters built from separate calls differ in shouldRepaint();
    // keep one result and share it to avoid that.
    return std::make_shared<const QList<QColor>>(QList<QColor>{mint, white, lilac});
}

void FolderTabPainter::paint(QPainter& painter, QSizeF size) const
{
    const QPainterPath path = FolderTabClipper::createFolderTabPath(size, _tabWidth);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (_shadowColor.isValid() && _shadowColor.alpha() != 0)
        paintElevationShadow(painter, path, _shadowColor, 14);
    // The fractions are scaled to the box: the default (0, 0) to (1, 1) on a 400 by 300 box runs
    // from (0, 0) to (400, 300).
    QLinearGradient gradient(QPointF(_begin.x() * size.width(), _begin.y() * size.height()),
                             QPointF(_end.x() * size.width(), _end.y() * size.height()));
    const QList<QColor> colors = _colors ? *_colors : QList<QColor>{};
    if (colors.size() == 1) {
        gradient.setColorAt(0, colors.front());
        gradient.setColorAt(1, colors.front());
    }
    // Stops are spread evenly: three colours land at 0, 0.5 and 1. A single colour is handled
    // above because size() - 1 would make the divisor zero.
    for (qsizetype i = 0; colors.size() > 1 && i < colors.size(); ++i)
        gradient.setColorAt(static_cast<qreal>(i) / static_cast<qreal>(colors.size() - 1),
                            colors.at(i));
    painter.fillPath(path, gradient);
    painter.restore();
}

bool FolderTabPainter::shouldRepaint(const FolderTabPainter& old) const
{
    return old._colors != _colors || old._shadowColor != _shadowColor
        || old._tabWidth != _tabWidth;
}

} // namespace orvella
