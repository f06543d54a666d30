#pragma once

class QColor;
class QWidget;

namespace orvella::ui {

// Gives widget's text its colour, pixel size and weight through its style sheet (which it
// replaces): "color: <colour>; font-size: <size>px; font-weight: <weight>;".
void setTextLook(QWidget* widget, int pixelSize, int weight, const QColor& color);

} // namespace orvella::ui
