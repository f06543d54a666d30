/*
 * Reads a shelf's id and name from a JSON view through a table of keys and members, which
 * readRecord applies under the record name "Shelf".
 */
#include "catalogue/logic/rack_shelf.h"

#include "core/json/record_fields.h"

namespace orvella::catalogue {

namespace {
constexpr std::tuple kFields {
    orvella::records::field("id", &Shelf::id),
    orvella::records::field("name", &Shelf::name),
};
} // namespace

Shelf Shelf::fromJson(JsonView json)
{
    return orvella::records::readRecord<Shelf>(json, "Shelf", kFields);
}

} // namespace orvella::catalogue
