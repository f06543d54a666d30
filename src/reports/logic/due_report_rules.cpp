#include "reports/logic/due_report_rules.h"

#include "core/documents/format/number_format.h"
#include "core/json/number_math.h"
#include "reports/logic/sale_report_rows.h"
#include "core/report/report_list_export.h"
#include "reports/logic/purchase_report_export.h"

#include <algorithm>

namespace orvella::reports {

namespace {

QString partyName(const dues::DueCollection& c)
{
    return c.party && c.party->name ? *c.party->name : QStringLiteral("n/a");
}

struct Totals
{
    double total = 0;
    double paid = 0;
    double due = 0;
};

Totals totalsOf(const QList<dues::DueCollection>& list)
{
    Totals totals;
    for (const dues::DueCollection& c : list) {
        totals.total += amountOf(c.totalDue);
        totals.paid += amountOf(c.payDueAmount);
        totals.due += amountOf(c.dueAmountAfterPay);
    }
    return totals;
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
    figures.paid = std::max(0.0, figures.total - figures.due);
    return figures;
}

QString getDueStatus(const dues::DueCollection& collection)
{
    const double remaining = collection.dueAmountAfterPay ? collection.dueAmountAfterPay->toDouble()
                             : collection.totalDue        ? collection.totalDue->toDouble()
                                                          : 0.0;
    if (remaining <= 0)
        return QStringLiteral("Paid");
    if (amountOf(collection.payDueAmount) > 0)
        return QStringLiteral("Partial Paid");
    return QStringLiteral("Unpaid");
}

DueSums dueSums(const QList<dues::DueCollection>& list, const std::vector<int>& indexes)
{
    DueSums sums;
    for (int i : indexes) {
        const dues::DueCollection& c = list.at(i);
        (isSupplierCollection(c) ? sums.supplier : sums.customer) += amountOf(c.payDueAmount);
    }
    return sums;
}

std::vector<int> matchingDues(const QList<dues::DueCollection>& list, const QString& search)
{
    std::vector<int> out;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const dues::DueCollection& c = list.at(i);
        const QString user = c.user && c.user->name ? c.user->name->toLower() : QString();
        if (search.isEmpty() || user.contains(search) || c.invoiceNumber.value_or(QString()).toLower().contains(search))
            out.push_back(int(i));
    }
    return out;
}

ReportPdfSpec dueReportPdfSpec(const QList<dues::DueCollection>& list, const std::optional<QDateTime>& from,
                               const std::optional<QDateTime>& to)
{
    ReportPdfSpec spec = datedReportPdf(QStringLiteral("Due Report"), PeriodLine::ScreenDates, from, to);
    const auto c = ReportAlign::Centre;
    spec.columns = {{QStringLiteral("Reference"), 4, c}, {QStringLiteral("Date"), 5, c}, {QStringLiteral("Name"), 4, c},
                    {QStringLiteral("Status"), 3, c},    {QStringLiteral("Total"), 4, c}, {QStringLiteral("Paid"), 4, c},
                    {QStringLiteral("Due"), 4, c}};
    spec.rows.reserve(std::size_t(list.size()));
    for (const dues::DueCollection& d : list) {
        spec.rows.push_back({textOrNa(d.invoiceNumber), documentDateCell(d.paymentDate), partyName(d), getDueStatus(d), sentAmount(d.totalDue),
                             sentAmount(d.payDueAmount), sentAmount(d.dueAmountAfterPay)});
    }
    const Totals totals = totalsOf(list);
    spec.totals = {{QStringLiteral("Total")}, {}, {}, {}, {formatPointNumber(totals.total)},
                   {formatPointNumber(totals.paid)}, {formatPointNumber(totals.due)}};
    return spec;
}

ReportSheetSpec dueReportSheetSpec(const QList<dues::DueCollection>& list, const std::optional<QDateTime>& from,
                                   const std::optional<QDateTime>& to)
{
    ReportSheetSpec sheet;
    sheet.sheetName = QStringLiteral("Due Report");
    sheet.title = QStringLiteral("Due Report");
    sheet.periodRow = durationRow(from, to);
    sheet.header = {QStringLiteral("Reference"), QStringLiteral("Date"),  QStringLiteral("Name"),
                    QStringLiteral("Status"),    QStringLiteral("Total"), QStringLiteral("Paid"),
                    QStringLiteral("Due")};
    sheet.rows.reserve(std::size_t(list.size()));
    for (const dues::DueCollection& d : list) {
        sheet.rows.push_back({textOrNa(d.invoiceNumber), strictDocumentDate(d.paymentDate), partyName(d), getDueStatus(d),
                              toFixed2(amountOf(d.totalDue)), toFixed2(amountOf(d.payDueAmount)),
                              toFixed2(amountOf(d.dueAmountAfterPay))});
    }
    const Totals totals = totalsOf(list);
    sheet.totals = {QStringLiteral("Total"), QString(), QString(), QString(), toFixed2(totals.total),
                    toFixed2(totals.paid), toFixed2(totals.due)};
    return sheet;
}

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
