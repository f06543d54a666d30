#pragma once

#include <QList>

class QWidget;

namespace orvella {

// Lays widgets out left to right at their size hints, gap apart, starting a new row (gap
// below the tallest of the row before) when the next one would pass width; a widget wider than
// width is cut to it. Places them only when apply is set; answers the height they take (0 for
// none).
int placeInWrappingRows(const QList<QWidget*>& widgets, int width, int gap, bool apply);

} // namespace orvella
