#pragma once

#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The small copies of catalogue entries that a product carries: each its id (integer rule) and
// its name (text rule). They belong to the product record and are separate from the catalogue's
// own records of the same name. Their readers never fail.
namespace orvella::products {

struct Category {
    std::optional<qint64> id; // "id"
    std::optional<QString> categoryName; // "categoryName"

    static Category fromJson(JsonView json);
};

struct Brand {
    std::optional<qint64> id; // "id"
    std::optional<QString> brandName; // "brandName"

    static Brand fromJson(JsonView json);
};

struct Unit {
    std::optional<qint64> id; // "id"
    std::optional<QString> unitName; // "unitName"

    static Unit fromJson(JsonView json);
};

// A tax rate or tax group as the product refers to it.
struct Vat {
    std::optional<qint64> id; // "id"
    std::optional<QString> name; // "name"
    std::optional<JsonNumber> rate; // "rate", in percent (number rule)

    static Vat fromJson(JsonView json);
};

struct ProductModel {
    std::optional<qint64> id; // "id"
    std::optional<QString> name; // "name"

    static ProductModel fromJson(JsonView json);
};

// Warranty and guarantee of a product: durations and their units ("days", "Months", ...), all
// texts as the server sent them.
struct WarrantyGuaranteeInfo {
    std::optional<QString> warrantyDuration; // "warranty_duration"
    std::optional<QString> warrantyUnit; // "warranty_unit"
    std::optional<QString> guaranteeDuration; // "guarantee_duration"
    std::optional<QString> guaranteeUnit; // "guarantee_unit"

    static WarrantyGuaranteeInfo fromJson(JsonView json);
};

} // namespace orvella::products
