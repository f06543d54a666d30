#include "tax/logic/sub_vat.h"

#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::tax {

namespace {
constexpr std::string_view kRecord = "SubVat";
} // namespace

SubVat SubVat::fromJson(const Json& json)
{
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
    json["id"] = records::write(id);
    json["name"] = records::write(name);
    json["rate"] = records::write(rate);
    return json;
}

} // namespace orvella::tax
