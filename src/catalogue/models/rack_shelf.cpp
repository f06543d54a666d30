/*
 * Reads one shelf as nested in a rack, checking that the value is an object before looking up its
 * two fields.
 */
#include "catalogue/models/rack_shelf.h"

#include "catalogue/models/record_reading.h"

namespace orvella::catalogue {

Shelf Shelf::fromJson(JsonView json)
{
    constexpr char record[] = "Shelf";
    strict::requireObject(json, record);
    Shelf shelf;
    shelf.id = records::number(json, "id", record);
    shelf.name = records::text(json, "name", record);
    return shelf;
}

} // namespace orvella::catalogue
