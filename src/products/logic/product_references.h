#pragma once

#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/json/record_fields.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <tuple>

// The small copies of catalogue entries that a product carries: each its id (integer rule) and
// its name (text rule). They belong to the product record and are separate from the catalogue's
// own records of the same name. Their readers never fail.
namespace orvella::products {

// fromJson(JsonView) of a reference, read by its table Reference::kFields in one pass over the
// object's members: ids by the integer rule, numbers by the number rule, names and units by the
// shared text rule. Other keys are passed by.
template <class Reference> struct ReferenceReader {
    static Reference fromJson(JsonView json);
};

struct Category : ReferenceReader<Category> {
    std::optional<qint64> id;
    std::optional<QString> categoryName;

    static constexpr auto kFields = std::tuple { records::field("id", &Category::id),
        records::field("categoryName", &Category::categoryName) };
};

struct Brand : ReferenceReader<Brand> {
    std::optional<qint64> id;
    std::optional<QString> brandName;

    static constexpr auto kFields
        = std::tuple { records::field("id", &Brand::id), records::field("brandName", &Brand::brandName) };
};

struct Unit : ReferenceReader<Unit> {
    std::optional<qint64> id;
    std::optional<QString> unitName;

    static constexpr auto kFields
        = std::tuple { records::field("id", &Unit::id), records::field("unitName", &Unit::unitName) };
};

// A tax rate or tax group as the product refers to it.
struct Vat : ReferenceReader<Vat> {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<JsonNumber> rate; // in percent (number rule)

    static constexpr auto kFields = std::tuple { records::field("id", &Vat::id),
        records::field("name", &Vat::name), records::field("rate", &Vat::rate) };
};

struct ProductModel : ReferenceReader<ProductModel> {
    std::optional<qint64> id;
    std::optional<QString> name;

    static constexpr auto kFields
        = std::tuple { records::field("id", &ProductModel::id), records::field("name", &ProductModel::name) };
};

// Warranty and guarantee of a product: durations and their units ("days", "Months", ...), all
// texts as the server sent them.
struct WarrantyGuaranteeInfo : ReferenceReader<WarrantyGuaranteeInfo> {
    std::optional<QString> warrantyDuration;
    std::optional<QString> warrantyUnit;
    std::optional<QString> guaranteeDuration;
    std::optional<QString> guaranteeUnit;

    static constexpr auto kFields
        = std::tuple { records::field("warranty_duration", &WarrantyGuaranteeInfo::warrantyDuration),
              records::field("warranty_unit", &WarrantyGuaranteeInfo::warrantyUnit),
              records::field("guarantee_duration", &WarrantyGuaranteeInfo::guaranteeDuration),
              records::field("guarantee_unit", &WarrantyGuaranteeInfo::guaranteeUnit) };
};

} // namespace orvella::products
