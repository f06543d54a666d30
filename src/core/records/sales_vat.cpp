/*
 * Pairs the JSON keys id, name and rate with their SalesVat members in one table, so reading needs
 * no code per field.
 */
#include "core/records/sales_vat.h"

#include "core/json/record_fields.h"

namespace orvella::sales {

namespace {
constexpr std::string_view kRecord = "SalesVat";

constexpr auto kFields = std::tuple { records::field("id", &SalesVat::id),
    records::field("name", &SalesVat::name), records::field("rate", &SalesVat::rate) };
} // namespace

SalesVat SalesVat::fromJson(JsonView json)
{
    return records::readRecord<SalesVat>(json, kRecord, kFields);
}

} // namespace orvella::sales
