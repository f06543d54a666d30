/*
 * Creates the point-of-sale screen and returns it as a plain QWidget, so callers don't need its
 * class.
 */
#include "pos/ui/pos_screens.h"

#include "pos/ui/pos_sale_screen.h"

namespace orvella::pos {

QWidget* makePosSale(AppContext& context, std::optional<parties::Party> customer, PosScreenHooks hooks, QWidget* parent)
{
    return new PosSaleScreen(context, std::move(customer), std::move(hooks), parent);
}

} // namespace orvella::pos
