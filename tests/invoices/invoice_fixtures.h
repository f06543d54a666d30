/*
 * Builds the JSON documents that the invoice tests start from and turns them into the
 * application's own records. A test takes a base document, changes the fields it cares about, adds
 * lines or returns, and passes the result to a converter, which runs the record type's own
 * fromJson. The tests therefore go through the real parsing code instead of setting record members
 * directly.
 */
#pragma once

#include "core/json/json.h"
#include "core/records/due_collection.h"
#include "core/records/purchase_transaction.h"
#include "core/records/sales_transaction_model.h"
#include "core/session/business_information_model.h"

#include <QString>

// Records for the invoice tests, built from JSON as the server sends it.
namespace orvella::test::invoices {

inline sales::SalesTransactionModel sale(const Json& json)
{
    return sales::SalesTransactionModel::fromJson(JsonView(json));
}

inline purchases::PurchaseTransaction purchase(const Json& json)
{
    return purchases::PurchaseTransaction::fromJson(JsonView(json));
}

inline dues::DueCollection due(const Json& json)
{
    return dues::DueCollection::fromJson(JsonView(json));
}

inline BusinessInformationModel business(const Json& data)
{
    // The model is parsed from the whole response, so the bare record is wrapped under "data"
    // here; callers pass only the inner object, such as businessData().
    return BusinessInformationModel::fromJson(Json { { "message", "ok" }, { "data", data } });
}

// A business record that shows every header line and the closing texts.
inline Json businessData()
{
    return Json::parse(R"({
        "companyName": "Kiosk Traders", "address": "1 Pier St", "phoneNumber": "0171", "email": "shop@kiosk.test",
        "vat_no": "V-9", "vat_name": "GST", "invoice_size": "3_inch_80mm",
        "note_label": "Note", "note": "Goods once sold are not taken back", "show_note": 1,
        "gratitude_message": "Thank you for shopping", "show_gratitude_msg": 1,
        "warranty_void_label": "Warranty void", "warranty_void": "if the seal is broken", "show_warranty": 1,
        "develop_by_level": "Powered by", "develop_by": "Orvella", "show_a4_invoice_logo": 0,
        "meta": {"show_company_name": 1, "show_phone_number": 1, "show_address": 1, "show_email": 1, "show_vat": 1},
        "user": {"id": 1, "name": "Owner", "email": "owner@kiosk.test"}
    })");
}

// One sale line: id, product name, price, discount per unit, quantity kept now.
inline Json saleLine(int id, const char* name, const Json& price, const Json& discount, const Json& quantities)
{
    // Price, discount and quantities are stored exactly as given, so a test can send a number, a
    // string or null to exercise the parser.
    return Json { { "id", id },
                  { "price", price },
                  { "discount", discount },
                  { "quantities", quantities },
                  { "product", Json { { "productName", name }, { "product_type", "single" } } } };
}

inline Json returnLine(int saleDetailId, const Json& qty, const Json& amount)
{
    // Nothing here checks that saleDetailId equals the id given to a saleLine; the test has to
    // keep the two in step.
    return Json { { "sale_detail_id", saleDetailId }, { "return_qty", qty }, { "return_amount", amount } };
}

// A sale with its header amounts; lines and returns are added by the test.
inline Json saleJson()
{
    // Every call parses a fresh value, so one test's edits can't reach another. The amounts stay 0
    // when lines are added: a line of 2 at 50 leaves totalAmount at 0 until the test sets it.
    // There is no key for returns, so a test that needs them must add it.
    return Json::parse(R"({
        "id": 41, "invoiceNumber": "S-1001", "saleDate": "2024-03-05T14:30:00.000000Z",
        "discountAmount": 0, "shipping_charge": 0, "vat_amount": 0, "rounding_amount": 0,
        "actual_total_amount": 0, "totalAmount": 0, "dueAmount": 0, "change_amount": 0,
        "user": {"id": 2, "name": "Rafi", "role": "staff"},
        "party": {"id": 5, "name": "Nadia Rahman", "phone": "01711", "address": "12 Lake Rd", "type": "Retailer"},
        "details": [], "transactions": [{"transaction_type": "cash_payment", "amount": 0}]
    })");
}

} // namespace orvella::test::invoices
