/*
 * Flows widgets into rows with a running x, y and row height; with apply off the same pass only
 * measures, so a height query and the real placement agree.
 */
#include "core/widgets/row_wrap.h"

#include <QWidget>

namespace orvella {

int placeInWrappingRows(const QList<QWidget*>& widgets, int width, int gap, bool apply)
{
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (QWidget* widget : widgets) {
        const QSize size = widget->sizeHint();
        // With x at 0 the row is still empty, so an overwide widget stays there instead of leaving
        // a blank row. For width 100 and gap 10, hints of 60 and 40 wrap, as 70 + 40 passes 100.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        if (apply)
            widget->setGeometry(x, y, qMin(size.width(), qMax(width, 1)), size.height());
        x += size.width() + gap;
        rowHeight = qMax(rowHeight, size.height());
    }
    return widgets.isEmpty() ? 0 : y + rowHeight;
}

} // namespace orvella
