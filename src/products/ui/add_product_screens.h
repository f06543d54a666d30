#pragma once

#include "core/runtime/core_fwd.h"
#include "products/logic/add_product_arguments.h"

class QWidget;

namespace orvella::products {

// The add and edit product page, for the route table ("/AddProducts" takes AddProductArguments),
// the sidebar's "Add Product" and every screen that opens it by value:
//   navigator->push(makeAddProduct(context, {product, {}}));           // edit
//   navigator->push(makeAddProduct(context, {std::nullopt, code}));    // a scan that found nothing
QWidget* makeAddProduct(AppContext& context, AddProductArguments arguments = {}, QWidget* parent = nullptr);

} // namespace orvella::products
