#include "catalogue/logic/rack_shelf.h"

#include "catalogue/logic/record_reading.h"

namespace orvella::catalogue {

namespace {
constexpr std::tuple kFields {
    records::field("id", &Shelf::id),
    records::field("name", &Shelf::name),
};
} // namespace

Shelf Shelf::fromJson(JsonView json)
{
    return records::readFields(json, "Shelf", kFields);
}

} // namespace orvella::catalogue
