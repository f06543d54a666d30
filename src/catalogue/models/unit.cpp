/*
 * Converts a unit record from JSON and back; the two directions must keep the same keys, of which
 * unitName is the only one in camel case.
 */
#include "catalogue/models/unit.h"

#include "catalogue/models/record_reading.h"

namespace orvella::catalogue {

namespace {
constexpr char kRecord[] = "Unit";
} // namespace

Unit Unit::fromJson(const Json& json)
{
    strict::requireObject(json, kRecord);
    Unit record;
    record.id = records::number(json, "id", kRecord);
    record.unitName = records::text(json, "unitName", kRecord);
    record.businessId = records::number(json, "business_id", kRecord);
    record.status = records::number(json, "status", kRecord);
    // Both times stay as the texts received; nothing here parses them as dates.
    record.createdAt = records::text(json, "created_at", kRecord);
    record.updatedAt = records::text(json, "updated_at", kRecord);
    return record;
}

// All six keys are written each time: a unit holding only a name gives its unitName and five
// nulls.
Json Unit::toJson() const
{
    Json out = Json::object();
    out["id"] = records::write(id);
    out["unitName"] = records::write(unitName);
    out["business_id"] = records::write(businessId);
    out["status"] = records::write(status);
    out["created_at"] = records::write(createdAt);
    out["updated_at"] = records::write(updatedAt);
    return out;
}

} // namespace orvella::catalogue
