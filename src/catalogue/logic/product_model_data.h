#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/records/table_record.h"

#include <QString>

#include <optional>

namespace orvella::catalogue::product_models {

// A product model (inside product_models; other modules have unrelated records named Data). Read strictly: a
// member of another kind than its table says fails the reading (JsonError); absent or null leaves the field
// absent.
struct Data : orvella::records::TableRecord<Data> {
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<JsonNumber> businessId;
    std::optional<JsonNumber> status;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static constexpr std::string_view kRecord = "Data";
    static constexpr auto kFields = std::tuple {
        orvella::records::field("id", &Data::id),
        orvella::records::field("name", &Data::name),
        orvella::records::field("business_id", &Data::businessId),
        orvella::records::field("status", &Data::status),
        orvella::records::field("created_at", &Data::createdAt),
        orvella::records::field("updated_at", &Data::updatedAt),
    };
};

} // namespace orvella::catalogue::product_models
