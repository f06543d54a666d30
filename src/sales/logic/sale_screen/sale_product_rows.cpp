/*
 * Supplies the product picker of the sale screen: which products match the search, what label and
 * price each row shows, and the cart line for a combo. saleProductRow decides between combo, out
 * of stock and in stock, and only the last of these prices by party type through
 * priceForPartyType. Prices that are absent are read as 0 throughout, by way of orZero.
 */
#include "sales/logic/sale_screen/sale_product_rows.h"

#include "core/json/number_math.h"
#include "products/logic/product_code_lookup.h"

namespace orvella::sales {

namespace {

JsonNumber orZero(const std::optional<JsonNumber>& value)
{
    return value.value_or(JsonNumber());
}

} // namespace

bool isNoProductFilter(const QString& searchText)
{
    return searchText.isEmpty() || searchText == QLatin1String("0000") || searchText == QLatin1String("-1");
}

QList<const products::Product*> filterSaleProducts(const QList<products::Product>& list, const QString& searchText)
{
    // The result points into the caller's list, so it holds only while that list is alive and
    // unchanged.
    QList<const products::Product*> out;
    const bool all = isNoProductFilter(searchText);
    const QString lower = searchText.toLower();
    for (const products::Product& product : list) {
        // The code must match exactly, case included, while the name may match in part and in
        // either case. A product without a name can then be found by its code alone.
        if (all || product.productCode == searchText
            || product.productName.value_or(QString()).toLower().contains(lower))
            out.append(&product);
    }
    return out;
}

bool isComboProduct(const products::Product& product)
{
    return product.productType && product.productType->toLower().contains(QLatin1String("combo"));
}

JsonNumber priceForPartyType(const products::Stock& stock, const std::optional<QString>& partyType)
{
    const QString type = partyType.value_or(QString());
    if (type.contains(QLatin1String("Dealer")))
        return orZero(stock.productDealerPrice);
    if (type.contains(QLatin1String("Wholesaler")))
        return orZero(stock.productWholeSalePrice);
    if (type.contains(QLatin1String("Supplier")))
        return orZero(stock.productPurchasePrice);
    return orZero(stock.productSalePrice);
}

SaleProductRow saleProductRow(
    const products::Product& product, const std::optional<QString>& partyType, const SaleProductLabels& labels)
{
    SaleProductRow row;
    const products::Stock* first = product.firstStock();
    // Combos are settled before the stock total is looked at, so they are never marked out of
    // stock here. Their price is the product's own sale price, whatever the party type.
    if (isComboProduct(product)) {
        row.stockLabel = labels.combo;
        row.price = orZero(product.productSalePrice);
        return row;
    }
    const JsonNumber total = orZero(product.stocksSumProductStock);
    if (!(total > JsonNumber())) {
        row.stockLabel = labels.outOfStock;
        row.outOfStock = true;
        // An out-of-stock row shows the first batch's sale price for every party type, or 0 when
        // there is no batch.
        row.price = first ? orZero(first->productSalePrice) : JsonNumber();
        return row;
    }
    row.stockLabel = labels.stocks + total.toString();
    row.price = first ? priceForPartyType(*first, partyType) : JsonNumber();
    return row;
}

StockLabelTone stockLabelTone(const QString& label)
{
    const QString lower = label.toLower();
    // The colon and space belong to the match: "Stock: 10" does not contain "stock: 0" and so
    // stays Plain.
    if (lower.contains(QLatin1String("out of stock")) || lower.contains(QLatin1String("stock: 0"))
        || lower.contains(QLatin1String("stocks: 0")))
        return StockLabelTone::Empty;
    if (lower == QLatin1String("combo"))
        return StockLabelTone::Combo;
    return StockLabelTone::Plain;
}

const products::Product* findProductByScannedCode(const QList<products::Product>& list, const QString& code)
{
    return products::productWithCode(list, code);
}

SaleCartModel comboCartLine(const products::Product& product, const JsonNumber& price)
{
    SaleCartModel line;
    const products::Stock* first = product.firstStock();
    line.productId = product.id.value_or(0);
    // A product without a batch, or whose first batch has no id, gets stockId 0. Without a batch
    // availableStock is left unset too.
    line.stockId = first && first->id ? *first->id : 0;
    line.productType = product.productType;
    line.productCode = product.productCode;
    line.productName = product.productName;
    line.unitPrice = price;
    line.quantity = num(1);
    if (first)
        line.availableStock = first->productStock;
    line.discountType = QStringLiteral("Flat");
    return line;
}

QString plainPriceText(const JsonNumber& price)
{
    return price.toString();
}

} // namespace orvella::sales
