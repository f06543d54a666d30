/*
 * Builds the product list, product details and bulk upload pages and returns them as plain QWidget
 * pointers, so callers need not include the screen classes; hooks are moved into the screen that
 * takes them.
 */
#include "products/ui/product_list_screens.h"

#include "products/ui/bulk_upload_screen.h"
#include "products/ui/product_details_screen.h"
#include "products/ui/product_list_screen.h"

namespace orvella::products {

QWidget* makeProductList(AppContext& context, ProductScreenHooks hooks, QWidget* parent)
{
    return new ProductListScreen(context, std::move(hooks), parent);
}

QWidget* makeProductDetails(
    AppContext& context, const Product& product, ProductScreenHooks hooks, QWidget* parent)
{
    return new ProductDetailsScreen(context, product, std::move(hooks), parent);
}

QWidget* makeBulkUploader(AppContext& context, QWidget* parent)
{
    return new BulkUploadScreen(context, parent);
}

} // namespace orvella::products
