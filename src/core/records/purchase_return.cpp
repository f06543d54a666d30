/*
 * Reads a purchase return in two steps, its plain members through a table and its returned lines
 * separately, and writes it in the same two steps.
 */
#include "core/records/purchase_return.h"

#include "core/json/record_fields.h"

namespace orvella::purchases {

namespace {
constexpr std::string_view kReturn = "PurchaseReturn";

constexpr auto kReturnFields = std::tuple { records::field("id", &PurchaseReturn::id),
    records::field("business_id", &PurchaseReturn::businessId),
    records::field("purchase_id", &PurchaseReturn::purchaseId),
    records::field("invoice_no", &PurchaseReturn::invoiceNo),
    records::field("return_date", &PurchaseReturn::returnDate),
    records::field("created_at", &PurchaseReturn::createdAt),
    records::field("updated_at", &PurchaseReturn::updatedAt) };
} // namespace

PurchaseReturn PurchaseReturn::fromJson(JsonView json)
{
    PurchaseReturn ret = records::readRecord<PurchaseReturn>(json, kReturn, kReturnFields);
    // The table has no entry for "details", so the returned lines reach the record only through
    // this call.
    ret.details = records::list<PurchaseReturnDetails>(json, "details", kReturn);
    return ret;
}

Json PurchaseReturn::toJson() const
{
    Json json = records::writeRecord(*this, kReturnFields);
    // Tests presence, not size: an empty list still writes the key, an absent one leaves it out.
    if (details)
        json["details"] = records::writeList(*details);
    return json;
}

} // namespace orvella::purchases
