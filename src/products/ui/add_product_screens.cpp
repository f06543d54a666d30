/*
 * Builds the add and edit page as a plain QWidget, so callers need not know its class.
 */
#include "products/ui/add_product_screens.h"

#include "products/ui/add_product.h"

namespace orvella::products {

QWidget* makeAddProduct(AppContext& context, AddProductArguments arguments, QWidget* parent)
{
    return new AddProduct(context, std::move(arguments), parent);
}

} // namespace orvella::products
