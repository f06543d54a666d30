#pragma once

#include <QByteArray>

namespace purchases_test {

// One purchase as the server answers it: two lines (the second a variant without a batch
// number), a return against the first line, a cash and a bank payment.
inline const QByteArray kPurchase = R"({
  "id": 81, "party_id": 14, "business_id": 7, "user_id": 3,
  "discountAmount": 10, "discount_percent": 0, "shipping_charge": 12.5, "discount_type": "flat",
  "dueAmount": 100, "change_amount": 0, "vat_amount": 36, "vat_percent": 18, "vat_id": 4,
  "paidAmount": 400, "totalAmount": 500.0, "invoiceNumber": "P-00081", "isPaid": false,
  "payment_type_id": "2",
  "vat": {"id": 4, "name": "IGST 18%", "rate": 18},
  "purchaseDate": "2024-01-15T15:04:00.000000Z", "created_at": "2024-01-15T15:04:00Z",
  "updated_at": "2024-01-16T09:00:00Z",
  "payment_type": {"id": 2, "name": "Bank"},
  "branch": {"id": 2, "name": "Main", "phone": "0171", "address": "High St"},
  "user": {"id": 3, "name": "Ada", "role": "shop-owner"},
  "party": {"id": 14, "name": "Supplies Ltd", "email": null, "phone": "0181", "type": "Supplier",
            "address": "Port Rd"},
  "details": [
    {"id": 501, "purchase_id": 81, "product_id": 5, "productPurchasePrice": 100, "quantities": 3,
     "productDealerPrice": 120, "productSalePrice": 150, "productStock": 3, "profit_percent": 50,
     "mfg_date": "2023-12-01", "expire_date": null, "stock_id": 77, "productWholeSalePrice": 130.5,
     "product": {"id": 5, "productName": "Kettle", "product_type": "single", "category_id": 3,
                 "vat_amount": 0, "vat_type": "exclusive",
                 "category": {"id": 3, "categoryName": "Kitchen"},
                 "vat": {"id": 4, "name": "IGST 18%", "rate": 18}},
     "stock": {"id": 77, "batch_no": "B-7", "variant_name": null, "warehouse_id": 1}},
    {"id": 502, "purchase_id": 81, "product_id": 6, "productPurchasePrice": 20.25, "quantities": 1,
     "product": {"id": 6, "productName": "Shirt", "product_type": "variant"},
     "stock": {"id": 78, "variant_name": "L"}}
  ],
  "purchase_returns": [
    {"id": 9, "business_id": 7, "purchase_id": 81, "invoice_no": "PR-9",
     "return_date": "2024-01-16T10:00:00Z", "created_at": null, "updated_at": null,
     "details": [{"id": 1, "business_id": 7, "purchase_return_id": 9, "purchase_detail_id": 501,
                  "return_amount": 180, "return_qty": 2}]}
  ],
  "transactions": [
    {"id": 70, "transaction_type": "cash_payment", "amount": 300, "payment_type_id": null},
    {"id": 71, "transaction_type": "bank_payment", "amount": 100, "payment_type_id": 2,
     "payment_type": {"id": 2, "name": "City Bank"}}
  ]
})";

} // namespace purchases_test
