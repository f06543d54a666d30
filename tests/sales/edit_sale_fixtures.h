#pragma once

#include <QByteArray>

namespace sales_test {

// A taxed sale of a kettle sold from two batches (the second now empty) and two cups whose batch
// is now empty: 2 x 100 + 10 % VAT, 1 x 100 + 10 % VAT, 2 x (50 less 5), a flat discount of 10
// and shipping of 5, so 415 in all; 300 was paid.
inline const QByteArray kTaxedSale = R"({
  "id": 41, "invoiceNumber": "S-00041", "saleDate": "2025-03-01 10:15:00",
  "discountAmount": 10, "discount_percent": 0, "discount_type": "flat", "shipping_charge": "5",
  "vat_amount": 30, "paidAmount": 300, "totalAmount": 415, "dueAmount": 115, "change_amount": 0,
  "rounding_amount": "0", "actual_total_amount": 415, "rounding_option": "none",
  "party": {"id": 12, "name": "Rahim", "phone": "0171234567", "type": "Retailer"},
  "meta": {"note": "deliver"},
  "image": "uploads/sales/41.png",
  "details": [
    {"id": 901, "product_id": 5, "price": 100, "discount": 0, "quantities": 2, "vat_rate": "10",
     "vat_type": "exclusive", "vat": {"id": 3, "name": "VAT 10%", "rate": 10},
     "stock": {"id": 50, "batch_no": "A-1", "productStock": 4},
     "product": {"id": 5, "productName": "Kettle", "productCode": "K-1", "product_type": "single"}},
    {"id": 902, "product_id": 5, "price": 100, "discount": 0, "quantities": 1, "vat_rate": "10",
     "vat_type": "exclusive", "vat": {"id": 3, "name": "VAT 10%", "rate": 10},
     "stock": {"id": 51, "batch_no": "A-2", "productStock": 0},
     "product": {"id": 5, "productName": "Kettle", "productCode": "K-1", "product_type": "single"}},
    {"id": 903, "product_id": 6, "price": 50, "discount": 5, "quantities": 2,
     "stock": {"id": 60, "batch_no": "C-1", "productStock": 0},
     "product": {"id": 6, "productName": "Cup", "productCode": "C-1", "product_type": "single"}}
  ]
})";

// Payments of the taxed sale (300 paid): 200 into the bank account 3, then 100 in cash.
inline const QByteArray kBankAndCash = R"([
  {"id": 80, "transaction_type": "bank_payment", "amount": 200, "payment_type_id": 3,
   "payment_type": {"id": 3, "name": "City Bank"}},
  {"id": 81, "transaction_type": "cash_payment", "amount": "100", "payment_type_id": null}
])";

// The taxed sale with the given payments.
inline QByteArray taxedSaleWithPayments(const QByteArray& payments)
{
    QByteArray sale = kTaxedSale;
    sale.replace("\"image\":", "\"transactions\": " + payments + ", \"image\":");
    return sale;
}

} // namespace sales_test
