#pragma once

#include "core/records/sales_transaction_model.h"
#include "core/runtime/core_fwd.h"

#include <QColor>
#include <QString>

#include <optional>

namespace orvella::sales {

// The payment state of a sale, in this order: nothing due (due ≤ 0) is paid, a due of the whole
// total or more is unpaid, anything between is partly paid.
enum class PaymentStatus { Paid, UnPaid, PartialPaid };
PaymentStatus paymentStatus(double dueAmount, double totalAmount);
// "Paid", "UnPaid" or "Partial Paid" in the current language.
QString paymentStatusText(const S& s, PaymentStatus status);
// Green #0DBF7D, red #ED1A3B, orange #FFA500.
QColor paymentStatusColor(PaymentStatus status);

// What a sale card shows. Amounts are the currency symbol followed by formatPointNumber; a sale
// without a total or due counts them 0, one without a date shows none.
struct SaleCardTexts {
    QString avatarLetter; // the party name's first letter in upper case, "C" without a name
    QString name; // the party name, "Guest" without one
    QString phone; // empty when none
    QString invoice; // "#" and the invoice number
    QString date; // "dd MMM, yyyy"
    QString total; // "Total : $120"
    std::optional<QString> paid; // "Paid : $70", only while the due's whole part is not 0
    QString bottom; // the returned amount, else the paid figure (no whole due), else the due
    PaymentStatus status = PaymentStatus::Paid;
    bool returned = false; // the sale has returns
};

SaleCardTexts saleCardTexts(const S& s, const SalesTransactionModel& sale, const QString& currency,
    std::optional<double> returnAmount = std::nullopt);

} // namespace orvella::sales
