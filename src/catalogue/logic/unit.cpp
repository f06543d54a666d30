/*
 * Converts a unit through the shared helpers for named records; kKeys gives both directions the
 * same record name and JSON key.
 */
#include "catalogue/logic/unit.h"

#include "catalogue/logic/record_reading.h"

namespace orvella::catalogue {

namespace {
constexpr records::NamedKeys kKeys { "Unit", "unitName" };
} // namespace

Unit Unit::fromJson(const Json& json)
{
    return records::readNamed(json, &Unit::unitName, kKeys);
}

Json Unit::toJson() const
{
    return records::writeNamed(*this, &Unit::unitName, kKeys);
}

} // namespace orvella::catalogue
