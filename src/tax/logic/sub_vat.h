#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QString>

#include <optional>

namespace orvella::tax {

// One member of a tax group as the server lists it inside the group.
struct SubVat
{
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<JsonNumber> rate;

    // Strict: "id" and "rate" must be JSON numbers, "name" a text (each may be null or
    // absent). Throws JsonError otherwise.
    static SubVat fromJson(JsonView json);
    // {"id", "name", "rate"} with nulls where a field is empty.
    Json toJson() const;

    friend bool operator==(const SubVat&, const SubVat&) = default;
};

} // namespace orvella::tax
