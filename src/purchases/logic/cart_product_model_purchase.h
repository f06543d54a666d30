#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "products/logic/stock_batch_update.h"

#include <QString>

#include <optional>

namespace orvella::products {
struct Product;
struct Stock;
} // namespace orvella::products

namespace orvella::purchases {

struct PurchaseDetails;

// One line of the purchase being entered: the product, the warehouse that receives it, the
// batch with its prices and dates, and the quantity bought. Every field may be absent; numbers
// keep the kind they were given (5 stays 5, 5.0 stays 5.0), which is how they are sent.
//
// The purchase price is the one the cart multiplies: without VAT for an exclusive product,
// with VAT for an inclusive one (the line sheet keeps both forms on screen).
struct CartProductModelPurchase {
    std::optional<JsonNumber> productId; // "product_id"
    std::optional<QString> variantName; // "variant_name"
    std::optional<JsonNumber> warehouseId; // "warehouse_id"
    std::optional<QString> productName; // shown only
    std::optional<QString> productType; // "single", "variant" or "combo"; shown only
    std::optional<QString> vatType; // "exclusive" or "inclusive"; shown only
    std::optional<JsonNumber> vatRate; // percent; shown only
    std::optional<JsonNumber> vatAmount; // shown only
    std::optional<QString> brandName; // shown only
    std::optional<QString> batchNo; // "batch_no"
    std::optional<JsonNumber> productDealerPrice; // "productDealerPrice"
    std::optional<JsonNumber> productPurchasePrice; // "productPurchasePrice"
    std::optional<QString> expireDate; // "expire_date"
    std::optional<QString> mfgDate; // "mfg_date"
    std::optional<JsonNumber> productSalePrice; // "productSalePrice"
    std::optional<JsonNumber> profitPercent; // "profit_percent"
    std::optional<JsonNumber> productWholeSalePrice; // "productWholeSalePrice"
    std::optional<JsonNumber> quantities; // "quantities", may be fractional

    // "product_id", "variant_name", "warehouse_id", "productDealerPrice",
    // "productPurchasePrice", "productSalePrice", "productWholeSalePrice", "quantities",
    // "batch_no", "profit_percent", "expire_date", "mfg_date"; absent values as null.
    Json toJson() const;

    // A variant product: the cart keeps one line per batch number of it.
    bool isVariant() const { return productType == QLatin1String("variant"); }
    bool isSingle() const { return !productType || *productType == QLatin1String("single"); }

    // The members that rewrite one stock batch (the batch edit of product details); the
    // quantity goes as the batch's stock.
    products::StockBatchUpdate toStockBatchUpdate() const;

    friend bool operator==(const CartProductModelPurchase&, const CartProductModelPurchase&) = default;
};

// A new line for a product picked to buy: quantity 1, the prices, margin and dates of its first
// batch (0 for each price it lacks), no warehouse and no batch number.
CartProductModelPurchase newPurchaseLine(const products::Product& product);

// The line of one batch of a product, as product details opens it for editing: the batch's
// warehouse, number, variant, prices and dates, and its stock as the quantity.
CartProductModelPurchase purchaseLineFromStock(
    const products::Product& product, const products::Stock& stock);

// A line of a recorded purchase, as the edit screen puts it back into the cart.
CartProductModelPurchase purchaseLineFromDetails(const PurchaseDetails& details);

} // namespace orvella::purchases
