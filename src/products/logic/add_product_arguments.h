#pragma once

#include "products/logic/product.h"

#include <QString>

#include <optional>

namespace orvella::products {

// What the add-product page ("/AddProducts") is opened with, as its route arguments: nothing
// for a new product, the product to edit, or a code for a new product (a scan that matched no
// product). The code is read only when no product is given.
struct AddProductArguments {
    std::optional<Product> product;
    QString initialCode;
};

} // namespace orvella::products
