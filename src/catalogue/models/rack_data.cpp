/*
 * Reads one rack of the rack list, with its linked shelves nested inside it.
 */
#include "catalogue/models/rack_data.h"

#include "catalogue/models/record_reading.h"

namespace orvella::catalogue {

RackData RackData::fromJson(JsonView json)
{
    constexpr char record[] = "RackData";
    strict::requireObject(json, record);
    RackData rack;
    rack.id = records::number(json, "id", record);
    rack.name = records::text(json, "name", record);
    rack.status = records::any(json, "status", record);
    const JsonView list = json["shelves"];
    // Only an array fills the shelves: an empty one gives a present, empty list, and a value of
    // another kind leaves the field absent. Each element goes through Shelf::fromJson.
    if (list.isArray()) {
        QList<Shelf> shelves;
        shelves.reserve(qsizetype(list.size()));
        list.forEachElement([&shelves](JsonView element) { shelves.append(Shelf::fromJson(element)); });
        rack.shelves = std::move(shelves);
    }
    return rack;
}

} // namespace orvella::catalogue
