#include "catalogue/logic/rack_data.h"

#include "catalogue/logic/record_reading.h"

namespace orvella::catalogue {

namespace {
constexpr std::tuple kFields {
    records::field("id", &RackData::id),
    records::field("name", &RackData::name),
    records::field("status", &RackData::status),
};
} // namespace

RackData RackData::fromJson(JsonView json)
{
    RackData rack = records::readFields(json, "RackData", kFields);
    const JsonView list = json["shelves"];
    if (list.isArray()) {
        QList<Shelf> shelves;
        shelves.reserve(qsizetype(list.size()));
        list.forEachElement([&shelves](JsonView element) { shelves.append(Shelf::fromJson(element)); });
        rack.shelves = std::move(shelves);
    }
    return rack;
}

} // namespace orvella::catalogue
