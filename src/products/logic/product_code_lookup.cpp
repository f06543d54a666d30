/*
 * Scans the list in order and returns a pointer into it, good only while the caller's list lives
 * unmodified.
 */
#include "products/logic/product_code_lookup.h"

namespace orvella::products {

const Product* productWithCode(const QList<Product>& products, const QString& code)
{
    const QString wanted = code.trimmed().toLower();
    for (const Product& product : products) {
        // A product without a code never matches, not even an empty search text.
        if (product.productCode && product.productCode->trimmed().toLower() == wanted)
            return &product;
    }
    return nullptr;
}

} // namespace orvella::products
