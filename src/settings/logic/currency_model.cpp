/*
 * Reads currency records from parsed JSON with a check on the kind of most members, writes them
 * back, and filters a server list. activeCurrencies() looks at an entry's status before it calls
 * fromJson(), so a malformed member in a dropped entry does no harm, while one in a kept entry
 * throws and no list is returned.
 */
#include "settings/logic/currency_model.h"

#include "core/json/record_fields.h"
#include "core/json/strict.h"

namespace orvella::settings {

namespace {

constexpr std::string_view kRecord = "CurrencyModel";

// Returns a copy, with null for a missing key, so an absent member and an explicit null look the
// same afterwards.
Json anyValue(const Json& object, const char* key)
{
    const auto it = object.find(key);
    return it == object.end() ? Json(nullptr) : *it;
}

} // namespace

CurrencyModel CurrencyModel::fromJson(const Json& json)
{
    strict::requireObject(json, kRecord);
    CurrencyModel model;
    model.id = strict::jsonNumber(json, "id", kRecord);
    model.name = strict::text(json, "name", kRecord);
    model.countryName = anyValue(json, "country_name");
    model.code = strict::text(json, "code", kRecord);
    model.symbol = strict::text(json, "symbol", kRecord);
    model.position = anyValue(json, "position");
    model.status = strict::boolean(json, "status", kRecord);
    model.isDefault = strict::boolean(json, "is_default", kRecord);
    model.createdAt = strict::text(json, "created_at", kRecord);
    model.updatedAt = strict::text(json, "updated_at", kRecord);
    return model;
}

Json CurrencyModel::toJson() const
{
    Json json = Json::object();
    json["id"] = records::write(id);
    json["name"] = records::write(name);
    json["country_name"] = countryName;
    json["code"] = records::write(code);
    json["symbol"] = records::write(symbol);
    json["position"] = position;
    json["status"] = records::writeMember(status);
    json["is_default"] = records::writeMember(isDefault);
    json["created_at"] = records::write(createdAt);
    json["updated_at"] = records::write(updatedAt);
    return json;
}

QString CurrencyModel::label() const
{
    // The separator stays when a part is absent: "Euro" without a symbol gives "Euro - ", and with
    // neither part the label is " - ".
    return name.value_or(QString()) + QStringLiteral(" - ") + symbol.value_or(QString());
}

CurrencyList activeCurrencies(const Json& data)
{
    CurrencyList list;
    if (!data.is_array())
        strict::throwWrongKind("data", "an array", data, "currency list");
    for (const Json& entry : data) {
        // An entry that is not an object fails the whole list; it is not skipped like an inactive
        // one.
        strict::requireObject(entry, kRecord);
        const auto status = entry.find("status");
        // The order of the tests matters: status is dereferenced only once found, and read as a
        // bool only once known to be one.
        if (status == entry.end() || !status->is_boolean() || !status->get<bool>())
            continue;
        list.append(CurrencyModel::fromJson(entry));
    }
    return list;
}

} // namespace orvella::settings
