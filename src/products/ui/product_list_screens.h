#pragma once

#include "core/runtime/core_fwd.h"
#include "products/logic/product.h"
#include "products/ui/product_list_hooks.h"

class QWidget;

// The product pages, for the route table, the shell and other features.
namespace orvella::products {

// "Product List" ("/Products", the sidebar's product list item, the home screen's card).
QWidget* makeProductList(AppContext& context, ProductScreenHooks hooks = {}, QWidget* parent = nullptr);
// The details of one product (loaded again by its id).
QWidget* makeProductDetails(
    AppContext& context, const Product& product, ProductScreenHooks hooks = {}, QWidget* parent = nullptr);
// The bulk product upload ("Excel Uploader").
QWidget* makeBulkUploader(AppContext& context, QWidget* parent = nullptr);

} // namespace orvella::products
