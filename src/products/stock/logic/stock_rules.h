#pragma once

#include "core/json/json_number.h"
#include "products/logic/product.h"

#include <QDateTime>
#include <QString>

#include <optional>

// What the stock screens and exports work out of one product. Fields are named by their JSON
// keys in the comments.
namespace orvella::products {

// The plain text of a number as the server sent it ("12", "12.0", "12.5"), or "0" when absent.
QString plainNumber(const std::optional<JsonNumber>& number);

// The last batch of "stocks", or null without batches.
const Stock* lastBatch(const Product& product);

// The cost a product's stock is valued at: its last batch's "productPurchasePrice", else the
// product's own "productPurchasePrice", else 0.
double stockCostPrice(const Product& product);

// Total stock ("stocks_sum_product_stock", 0 when absent) times stockCostPrice.
double stockValueOf(const Product& product);

// Low stock: never for a combo product; otherwise the total stock is at or under "alert_qty"
// (0 when absent).
bool isLowStock(const Product& product);

// The colour of a product's quantity pill: red for low stock at or under 0, amber for other
// low stock, green otherwise (so a combo is always green).
enum class QuantityTone { Green, Amber, Red };
QuantityTone quantityTone(const Product& product);

// Whether the product's "product_type" is exactly "variant", "combo".
bool isVariantProduct(const Product& product);
bool isComboProduct(const Product& product);

// A tap on a stock row opens the batch table for a variant product with batches only.
bool opensBatchTable(const Product& product);

// The first batch, in list order, whose "expire_date" reads as a date before now; null when
// there is none. The red "Expired" line of a row shows its date.
const Stock* firstExpiredBatch(const Product& product, const QDateTime& now);

// Whether a batch's "expire_date" reads as a date before now.
bool isBatchExpired(const Stock& batch, const QDateTime& now);

// A batch date in the form "dd MMM yyyy" ("05 Mar 2025") in the message language; nothing for
// a text that does not read as a date.
std::optional<QString> batchDateText(const std::optional<QString>& text);

} // namespace orvella::products
