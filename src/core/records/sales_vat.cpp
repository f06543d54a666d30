#include "core/records/sales_vat.h"

#include "core/json/strict.h"

namespace orvella::sales {

namespace {
constexpr std::string_view kRecord = "SalesVat";
} // namespace

SalesVat SalesVat::fromJson(JsonView json)
{
    strict::requireObject(json, kRecord);
    SalesVat vat;
    vat.id = strict::jsonNumber(json, "id", kRecord);
    vat.name = strict::text(json, "name", kRecord);
    vat.rate = strict::jsonNumber(json, "rate", kRecord);
    return vat;
}

} // namespace orvella::sales
