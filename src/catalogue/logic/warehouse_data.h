#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/table_record.h"

#include <QString>

#include <optional>

namespace orvella::catalogue {

// A warehouse (only read). Read strictly: a member of another kind than its table says fails the reading
// (JsonError); absent or null leaves the field absent.
struct WarehouseData : orvella::records::TableRecord<WarehouseData> {
    std::optional<JsonNumber> id;
    std::optional<JsonNumber> businessId;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> address;
    std::optional<JsonNumber> totalQuantity;
    std::optional<JsonNumber> totalValue;

    static constexpr std::string_view kRecord = "WarehouseData";
    static constexpr auto kFields = std::tuple {
        orvella::records::field("id", &WarehouseData::id),
        orvella::records::field("business_id", &WarehouseData::businessId),
        orvella::records::field("name", &WarehouseData::name),
        orvella::records::field("phone", &WarehouseData::phone),
        orvella::records::field("email", &WarehouseData::email),
        orvella::records::field("address", &WarehouseData::address),
        orvella::records::field("total_quantity", &WarehouseData::totalQuantity),
        orvella::records::field("total_value", &WarehouseData::totalValue),
    };
};

} // namespace orvella::catalogue
