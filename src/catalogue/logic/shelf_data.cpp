/*
 * Turns a shelf into JSON and back. Both directions walk the same table of keys, so a key added or
 * renamed there changes the reading and the writing together.
 */
#include "catalogue/logic/shelf_data.h"

#include "catalogue/logic/record_reading.h"

namespace orvella::catalogue {

namespace {
constexpr std::tuple kFields {
    records::field("id", &ShelfData::id),
    records::field("name", &ShelfData::name),
    records::field("description", &ShelfData::description),
    records::field("status", &ShelfData::status),
};
} // namespace

ShelfData ShelfData::fromJson(JsonView json)
{
    return records::readFields(json, "ShelfData", kFields);
}

Json ShelfData::toJson() const
{
    return records::writeFields(*this, kFields);
}

} // namespace orvella::catalogue
