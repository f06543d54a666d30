/*
 * Turns returned sales or purchases into a PDF or a spreadsheet. Each generate function pairs a
 * kind, which holds the texts, with records converted to PaymentLine, and passes both to returnPdf
 * or returnExcel. These give the shared exporter a callback that builds the document's description
 * from the kind's layout. The PDF path is a coroutine and the spreadsheet path an ordinary call
 * that returns its result directly. The only shared state is the two kinds, built once and not
 * changed afterwards.
 */
#include "reports/logic/return_report_export.h"

#include "core/report/report_list_export.h"
#include "reports/logic/purchase_report_rows.h"

namespace orvella::reports {

namespace {

// The payment lines of sales or purchases with what was returned of each.
template<typename Record>
std::vector<PaymentLine> linesWithReturns(const QList<Record>& records)
{
    // The loop below pairs by position, so paymentLines has to give one line for each record in
    // the same order. A skipped or reordered record would put a returned amount on the wrong line
    // or index past the end.
    std::vector<PaymentLine> lines = paymentLines(records);
    for (qsizetype i = 0; i < records.size(); ++i)
        lines[std::size_t(i)].returned = returnedAmount(records.at(i));
    return lines;
}

// All four parameters are QString, so swapped arguments still compile. The party title comes first
// here but fourth in the layout, and title fills the layout's first two fields.
ReturnReportKind returnKind(const QString& partyTitle, const QString& title, const QString& sheetTitle,
                            const QString& sheetWord)
{
    return {{title, title, sheetTitle, partyTitle, PeriodLine::ScreenDates, {4, 4, 4, 3, 3, 3, 3, 3}, true}, sheetWord};
}

// The records and dates are taken by value so that they live in this coroutine's frame while the
// export is under way. The kind is only a reference and must outlive the task, which the static
// kinds do.
QCoro::Task<void> returnPdf(DocumentServices services, QPointer<QObject> caller, const ReturnReportKind& kind,
                            std::vector<PaymentLine> records, ReportBusiness business, std::optional<QDateTime> from,
                            std::optional<QDateTime> to)
{
    // The callback refers to this frame, which the co_await keeps alive until the export ends. It
    // does not use business, so that one can be moved away in the same call.
    co_await exportMadeReportPdf(services, caller, [&] { return returnReportPdfSpec(kind, records, from, to); },
                                 std::move(business));
}

std::optional<QString> returnExcel(const DocumentServices& services, const ReturnReportKind& kind,
                                   const std::vector<PaymentLine>& records, const ReportBusiness& business,
                                   const std::optional<QDateTime>& from, const std::optional<QDateTime>& to)
{
    // References are enough here because nothing suspends. A record without a valid date makes the
    // callback throw, so that exception arises inside the exporter's call and not before it.
    return exportMadeReportExcel(services, [&] { return returnReportSheetSpec(kind, records, from, to); }, business,
                                 kind.sheetWord);
}

} // namespace

const ReturnReportKind& salesReturnKind()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid across a suspended export. The title says "Return" while the sheet title says
    // "Returned".
    static const ReturnReportKind kind = returnKind(QStringLiteral("Customer"), QStringLiteral("Sales Return Report"),
                                                    QStringLiteral("Sales Returned Report"),
                                                    QStringLiteral("Sales_Return_Report"));
    return kind;
}

const ReturnReportKind& purchaseReturnKind()
{
    static const ReturnReportKind kind = returnKind(QStringLiteral("Supplier"), QStringLiteral("Purchase Return Report"),
                                                    QStringLiteral("Purchase Returned Report"),
                                                    QStringLiteral("Purchase_Return_Report"));
    return kind;
}

// The two overloads differ only in the record type, which selects the matching paymentLines and
// returnedAmount.
std::vector<PaymentLine> returnRecords(const QList<sales::SalesTransactionModel>& sales)
{
    return linesWithReturns(sales);
}

std::vector<PaymentLine> returnRecords(const QList<purchases::PurchaseTransaction>& purchases)
{
    return linesWithReturns(purchases);
}

ReportPdfSpec returnReportPdfSpec(const ReturnReportKind& kind, const std::vector<PaymentLine>& records,
                                  const std::optional<QDateTime>& from, const std::optional<QDateTime>& to)
{
    // Only the layout is passed on; sheetWord matters to the spreadsheet export alone.
    return paymentListPdfSpec(kind.layout, records, from, to);
}

ReportSheetSpec returnReportSheetSpec(const ReturnReportKind& kind, const std::vector<PaymentLine>& records,
                                      const std::optional<QDateTime>& from, const std::optional<QDateTime>& to)
{
    return paymentListSheetSpec(kind.layout, records, from, to);
}

QCoro::Task<void> generateSaleReturnReportPdf(DocumentServices services, QPointer<QObject> caller,
                                              QList<sales::SalesTransactionModel> sales, ReportBusiness business,
                                              std::optional<QDateTime> from, std::optional<QDateTime> to)
{
    // The sales are converted before returnPdf starts, so the export works on its own lines. Each
    // moved argument is used once, which keeps the call independent of the order in which
    // arguments are evaluated.
    co_await returnPdf(std::move(services), caller, salesReturnKind(), returnRecords(sales), std::move(business),
                       std::move(from), std::move(to));
}

std::optional<QString> generateSaleReturnReportExcel(const DocumentServices& services,
                                                     const QList<sales::SalesTransactionModel>& sales,
                                                     const ReportBusiness& business,
                                                     const std::optional<QDateTime>& from,
                                                     const std::optional<QDateTime>& to)
{
    return returnExcel(services, salesReturnKind(), returnRecords(sales), business, from, to);
}

QCoro::Task<void> generatePurchaseReturnReportPdf(DocumentServices services, QPointer<QObject> caller,
                                                  QList<purchases::PurchaseTransaction> purchases,
                                                  ReportBusiness business, std::optional<QDateTime> from,
                                                  std::optional<QDateTime> to)
{
    // PaymentLine does not tell a sale from a purchase, so the kind and the records must be
    // matched here. With salesReturnKind this would compile and head the suppliers' column
    // "Customer".
    co_await returnPdf(std::move(services), caller, purchaseReturnKind(), returnRecords(purchases),
                       std::move(business), std::move(from), std::move(to));
}

std::optional<QString> generatePurchaseReturnReportExcel(const DocumentServices& services,
                                                         const QList<purchases::PurchaseTransaction>& purchases,
                                                         const ReportBusiness& business,
                                                         const std::optional<QDateTime>& from,
                                                         const std::optional<QDateTime>& to)
{
    // The exporter's optional is returned unchanged, so an empty result reaches the caller as it
    // is.
    return returnExcel(services, purchaseReturnKind(), returnRecords(purchases), business, from, to);
}

} // namespace orvella::reports
