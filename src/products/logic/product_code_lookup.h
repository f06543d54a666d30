#pragma once

#include "products/logic/product.h"

#include <QList>
#include <QString>

namespace orvella::products {

// The first product of products (combo products included) whose code, trimmed and lower-cased,
// is code trimmed and lower-cased: the product a scanned or typed code names. Null when none is.
const Product* productWithCode(const QList<Product>& products, const QString& code);

} // namespace orvella::products
