/*
 * Turns the total payable and the typed paid-now text into the checkout column's figures and
 * labels. checkoutLabel reads the text through paidNow and, for a part payment, takes the rest
 * from remainingDue.
 */
#include "pos/logic/checkout_texts.h"

#include "core/documents/format/number_format.h"

#include <algorithm>
#include <cmath>

namespace orvella::pos {

QString paymentModeName(PaymentMode mode)
{
    return mode == PaymentMode::Due ? QStringLiteral("Due") : QStringLiteral("Cash");
}

QString amountText(const QString& currency, double amount)
{
    return currency + toFixed2(amount);
}

JsonNumber paidNow(const QString& paidText)
{
    const std::optional<JsonNumber> n = JsonNumber::parse(paidText.trimmed());
    // Infinite or NaN amounts count as 0 too, so they never reach the label.
    if (!n || !std::isfinite(n->toDouble()))
        return JsonNumber();
    return *n;
}

double remainingDue(double totalPayable, double paid)
{
    // Of a total of 500, paying 200 leaves 300, 600 leaves 0 and -50 leaves 500.
    return std::clamp(totalPayable - paid, 0.0, std::max(totalPayable, 0.0));
}

QString checkoutLabel(PaymentMode mode, double totalPayable, const QString& paidText, const QString& currency)
{
    if (mode == PaymentMode::Cash)
        return QStringLiteral("Pay ") + amountText(currency, totalPayable);
    const double paid = paidNow(paidText).toDouble();
    // Tested before the full payment, so a total of 0 with nothing paid reads as full due.
    if (paid <= 0)
        return QStringLiteral("Save as Full Due (") + amountText(currency, totalPayable) + u')';
    if (paid >= totalPayable)
        return QStringLiteral("Pay Full ") + amountText(currency, totalPayable);
    return QStringLiteral("Pay ") + amountText(currency, paid) + QStringLiteral(" \u2022 Due ")
        + amountText(currency, remainingDue(totalPayable, paid));
}

QString payFullText(double totalPayable)
{
    return toFixed2(totalPayable);
}

} // namespace orvella::pos
