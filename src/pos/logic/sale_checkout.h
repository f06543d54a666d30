#pragma once

#include "core/records/party.h"
#include "pos/logic/checkout_texts.h"
#include "sales/logic/sale_repo.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace orvella::sales {
class CartNotifier;
} // namespace orvella::sales

namespace orvella::pos {

// Who the sale is for and how it is paid, as the checkout column holds it.
struct CheckoutEntry
{
    std::optional<parties::Party> customer; // the chosen party; none for a walk-in
    QString name; // the customer name field
    QString phone; // the phone field
    PaymentMode mode = PaymentMode::Cash;
    QString paidText; // "Paid Amount (Now)", read in Due mode
    QString note;
};

// The customer check before anything is sent: a walk-in needs a name ("Customer Name is
// required") and a phone of exactly 10 characters; with a party the phone field may be empty or
// of exactly 10 characters ("Please enter a valid 10-digit mobile number"). None when it passes.
std::optional<QString> customerCheckFailure(const CheckoutEntry& entry);

// The sale request of the cart: the cart's amounts; in Cash mode paid in full, in Due mode the
// paid-now amount kept within 0 and the total with the rest due and any excess as change; one
// "Cash" payment of what is paid; the party's id, none for a walk-in.
struct SaleCheckout
{
    sales::SaleRequest request;
    std::optional<QString> customerName; // the party's name, else the typed one (when not empty)
    std::optional<QString> customerPhone;
};
SaleCheckout buildSaleCheckout(const sales::CartNotifier& cart, const CheckoutEntry& entry, const QDateTime& now);

inline constexpr char kNameRequired[] = "Customer Name is required";
inline constexpr char kPhoneInvalid[] = "Please enter a valid 10-digit mobile number";

} // namespace orvella::pos
