/*
 * Maps a category to and from JSON, each member read with the reader for its kind and written
 * under the same key. The six keys are repeated in toJson, so the two methods have to change
 * together.
 */
#include "catalogue/models/category_model.h"

#include "catalogue/models/record_reading.h"

namespace orvella::catalogue {

namespace {
constexpr char kRecord[] = "CategoryModel";
} // namespace

CategoryModel CategoryModel::fromJson(const Json& json)
{
    strict::requireObject(json, kRecord);
    CategoryModel record;
    record.id = records::number(json, "id", kRecord);
    // In camel case, unlike business_id and created_at; another spelling would miss the member.
    record.categoryName = records::text(json, "categoryName", kRecord);
    record.businessId = records::number(json, "business_id", kRecord);
    record.status = records::number(json, "status", kRecord);
    // Kept as text, not parsed into a time.
    record.createdAt = records::text(json, "created_at", kRecord);
    record.updatedAt = records::text(json, "updated_at", kRecord);
    return record;
}

Json CategoryModel::toJson() const
{
    Json out = Json::object();
    out["id"] = records::write(id);
    out["categoryName"] = records::write(categoryName);
    out["business_id"] = records::write(businessId);
    out["status"] = records::write(status);
    out["created_at"] = records::write(createdAt);
    out["updated_at"] = records::write(updatedAt);
    return out;
}

} // namespace orvella::catalogue
