/*
 * Reads and writes one return of a sale. The table covers the header members, and the returned
 * lines are handled apart because they are written only under a condition.
 */
#include "core/records/sales_return.h"

#include "core/json/record_fields.h"

namespace orvella::sales {

namespace {
constexpr std::string_view kReturn = "SalesReturn";

constexpr auto kReturnFields = std::tuple { records::field("id", &SalesReturn::id),
    records::field("business_id", &SalesReturn::businessId), records::field("sale_id", &SalesReturn::saleId),
    records::field("invoice_no", &SalesReturn::invoiceNo),
    records::field("return_date", &SalesReturn::returnDate),
    records::field("created_at", &SalesReturn::createdAt),
    records::field("updated_at", &SalesReturn::updatedAt) };
} // namespace

SalesReturn SalesReturn::fromJson(JsonView json)
{
    SalesReturn ret = records::readRecord<SalesReturn>(json, kReturn, kReturnFields);
    ret.salesReturnDetails = records::list<SalesReturnDetails>(json, "details", kReturn);
    return ret;
}

Json SalesReturn::toJson() const
{
    Json json = records::writeRecord(*this, kReturnFields);
    // An absent list and an empty one both leave "details" out, so a return with an empty list
    // reads back with no list at all.
    if (salesReturnDetails && !salesReturnDetails->isEmpty())
        json["details"] = records::writeList(*salesReturnDetails);
    return json;
}

} // namespace orvella::sales
