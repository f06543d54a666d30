#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace orvella::ui {

// One text role: family, design size (in design units), weight and colour, and the pixel
// size it was built at.
struct TextStyle
{
    QString family;
    qreal designSize = 14;
    int weight = 400;
    QColor color;
    int pixelSize = 14;

    QFont font() const;
    QString css() const; // "font-family: ...; font-size: ..px; font-weight: ...; color: ..."
};

} // namespace orvella::ui
