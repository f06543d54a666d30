/*
 * Describes a return against a purchase and the lines it gives back. Each struct ties its members
 * to JSON keys in a table, and a return owns its lines by value. A line refers to the purchase
 * line it returns by id alone, so matching the two is left to the caller.
 */
#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/table_record.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::purchases {

// One returned line of a purchase return.
struct PurchaseReturnDetails : records::TableRecord<PurchaseReturnDetails> {
    std::optional<JsonNumber> id;
    std::optional<JsonNumber> businessId;
    std::optional<JsonNumber> purchaseReturnId;
    std::optional<JsonNumber> purchaseDetailId; // the PurchaseDetails::id it returns
    std::optional<JsonNumber> returnAmount; // money refunded for the line
    // PurchaseDetails::quantities already has returns taken off: after 3 of 10 are returned it
    // reads 7, so subtracting this again would count the return twice.
    std::optional<JsonNumber> returnQty;

    static constexpr std::string_view kRecord = "PurchaseReturnDetails";
    // A member left out of this table has no JSON key here, yet the defaulted comparison below
    // would still take it into account.
    static constexpr auto kFields = std::tuple { records::field("id", &PurchaseReturnDetails::id),
        records::field("business_id", &PurchaseReturnDetails::businessId),
        records::field("purchase_return_id", &PurchaseReturnDetails::purchaseReturnId),
        records::field("purchase_detail_id", &PurchaseReturnDetails::purchaseDetailId),
        records::field("return_amount", &PurchaseReturnDetails::returnAmount),
        records::field("return_qty", &PurchaseReturnDetails::returnQty) };

    friend bool operator==(const PurchaseReturnDetails&, const PurchaseReturnDetails&) = default;
};

// One return against a purchase. The writer puts "details" only when the list is present.
struct PurchaseReturn : records::TableRecord<PurchaseReturn> {
    std::optional<JsonNumber> id;
    std::optional<JsonNumber> businessId;
    std::optional<JsonNumber> purchaseId;
    std::optional<QString> invoiceNo;
    // Held as plain text; nothing here checks that it is a valid date.
    std::optional<QString> returnDate; // date and time as the server writes it
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QList<PurchaseReturnDetails>> details; // absent: no list at all

    static constexpr std::string_view kRecord = "PurchaseReturn";
    // "details" is the one entry that depends on presence, which keeps a return without a list
    // distinct from one whose list is empty.
    static constexpr auto kFields = std::tuple { records::field("id", &PurchaseReturn::id),
        records::field("business_id", &PurchaseReturn::businessId),
        records::field("purchase_id", &PurchaseReturn::purchaseId),
        records::field("invoice_no", &PurchaseReturn::invoiceNo),
        records::field("return_date", &PurchaseReturn::returnDate),
        records::field("created_at", &PurchaseReturn::createdAt),
        records::field("updated_at", &PurchaseReturn::updatedAt),
        records::fieldWhenPresent("details", &PurchaseReturn::details) };

    // Compares the lines too, in their order, and an absent list differs from an empty one.
    friend bool operator==(const PurchaseReturn&, const PurchaseReturn&) = default;
};

} // namespace orvella::purchases
