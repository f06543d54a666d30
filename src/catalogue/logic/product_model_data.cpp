/*
 * Reads and writes a product model through one table that pairs each JSON key with its member, so
 * both directions use the same keys; a new member needs an entry here to be carried.
 */
#include "catalogue/logic/product_model_data.h"

#include "catalogue/logic/record_reading.h"

namespace orvella::catalogue::product_models {

namespace {
constexpr std::tuple kFields {
    records::field("id", &Data::id),
    records::field("name", &Data::name),
    records::field("business_id", &Data::businessId),
    records::field("status", &Data::status),
    records::field("created_at", &Data::createdAt),
    records::field("updated_at", &Data::updatedAt),
};
} // namespace

Data Data::fromJson(const Json& json)
{
    return records::readFields(json, "Data", kFields);
}

Json Data::toJson() const
{
    return records::writeFields(*this, kFields);
}

} // namespace orvella::catalogue::product_models
