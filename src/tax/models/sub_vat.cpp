/*
 * Reads one group member from a JSON object and writes it back, member by member.
 */
#include "tax/models/sub_vat.h"

#include "core/json/strict.h"

namespace orvella::tax {

namespace {
constexpr std::string_view kRecord = "SubVat";

// Keeps the key with a null for a missing number, so toJson() writes all three keys.
Json orNull(const std::optional<JsonNumber>& number)
{
    return number ? number->toJson() : Json(nullptr);
}
} // namespace

SubVat SubVat::fromJson(const Json& json)
{
    // Refuses a non-object before any member is looked up.
    strict::requireObject(json, kRecord);
    SubVat vat;
    vat.id = strict::jsonNumber(json, "id", kRecord);
    vat.name = strict::text(json, "name", kRecord);
    vat.rate = strict::jsonNumber(json, "rate", kRecord);
    return vat;
}

Json SubVat::toJson() const
{
    Json json = Json::object();
    json["id"] = orNull(id);
    json["name"] = name ? Json(fromQString(*name)) : Json(nullptr);
    json["rate"] = orNull(rate);
    return json;
}

} // namespace orvella::tax
