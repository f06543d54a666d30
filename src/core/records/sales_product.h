#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/record_refs.h"
#include "core/records/sales_vat.h"

#include <QString>

#include <optional>

namespace orvella::sales {

// The category of a line's product.
using Category = records::CategoryRecord;

// The product inside a sale line.
struct SalesProduct {
    std::optional<JsonNumber> id;
    std::optional<QString> productName;
    std::optional<QString> productCode;
    std::optional<JsonNumber> categoryId;
    std::optional<JsonNumber> productPurchasePrice;
    std::optional<QString> productType; // "single", "variant" or "combo"
    std::optional<QString> vatType; // "vat_type", else "vatType"
    std::optional<QString> productManufacturer; // "productManufacturer", else "product_manufacturer"
    std::optional<SalesVat> vat;
    std::optional<Category> category;

    // Strict kinds; "vat_id" (else "vatId") must be a number or null and is not kept.
    static SalesProduct fromJson(JsonView json);
    // "id", "productName", "category_id", "productManufacturer", and "category" only when the
    // product has one.
    Json toJson() const;

    friend bool operator==(const SalesProduct&, const SalesProduct&) = default;
};

} // namespace orvella::sales
