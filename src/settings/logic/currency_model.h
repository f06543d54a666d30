#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::settings {

// One currency of the server's list. Every member may be absent. "id" is a number, "name",
// "code", "symbol", "created_at" and "updated_at" texts, "status" and "is_default" booleans;
// another kind throws JsonError and fails the whole list. "country_name" and "position" are
// kept as they came.
struct CurrencyModel {
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    Json countryName; // null when absent
    std::optional<QString> code;
    std::optional<QString> symbol;
    Json position; // null when absent
    std::optional<bool> status;
    std::optional<bool> isDefault;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static CurrencyModel fromJson(const Json& json);
    // The same keys in the same order; absent members as null.
    Json toJson() const;

    // "<name> - <symbol>", as a tile shows it.
    QString label() const;
};

using CurrencyList = QList<CurrencyModel>;

// The entries of a "data" list that the list keeps: those whose "status" is the JSON value
// true (false, 1, "1" and an absent status are dropped), read in the server's order.
CurrencyList activeCurrencies(const Json& data);

} // namespace orvella::settings
