/*
 * Maps a product model to and from JSON. fromJson refuses a value that is not an object, then
 * fills the six fields one at a time; toJson builds a new object under the same six keys, so a
 * change of a key concerns both.
 */
#include "catalogue/models/product_model_data.h"

#include "catalogue/models/record_reading.h"

namespace orvella::catalogue::product_models {

namespace {
constexpr char kRecord[] = "Data";
} // namespace

Data Data::fromJson(const Json& json)
{
    strict::requireObject(json, kRecord);
    Data record;
    record.id = records::number(json, "id", kRecord);
    record.name = records::text(json, "name", kRecord);
    record.businessId = records::number(json, "business_id", kRecord);
    record.status = records::number(json, "status", kRecord);
    record.createdAt = records::text(json, "created_at", kRecord);
    record.updatedAt = records::text(json, "updated_at", kRecord);
    return record;
}

Json Data::toJson() const
{
    Json out = Json::object();
    // Every key is written, also for an absent field; records::write decides its value.
    out["id"] = records::write(id);
    out["name"] = records::write(name);
    out["business_id"] = records::write(businessId);
    out["status"] = records::write(status);
    out["created_at"] = records::write(createdAt);
    out["updated_at"] = records::write(updatedAt);
    return out;
}

} // namespace orvella::catalogue::product_models
