#include "core/records/purchase_return.h"

#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::purchases {

namespace {
constexpr std::string_view kReturnDetails = "PurchaseReturnDetails";
constexpr std::string_view kReturn = "PurchaseReturn";
} // namespace

PurchaseReturnDetails PurchaseReturnDetails::fromJson(JsonView json)
{
    strict::requireObject(json, kReturnDetails);
    PurchaseReturnDetails line;
    line.id = strict::jsonNumber(json, "id", kReturnDetails);
    line.businessId = strict::jsonNumber(json, "business_id", kReturnDetails);
    line.purchaseReturnId = strict::jsonNumber(json, "purchase_return_id", kReturnDetails);
    line.purchaseDetailId = strict::jsonNumber(json, "purchase_detail_id", kReturnDetails);
    line.returnAmount = strict::jsonNumber(json, "return_amount", kReturnDetails);
    line.returnQty = strict::jsonNumber(json, "return_qty", kReturnDetails);
    return line;
}

Json PurchaseReturnDetails::toJson() const
{
    Json json = Json::object();
    json["id"] = records::write(id);
    json["business_id"] = records::write(businessId);
    json["purchase_return_id"] = records::write(purchaseReturnId);
    json["purchase_detail_id"] = records::write(purchaseDetailId);
    json["return_amount"] = records::write(returnAmount);
    json["return_qty"] = records::write(returnQty);
    return json;
}

PurchaseReturn PurchaseReturn::fromJson(JsonView json)
{
    strict::requireObject(json, kReturn);
    PurchaseReturn ret;
    ret.id = strict::jsonNumber(json, "id", kReturn);
    ret.businessId = strict::jsonNumber(json, "business_id", kReturn);
    ret.purchaseId = strict::jsonNumber(json, "purchase_id", kReturn);
    ret.invoiceNo = strict::text(json, "invoice_no", kReturn);
    ret.returnDate = strict::text(json, "return_date", kReturn);
    ret.createdAt = strict::text(json, "created_at", kReturn);
    ret.updatedAt = strict::text(json, "updated_at", kReturn);
    ret.details = records::list<PurchaseReturnDetails>(json, "details", kReturn);
    return ret;
}

Json PurchaseReturn::toJson() const
{
    Json json = Json::object();
    json["id"] = records::write(id);
    json["business_id"] = records::write(businessId);
    json["purchase_id"] = records::write(purchaseId);
    json["invoice_no"] = records::write(invoiceNo);
    json["return_date"] = records::write(returnDate);
    json["created_at"] = records::write(createdAt);
    json["updated_at"] = records::write(updatedAt);
    if (details)
        json["details"] = records::writeList(*details);
    return json;
}

} // namespace orvella::purchases
