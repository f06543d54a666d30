#include "products/logic/product_references.h"

#include "core/json/record_fields.h"
#include "products/logic/product_reading.h"

#include <string_view>
#include <tuple>

namespace orvella::products {

namespace {

void readValue(JsonView value, std::optional<qint64>& out)
{
    out = reading::toInt(value);
}

void readValue(JsonView value, std::optional<JsonNumber>& out)
{
    out = reading::toNum(value);
}

void readValue(JsonView value, std::optional<QString>& out)
{
    out = reading::toSharedText(value);
}

// The table's members of a reference, read in one pass over the object's members: ids by the
// integer rule, numbers by the number rule, names and units by the shared text rule. Other
// keys are passed by.
template <class R, class... Fields> R readReference(JsonView json, const std::tuple<Fields...>& fields)
{
    R record;
    json.forEachMember([&](std::string_view key, JsonView value) {
        std::apply(
            [&](const auto&... field) {
                (void)((key == field.key && (readValue(value, record.*(field.member)), true)) || ...);
            },
            fields);
    });
    return record;
}

constexpr auto kCategoryFields
    = std::tuple { records::field("id", &Category::id), records::field("categoryName", &Category::categoryName) };
constexpr auto kBrandFields
    = std::tuple { records::field("id", &Brand::id), records::field("brandName", &Brand::brandName) };
constexpr auto kUnitFields
    = std::tuple { records::field("id", &Unit::id), records::field("unitName", &Unit::unitName) };
constexpr auto kModelFields
    = std::tuple { records::field("id", &ProductModel::id), records::field("name", &ProductModel::name) };
constexpr auto kVatFields = std::tuple { records::field("id", &Vat::id), records::field("name", &Vat::name),
    records::field("rate", &Vat::rate) };
constexpr auto kWarrantyFields
    = std::tuple { records::field("warranty_duration", &WarrantyGuaranteeInfo::warrantyDuration),
          records::field("warranty_unit", &WarrantyGuaranteeInfo::warrantyUnit),
          records::field("guarantee_duration", &WarrantyGuaranteeInfo::guaranteeDuration),
          records::field("guarantee_unit", &WarrantyGuaranteeInfo::guaranteeUnit) };

} // namespace

Category Category::fromJson(JsonView json)
{
    return readReference<Category>(json, kCategoryFields);
}

Brand Brand::fromJson(JsonView json)
{
    return readReference<Brand>(json, kBrandFields);
}

Unit Unit::fromJson(JsonView json)
{
    return readReference<Unit>(json, kUnitFields);
}

ProductModel ProductModel::fromJson(JsonView json)
{
    return readReference<ProductModel>(json, kModelFields);
}

Vat Vat::fromJson(JsonView json)
{
    return readReference<Vat>(json, kVatFields);
}

WarrantyGuaranteeInfo WarrantyGuaranteeInfo::fromJson(JsonView json)
{
    return readReference<WarrantyGuaranteeInfo>(json, kWarrantyFields);
}

} // namespace orvella::products
