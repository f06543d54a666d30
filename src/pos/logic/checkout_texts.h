#pragma once

#include "core/json/json_number.h"

#include <QString>

// The figures and texts of the checkout column.
namespace orvella::pos {

enum class PaymentMode { Cash, Due };

// "Cash" / "Due".
QString paymentModeName(PaymentMode mode);

// The currency symbol followed by the amount with two decimals, no grouping ("$500.00").
QString amountText(const QString& currency, double amount);

// The paid-now amount: the trimmed text read as a number, 0 when empty or no number.
JsonNumber paidNow(const QString& paidText);

// The total payable minus what is paid now, kept within 0 and the total (0 for a negative total).
double remainingDue(double totalPayable, double paid);

// The checkout button's label: "Pay $500.00" in Cash mode; in Due mode "Save as Full Due
// ($500.00)" with nothing paid, "Pay Full $500.00" with the total or more, else
// "Pay $200.00 • Due $300.00".
QString checkoutLabel(PaymentMode mode, double totalPayable, const QString& paidText, const QString& currency);

// The "Pay Full" shortcut's text: the total with two decimals ("99.50").
QString payFullText(double totalPayable);

} // namespace orvella::pos
