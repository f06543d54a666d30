#pragma once

#include <QString>

#include <optional>

namespace orvella::products {

// The kind of a product, in this order. Its name is the text of "product_type".
enum class ProductType { single, variant, combo };

// "single", "variant", "combo".
QString productTypeName(ProductType type);

// "variant" is a variant product and "combo" a combo product; any other text, and none, is a
// single product (compared as sent, as the product form does).
ProductType productTypeFromText(const std::optional<QString>& text);

} // namespace orvella::products
