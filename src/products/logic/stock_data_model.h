#pragma once

#include "core/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::products {

// The omission rule of the product writes: a text is sent only when present, not empty and not
// the text "null".
bool isSentText(const std::optional<QString>& text);

// One stock row as the product form sends it: the one batch of a single product, or one variant
// of a variant product. Every member is a text as the form holds it, except "variation_data".
struct StockDataModel {
    std::optional<QString> stockId; // "stock_id": the batch being edited; absent for a new row
    std::optional<QString> batchNo; // "batch_no"
    std::optional<QString> warehouseId; // "warehouse_id"
    std::optional<QString> productStock; // "productStock"
    std::optional<QString> exclusivePrice; // "exclusive_price": purchase price without tax
    std::optional<QString> inclusivePrice; // "inclusive_price": purchase price with tax
    std::optional<QString> profitPercent; // "profit_percent"
    std::optional<QString> productSalePrice; // "productSalePrice"
    std::optional<QString> productWholeSalePrice; // "productWholeSalePrice"
    std::optional<QString> productDealerPrice; // "productDealerPrice"
    std::optional<QString> mfgDate; // "mfg_date", as the form gives it
    std::optional<QString> expireDate; // "expire_date", as the form gives it
    std::optional<Json> serialNumbers; // "serial_numbers": no form fills it
    std::optional<QString> variantName; // "variant_name"
    // "variation_data": one single-member object per variation, its name to this variant's value.
    std::optional<QList<Json>> variationData;

    // The fifteen keys in this order, leaving out every member that is absent, null, an empty
    // text or the text "null"; a list stays even when empty. An infinite profit percent
    // ("Infinity", "-Infinity") is written as "0".
    Json toJson() const;
};

// One combo component as the product form sends it.
struct ComboProductModel {
    std::optional<QString> stockId; // "stock_id"
    std::optional<QString> quantity; // "quantity"
    std::optional<QString> purchasePrice; // "purchase_price"

    // The three keys in this order, absent ones as null.
    Json toJson() const;
};

} // namespace orvella::products
