/*
 * Reduces a recorded sale to the figures and wording of a success dialog. SaleSuccessSummary::of
 * settles isDue first, then due, paid and isPartial, since each builds on the ones before; the
 * text methods only read those results.
 */
#include "pos/logic/sale_success_summary.h"

#include <algorithm>

namespace orvella::pos {

SaleSuccessSummary SaleSuccessSummary::of(const sales::SalesTransactionModel& sale,
                                          const std::optional<parties::Party>& customer)
{
    SaleSuccessSummary s;
    const bool paymentTypeSaysDue = sale.paymentType && sale.paymentType->name
        && sale.paymentType->name->toLower().contains(QLatin1StringView("due"));
    s.isDue = (sale.dueAmount && sale.dueAmount->toDouble() > 0) || (sale.isPaid && !*sale.isPaid) || paymentTypeSaysDue;
    s.total = sale.totalAmount ? sale.totalAmount->toDouble() : 0;
    // Without a due amount an unpaid sale of 100 is taken as wholly due: due 100, paid 0 if that
    // is missing too, and so not partial.
    s.due = sale.dueAmount ? sale.dueAmount->toDouble() : (s.isDue ? s.total : 0);
    // A total of 100 with 30 due gives 70 paid. The upper bound is kept at 0 or more because
    // std::clamp requires it not to lie below the lower one.
    s.paid = sale.paidAmount ? sale.paidAmount->toDouble() : std::clamp(s.total - s.due, 0.0, std::max(s.total, 0.0));
    s.isPartial = s.isDue && s.paid > 0 && s.due > 0;
    if (customer && customer->name)
        s.customerName = *customer->name;
    else if (sale.party.name)
        s.customerName = *sale.party.name;
    else
        s.customerName = QStringLiteral("Walk-in Customer");
    if (sale.invoiceNumber)
        s.invoice = *sale.invoiceNumber;
    else if (sale.id)
        s.invoice = u'#' + sale.id->toString();
    else
        s.invoice = QStringLiteral("#\u2014");
    s.items = sale.salesDetails ? int(sale.salesDetails->size()) : 0;
    return s;
}

QString SaleSuccessSummary::title() const
{
    if (isPartial)
        return QStringLiteral("Partial Due Sale Recorded!");
    return isDue ? QStringLiteral("Sale Saved as Due!") : QStringLiteral("Payment Successful!");
}

QString SaleSuccessSummary::amountLabel() const
{
    return isDue ? QStringLiteral("Total Amount Due") : QStringLiteral("Total Amount Paid");
}

QString SaleSuccessSummary::status() const
{
    if (isPartial)
        return QStringLiteral("Partial Due");
    return isDue ? QStringLiteral("Due") : QStringLiteral("Paid");
}

} // namespace orvella::pos
