#include "products/logic/product_references.h"

#include "products/logic/product_reading.h"

#include <string_view>

namespace orvella::products {

namespace {

// An id and a name under nameKey, read in one pass over the object's members.
template <class R>
R readNamed(JsonView json, std::optional<QString> R::*name, std::string_view nameKey)
{
    R record;
    json.forEachMember([&](std::string_view key, JsonView value) {
        if (key == "id")
            record.id = reading::toInt(value);
        else if (key == nameKey)
            record.*name = reading::toSharedText(value);
    });
    return record;
}

} // namespace

Category Category::fromJson(JsonView json)
{
    return readNamed(json, &Category::categoryName, "categoryName");
}

Brand Brand::fromJson(JsonView json)
{
    return readNamed(json, &Brand::brandName, "brandName");
}

Unit Unit::fromJson(JsonView json)
{
    return readNamed(json, &Unit::unitName, "unitName");
}

ProductModel ProductModel::fromJson(JsonView json)
{
    return readNamed(json, &ProductModel::name, "name");
}

Vat Vat::fromJson(JsonView json)
{
    Vat vat;
    json.forEachMember([&vat](std::string_view key, JsonView value) {
        if (key == "id")
            vat.id = reading::toInt(value);
        else if (key == "name")
            vat.name = reading::toSharedText(value);
        else if (key == "rate")
            vat.rate = reading::toNum(value);
    });
    return vat;
}

WarrantyGuaranteeInfo WarrantyGuaranteeInfo::fromJson(JsonView json)
{
    WarrantyGuaranteeInfo info;
    json.forEachMember([&info](std::string_view key, JsonView value) {
        if (key == "warranty_duration")
            info.warrantyDuration = reading::toSharedText(value);
        else if (key == "warranty_unit")
            info.warrantyUnit = reading::toSharedText(value);
        else if (key == "guarantee_duration")
            info.guaranteeDuration = reading::toSharedText(value);
        else if (key == "guarantee_unit")
            info.guaranteeUnit = reading::toSharedText(value);
    });
    return info;
}

} // namespace orvella::products
