#include "catalogue/models/rack_data.h"

#include "catalogue/models/record_reading.h"

namespace orvella::catalogue {

RackData RackData::fromJson(const Json& json)
{
    constexpr char record[] = "RackData";
    strict::requireObject(json, record);
    RackData rack;
    rack.id = records::number(json, "id", record);
    rack.name = records::text(json, "name", record);
    rack.status = records::any(json, "status", record);
    const auto it = json.find("shelves");
    if (it != json.end() && it->is_array()) {
        QList<Shelf> shelves;
        for (const Json& element : *it)
            shelves.append(Shelf::fromJson(element));
        rack.shelves = std::move(shelves);
    }
    return rack;
}

} // namespace orvella::catalogue
