#include "reports/logic/sale_report_export.h"

#include "core/crud/error_text.h"
#include "core/documents/document_feedback.h"
#include "core/documents/documents_log.h"
#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/period/request_date.h"
#include "core/report/report_export.h"
#include "reports/logic/sale_report_rows.h"

#include <stdexcept>

namespace orvella::reports {

namespace {

QString orNa(const std::optional<QString>& text)
{
    return text ? *text : QStringLiteral("n/a");
}

QString paidText(const sales::SalesTransactionModel& sale)
{
    return sale.isPaid.value_or(false) ? QStringLiteral("Paid") : QStringLiteral("Unpaid");
}

struct Totals
{
    double total = 0;
    double paid = 0;
    double due = 0;
};

Totals totalsOf(const QList<sales::SalesTransactionModel>& sales)
{
    Totals totals;
    for (const sales::SalesTransactionModel& sale : sales) {
        totals.total += amountOf(sale.totalAmount);
        totals.paid += amountOf(sale.paidAmount);
        totals.due += amountOf(sale.dueAmount);
    }
    return totals;
}

QString optionalDate(const std::optional<QDateTime>& date)
{
    return date ? documentDate(date->date()) : QString();
}

} // namespace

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
    spec.columns = {{QStringLiteral("Reference"), 4, ReportAlign::Centre}, {QStringLiteral("Date"), 4, ReportAlign::Centre},
                    {QStringLiteral("Customer"), 5, ReportAlign::Left},    {QStringLiteral("Status"), 3, ReportAlign::Centre},
                    {QStringLiteral("Total"), 4, ReportAlign::Right},      {QStringLiteral("Paid"), 4, ReportAlign::Right},
                    {QStringLiteral("Due"), 4, ReportAlign::Right}};
    spec.rows.reserve(std::size_t(sales.size()));
    for (const sales::SalesTransactionModel& sale : sales) {
        QString date = QStringLiteral("n/a");
        if (sale.saleDate) {
            const std::optional<QDateTime> parsed = parseServerDate(*sale.saleDate);
            date = parsed ? documentDate(parsed->date()) : *sale.saleDate;
        }
        spec.rows.push_back({orNa(sale.invoiceNumber), date, sale.party.name.value_or(QStringLiteral("Walk-in Customer")),
                             paidText(sale), formatPointNumber(amountOf(sale.totalAmount)),
                             formatPointNumber(amountOf(sale.paidAmount)), formatPointNumber(amountOf(sale.dueAmount))});
    }
    const Totals totals = totalsOf(sales);
    spec.totals = {{QStringLiteral("Total")}, {}, {}, {}, {formatPointNumber(totals.total)},
                   {formatPointNumber(totals.paid)}, {formatPointNumber(totals.due)}};
    return spec;
}

ReportSheetSpec saleReportSheetSpec(const QList<sales::SalesTransactionModel>& sales,
                                    const std::optional<QDateTime>& from, const std::optional<QDateTime>& to)
{
    ReportSheetSpec sheet;
    sheet.sheetName = QStringLiteral("Sales Report");
    sheet.title = QStringLiteral("Sales Report");
    sheet.periodRow = QStringLiteral("Duration: ") + optionalDate(from) + QStringLiteral(" to ") + optionalDate(to);
    sheet.header = {QStringLiteral("Reference"), QStringLiteral("Date"),  QStringLiteral("Customer"),
                    QStringLiteral("Status"),    QStringLiteral("Total"), QStringLiteral("Paid"),
                    QStringLiteral("Due")};
    sheet.rows.reserve(std::size_t(sales.size()));
    for (const sales::SalesTransactionModel& sale : sales) {
        const std::optional<QDateTime> date = parseServerDate(sale.saleDate);
        if (!date)
            throw std::runtime_error(
                QStringLiteral("FormatException: Invalid date format (%1)").arg(sale.saleDate.value_or(QStringLiteral("null"))).toStdString());
        sheet.rows.push_back({orNa(sale.invoiceNumber), documentDate(date->date()), orNa(sale.party.name), paidText(sale),
                              toFixed2(amountOf(sale.totalAmount)), toFixed2(amountOf(sale.paidAmount)),
                              toFixed2(amountOf(sale.dueAmount))});
    }
    const Totals totals = totalsOf(sales);
    sheet.totals = {QStringLiteral("Total"), QString(), QString(), QString(), toFixed2(totals.total),
                    toFixed2(totals.paid), toFixed2(totals.due)};
    return sheet;
}

QCoro::Task<void> generateSaleReportPdf(DocumentServices services, QPointer<QObject> caller,
                                        QList<sales::SalesTransactionModel> sales, ReportBusiness business,
                                        std::optional<QDateTime> from, std::optional<QDateTime> to)
{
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
    const QString logLine = QStringLiteral("Excel Generation Error: ");
    std::optional<ReportSheetSpec> sheet;
    try {
        sheet = saleReportSheetSpec(sales, from, to);
    } catch (...) {
        const QString text = crud::errorText(std::current_exception());
        services.feedback.showError(QStringLiteral("Error: ") + text);
        qCInfo(lcDocuments).noquote() << logLine + text;
        return std::nullopt;
    }
    return exportReportExcel(services, *sheet, business, QString::fromLatin1(kSaleReportSheetWord),
                             QStringLiteral("Report Generated"), logLine);
}

} // namespace orvella::reports
