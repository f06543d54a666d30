/*
 * Turns a loaded product into the stock status, costs and ready-made texts of the details screen.
 * The functions keep nothing between calls. Absent numbers mostly count as 0 and unusable texts
 * become "N/A", so callers need no checks of their own.
 */
#include "products/ui/product_details_values.h"

#include "core/documents/format/number_format.h"
#include "products/stock/logic/expiry_date.h"
#include "products/stock/logic/stock_rules.h"

#include <cmath>

namespace orvella::products {

QString detailsAmount(const QString& currency, const std::optional<JsonNumber>& number)
{
    return currency + plainNumber(number);
}

QString detailsAmount(const QString& currency, double number)
{
    // Whole values without a point, others in their shortest form ("12.5").
    const bool whole = std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 1e15;
    // Infinite, NaN and very large values fail the test above, so the cast to qint64 cannot
    // overflow. 12.0 gives "12", while 12.5 goes through realQString.
    return currency + (whole ? QString::number(qint64(number)) : realQString(number));
}

bool detailsIsLow(const Product& product)
{
    const double alert = product.alertQty ? product.alertQty->toDouble() : 0.0;
    return product.totalStock() <= alert;
}

StockStatus detailsStockStatus(const Product& product)
{
    // Must come before the low test: with an alert of 5, a total of 0 is also low and would come
    // out as LowStock. A total of 5 is low, 6 is in stock.
    if (product.totalStock() <= 0)
        return StockStatus::OutOfStock;
    return detailsIsLow(product) ? StockStatus::LowStock : StockStatus::InStock;
}

std::optional<JsonNumber> bannerSalePrice(const Product& product)
{
    if (product.productType == QLatin1String("single")) {
        const Stock* first = product.firstStock();
        return first ? first->productSalePrice : std::nullopt;
    }
    if (product.productType == QLatin1String("combo"))
        return product.productSalePrice;
    return std::nullopt;
}

DetailsCosts detailsCosts(const Product& product)
{
    const Stock* first = product.firstStock();
    const double price = first && first->productPurchasePrice ? first->productPurchasePrice->toDouble() : 0.0;
    const double tax = product.vatAmount ? product.vatAmount->toDouble() : 0.0;
    // The tax is an amount, not a rate. With a price of 100 and a tax of 15, an exclusive product
    // gives 100 and 115, any other type 85 and 100.
    if (product.vatType == QLatin1String("exclusive"))
        return { price, tax > 0 ? price + tax : price };
    return { tax > 0 ? price - tax : price, price };
}

QString detailsDate(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return QStringLiteral("N/A");
    const std::optional<QDateTime> date = readBatchDate(*text);
    if (!date)
        return QStringLiteral("N/A");
    return messageLocale().toString(date->date(), QStringLiteral("d MMMM yyyy"));
}

QString warrantyText(const std::optional<QString>& duration, const std::optional<QString>& unit)
{
    // A duration of "2" without a unit gives "2 N/A"; two texts that are present but empty leave a
    // lone blank, which trimming removes.
    const QString text
        = (duration.value_or(QString()) + QLatin1Char(' ') + unit.value_or(QStringLiteral("N/A"))).trimmed();
    return text.isEmpty() ? QStringLiteral("N/A") : text;
}

QString orNotAvailable(const std::optional<QString>& text)
{
    return text.value_or(QStringLiteral("N/A"));
}

} // namespace orvella::products
