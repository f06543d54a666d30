/*
 * Reads and writes a brand through the shared named-record helpers; both directions use one key
 * table, so their keys cannot drift apart.
 */
#include "catalogue/logic/brand.h"

#include "catalogue/logic/record_reading.h"

namespace orvella::catalogue {

namespace {
constexpr records::NamedKeys kKeys { "Brand", "brandName", true };
} // namespace

Brand Brand::fromJson(const Json& json)
{
    return records::readNamed(json, &Brand::brandName, kKeys);
}

Json Brand::toJson() const
{
    return records::writeNamed(*this, &Brand::brandName, kKeys);
}

} // namespace orvella::catalogue
