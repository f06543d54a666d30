/*
 * Converts between product kinds and their texts, with single as the fallback in both directions.
 */
#include "products/logic/product_type.h"

namespace orvella::products {

QString productTypeName(ProductType type)
{
    switch (type) {
    case ProductType::variant:
        return QStringLiteral("variant");
    case ProductType::combo:
        return QStringLiteral("combo");
    case ProductType::single:
        break;
    }
    // Also covers a value outside the enum, so each path returns a text.
    return QStringLiteral("single");
}

ProductType productTypeFromText(const std::optional<QString>& text)
{
    if (text == QLatin1String("variant"))
        return ProductType::variant;
    if (text == QLatin1String("combo"))
        return ProductType::combo;
    return ProductType::single;
}

} // namespace orvella::products
