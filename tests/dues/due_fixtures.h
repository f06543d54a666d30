#pragma once

#include <QByteArray>

namespace dues_test {

// One due collected against an invoice, in cash and by cheque, as the server answers it.
inline const QByteArray kCollection = R"({
  "id": 31, "business_id": 7, "party_id": 12, "user_id": 3, "sale_id": 41, "purchase_id": null,
  "totalDue": 1500, "dueAmountAfterPay": 1000, "payDueAmount": 500.0,
  "paymentDate": "2024-01-15T15:04:00.000000Z", "invoiceNumber": "S-00041",
  "created_at": "2024-01-15T15:04:00Z", "updated_at": null,
  "user": {"id": 3, "name": "Ada", "role": "shop-owner"},
  "party": {"id": 12, "name": "Rahim", "phone": "01710000000", "type": "Retailer", "due": 1000},
  "payment_type": {"id": 1, "name": "Cash"},
  "branch": {"id": 2, "name": "Main", "phone": "0181", "address": "High St"},
  "transactions": [
    {"id": 80, "transaction_type": "cash_payment", "amount": 300},
    {"id": 81, "transaction_type": "cheque_payment", "amount": 200, "meta": {"cheque_number": "778"}}
  ]
})";

} // namespace dues_test
