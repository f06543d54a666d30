/*
 * Builds the texts and payment state a sale card shows from one stored sale. saleCardTexts reads
 * the total and due once and derives the amount lines and the status from them, through
 * paymentStatus. The card carries the status as a value; paymentStatusText and paymentStatusColor
 * turn it into wording and colour separately.
 */
#include "sales/logic/sale_screen/sale_card_texts.h"

#include "core/documents/format/number_format.h"
#include "core/l10n/s.h"
#include "sales/logic/sale_screen/edit_sale_prefill.h"

#include <cmath>

namespace orvella::sales {

PaymentStatus paymentStatus(double dueAmount, double totalAmount)
{
    // This test has to come first: a sale with total 0 and due 0 also meets the unpaid test below,
    // but counts as paid.
    if (dueAmount <= 0)
        return PaymentStatus::Paid;
    if (dueAmount >= totalAmount)
        return PaymentStatus::UnPaid;
    return PaymentStatus::PartialPaid;
}

QString paymentStatusText(const S& s, PaymentStatus status)
{
    switch (status) {
    case PaymentStatus::Paid:
        return s.paid();
    case PaymentStatus::UnPaid:
        return s.unPaid();
    case PaymentStatus::PartialPaid:
        break;
    }
    return s.partialPaid();
}

QColor paymentStatusColor(PaymentStatus status)
{
    switch (status) {
    case PaymentStatus::Paid:
        return QColor(0x0D, 0xBF, 0x7D);
    case PaymentStatus::UnPaid:
        return QColor(0xED, 0x1A, 0x3B);
    case PaymentStatus::PartialPaid:
        break;
    }
    return QColor(0xFF, 0xA5, 0x00);
}

SaleCardTexts saleCardTexts(
    const S& s, const SalesTransactionModel& sale, const QString& currency, std::optional<double> returnAmount)
{
    SaleCardTexts out;
    const QString name = sale.party.name.value_or(QString());
    out.avatarLetter = name.isEmpty() ? QStringLiteral("C") : name.left(1).toUpper();
    // Only an absent name becomes the guest text; a name that is present but empty stays empty,
    // with "C" as its letter.
    out.name = sale.party.name ? name : s.guest();
    out.phone = sale.party.phone.value_or(QString());
    out.invoice = u'#' + sale.invoiceNumber.value_or(QString());
    if (sale.saleDate) {
        const QDateTime date = readSaleDate(*sale.saleDate);
        // A date that does not read leaves out.date empty, like a missing one.
        if (date.isValid())
            out.date = messageLocale().toString(date.date(), QStringLiteral("dd MMM, yyyy"));
    }
    const double total = sale.totalAmount ? sale.totalAmount->toDouble() : 0.0;
    const double due = sale.dueAmount ? sale.dueAmount->toDouble() : 0.0;
    const auto money = [&](double value) { return currency + formatPointNumber(value); };
    const QString paid = s.paid() + QStringLiteral(" : ") + money(total - due);
    // With total 120 and due 50 the card has paid 70 and the due 50 at the bottom. With due 0.40
    // the whole part is 0, so out.paid stays unset and the bottom line takes the paid figure.
    const bool wholeDue = std::trunc(due) != 0;
    out.total = s.total() + QStringLiteral(" : ") + money(total);
    if (wholeDue)
        out.paid = paid;
    if (returnAmount)
        out.bottom = s.returnedAmount() + QStringLiteral(": ") + money(*returnAmount);
    else if (!wholeDue)
        out.bottom = paid;
    else
        out.bottom = s.due() + QStringLiteral(": ") + money(due);
    out.status = paymentStatus(due, total);
    out.returned = sale.salesReturns && !sale.salesReturns->isEmpty();
    return out;
}

} // namespace orvella::sales
