/*
 * Recognises combo lines by product type; an absent type is no combo.
 */
#include "sales/logic/sale_cart_model.h"

namespace orvella::sales {

bool SaleCartModel::isCombo() const
{
    return productType && productType->toLower().contains(QLatin1String("combo"));
}

} // namespace orvella::sales
