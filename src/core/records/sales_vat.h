#pragma once

#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QString>

#include <optional>

namespace orvella::sales {

// A tax applied to a sale or to one of its lines.
struct SalesVat {
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<JsonNumber> rate; // percent

    // Strict: "id" and "rate" JSON numbers, "name" a text, each may be absent or null.
    // Throws JsonError (WrongKind) otherwise.
    static SalesVat fromJson(JsonView json);

    friend bool operator==(const SalesVat&, const SalesVat&) = default;
};

} // namespace orvella::sales
