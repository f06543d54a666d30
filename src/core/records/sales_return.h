/*
 * Holds a sale's return and its returned lines as plain values, each with a table that pairs JSON
 * keys with members. The return owns its lines, and each line points back to the sale line it
 * returns by id.
 */
#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/table_record.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::sales {

// One returned line of a sale return.
struct SalesReturnDetails : records::TableRecord<SalesReturnDetails> {
    // Each member is optional so that a value not sent stays distinct from 0.
    std::optional<JsonNumber> id;
    std::optional<JsonNumber> businessId;
    std::optional<JsonNumber> saleReturnId;
    std::optional<JsonNumber> saleDetailId; // the SalesDetails::id it returns
    std::optional<JsonNumber> returnAmount;
    std::optional<JsonNumber> returnQty;

    static constexpr std::string_view kRecord = "SalesReturnDetails";
    // The table is separate from the member list above, so a new member needs its own entry here
    // to be tied to a key.
    static constexpr auto kFields = std::tuple { records::field("id", &SalesReturnDetails::id),
        records::field("business_id", &SalesReturnDetails::businessId),
        records::field("sale_return_id", &SalesReturnDetails::saleReturnId),
        records::field("sale_detail_id", &SalesReturnDetails::saleDetailId),
        records::field("return_amount", &SalesReturnDetails::returnAmount),
        records::field("return_qty", &SalesReturnDetails::returnQty) };

    // Compares member by member; an empty quantity does not equal a quantity of 0.
    friend bool operator==(const SalesReturnDetails&, const SalesReturnDetails&) = default;
};

// One return of a sale. The writer puts "details" only when there are returned lines.
struct SalesReturn : records::TableRecord<SalesReturn> {
    std::optional<JsonNumber> id;
    std::optional<JsonNumber> businessId;
    std::optional<JsonNumber> saleId;
    std::optional<QString> invoiceNo;
    std::optional<QString> returnDate; // begins "yyyy-MM-dd"
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // forEachReturnLine looks for this member by name to tell a sale's return from a purchase's,
    // so renaming it makes that template turn to a member called details, which this type does not
    // have.
    std::optional<QList<SalesReturnDetails>> salesReturnDetails; // "details"

    static constexpr std::string_view kRecord = "SalesReturn";
    // The lines are the one entry with a condition; the others are plain fields.
    static constexpr auto kFields = std::tuple { records::field("id", &SalesReturn::id),
        records::field("business_id", &SalesReturn::businessId), records::field("sale_id", &SalesReturn::saleId),
        records::field("invoice_no", &SalesReturn::invoiceNo),
        records::field("return_date", &SalesReturn::returnDate),
        records::field("created_at", &SalesReturn::createdAt),
        records::field("updated_at", &SalesReturn::updatedAt),
        records::fieldWhenNotEmpty("details", &SalesReturn::salesReturnDetails) };

    friend bool operator==(const SalesReturn&, const SalesReturn&) = default;
};

} // namespace orvella::sales
