#pragma once

#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/sales_product.h"
#include "core/records/sales_vat.h"

#include <QString>

#include <optional>

namespace orvella::sales {

// The batch a sale line was sold from.
struct SalesStock {
    std::optional<JsonNumber> id;
    QString batchNo; // "N/A" when the server sends none
    std::optional<JsonNumber> productStock; // stock on hand

    static SalesStock fromJson(JsonView json);

    friend bool operator==(const SalesStock&, const SalesStock&) = default;
};

// Warranty and guarantee of a sold line, as the sale carries them (the product records keep
// their own). The durations are texts: a number 12 reads as "12".
struct WarrantyGuaranteeInfo {
    std::optional<QString> warrantyDuration;
    std::optional<QString> warrantyUnit;
    std::optional<QString> guaranteeDuration;
    std::optional<QString> guaranteeUnit;

    static WarrantyGuaranteeInfo fromJson(JsonView json);

    friend bool operator==(const WarrantyGuaranteeInfo&, const WarrantyGuaranteeInfo&) = default;
};

// One line of a sale.
struct SalesDetails {
    std::optional<JsonNumber> id;
    std::optional<JsonNumber> productId;
    std::optional<JsonNumber> price; // unit sale price
    std::optional<JsonNumber> discount; // per unit
    std::optional<JsonNumber> lossProfit;
    std::optional<JsonNumber> quantities;
    std::optional<JsonNumber> productPurchasePrice;
    // Numbers that may also come as numeric text; one that does not read stays empty.
    std::optional<JsonNumber> vatRate;
    std::optional<JsonNumber> vatAmount;
    std::optional<JsonNumber> cgstRate;
    std::optional<JsonNumber> cgstAmount;
    std::optional<JsonNumber> sgstRate;
    std::optional<JsonNumber> sgstAmount;
    std::optional<QString> vatType; // "inclusive" or "exclusive"
    std::optional<SalesVat> vat;
    std::optional<SalesStock> stock;
    std::optional<WarrantyGuaranteeInfo> warrantyGuaranteeInfo;
    std::optional<SalesProduct> product;

    // Strict kinds, with the line's fallbacks: the VAT type is the first of the line's
    // "vat_type", "vatType" and the product's "vat_type", "vatType" that holds a value; the VAT
    // is the line's, else the product's; the rate is "vat_rate", else the rate of that VAT.
    static SalesDetails fromJson(JsonView json);

    friend bool operator==(const SalesDetails&, const SalesDetails&) = default;
};

} // namespace orvella::sales
