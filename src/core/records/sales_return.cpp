#include "core/records/sales_return.h"

#include "core/json/record_fields.h"

namespace orvella::sales {

namespace {
constexpr std::string_view kDetails = "SalesReturnDetails";
constexpr std::string_view kReturn = "SalesReturn";

constexpr auto kDetailsFields = std::tuple { records::field("id", &SalesReturnDetails::id),
    records::field("business_id", &SalesReturnDetails::businessId),
    records::field("sale_return_id", &SalesReturnDetails::saleReturnId),
    records::field("sale_detail_id", &SalesReturnDetails::saleDetailId),
    records::field("return_amount", &SalesReturnDetails::returnAmount),
    records::field("return_qty", &SalesReturnDetails::returnQty) };
constexpr auto kReturnFields = std::tuple { records::field("id", &SalesReturn::id),
    records::field("business_id", &SalesReturn::businessId), records::field("sale_id", &SalesReturn::saleId),
    records::field("invoice_no", &SalesReturn::invoiceNo),
    records::field("return_date", &SalesReturn::returnDate),
    records::field("created_at", &SalesReturn::createdAt),
    records::field("updated_at", &SalesReturn::updatedAt) };
} // namespace

SalesReturnDetails SalesReturnDetails::fromJson(JsonView json)
{
    return records::readRecord<SalesReturnDetails>(json, kDetails, kDetailsFields);
}

Json SalesReturnDetails::toJson() const
{
    return records::writeRecord(*this, kDetailsFields);
}

SalesReturn SalesReturn::fromJson(JsonView json)
{
    SalesReturn ret = records::readRecord<SalesReturn>(json, kReturn, kReturnFields);
    ret.salesReturnDetails = records::list<SalesReturnDetails>(json, "details", kReturn);
    return ret;
}

Json SalesReturn::toJson() const
{
    Json json = records::writeRecord(*this, kReturnFields);
    if (salesReturnDetails && !salesReturnDetails->isEmpty())
        json["details"] = records::writeList(*salesReturnDetails);
    return json;
}

} // namespace orvella::sales
