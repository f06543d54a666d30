/*
 * Reads a rack in two steps: the plain members through a key table, then the linked shelves by
 * hand, each by Shelf::fromJson.
 */
#include "catalogue/logic/rack_data.h"

#include "core/json/record_fields.h"

namespace orvella::catalogue {

namespace {
constexpr std::tuple kFields {
    orvella::records::field("id", &RackData::id),
    orvella::records::field("name", &RackData::name),
    orvella::records::field("status", &RackData::status),
};
} // namespace

RackData RackData::fromJson(JsonView json)
{
    RackData rack = orvella::records::readRecord<RackData>(json, "RackData", kFields);
    const JsonView list = json["shelves"];
    // An empty array gives a present but empty list, while a value that is not an array leaves
    // shelves absent; callers can tell the two apart.
    if (list.isArray()) {
        QList<Shelf> shelves;
        shelves.reserve(qsizetype(list.size()));
        list.forEachElement([&shelves](JsonView element) { shelves.append(Shelf::fromJson(element)); });
        rack.shelves = std::move(shelves);
    }
    return rack;
}

} // namespace orvella::catalogue
