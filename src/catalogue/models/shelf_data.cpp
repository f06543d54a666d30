/*
 * Converts a shelf record from JSON and back, using the same four keys both ways.
 */
#include "catalogue/models/shelf_data.h"

#include "catalogue/models/record_reading.h"

namespace orvella::catalogue {

namespace {
constexpr char kRecord[] = "ShelfData";
} // namespace

ShelfData ShelfData::fromJson(JsonView json)
{
    strict::requireObject(json, kRecord);
    ShelfData record;
    record.id = records::number(json, "id", kRecord);
    record.name = records::text(json, "name", kRecord);
    record.description = records::text(json, "description", kRecord);
    record.status = records::any(json, "status", kRecord);
    return record;
}

// Absent fields are written as null instead of being left out: a shelf with only an id and a name
// still gives four keys, with null under description and status.
Json ShelfData::toJson() const
{
    Json out = Json::object();
    out["id"] = records::write(id);
    out["name"] = records::write(name);
    out["description"] = records::write(description);
    out["status"] = records::write(status);
    return out;
}

} // namespace orvella::catalogue
