/*
 * Adapts WrappingRow's size answers for layouts, keeping widths of zero or less away from the row
 * calculation.
 */
#include "pos/ui/wrap_box.h"

namespace orvella::pos {

WrapBox::WrapBox(int gap, QWidget* parent)
    : WrappingRow(gap, parent)
{
}

int WrapBox::heightForWidth(int width) const
{
    return WrappingRow::heightForWidth(qMax(width, 1));
}

QSize WrapBox::sizeHint() const
{
    // A box not yet laid out at width 0 asks for 200; one 320 wide keeps 320.
    const int width = qMax(this->width(), 200);
    return {width, heightForWidth(width)};
}

} // namespace orvella::pos
