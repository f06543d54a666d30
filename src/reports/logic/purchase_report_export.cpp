/*
 * Turns a list of purchases into report documents and hands them to the shared exporters. The
 * plain report's PDF and sheet come from one layout and the same payment lines, while the item
 * report builds its own columns and rows. The exporters receive a function that makes the document
 * rather than a finished one, so an error thrown while making it arises inside the exporter, where
 * it can be reported.
 */
#include "reports/logic/purchase_report_export.h"

#include "core/documents/format/number_format.h"
#include "core/json/number_math.h"
#include "core/report/report_list_export.h"
#include "reports/logic/sale_report_rows.h"
#include "reports/logic/purchase_report_rows.h"

namespace orvella::reports {

namespace {

// A missing party and a party without a name give the same text; a name that is present but empty
// is printed as it is.
QString supplierOf(const purchases::PurchaseTransaction& purchase)
{
    return purchase.party && purchase.party->name ? *purchase.party->name : QStringLiteral("n/a");
}

// Built on the first call and kept until the program ends, so the reference stays valid. PDF and
// sheet share it, which keeps their title, party heading and period rule the same.
const PaymentListLayout& purchaseLayout()
{
    static const PaymentListLayout layout = namedListLayout(
        QStringLiteral("Purchase Report"), QStringLiteral("Supplier"), PeriodLine::ScreenDatesIfStart);
    return layout;
}

} // namespace

ReportPdfSpec purchaseReportPdfSpec(const QList<purchases::PurchaseTransaction>& purchases,
                                    const std::optional<QDateTime>& from, const std::optional<QDateTime>& to)
{
    return paymentListPdfSpec(purchaseLayout(), paymentLines(purchases), from, to);
}

ReportSheetSpec purchaseReportSheetSpec(const QList<purchases::PurchaseTransaction>& purchases,
                                        const std::optional<QDateTime>& from, const std::optional<QDateTime>& to)
{
    return paymentListSheetSpec(purchaseLayout(), paymentLines(purchases), from, to);
}

ReportPdfSpec productPurchasePdfSpec(const QList<purchases::PurchaseTransaction>& purchases,
                                     const std::optional<QDateTime>& from, const std::optional<QDateTime>& to)
{
    ReportPdfSpec spec = datedReportPdf(QStringLiteral("Product Wise Purchase Report"), PeriodLine::ScreenDatesIfStart, from, to);
    const auto c = ReportAlign::Centre;
    spec.columns = {{QStringLiteral("Reference"), 2, c},    {QStringLiteral("Date"), 3, c},
                    {QStringLiteral("Supplier"), 3, c},     {QStringLiteral("Product Name"), 3, c},
                    {QStringLiteral("Purchase Qty"), 2, c}, {QStringLiteral("Total Amount"), 2, c}};
    double sum = 0;
    spec.rows.reserve(std::size_t(purchases.size()));
    for (const purchases::PurchaseTransaction& p : purchases) {
        // Each purchase gives one row, however many lines it has: product and quantity come from
        // its first line, the amount from the whole purchase.
        const ItemPurchaseRow line = itemPurchaseRow(p);
        // The cells follow the order of the columns above. A bad purchase date throws here and
        // ends the whole document, so no shortened report comes out.
        spec.rows.push_back({textOrNa(p.invoiceNumber), strictDocumentDate(p.purchaseDate), supplierOf(p), line.product,
                             line.quantity, formatPointNumber(amountOf(p.totalAmount))});
        // Adds the amount itself, not the text of the cell, so formatting has no effect on the
        // total.
        sum += amountOf(p.totalAmount);
    }
    // Four empty cells place the sum in the sixth column, Total Amount.
    spec.totals = {{QStringLiteral("Total")}, {}, {}, {}, {}, {formatPointNumber(sum)}};
    return spec;
}

// The list, business and dates are taken by value because a coroutine can be suspended after its
// caller's variables are gone. The copies live in the coroutine's frame, which the awaited export
// keeps alive, so the lambda may capture them by reference. It does not read business, which is
// moved away in the same call.
QCoro::Task<void> generatePurchaseReport(DocumentServices services, QPointer<QObject> caller,
                                         QList<purchases::PurchaseTransaction> purchases, ReportBusiness business,
                                         std::optional<QDateTime> from, std::optional<QDateTime> to)
{
    co_await exportMadeReportPdf(services, caller, [&] { return purchaseReportPdfSpec(purchases, from, to); }, std::move(business));
}

// An ordinary call, not a coroutine: the document is made before it returns, so references to the
// caller's data are enough.
std::optional<QString> generatePurchaseReportExcel(const DocumentServices& services,
                                                   const QList<purchases::PurchaseTransaction>& purchases,
                                                   const ReportBusiness& business, const std::optional<QDateTime>& from,
                                                   const std::optional<QDateTime>& to)
{
    return exportMadeReportExcel(services, [&] { return purchaseReportSheetSpec(purchases, from, to); }, business,
                                 QStringLiteral("Purchase_Report"));
}

// Takes its arguments by value for the same reason as generatePurchaseReport; only the document
// made differs.
QCoro::Task<void> generateProductPurchaseReport(DocumentServices services, QPointer<QObject> caller,
                                                QList<purchases::PurchaseTransaction> purchases,
                                                ReportBusiness business, std::optional<QDateTime> from,
                                                std::optional<QDateTime> to)
{
    co_await exportMadeReportPdf(services, caller, [&] { return productPurchasePdfSpec(purchases, from, to); }, std::move(business));
}

} // namespace orvella::reports
