#pragma once

#include "core/json/json_number.h"

#include <QString>

#include <optional>
#include <variant>

namespace orvella::products {

// A value of a purchase line as the batch update sends it: a text as is, a number in its plain
// form (12 gives "12", 12.0 gives "12.0").
using LineValue = std::variant<QString, JsonNumber>;
QString lineValueText(const LineValue& value);

// The members of an edited purchase line that rewrite one stock batch (POST "/stocks/<id>").
// Each is sent only when present and its text is neither empty nor "null"; 0 is a value.
struct StockBatchUpdate {
    std::optional<LineValue> batchNo; // "batch_no"
    std::optional<LineValue> quantities; // sent as "productStock"
    std::optional<LineValue> productPurchasePrice; // "productPurchasePrice"
    std::optional<LineValue> profitPercent; // "profit_percent"
    std::optional<LineValue> productSalePrice; // "productSalePrice"
    std::optional<LineValue> productWholeSalePrice; // "productWholeSalePrice"
    std::optional<LineValue> productDealerPrice; // "productDealerPrice"
    std::optional<LineValue> mfgDate; // "mfg_date", "yyyy-MM-dd" or empty
    std::optional<LineValue> expireDate; // "expire_date", "yyyy-MM-dd" or empty
};

} // namespace orvella::products
