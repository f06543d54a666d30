#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::sales {

// One returned line of a sale return.
struct SalesReturnDetails {
    std::optional<JsonNumber> id;
    std::optional<JsonNumber> businessId;
    std::optional<JsonNumber> saleReturnId;
    std::optional<JsonNumber> saleDetailId; // the SalesDetails::id it returns
    std::optional<JsonNumber> returnAmount;
    std::optional<JsonNumber> returnQty;

    static SalesReturnDetails fromJson(JsonView json);
    // "id", "business_id", "sale_return_id", "sale_detail_id", "return_amount", "return_qty".
    Json toJson() const;

    friend bool operator==(const SalesReturnDetails&, const SalesReturnDetails&) = default;
};

// One return of a sale.
struct SalesReturn {
    std::optional<JsonNumber> id;
    std::optional<JsonNumber> businessId;
    std::optional<JsonNumber> saleId;
    std::optional<QString> invoiceNo;
    std::optional<QString> returnDate; // begins "yyyy-MM-dd"
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QList<SalesReturnDetails>> salesReturnDetails; // "details"

    static SalesReturn fromJson(JsonView json);
    // "id", "business_id", "sale_id", "invoice_no", "return_date", "created_at", "updated_at",
    // and "details" only when there are returned lines.
    Json toJson() const;

    friend bool operator==(const SalesReturn&, const SalesReturn&) = default;
};

} // namespace orvella::sales
