/*
 * Works out what one card of the product grid shows, and how many cards fit side by side. The card
 * values are plain texts, a flag and a picture address, computed afresh from the product on each
 * call, so the painting code needs no product rules.
 */
#include "products/ui/product_list_card.h"

#include "core/widgets/picture_url.h"
#include "products/stock/logic/stock_rules.h"

namespace orvella::products {

int productGridColumns(double width)
{
    if (width < 640)
        return 2;
    if (width < 920)
        return 3;
    if (width < 1200)
        return 4;
    return 5;
}

ProductCardValues productCardValues(const Product& product, const QString& currency,
    const QString& languageCode, const ProductTypeLabels& labels, const QString& domain)
{
    ProductCardValues card;
    card.name = product.productName.value_or(QStringLiteral("Unnamed Product"));
    if (product.productCode && !product.productCode->isEmpty())
        card.code = QLatin1Char('#') + *product.productCode;

    const bool combo = isComboProduct(product);
    if (combo) {
        card.price = currency + plainNumber(product.productSalePrice);
    } else {
        const Stock* first = product.firstStock();
        // A first batch without a price passes an absent number to plainNumber; the literal "0"
        // covers a product without batches.
        card.price = currency + (first ? plainNumber(first->productSalePrice) : QStringLiteral("0"));
    }

    card.inStock = product.totalStock() > 0;
    // The combo label wins over the quantity, but inStock still follows the total. A combo with a
    // total of 0 therefore reads as a combo while being flagged out of stock.
    if (combo)
        card.stock = labels.combo;
    else if (card.inStock)
        card.stock = plainNumber(product.stocksSumProductStock);
    else
        card.stock = QStringLiteral("Out of Stock");

    if (product.productType) {
        const QString& type = *product.productType;
        if (type == QLatin1String("single"))
            card.typeBadge = labels.single;
        else if (type == QLatin1String("variant"))
            card.typeBadge
                = languageCode == QLatin1String("en") ? QStringLiteral("Variant") : labels.variations;
        else if (type == QLatin1String("combo"))
            card.typeBadge = labels.combo;
        else
            card.typeBadge = type;
    }

    // Starts from the real name, not from the fallback in card.name: a product without a name
    // shows "Unnamed Product" but gets the letter "P", as does a name of blanks.
    const QString trimmed = product.productName.value_or(QString()).trimmed();
    card.initial = trimmed.isEmpty() ? QLatin1Char('P') : trimmed.at(0).toUpper();
    if (product.productPicture && !product.productPicture->isEmpty())
        card.picture = serverPictureUrl(*product.productPicture, domain);
    return card;
}

} // namespace orvella::products
