/*
 * Derives stock facts from one product: its cost, value, low-stock state, tone and batch dates.
 * The rules build on one another, value on cost and tone on the low-stock test, so a change to a
 * lower one reaches the rest. Absent numbers count as 0.
 */
#include "products/stock/logic/stock_rules.h"

#include "core/documents/format/number_format.h"
#include "products/stock/logic/expiry_date.h"

namespace orvella::products {

QString plainNumber(const std::optional<JsonNumber>& number)
{
    return number ? number->toString() : QStringLiteral("0");
}

const Stock* lastBatch(const Product& product)
{
    // Points into the product's own list, so it holds only while that list lives unchanged.
    return product.stocks && !product.stocks->isEmpty() ? &product.stocks->last() : nullptr;
}

double stockCostPrice(const Product& product)
{
    // Only an absent batch price falls through to the product's price; a price of 0 is used as it
    // is.
    if (const Stock* last = lastBatch(product); last && last->productPurchasePrice)
        return last->productPurchasePrice->toDouble();
    return product.productPurchasePrice ? product.productPurchasePrice->toDouble() : 0.0;
}

double stockValueOf(const Product& product)
{
    return stockCostPrice(product) * product.totalStock();
}

bool isVariantProduct(const Product& product)
{
    return product.productType == QLatin1String("variant");
}

bool isComboProduct(const Product& product)
{
    return product.productType == QLatin1String("combo");
}

bool isLowStock(const Product& product)
{
    if (isComboProduct(product))
        return false;
    const double alert = product.alertQty ? product.alertQty->toDouble() : 0.0;
    // The bound itself is low: stock 5 with alert 5 passes, 6 does not.
    return product.totalStock() <= alert;
}

QuantityTone quantityTone(const Product& product)
{
    if (!isLowStock(product))
        return QuantityTone::Green;
    return product.totalStock() <= 0 ? QuantityTone::Red : QuantityTone::Amber;
}

bool opensBatchTable(const Product& product)
{
    return isVariantProduct(product) && product.stocks && !product.stocks->isEmpty();
}

bool isBatchExpired(const Stock& batch, const QDateTime& now)
{
    if (!batch.expireDate)
        return false;
    const std::optional<QDateTime> expiry = readBatchDate(*batch.expireDate);
    // Compares exact instants, not whole days: "2025-03-01" counts as expired one minute into that
    // day.
    return expiry && *expiry < now;
}

const Stock* firstExpiredBatch(const Product& product, const QDateTime& now)
{
    if (!product.stocks)
        return nullptr;
    for (const Stock& batch : *product.stocks) {
        if (isBatchExpired(batch, now))
            return &batch;
    }
    return nullptr;
}

std::optional<QString> batchDateText(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const std::optional<QDateTime> date = readBatchDate(*text);
    if (!date)
        return std::nullopt;
    return messageLocale().toString(date->date(), QStringLiteral("dd MMM yyyy"));
}

} // namespace orvella::products
