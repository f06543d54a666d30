/*
 * Reads and writes the party of a sale, and supplies the guest that stands in when a sale names
 * none. All members but the email are read strictly.
 */
#include "core/records/sales_parts.h"

#include "core/json/lenient.h"
#include "core/json/record_fields.h"

namespace orvella::sales {

namespace {
constexpr std::string_view kParty = "SalesParty";
} // namespace

SalesParty SalesParty::fromJson(JsonView json)
{
    strict::requireObject(json, kParty);
    SalesParty party;
    party.id = strict::jsonNumber(json, "id", kParty);
    party.name = strict::text(json, "name", kParty);
    // The email is tested for presence, not for kind, so a number or an object there is kept and
    // does not fail the party.
    if (const JsonView email = lenient::member(json, "email"); !email.isAbsent())
        party.email = email.toJson();
    party.phone = strict::text(json, "phone", kParty);
    party.type = strict::text(json, "type", kParty);
    party.address = strict::text(json, "address", kParty);
    return party;
}

SalesParty SalesParty::guest()
{
    // The id stays empty, so a guest refers to no stored party.
    SalesParty party;
    party.name = QStringLiteral("Guest");
    party.type = QStringLiteral("Guest");
    return party;
}

Json SalesParty::toJson() const
{
    // All six keys are set whether or not the member holds a value.
    Json json = Json::object();
    json["id"] = records::write(id);
    json["name"] = records::write(name);
    json["email"] = records::write(email);
    json["phone"] = records::write(phone);
    json["type"] = records::write(type);
    json["address"] = records::write(address);
    return json;
}

} // namespace orvella::sales
