/*
 * Reads and writes one group member's JSON through a table of keys and members, so both directions
 * keep to the same three keys.
 */
#include "tax/logic/sub_vat.h"

#include "core/json/record_fields.h"

namespace orvella::tax {

namespace {
constexpr std::string_view kRecord = "SubVat";

constexpr auto kFields = std::tuple { records::field("id", &SubVat::id), records::field("name", &SubVat::name),
    records::field("rate", &SubVat::rate) };
} // namespace

SubVat SubVat::fromJson(JsonView json)
{
    return records::readRecord<SubVat>(json, kRecord, kFields);
}

Json SubVat::toJson() const
{
    return records::writeRecord(*this, kFields);
}

} // namespace orvella::tax
