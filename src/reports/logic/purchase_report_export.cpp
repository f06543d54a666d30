#include "reports/logic/purchase_report_export.h"

#include "core/documents/format/number_format.h"
#include "core/json/number_math.h"
#include "core/report/report_list_export.h"
#include "reports/logic/sale_report_rows.h"
#include "reports/logic/purchase_report_rows.h"

namespace orvella::reports {

namespace {

QString supplierOf(const purchases::PurchaseTransaction& purchase)
{
    return purchase.party && purchase.party->name ? *purchase.party->name : QStringLiteral("n/a");
}

QString paidText(const purchases::PurchaseTransaction& purchase)
{
    return purchase.isPaid.value_or(false) ? QStringLiteral("Paid") : QStringLiteral("Unpaid");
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
    return datedReportPdf(title, PeriodLine::ScreenDatesIfStart, from, to);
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
        spec.rows.push_back({textOrNa(p.invoiceNumber), documentDateCell(p.purchaseDate), supplierOf(p), paidText(p),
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
    sheet.periodRow = durationRow(from, to);
    sheet.header = {QStringLiteral("Reference"), QStringLiteral("Date"),  QStringLiteral("Supplier"),
                    QStringLiteral("Status"),    QStringLiteral("Total"), QStringLiteral("Paid"),
                    QStringLiteral("Due")};
    sheet.rows.reserve(std::size_t(purchases.size()));
    for (const purchases::PurchaseTransaction& p : purchases) {
        sheet.rows.push_back({textOrNa(p.invoiceNumber), strictDocumentDate(p.purchaseDate), supplierOf(p), paidText(p),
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
        spec.rows.push_back({textOrNa(p.invoiceNumber), strictDocumentDate(p.purchaseDate), supplierOf(p), line.product,
                             line.quantity, formatPointNumber(amountOf(p.totalAmount))});
        sum += amountOf(p.totalAmount);
    }
    spec.totals = {{QStringLiteral("Total")}, {}, {}, {}, {}, {formatPointNumber(sum)}};
    return spec;
}

QCoro::Task<void> generatePurchaseReport(DocumentServices services, QPointer<QObject> caller,
                                         QList<purchases::PurchaseTransaction> purchases, ReportBusiness business,
                                         std::optional<QDateTime> from, std::optional<QDateTime> to)
{
    co_await exportMadeReportPdf(services, caller, [&] { return purchaseReportPdfSpec(purchases, from, to); }, std::move(business));
}

std::optional<QString> generatePurchaseReportExcel(const DocumentServices& services,
                                                   const QList<purchases::PurchaseTransaction>& purchases,
                                                   const ReportBusiness& business, const std::optional<QDateTime>& from,
                                                   const std::optional<QDateTime>& to)
{
    return exportMadeReportExcel(services, [&] { return purchaseReportSheetSpec(purchases, from, to); }, business,
                                 QStringLiteral("Purchase_Report"));
}

QCoro::Task<void> generateProductPurchaseReport(DocumentServices services, QPointer<QObject> caller,
                                                QList<purchases::PurchaseTransaction> purchases,
                                                ReportBusiness business, std::optional<QDateTime> from,
                                                std::optional<QDateTime> to)
{
    co_await exportMadeReportPdf(services, caller, [&] { return productPurchasePdfSpec(purchases, from, to); }, std::move(business));
}

} // namespace orvella::reports
