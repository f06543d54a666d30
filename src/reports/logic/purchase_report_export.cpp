#include "reports/logic/purchase_report_export.h"

#include "core/crud/error_text.h"
#include "core/documents/document_feedback.h"
#include "core/documents/documents_log.h"
#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/json/number_math.h"
#include "reports/logic/sale_report_rows.h"
#include "core/period/request_date.h"
#include "core/report/report_export.h"
#include "reports/logic/purchase_report_rows.h"

#include <stdexcept>

namespace orvella::reports {

namespace {

QString orNa(const std::optional<QString>& text)
{
    return text ? *text : QStringLiteral("n/a");
}

QString supplierOf(const purchases::PurchaseTransaction& purchase)
{
    return purchase.party && purchase.party->name ? *purchase.party->name : QStringLiteral("n/a");
}

QString paidText(const purchases::PurchaseTransaction& purchase)
{
    return purchase.isPaid.value_or(false) ? QStringLiteral("Paid") : QStringLiteral("Unpaid");
}

QString optionalDate(const std::optional<QDateTime>& date)
{
    return date ? documentDate(date->date()) : QString();
}

QString pdfDate(const std::optional<QString>& text)
{
    if (!text)
        return QStringLiteral("n/a");
    const std::optional<QDateTime> parsed = parseServerDate(*text);
    return parsed ? documentDate(parsed->date()) : *text;
}

QString strictDate(const std::optional<QString>& text)
{
    const std::optional<QDateTime> date = parseServerDate(text);
    if (!date)
        throw std::runtime_error(
            QStringLiteral("FormatException: Invalid date format (%1)").arg(text.value_or(QStringLiteral("null"))).toStdString());
    return documentDate(date->date());
}

struct Totals
{
    double total = 0;
    double paid = 0;
    double due = 0;
};

Totals totalsOf(const QList<purchases::PurchaseTransaction>& purchases)
{
    Totals totals;
    for (const purchases::PurchaseTransaction& p : purchases) {
        totals.total += amountOf(p.totalAmount);
        totals.paid += amountOf(p.paidAmount);
        totals.due += amountOf(p.dueAmount);
    }
    return totals;
}

ReportPdfSpec purchaseFrame(const QString& title, const std::optional<QDateTime>& from, const std::optional<QDateTime>& to)
{
    ReportPdfSpec spec;
    spec.title = title;
    spec.periodLine = PeriodLine::ScreenDatesIfStart;
    spec.period = {QString(), from, to};
    spec.gapUnderName = 0;
    spec.gapAbovePeriod = 4;
    spec.periodLineSize = 12;
    spec.gapUnderHeader = 0;
    spec.bodyGap = 16;
    spec.cellMargin = 8;
    return spec;
}

void reportFailure(const DocumentServices& services, const QString& logLine)
{
    const QString text = crud::errorText(std::current_exception());
    services.feedback.showError(QStringLiteral("Error: ") + text);
    qCInfo(lcDocuments).noquote() << logLine + text;
}

} // namespace

QString sentAmount(const std::optional<JsonNumber>& amount)
{
    return amount ? amount->toString() : QStringLiteral("0");
}

ReportPdfSpec purchaseReportPdfSpec(const QList<purchases::PurchaseTransaction>& purchases,
                                    const std::optional<QDateTime>& from, const std::optional<QDateTime>& to)
{
    ReportPdfSpec spec = purchaseFrame(QStringLiteral("Purchase Report"), from, to);
    const auto c = ReportAlign::Centre;
    spec.columns = {{QStringLiteral("Reference"), 4, c}, {QStringLiteral("Date"), 5, c}, {QStringLiteral("Supplier"), 4, c},
                    {QStringLiteral("Status"), 3, c},    {QStringLiteral("Total"), 4, c}, {QStringLiteral("Paid"), 4, c},
                    {QStringLiteral("Due"), 4, c}};
    spec.rows.reserve(std::size_t(purchases.size()));
    for (const purchases::PurchaseTransaction& p : purchases) {
        spec.rows.push_back({orNa(p.invoiceNumber), pdfDate(p.purchaseDate), supplierOf(p), paidText(p),
                             sentAmount(p.totalAmount), sentAmount(p.paidAmount), sentAmount(p.dueAmount)});
    }
    const Totals totals = totalsOf(purchases);
    spec.totals = {{QStringLiteral("Total")}, {}, {}, {}, {formatPointNumber(totals.total)},
                   {formatPointNumber(totals.paid)}, {formatPointNumber(totals.due)}};
    return spec;
}

ReportSheetSpec purchaseReportSheetSpec(const QList<purchases::PurchaseTransaction>& purchases,
                                        const std::optional<QDateTime>& from, const std::optional<QDateTime>& to)
{
    ReportSheetSpec sheet;
    sheet.sheetName = QStringLiteral("Purchase Report");
    sheet.title = QStringLiteral("Purchase Report");
    sheet.periodRow = QStringLiteral("Duration: ") + optionalDate(from) + QStringLiteral(" to ") + optionalDate(to);
    sheet.header = {QStringLiteral("Reference"), QStringLiteral("Date"),  QStringLiteral("Supplier"),
                    QStringLiteral("Status"),    QStringLiteral("Total"), QStringLiteral("Paid"),
                    QStringLiteral("Due")};
    sheet.rows.reserve(std::size_t(purchases.size()));
    for (const purchases::PurchaseTransaction& p : purchases) {
        sheet.rows.push_back({orNa(p.invoiceNumber), strictDate(p.purchaseDate), supplierOf(p), paidText(p),
                              toFixed2(amountOf(p.totalAmount)), toFixed2(amountOf(p.paidAmount)),
                              toFixed2(amountOf(p.dueAmount))});
    }
    const Totals totals = totalsOf(purchases);
    sheet.totals = {QStringLiteral("Total"), QString(), QString(), QString(), toFixed2(totals.total),
                    toFixed2(totals.paid), toFixed2(totals.due)};
    return sheet;
}

ReportPdfSpec productPurchasePdfSpec(const QList<purchases::PurchaseTransaction>& purchases,
                                     const std::optional<QDateTime>& from, const std::optional<QDateTime>& to)
{
    ReportPdfSpec spec = purchaseFrame(QStringLiteral("Product Wise Purchase Report"), from, to);
    const auto c = ReportAlign::Centre;
    spec.columns = {{QStringLiteral("Reference"), 2, c},    {QStringLiteral("Date"), 3, c},
                    {QStringLiteral("Supplier"), 3, c},     {QStringLiteral("Product Name"), 3, c},
                    {QStringLiteral("Purchase Qty"), 2, c}, {QStringLiteral("Total Amount"), 2, c}};
    double sum = 0;
    spec.rows.reserve(std::size_t(purchases.size()));
    for (const purchases::PurchaseTransaction& p : purchases) {
        const ItemPurchaseRow line = itemPurchaseRow(p);
        spec.rows.push_back({orNa(p.invoiceNumber), strictDate(p.purchaseDate), supplierOf(p), line.product,
                             line.quantity, formatPointNumber(amountOf(p.totalAmount))});
        sum += amountOf(p.totalAmount);
    }
    spec.totals = {{QStringLiteral("Total")}, {}, {}, {}, {}, {formatPointNumber(sum)}};
    return spec;
}

std::optional<ReportPdfSpec> reportSpecOrError(const DocumentServices& services,
                                               const std::function<ReportPdfSpec()>& make)
{
    try {
        return make();
    } catch (...) {
        reportFailure(services, QStringLiteral("Error during PDF generation: "));
        return std::nullopt;
    }
}

std::optional<ReportSheetSpec> sheetSpecOrError(const DocumentServices& services,
                                                const std::function<ReportSheetSpec()>& make)
{
    try {
        return make();
    } catch (...) {
        reportFailure(services, QStringLiteral("Excel Generation Error: "));
        return std::nullopt;
    }
}

QCoro::Task<void> generatePurchaseReport(DocumentServices services, QPointer<QObject> caller,
                                         QList<purchases::PurchaseTransaction> purchases, ReportBusiness business,
                                         std::optional<QDateTime> from, std::optional<QDateTime> to)
{
    std::optional<ReportPdfSpec> spec
        = reportSpecOrError(services, [&] { return purchaseReportPdfSpec(purchases, from, to); });
    if (!spec)
        co_return;
    co_await exportReportPdf(services, caller, std::move(*spec), std::move(business), QString::fromLatin1(kReportFileWord));
}

std::optional<QString> generatePurchaseReportExcel(const DocumentServices& services,
                                                   const QList<purchases::PurchaseTransaction>& purchases,
                                                   const ReportBusiness& business, const std::optional<QDateTime>& from,
                                                   const std::optional<QDateTime>& to)
{
    const std::optional<ReportSheetSpec> sheet
        = sheetSpecOrError(services, [&] { return purchaseReportSheetSpec(purchases, from, to); });
    if (!sheet)
        return std::nullopt;
    return exportReportExcel(services, *sheet, business, QStringLiteral("Purchase_Report"),
                             QStringLiteral("Report Generated"), QStringLiteral("Excel Generation Error: "));
}

QCoro::Task<void> generateProductPurchaseReport(DocumentServices services, QPointer<QObject> caller,
                                                QList<purchases::PurchaseTransaction> purchases,
                                                ReportBusiness business, std::optional<QDateTime> from,
                                                std::optional<QDateTime> to)
{
    std::optional<ReportPdfSpec> spec
        = reportSpecOrError(services, [&] { return productPurchasePdfSpec(purchases, from, to); });
    if (!spec)
        co_return;
    co_await exportReportPdf(services, caller, std::move(*spec), std::move(business), QString::fromLatin1(kReportFileWord));
}

} // namespace orvella::reports
