/*
 * Converts a warehouse record from JSON and back. The two methods mirror each other key by key, so
 * a field added to one must be added to the other or it is lost on the way through.
 */
#include "catalogue/models/warehouse_data.h"

#include "catalogue/models/record_reading.h"

namespace orvella::catalogue {

namespace {
constexpr char kRecord[] = "WarehouseData";
} // namespace

WarehouseData WarehouseData::fromJson(JsonView json)
{
    strict::requireObject(json, kRecord);
    WarehouseData record;
    record.id = records::number(json, "id", kRecord);
    record.businessId = records::number(json, "business_id", kRecord);
    record.name = records::text(json, "name", kRecord);
    record.phone = records::text(json, "phone", kRecord);
    record.email = records::text(json, "email", kRecord);
    record.address = records::text(json, "address", kRecord);
    // The totals are taken as the answer gives them; nothing here computes them or checks one
    // against the other.
    record.totalQuantity = records::number(json, "total_quantity", kRecord);
    record.totalValue = records::number(json, "total_value", kRecord);
    return record;
}

// Absent fields become null and keep their keys: a warehouse with only an id and a name gives
// eight keys, six of them null.
Json WarehouseData::toJson() const
{
    Json out = Json::object();
    out["id"] = records::write(id);
    out["business_id"] = records::write(businessId);
    out["name"] = records::write(name);
    out["phone"] = records::write(phone);
    out["email"] = records::write(email);
    out["address"] = records::write(address);
    out["total_quantity"] = records::write(totalQuantity);
    out["total_value"] = records::write(totalValue);
    return out;
}

} // namespace orvella::catalogue
