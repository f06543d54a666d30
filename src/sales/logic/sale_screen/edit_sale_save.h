#pragma once

#include "core/json/json_number.h"
#include "core/records/party.h"
#include "core/records/payments_transaction.h"
#include "core/records/payment_entry.h"
#include "sales/logic/sale_repo.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace orvella::sales {

class CartNotifier;

// What stops a save before anything is sent.
enum class EditSaleRefusal {
    None,
    EmptyCart, // "Add product first"
    WalkInDue, // "Sales on due are not allowed for walk-in customers."
};

// The checks of the Save action: a cart with lines, and no due without a customer (a chosen one,
// or a typed name or phone).
EditSaleRefusal checkEditSale(const CartNotifier& cart, const std::optional<parties::Party>& customer,
    const QString& name, const QString& phone);

// What the sale was paid: the total less the due, within 0 and the total.
JsonNumber editSalePaidAmount(const CartNotifier& cart);

// One payment row of the edited sale, with what the payment section calls it ("Cash", "Wallet",
// "Cheque", or the bank account's name, "Bank" without one).
struct EditSalePayment {
    PaymentEntry entry;
    QString label;

    friend bool operator==(const EditSalePayment&, const EditSalePayment&) = default;
};

// The payment rows of the edited sale. The stored payments (stored, those above 0) are kept as
// they were, types, amounts and cheque numbers, while they add up to what is paid now, so that a
// sale paid by bank or cheque stays so and no money moves between the cash and bank books. When
// the user changed the paid amount, only the difference moves: added to the last stored row, or
// taken from the last rows backwards (a row brought to 0 goes). Without stored payments: one cash
// row of the paid amount, or none when nothing was paid.
QList<EditSalePayment> editSalePayments(const CartNotifier& cart, const QList<PaymentsTransaction>& stored);

// The payments text of the edited sale. Rows that are all cash go as one cash payment of the
// paid amount, or none ("[]") when nothing was paid, so that a sale left fully due records no
// payment; any other rows go as the payment forms send them (type, amount, cheque number).
QString editSalePaymentsText(const CartNotifier& cart, const QList<PaymentsTransaction>& stored = {});

// The screen's own values of the update.
struct EditSaleForm {
    QDateTime selectedDate;
    QString discountType; // "Flat" or "Percent"
    QString note;
    std::optional<parties::Party> customer;
    QList<PaymentsTransaction> storedPayments; // the sale's recorded payments
};

// The update of the sale from the cart and the form. "isPaid" is whether nothing is due now.
SaleRequest editSaleRequest(const CartNotifier& cart, const EditSaleForm& form);

// The date as the sale update sends it: "yyyy-MM-dd HH:mm:ss", local time, ASCII digits.
QString saleDateText(const QDateTime& date);

} // namespace orvella::sales
