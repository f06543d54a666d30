#pragma once

#include "core/json/json_view.h"
#include "products/logic/product.h"
#include "products/logic/product_answer.h"
#include "products/logic/product_list_response.h"

#include <QByteArray>
#include <QList>

// Decoding the product list answers straight from the fast parser. Both run on the calling
// thread and return when done; a long list is read by several threads at once.
namespace orvella::products {

// The whole product list (GET "/products" as the point of sale reads it). Accepted shapes, in
// this order: an object whose "data" is not null ("data" must then be a list); a bare list;
// anything else (an object without "data" or with "data" null, a number, a text) is the empty
// list. An element that is not an object, whose text does not parse (a lone surrogate, a number
// beyond the range of a double) or whose reading fails, is left out and logged, so one malformed
// product never costs the list. Throws JsonError for a body that is not JSON, for values nested
// too deeply and for a "data" that is not a list.
QList<Product> decodeAllProducts(const QByteArray& body);
// The same over an answer already parsed.
QList<Product> decodeAllProducts(JsonView root);

// The stock list answer, strictly (ProductListResponse); the body must be an object.
ProductListResponse decodeProductListResponse(const QByteArray& body);

} // namespace orvella::products
