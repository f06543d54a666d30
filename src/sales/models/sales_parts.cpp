/*
 * Converts the small records nested in a sale between JSON and their C++ types. Each fromJson
 * first requires an object and then reads the keys one by one, handing the strict helpers the
 * record's name. The toJson methods write under the same keys that fromJson reads, so a key
 * changed on one side has to change on the other. Branch is only read here.
 */
#include "sales/models/sales_parts.h"

#include "core/json/lenient.h"
#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::sales {

namespace {
constexpr std::string_view kParty = "SalesParty";
constexpr std::string_view kMeta = "Meta";
constexpr std::string_view kBranch = "Branch";
constexpr std::string_view kUser = "User";
} // namespace

SalesParty SalesParty::fromJson(JsonView json)
{
    strict::requireObject(json, kParty);
    SalesParty party;
    party.id = strict::jsonNumber(json, "id", kParty);
    party.name = strict::text(json, "name", kParty);
    // The email is kept as raw JSON instead of going through strict::text, so its value is not
    // required to be text. When the key is absent the field stays unset.
    if (const JsonView email = lenient::member(json, "email"); !email.isAbsent())
        party.email = email.toJson();
    party.phone = strict::text(json, "phone", kParty);
    party.type = strict::text(json, "type", kParty);
    party.address = strict::text(json, "address", kParty);
    return party;
}

SalesParty SalesParty::guest()
{
    // Only name and type are filled; id, email, phone and address stay as a new SalesParty has
    // them. "Guest" is a fixed text here, not one taken from the current language.
    SalesParty party;
    party.name = QStringLiteral("Guest");
    party.type = QStringLiteral("Guest");
    return party;
}

Json SalesParty::toJson() const
{
    Json json = Json::object();
    // Every key is assigned whether or not its field is set; records::nullable handles the unset
    // ones.
    json["id"] = records::nullable(id);
    json["name"] = records::nullable(name);
    json["email"] = records::nullable(email);
    json["phone"] = records::nullable(phone);
    json["type"] = records::nullable(type);
    json["address"] = records::nullable(address);
    return json;
}

Meta Meta::fromJson(JsonView json)
{
    strict::requireObject(json, kMeta);
    Meta meta;
    meta.customerPhone = strict::text(json, "customer_phone", kMeta);
    meta.note = strict::text(json, "note", kMeta);
    return meta;
}

Json Meta::toJson() const
{
    Json json = Json::object();
    json["customer_phone"] = records::nullable(customerPhone);
    json["note"] = records::nullable(note);
    return json;
}

Branch Branch::fromJson(JsonView json)
{
    strict::requireObject(json, kBranch);
    Branch branch;
    branch.id = strict::jsonNumber(json, "id", kBranch);
    branch.name = strict::text(json, "name", kBranch);
    branch.phone = strict::text(json, "phone", kBranch);
    branch.address = strict::text(json, "address", kBranch);
    return branch;
}

User User::fromJson(JsonView json)
{
    strict::requireObject(json, kUser);
    User user;
    user.id = strict::jsonNumber(json, "id", kUser);
    user.name = strict::text(json, "name", kUser);
    user.role = strict::text(json, "role", kUser);
    return user;
}

Json User::toJson() const
{
    Json json = Json::object();
    json["id"] = records::nullable(id);
    json["name"] = records::nullable(name);
    json["role"] = records::nullable(role);
    return json;
}

} // namespace orvella::sales
