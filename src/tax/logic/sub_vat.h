#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/table_record.h"

#include <QString>

#include <optional>

namespace orvella::tax {

// One member of a tax group as the server lists it inside the group. Read strictly: "id" and
// "rate" must be JSON numbers, "name" a text (each may be null or absent); JsonError otherwise.
struct SubVat : records::TableRecord<SubVat>
{
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<JsonNumber> rate;

    static constexpr std::string_view kRecord = "SubVat";
    static constexpr auto kFields = std::tuple { records::field("id", &SubVat::id),
        records::field("name", &SubVat::name), records::field("rate", &SubVat::rate) };

    friend bool operator==(const SubVat&, const SubVat&) = default;
};

} // namespace orvella::tax
