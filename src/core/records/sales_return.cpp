#include "core/records/sales_return.h"

#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::sales {

namespace {
constexpr std::string_view kDetails = "SalesReturnDetails";
constexpr std::string_view kReturn = "SalesReturn";
} // namespace

SalesReturnDetails SalesReturnDetails::fromJson(JsonView json)
{
    strict::requireObject(json, kDetails);
    SalesReturnDetails line;
    line.id = strict::jsonNumber(json, "id", kDetails);
    line.businessId = strict::jsonNumber(json, "business_id", kDetails);
    line.saleReturnId = strict::jsonNumber(json, "sale_return_id", kDetails);
    line.saleDetailId = strict::jsonNumber(json, "sale_detail_id", kDetails);
    line.returnAmount = strict::jsonNumber(json, "return_amount", kDetails);
    line.returnQty = strict::jsonNumber(json, "return_qty", kDetails);
    return line;
}

Json SalesReturnDetails::toJson() const
{
    Json json = Json::object();
    json["id"] = records::write(id);
    json["business_id"] = records::write(businessId);
    json["sale_return_id"] = records::write(saleReturnId);
    json["sale_detail_id"] = records::write(saleDetailId);
    json["return_amount"] = records::write(returnAmount);
    json["return_qty"] = records::write(returnQty);
    return json;
}

SalesReturn SalesReturn::fromJson(JsonView json)
{
    strict::requireObject(json, kReturn);
    SalesReturn ret;
    ret.id = strict::jsonNumber(json, "id", kReturn);
    ret.businessId = strict::jsonNumber(json, "business_id", kReturn);
    ret.saleId = strict::jsonNumber(json, "sale_id", kReturn);
    ret.invoiceNo = strict::text(json, "invoice_no", kReturn);
    ret.returnDate = strict::text(json, "return_date", kReturn);
    ret.createdAt = strict::text(json, "created_at", kReturn);
    ret.updatedAt = strict::text(json, "updated_at", kReturn);
    ret.salesReturnDetails = records::list<SalesReturnDetails>(json, "details", kReturn);
    return ret;
}

Json SalesReturn::toJson() const
{
    Json json = Json::object();
    json["id"] = records::write(id);
    json["business_id"] = records::write(businessId);
    json["sale_id"] = records::write(saleId);
    json["invoice_no"] = records::write(invoiceNo);
    json["return_date"] = records::write(returnDate);
    json["created_at"] = records::write(createdAt);
    json["updated_at"] = records::write(updatedAt);
    if (salesReturnDetails && !salesReturnDetails->isEmpty())
        json["details"] = records::writeList(*salesReturnDetails);
    return json;
}

} // namespace orvella::sales
