#pragma once

#include "core/json/json_number.h"
#include "parties/models/party.h"
#include "sales/models/sale_repo.h"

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

// The payments of the edited sale: one cash row of the paid amount, or none ("[]") when nothing
// was paid, so that a sale left fully due records no payment.
QString editSalePaymentsText(const CartNotifier& cart);

// The screen's own values of the update.
struct EditSaleForm {
    QDateTime selectedDate;
    QString discountType; // "Flat" or "Percent"
    QString note;
    std::optional<parties::Party> customer;
};

// The update of the sale from the cart and the form. "isPaid" is whether nothing is due now.
SaleRequest editSaleRequest(const CartNotifier& cart, const EditSaleForm& form);

// The date as the sale update sends it: "yyyy-MM-dd HH:mm:ss", local time, ASCII digits.
QString saleDateText(const QDateTime& date);

} // namespace orvella::sales
