/*
 * Converts a warehouse between JSON and its fields by one table for both directions.
 */
#include "catalogue/logic/warehouse_data.h"

#include "catalogue/logic/record_reading.h"

namespace orvella::catalogue {

namespace {
// The type of the member sets the kind that is accepted: phone is a QString, so 12345 sent as a
// number fails the reading, while total_value has to be a number.
constexpr std::tuple kFields {
    records::field("id", &WarehouseData::id),
    records::field("business_id", &WarehouseData::businessId),
    records::field("name", &WarehouseData::name),
    records::field("phone", &WarehouseData::phone),
    records::field("email", &WarehouseData::email),
    records::field("address", &WarehouseData::address),
    records::field("total_quantity", &WarehouseData::totalQuantity),
    records::field("total_value", &WarehouseData::totalValue),
};
} // namespace

WarehouseData WarehouseData::fromJson(JsonView json)
{
    return records::readFields(json, "WarehouseData", kFields);
}

Json WarehouseData::toJson() const
{
    return records::writeFields(*this, kFields);
}

} // namespace orvella::catalogue
