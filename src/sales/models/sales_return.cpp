/*
 * Converts a sales return and its lines between JSON and their C++ types. SalesReturn::fromJson
 * builds its lines through records::list, and toJson writes them back with records::writeList, so
 * both levels follow the key names used in this code. Reading starts with a check that the value
 * is an object.
 */
#include "sales/models/sales_return.h"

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
    // Amount and quantity are read as JsonNumber, like the ids, with no conversion to double on
    // the way.
    line.returnAmount = strict::jsonNumber(json, "return_amount", kDetails);
    line.returnQty = strict::jsonNumber(json, "return_qty", kDetails);
    return line;
}

Json SalesReturnDetails::toJson() const
{
    Json json = Json::object();
    json["id"] = records::nullable(id);
    json["business_id"] = records::nullable(businessId);
    json["sale_return_id"] = records::nullable(saleReturnId);
    json["sale_detail_id"] = records::nullable(saleDetailId);
    json["return_amount"] = records::nullable(returnAmount);
    json["return_qty"] = records::nullable(returnQty);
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
    // The dates are kept as the text that came in; nothing here parses them, so toJson gives back
    // the same text.
    ret.returnDate = strict::text(json, "return_date", kReturn);
    ret.createdAt = strict::text(json, "created_at", kReturn);
    ret.updatedAt = strict::text(json, "updated_at", kReturn);
    // The field salesReturnDetails is stored under the shorter key "details", here and in toJson.
    ret.salesReturnDetails = records::list<SalesReturnDetails>(json, "details", kReturn);
    return ret;
}

Json SalesReturn::toJson() const
{
    Json json = Json::object();
    json["id"] = records::nullable(id);
    json["business_id"] = records::nullable(businessId);
    json["sale_id"] = records::nullable(saleId);
    json["invoice_no"] = records::nullable(invoiceNo);
    json["return_date"] = records::nullable(returnDate);
    json["created_at"] = records::nullable(createdAt);
    json["updated_at"] = records::nullable(updatedAt);
    // Unlike the other keys, "details" is left out when there is nothing to write. An unset list
    // and an empty one therefore give the same JSON, and the difference between them is lost when
    // it is read back.
    if (salesReturnDetails && !salesReturnDetails->isEmpty())
        json["details"] = records::writeList(*salesReturnDetails);
    return json;
}

} // namespace orvella::sales
