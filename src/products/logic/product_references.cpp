/*
 * Fills the small reference records from their kFields tables in one pass over the JSON members.
 * For each matching key, the type of the record's field selects the readValue overload and with it
 * the reading rule.
 */
#include "products/logic/product_references.h"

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

} // namespace

template <class Reference> Reference ReferenceReader<Reference>::fromJson(JsonView json)
{
    Reference record;
    json.forEachMember([&record](std::string_view key, JsonView value) {
        // The fold over || stops at the first matching field: for a Brand, "brandName" differs
        // from "id", matches the second entry and is read, and the comma's true ends the search.
        // An unknown key matches nothing and is skipped.
        std::apply(
            [&](const auto&... field) {
                (void)((key == field.key && (readValue(value, record.*(field.member)), true)) || ...);
            },
            Reference::kFields);
    });
    return record;
}

// The body of fromJson is visible only in this file, so a new reference type needs its own
// instantiation here or its callers fail to link.
template struct ReferenceReader<Category>;
template struct ReferenceReader<Brand>;
template struct ReferenceReader<Unit>;
template struct ReferenceReader<ProductModel>;
template struct ReferenceReader<Vat>;
template struct ReferenceReader<WarrantyGuaranteeInfo>;

} // namespace orvella::products
