#pragma once

#include "core/json/json_number.h"
#include "products/logic/product.h"

#include <QString>

#include <optional>

// What the product details screen works out of the loaded product. Fields are named by their
// JSON keys in the comments.
namespace orvella::products {

// The currency directly followed by the number in its plain form, 0 when absent ("$120",
// "$12.5").
QString detailsAmount(const QString& currency, const std::optional<JsonNumber>& number);
QString detailsAmount(const QString& currency, double number);

// The stock status of the hero card. The total stock is read as a decimal ("2.5" is in stock).
enum class StockStatus { OutOfStock, LowStock, InStock };
StockStatus detailsStockStatus(const Product& product);
// Whether the total stock is at or under "alert_qty" (0 when absent): the total shows in red.
bool detailsIsLow(const Product& product);

// The sale price banner: a single product's first batch's "productSalePrice", a combo's own
// "productSalePrice"; nothing for other kinds or without a price.
std::optional<JsonNumber> bannerSalePrice(const Product& product);

// The purchase price of the first batch (0 when absent) without and with the product's
// "vat_amount": exclusive products add the tax, any other type takes it off, a tax of 0 leaves
// the price as it is.
struct DetailsCosts {
    double exclusive = 0;
    double inclusive = 0;
};
DetailsCosts detailsCosts(const Product& product);

// A date of the first batch as "d MMMM yyyy" in the message language ("5 March 2025"), or
// "N/A".
QString detailsDate(const std::optional<QString>& text);

// "<duration> <unit>" trimmed: an absent duration counts as empty, an absent unit as "N/A";
// "N/A" when the result is empty.
QString warrantyText(const std::optional<QString>& duration, const std::optional<QString>& unit);

// A text, or "N/A" when absent.
QString orNotAvailable(const std::optional<QString>& text);

} // namespace orvella::products
