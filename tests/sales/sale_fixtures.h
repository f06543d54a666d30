#pragma once

#include <QByteArray>

namespace sales_test {

// One sale as the server answers it: two lines (the second takes its VAT type, VAT and rate
// from its product), a return, a cash and a cheque payment, and amounts sent as numeric text
// where the server does so.
inline const QByteArray kSale = R"({
  "id": 41, "business_id": 7, "user_id": 3, "party_id": "12", "payment_type_id": null,
  "invoiceNumber": "S-00041", "saleDate": "2025-03-01 10:15:00", "created_at": "2025-03-01T10:15:00Z",
  "updated_at": "2025-03-01T10:16:00Z",
  "discountAmount": 20, "discount_percent": "0.00", "shipping_charge": "15.00",
  "dueAmount": 0, "isPaid": true, "vat_amount": 45.0, "vat_percent": 0, "vat_id": null,
  "paidAmount": 320, "change_amount": 180, "totalAmount": 320, "lossProfit": 57.5,
  "rounding_amount": "0.00", "actual_total_amount": 320, "rounding_option": "none",
  "discount_type": "flat", "image": "uploads/sales/41.png",
  "payment_type": {"id": 1, "name": "Cash", "meta": null},
  "branch": {"id": 2, "name": "Main", "phone": "0171", "address": "High St"},
  "user": {"id": 3, "name": "Ada", "role": "staff"},
  "party": {"id": 12, "name": "Rahim", "email": null, "phone": "01710000000", "type": "Retailer", "address": "Dhaka"},
  "meta": {"customer_phone": null, "note": "deliver"},
  "vat": {"id": 5, "name": "VAT 15%", "rate": 15},
  "details": [
    {"id": 901, "sale_id": 41, "stock_id": 77, "product_id": 5, "price": 100, "discount": 10,
     "lossProfit": 40, "quantities": 2, "productPurchasePrice": 50.5, "vat_id": 5,
     "vat_rate": "15", "vat_amount": 27, "cgst_rate": null, "cgst_amount": null,
     "sgst_rate": null, "sgst_amount": null, "vat_type": "exclusive",
     "mfg_date": null, "expire_date": "2026-01-01", "created_at": null, "updated_at": null,
     "vat": {"id": 5, "name": "VAT 15%", "rate": 15},
     "stock": {"id": 77, "batch_no": "B-7", "productStock": 8},
     "warranty_guarantee_info": {"warranty_duration": 12, "warranty_unit": "months",
                                 "guarantee_duration": "6", "guarantee_unit": "months"},
     "product": {"id": 5, "productName": "Kettle", "productCode": "K-1", "category_id": 3,
                 "productPurchasePrice": 50.5, "product_type": "single", "vat_type": "exclusive",
                 "product_manufacturer": "HSN-8516", "vat_id": 5,
                 "vat": {"id": 5, "name": "VAT 15%", "rate": 15},
                 "category": {"id": 3, "categoryName": "Kitchen"}}},
    {"id": 902, "product_id": 6, "price": 118, "discount": 0, "quantities": 1.5,
     "stock": {"id": 78, "productStock": 4.5},
     "product": {"id": 6, "productName": "Lamp", "vatType": "inclusive", "vatId": 8,
                 "vat": {"id": 8, "name": "VAT 18%", "rate": 18.0}}}
  ],
  "sale_returns": [
    {"id": 3, "business_id": 7, "sale_id": 41, "invoice_no": "R-3", "return_date": "2025-03-02",
     "created_at": null, "updated_at": null,
     "details": [{"id": 1, "business_id": 7, "sale_return_id": 3, "sale_detail_id": 901,
                  "return_amount": 90, "return_qty": 1}]}
  ],
  "transactions": [
    {"id": 70, "transaction_type": "cash_payment", "amount": "200.5", "payment_type_id": null,
     "platform": "sale", "date": "2025-03-01", "invoice_no": "S-00041", "reference_id": 41, "meta": null},
    {"id": 71, "transaction_type": "Cheque_Payment", "amount": 119.5, "payment_type_id": 9,
     "meta": {"cheque_number": "12345689", "status": "pending"},
     "payment_type": {"id": 9, "name": "City Bank",
                      "meta": {"account_number": "0012", "routing_number": "R1", "account_holder": "Shop",
                               "bank_name": "City", "upi_id": null}}}
  ]
})";

} // namespace sales_test
