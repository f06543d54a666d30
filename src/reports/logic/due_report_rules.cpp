/*
 * Turns due collections into row figures, statuses, summary sums and search hits for the screen,
 * and into the PDF and sheet of the due report. Both documents start from the same layout and the
 * same payment lines, so a change to either shows in both. The export functions hand a callback to
 * the shared exporters, which build the document inside the export call.
 */
#include "reports/logic/due_report_rules.h"

#include "core/documents/format/number_format.h"
#include "core/json/number_math.h"
#include "core/report/report_list.h"
#include "reports/logic/sale_report_rows.h"
#include "core/report/report_list_export.h"
#include "reports/logic/payment_list_document.h"

#include <algorithm>

namespace orvella::reports {

namespace {

// Built on the first call and shared from then on by the PDF and the sheet, which keeps their
// title and party heading alike.
const PaymentListLayout& dueLayout()
{
    static const PaymentListLayout layout
        = namedListLayout(QStringLiteral("Due Report"), QStringLiteral("Name"), PeriodLine::ScreenDates);
    return layout;
}

} // namespace

bool isSupplierCollection(const dues::DueCollection& collection)
{
    return collection.party && collection.party->type && *collection.party->type == QLatin1StringView("Supplier");
}

bool dueFullyPaid(const dues::DueCollection& collection)
{
    return amountOf(collection.dueAmountAfterPay) <= 0;
}

DueRowFigures dueRowFigures(const dues::DueCollection& collection)
{
    DueRowFigures figures;
    figures.total = amountOf(collection.totalDue);
    figures.due = amountOf(collection.dueAmountAfterPay);
    // Paid is derived from the two dues, not read from payDueAmount. Total 500 with 200 left gives
    // 300; total 100 with 150 left would give -50 and is held at 0.
    figures.paid = std::max(0.0, figures.total - figures.due);
    return figures;
}

QString getDueStatus(const dues::DueCollection& collection)
{
    // Falls back to totalDue when no remaining due was sent, so a collection with only a totalDue
    // of 500 counts as 500 still owed.
    const double remaining = collection.dueAmountAfterPay ? collection.dueAmountAfterPay->toDouble()
                             : collection.totalDue        ? collection.totalDue->toDouble()
                                                          : 0.0;
    if (remaining <= 0)
        return QStringLiteral("Paid");
    // Reached only with a due left, so the payment no longer decides between paid and not: 50 left
    // after paying 100 is "Partial Paid", 50 left with no payment is "Unpaid".
    if (amountOf(collection.payDueAmount) > 0)
        return QStringLiteral("Partial Paid");
    return QStringLiteral("Unpaid");
}

DueSums dueSums(const QList<dues::DueCollection>& list, const std::vector<int>& indexes)
{
    DueSums sums;
    // The indexes must come from this same list. A collection without a party, or with another
    // spelling of the type, goes to the customer sum.
    for (int i : indexes) {
        const dues::DueCollection& c = list.at(i);
        (isSupplierCollection(c) ? sums.supplier : sums.customer) += amountOf(c.payDueAmount);
    }
    return sums;
}

std::vector<int> matchingDues(const QList<dues::DueCollection>& list, const QString& search)
{
    return matchingRows(list, search, [&](const dues::DueCollection& c) {
        // A missing name or invoice number becomes an empty text, which only an empty search
        // finds. The search itself is not lowered here, so a capital letter in it would match
        // nothing.
        const QString user = c.user && c.user->name ? c.user->name->toLower() : QString();
        return user.contains(search) || c.invoiceNumber.value_or(QString()).toLower().contains(search);
    });
}

PaymentLine paymentLine(const dues::DueCollection& due)
{
    // The values are matched to the fields by position. The last three are all amounts, so
    // swapping them would still compile and print under the wrong headings.
    return {due.invoiceNumber,
            due.paymentDate,
            due.party ? due.party->name : std::nullopt,
            getDueStatus(due),
            due.totalDue,
            due.payDueAmount,
            due.dueAmountAfterPay};
}

ReportPdfSpec dueReportPdfSpec(const QList<dues::DueCollection>& list, const std::optional<QDateTime>& from,
                               const std::optional<QDateTime>& to)
{
    return paymentListPdfSpec(dueLayout(), paymentLines(list), from, to);
}

ReportSheetSpec dueReportSheetSpec(const QList<dues::DueCollection>& list, const std::optional<QDateTime>& from,
                                   const std::optional<QDateTime>& to)
{
    return paymentListSheetSpec(dueLayout(), paymentLines(list), from, to);
}

// The list, business and period are taken by value because the coroutine can outlive the caller's
// variables. The callback's references then point at copies kept in the coroutine's own frame.
QCoro::Task<void> generateDueReportPdf(DocumentServices services, QPointer<QObject> caller,
                                       QList<dues::DueCollection> list, ReportBusiness business,
                                       std::optional<QDateTime> from, std::optional<QDateTime> to)
{
    co_await exportMadeReportPdf(services, caller, [&] { return dueReportPdfSpec(list, from, to); }, std::move(business));
}

std::optional<QString> generateDueReportExcel(const DocumentServices& services, const QList<dues::DueCollection>& list,
                                              const ReportBusiness& business, const std::optional<QDateTime>& from,
                                              const std::optional<QDateTime>& to)
{
    return exportMadeReportExcel(services, [&] { return dueReportSheetSpec(list, from, to); }, business,
                                 QStringLiteral("Due_Report"));
}

} // namespace orvella::reports
