#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace orvella {

// Paints the label bubble of a collapsed sidebar item: a rounded body with a sharp arrow
// pointing left at mid-height, over its shadow.
class SharpArrowBubblePainter final
{
public:
    explicit SharpArrowBubblePainter(QColor color = QColor(0xFF243642),
                                     QColor shadowColor = QColor(0, 0, 0, 97));

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const SharpArrowBubblePainter& old) const;

private:
    QColor _color;
    QColor _shadowColor;
};

} // namespace orvella
