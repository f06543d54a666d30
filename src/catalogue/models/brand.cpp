/*
 * Maps a brand to and from JSON member by member. The keys are spelled out in both directions, so
 * a new or renamed member has to be changed in each.
 */
#include "catalogue/models/brand.h"

#include "catalogue/models/record_reading.h"

namespace orvella::catalogue {

namespace {
constexpr char kRecord[] = "Brand";
} // namespace

Brand Brand::fromJson(const Json& json)
{
    // Comes first so that a list or a text in place of the object fails before any member is
    // looked up.
    strict::requireObject(json, kRecord);
    Brand record;
    record.id = records::number(json, "id", kRecord);
    record.businessId = records::number(json, "business_id", kRecord);
    record.brandName = records::text(json, "brandName", kRecord);
    record.status = records::number(json, "status", kRecord);
    record.createdAt = records::text(json, "created_at", kRecord);
    record.updatedAt = records::text(json, "updated_at", kRecord);
    return record;
}

Json Brand::toJson() const
{
    Json out = Json::object();
    out["id"] = records::write(id);
    out["business_id"] = records::write(businessId);
    out["brandName"] = records::write(brandName);
    out["status"] = records::write(status);
    out["created_at"] = records::write(createdAt);
    out["updated_at"] = records::write(updatedAt);
    return out;
}

} // namespace orvella::catalogue
