#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::purchases {

// One returned line of a purchase return.
struct PurchaseReturnDetails {
    std::optional<JsonNumber> id;
    std::optional<JsonNumber> businessId;
    std::optional<JsonNumber> purchaseReturnId;
    std::optional<JsonNumber> purchaseDetailId; // the PurchaseDetails::id it returns
    std::optional<JsonNumber> returnAmount; // money refunded for the line
    std::optional<JsonNumber> returnQty;

    static PurchaseReturnDetails fromJson(JsonView json);
    // "id", "business_id", "purchase_return_id", "purchase_detail_id", "return_amount",
    // "return_qty".
    Json toJson() const;

    friend bool operator==(const PurchaseReturnDetails&, const PurchaseReturnDetails&) = default;
};

// One return against a purchase.
struct PurchaseReturn {
    std::optional<JsonNumber> id;
    std::optional<JsonNumber> businessId;
    std::optional<JsonNumber> purchaseId;
    std::optional<QString> invoiceNo;
    std::optional<QString> returnDate; // date and time as the server writes it
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QList<PurchaseReturnDetails>> details; // absent: no list at all

    static PurchaseReturn fromJson(JsonView json);
    // "id", "business_id", "purchase_id", "invoice_no", "return_date", "created_at",
    // "updated_at", and "details" only when the list is present.
    Json toJson() const;

    friend bool operator==(const PurchaseReturn&, const PurchaseReturn&) = default;
};

} // namespace orvella::purchases
