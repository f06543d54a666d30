#include "core/records/purchase_parts.h"

#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::purchases {

namespace {
constexpr std::string_view kVat = "PurchaseVat";
constexpr std::string_view kParty = "Party";
constexpr std::string_view kPaymentType = "PaymentType";
} // namespace

PurchaseVat PurchaseVat::fromJson(JsonView json)
{
    strict::requireObject(json, kVat);
    PurchaseVat vat;
    vat.id = strict::jsonNumber(json, "id", kVat);
    vat.name = strict::text(json, "name", kVat);
    vat.rate = strict::jsonNumber(json, "rate", kVat);
    return vat;
}

Party Party::fromJson(JsonView json)
{
    strict::requireObject(json, kParty);
    Party party;
    party.id = strict::jsonNumber(json, "id", kParty);
    party.name = strict::text(json, "name", kParty);
    party.email = strict::text(json, "email", kParty);
    party.phone = strict::text(json, "phone", kParty);
    party.type = strict::text(json, "type", kParty);
    party.address = strict::text(json, "address", kParty);
    return party;
}

Json Party::toJson() const
{
    Json json = Json::object();
    json["id"] = records::write(id);
    json["name"] = records::write(name);
    json["email"] = records::write(email);
    json["address"] = records::write(address);
    json["phone"] = records::write(phone);
    json["type"] = records::write(type);
    return json;
}

PaymentType PaymentType::fromJson(JsonView json)
{
    strict::requireObject(json, kPaymentType);
    PaymentType type;
    type.id = strict::jsonNumber(json, "id", kPaymentType);
    type.name = strict::text(json, "name", kPaymentType);
    return type;
}

} // namespace orvella::purchases
