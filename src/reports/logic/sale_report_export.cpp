/*
 * Turns a period's sales into the two documents of the sales report, a PDF and a spreadsheet. Each
 * document has a builder that lays the sales out as a spec, and a generator that hands that spec
 * to the shared export functions together with the business and a file word. The PDF rows are
 * filled here cell by cell, while the sheet and the PDF totals both go through paymentLines. The
 * builders keep no state between calls apart from one constant sheet layout.
 */
#include "reports/logic/sale_report_export.h"

#include "core/documents/document_feedback.h"
#include "core/documents/format/number_format.h"
#include "core/report/report_export.h"
#include "core/report/report_list_export.h"
#include "reports/logic/payment_list_document.h"
#include "reports/logic/sale_report_rows.h"

namespace orvella::reports {

ReportPdfSpec saleReportPdfSpec(const QList<sales::SalesTransactionModel>& sales,
                                const std::optional<QDateTime>& from, const std::optional<QDateTime>& to)
{
    ReportPdfSpec spec;
    spec.title = QStringLiteral("Sales Report");
    spec.headerNameWhenNone = QStringLiteral("Orvella"); // the header names the program then
    spec.periodLine = PeriodLine::ScreenDatesIfStart;
    spec.period = {QString(), from, to};
    spec.gapUnderName = 2;
    spec.gapAbovePeriod = 4;
    spec.periodLineSize = 11;
    spec.gapUnderHeader = 8;
    spec.bodyGap = 8;
    spec.cellMargin = 6;
    // The order here fixes the order of the cells pushed for each sale below. A column added,
    // moved or removed needs the same change there, or figures land under the wrong title.
    spec.columns = {{QStringLiteral("Reference"), 4, ReportAlign::Centre}, {QStringLiteral("Date"), 4, ReportAlign::Centre},
                    {QStringLiteral("Customer"), 5, ReportAlign::Left},    {QStringLiteral("Status"), 3, ReportAlign::Centre},
                    {QStringLiteral("Total"), 4, ReportAlign::Right},      {QStringLiteral("Paid"), 4, ReportAlign::Right},
                    {QStringLiteral("Due"), 4, ReportAlign::Right}};
    spec.rows.reserve(std::size_t(sales.size()));
    for (const sales::SalesTransactionModel& sale : sales) {
        // Only an absent customer name becomes "Walk-in Customer"; an empty one stays an empty
        // cell. The status comes from the isPaid flag and is not worked out from the amounts, so
        // it can differ from what saleStatus gives for the same sale.
        spec.rows.push_back({textOrNa(sale.invoiceNumber), documentDateCell(sale.saleDate), sale.party.name.value_or(QStringLiteral("Walk-in Customer")),
                             paidStatus(sale.isPaid), formatPointNumber(amountOf(sale.totalAmount)),
                             formatPointNumber(amountOf(sale.paidAmount)), formatPointNumber(amountOf(sale.dueAmount))});
    }
    // The totals are taken from the sale records, not from the formatted cell texts above.
    spec.totals = paymentPdfTotals(paymentLines(sales));
    return spec;
}

ReportSheetSpec saleReportSheetSpec(const QList<sales::SalesTransactionModel>& sales,
                                    const std::optional<QDateTime>& from, const std::optional<QDateTime>& to)
{
    // Built on the first call and shared by later ones, so it may hold nothing that depends on the
    // sales or the dates.
    static const PaymentListLayout layout{QStringLiteral("Sales Report"), QStringLiteral("Sales Report"),
                                          QStringLiteral("Sales Report"), QStringLiteral("Customer")};
    return paymentListSheetSpec(layout, paymentLines(sales), from, to);
}

// A coroutine's reference parameters can dangle once it suspends, so the list, the business and
// the dates are taken by value and live in its frame until the export ends.
QCoro::Task<void> generateSaleReportPdf(DocumentServices services, QPointer<QObject> caller,
                                        QList<sales::SalesTransactionModel> sales, ReportBusiness business,
                                        std::optional<QDateTime> from, std::optional<QDateTime> to)
{
    // This check comes before the spec is built, so an empty list ends with the toast and does not
    // reach the export.
    if (sales.isEmpty()) {
        services.feedback.showError(QStringLiteral("No sales data available to generate PDF"));
        co_return;
    }
    ReportExportTexts texts;
    texts.status = QStringLiteral("Generating PDF...");
    texts.logLine = QStringLiteral("Error during Sales Report PDF generation: ");
    co_await exportReportPdf(services, caller, saleReportPdfSpec(sales, from, to), std::move(business),
                             QString::fromLatin1(kSaleReportFileWord), texts);
}

std::optional<QString> generateSaleReportExcel(const DocumentServices& services,
                                               const QList<sales::SalesTransactionModel>& sales,
                                               const ReportBusiness& business, const std::optional<QDateTime>& from,
                                               const std::optional<QDateTime>& to)
{
    // The sheet is passed as a function, so an exception for a sale without a readable date arises
    // where exportMadeReportExcel calls it, not before. The lambda captures by reference and must
    // not be kept beyond this call.
    return exportMadeReportExcel(services, [&] { return saleReportSheetSpec(sales, from, to); }, business,
                                 QString::fromLatin1(kSaleReportSheetWord));
}

} // namespace orvella::reports
