#pragma once

#include "core/json/json_view.h"
#include "products/logic/product.h"

#include <QList>

namespace orvella::products {

// The stock list answer: the products with the value of the whole stock. Read strictly about
// its own two members: "total_stock_value" must be a number (an integer reads as a real), and
// "data" a list of objects each read as a Product; anything else, one unreadable product
// included, fails the whole answer (JsonError).
struct ProductListResponse {
    double totalStockValue = 0.0; // "total_stock_value", as the server computes it
    QList<Product> data; // "data"

    static ProductListResponse fromJson(JsonView json);
};

} // namespace orvella::products
