#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/table_record.h"

#include <QString>

#include <optional>

namespace orvella::catalogue {

// A shelf. Read strictly: a member of another kind than its table says fails the reading
// (JsonError); absent or null leaves the field absent.
struct ShelfData : orvella::records::TableRecord<ShelfData> {
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<Json> status; // kept as it came

    static constexpr std::string_view kRecord = "ShelfData";
    static constexpr auto kFields = std::tuple {
        orvella::records::field("id", &ShelfData::id),
        orvella::records::field("name", &ShelfData::name),
        orvella::records::field("description", &ShelfData::description),
        orvella::records::field("status", &ShelfData::status),
    };
};

} // namespace orvella::catalogue
