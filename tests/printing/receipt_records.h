#pragma once

#include "core/json/json.h"
#include "core/session/business_information_model.h"

#include <QByteArray>
#include <QString>

// Records the receipts print, as the server sends them.
namespace receipt_test {

// The business with every header switch on, on the paper given ("3_inch_80mm" or
// "2_inch_58mm"), with a note, a thanks line and no credit of its own.
inline orvella::BusinessInformationModel business(const QString& invoiceSize, const QByteArray& extra = {})
{
    const QByteArray body = R"({"message":"ok","data":{
      "companyName":"Orvella Mart","address":"12 Market Rd","phoneNumber":"0171000",
      "vat_name":"GST","vat_no":"GST-77","invoice_size":")"
        + invoiceSize.toUtf8() + R"(",
      "note_label":null,"note":"No refunds","show_note":1,
      "gratitude_message":"Thank you for shopping","show_gratitude_msg":1,
      "develop_by":"","show_thermal_invoice_logo":0,"show_invoice_scanner_logo":0,
      "meta":{"show_company_name":1,"show_phone_number":1,"show_address":1,"show_vat":1,"show_email":0})"
        + extra + "}}";
    return orvella::BusinessInformationModel::fromJson(orvella::parseJson(body));
}

// A sale of three lines: a kettle taxed by CGST and SGST rates only, with its HSN code,
// warranty and guarantee, and one returned; a variant shirt with only a tax amount,
// inclusive; an untaxed pen. Three returns: two on one day (one of a line the sale does not
// have) and one whose date is cut short. Rounded by +0.40, partly due, paid in cash and by
// bank.
inline const QByteArray kSale = R"({
  "id": 41, "invoiceNumber": "S-00041", "saleDate": "2025-03-01T15:45:00.000000Z",
  "discountAmount": 10, "shipping_charge": "10.5", "dueAmount": 100, "change_amount": 0,
  "totalAmount": 1234.5, "rounding_amount": "0.4", "actual_total_amount": "1234.1",
  "branch": {"id": 2, "name": "Main", "phone": "0181", "address": "High St"},
  "user": {"id": 3, "name": "Ada", "role": "shop-owner"},
  "party": {"id": 12, "name": "Rahim", "phone": "01710000000", "type": "Retailer"},
  "details": [
    {"id": 901, "product_id": 5, "price": 500, "discount": 10, "quantities": 2,
     "vat_rate": "0", "cgst_rate": "9", "sgst_rate": "9", "vat_type": "exclusive",
     "warranty_guarantee_info": {"warranty_duration": 12, "warranty_unit": "months",
                                 "guarantee_duration": "6", "guarantee_unit": "months"},
     "product": {"id": 5, "productName": "Kettle", "product_type": "single",
                 "productManufacturer": " 8516 "}},
    {"id": 902, "product_id": 6, "price": 118, "discount": 0, "quantities": 1, "vat_amount": "18",
     "stock": {"id": 78, "batch_no": "B12"},
     "product": {"id": 6, "productName": "Shirt", "product_type": "variant", "vat_type": "Inclusive"}},
    {"id": 903, "product_id": 7, "price": 1.5, "quantities": 4,
     "product": {"id": 7, "productName": "Pen", "product_type": "single"}}
  ],
  "sale_returns": [
    {"id": 1, "return_date": "2025-03-02T10:00:00Z",
     "details": [{"sale_detail_id": 901, "return_qty": 1, "return_amount": 480}]},
    {"id": 2, "return_date": "2025-03-02 18:00:00",
     "details": [{"sale_detail_id": 999, "return_qty": 1, "return_amount": 2.5}]},
    {"id": 3, "return_date": "2025-3-5",
     "details": [{"sale_detail_id": 903, "return_qty": 1, "return_amount": 1.5}]}
  ],
  "transactions": [
    {"id": 70, "transaction_type": "cash_payment", "amount": 1000},
    {"id": 71, "transaction_type": "bank_payment", "amount": 134.5, "payment_type_id": 9,
     "payment_type": {"id": 9, "name": "City Bank"}}
  ]
})";

// A purchase of a kettle (two of them returned) and a variant shirt with its batch, taxed by
// an IGST, with three returns: two on one day (one of a line the purchase does not have) and
// one on the next day.
inline const QByteArray kPurchase = R"({
  "id": 81, "invoiceNumber": "P-00081", "purchaseDate": "2024-01-15T15:04:00.000000Z",
  "discountAmount": 10, "vat_amount": 36, "totalAmount": 500, "dueAmount": 100, "change_amount": 0,
  "vat": {"id": 4, "name": "igst 18%", "rate": 18},
  "branch": {"id": 2, "name": "Main", "address": "High St"},
  "party": {"id": 14, "name": "Supplies Ltd", "phone": "0181"},
  "user": {"id": 3, "name": "Ada", "role": "shop-owner"},
  "details": [
    {"id": 501, "productPurchasePrice": 100, "quantities": 3,
     "product": {"id": 5, "productName": "Kettle", "product_type": "single"}},
    {"id": 502, "productPurchasePrice": 20.25, "quantities": 1,
     "product": {"id": 6, "productName": "Shirt", "product_type": "variant"}, "stock": {"id": 78, "batch_no": "B-7"}}
  ],
  "purchase_returns": [
    {"id": 1, "return_date": "2024-01-15T10:00:00Z",
     "details": [{"purchase_detail_id": 501, "return_qty": 2, "return_amount": 180}]},
    {"id": 2, "return_date": "2024-01-15 18:00:00",
     "details": [{"purchase_detail_id": 999, "return_qty": 1, "return_amount": 5}]},
    {"id": 3, "return_date": "2024-01-16",
     "details": [{"purchase_detail_id": 502, "return_qty": 1, "return_amount": 20.25}]}
  ],
  "transactions": [
    {"id": 70, "transaction_type": "cash_payment", "amount": 300},
    {"id": 71, "transaction_type": "bank_payment", "amount": 100, "payment_type": {"id": 9, "name": "City Bank"}}
  ]
})";

// A due of 1500 of which 500 was collected, in cash and by cheque, by the owner.
inline const QByteArray kDue = R"({
  "id": 31, "invoiceNumber": "S-00041", "paymentDate": "2024-01-15T15:04:00.000000Z",
  "totalDue": 1500, "payDueAmount": 500, "dueAmountAfterPay": 1000,
  "branch": {"id": 2, "name": "Main", "phone": "0181"},
  "party": {"id": 12, "name": "Rahim", "phone": "01710000000"},
  "user": {"id": 3, "name": "Ada", "role": "shop-owner"},
  "transactions": [
    {"id": 80, "transaction_type": "cash_payment", "amount": 300},
    {"id": 81, "transaction_type": "cheque_payment", "amount": 200}
  ]
})";

// The stock list answer: a product with two batches (bought at 80, then 95), one without
// batches and one with a long name.
inline const QByteArray kStockList = R"({
  "total_stock_value": 1234567.891,
  "data": [
    {"id": 5, "productName": "Kettle", "stocks_sum_product_stock": 12,
     "stocks": [{"id": 1, "productPurchasePrice": 80}, {"id": 2, "productPurchasePrice": 95}]},
    {"id": 6, "productName": "Pen", "stocks_sum_product_stock": 2.5, "stocks": []},
    {"id": 7, "productName": "Stainless steel kettle", "stocks": [{"id": 3, "productPurchasePrice": 1250.5}]}
  ]
})";

} // namespace receipt_test
