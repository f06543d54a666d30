#include "reports/logic/return_report_export.h"

#include "core/documents/format/number_format.h"
#include "core/json/number_math.h"
#include "reports/logic/sale_report_rows.h"
#include "core/report/report_list_export.h"
#include "reports/logic/purchase_report_export.h"
#include "reports/logic/purchase_report_rows.h"

namespace orvella::reports {

namespace {

struct Totals
{
    double total = 0;
    double paid = 0;
    double due = 0;
    double returned = 0;
};

Totals totalsOf(const std::vector<ReturnRecord>& records)
{
    Totals totals;
    for (const ReturnRecord& r : records) {
        totals.total += amountOf(r.total);
        totals.paid += amountOf(r.paidAmount);
        totals.due += amountOf(r.due);
        totals.returned += r.returned.toDouble();
    }
    return totals;
}

QString statusOf(const ReturnRecord& record)
{
    return record.paid ? QStringLiteral("Paid") : QStringLiteral("Unpaid");
}

QCoro::Task<void> returnPdf(DocumentServices services, QPointer<QObject> caller, const ReturnReportKind& kind,
                            std::vector<ReturnRecord> records, ReportBusiness business, std::optional<QDateTime> from,
                            std::optional<QDateTime> to)
{
    co_await exportMadeReportPdf(services, caller, [&] { return returnReportPdfSpec(kind, records, from, to); },
                                 std::move(business));
}

std::optional<QString> returnExcel(const DocumentServices& services, const ReturnReportKind& kind,
                                   const std::vector<ReturnRecord>& records, const ReportBusiness& business,
                                   const std::optional<QDateTime>& from, const std::optional<QDateTime>& to)
{
    return exportMadeReportExcel(services, [&] { return returnReportSheetSpec(kind, records, from, to); }, business,
                                 kind.sheetWord);
}

} // namespace

const ReturnReportKind& salesReturnKind()
{
    static const ReturnReportKind kind{QStringLiteral("Customer"), QStringLiteral("Sales Return Report"),
                                       QStringLiteral("Sales Return Report"), QStringLiteral("Sales Returned Report"),
                                       QStringLiteral("Sales_Return_Report")};
    return kind;
}

const ReturnReportKind& purchaseReturnKind()
{
    static const ReturnReportKind kind{QStringLiteral("Supplier"), QStringLiteral("Purchase Return Report"),
                                       QStringLiteral("Purchase Return Report"),
                                       QStringLiteral("Purchase Returned Report"),
                                       QStringLiteral("Purchase_Return_Report")};
    return kind;
}

std::vector<ReturnRecord> returnRecords(const QList<sales::SalesTransactionModel>& sales)
{
    std::vector<ReturnRecord> records;
    records.reserve(std::size_t(sales.size()));
    for (const sales::SalesTransactionModel& s : sales) {
        records.push_back({s.invoiceNumber, s.saleDate, s.party.name, s.isPaid.value_or(false), s.totalAmount,
                           s.paidAmount, s.dueAmount, returnedAmount(s)});
    }
    return records;
}

std::vector<ReturnRecord> returnRecords(const QList<purchases::PurchaseTransaction>& purchases)
{
    std::vector<ReturnRecord> records;
    records.reserve(std::size_t(purchases.size()));
    for (const purchases::PurchaseTransaction& p : purchases) {
        records.push_back({p.invoiceNumber, p.purchaseDate, p.party ? p.party->name : std::nullopt,
                           p.isPaid.value_or(false), p.totalAmount, p.paidAmount, p.dueAmount, returnedAmount(p)});
    }
    return records;
}

ReportPdfSpec returnReportPdfSpec(const ReturnReportKind& kind, const std::vector<ReturnRecord>& records,
                                  const std::optional<QDateTime>& from, const std::optional<QDateTime>& to)
{
    ReportPdfSpec spec = datedReportPdf(kind.pdfTitle, PeriodLine::ScreenDates, from, to);
    const auto c = ReportAlign::Centre;
    spec.columns = {{QStringLiteral("Reference"), 4, c}, {QStringLiteral("Date"), 4, c},  {kind.partyTitle, 4, c},
                    {QStringLiteral("Status"), 3, c},    {QStringLiteral("Total"), 3, c}, {QStringLiteral("Paid"), 3, c},
                    {QStringLiteral("Due"), 3, c},       {QStringLiteral("Return Amount"), 3, c}};
    spec.rows.reserve(records.size());
    for (const ReturnRecord& r : records) {
        spec.rows.push_back({textOrNa(r.invoice), documentDateCell(r.date), textOrNa(r.party), statusOf(r), sentAmount(r.total),
                             sentAmount(r.paidAmount), sentAmount(r.due), formatPointNumber(r.returned.toDouble())});
    }
    const Totals totals = totalsOf(records);
    spec.totals = {{QStringLiteral("Total")},          {}, {}, {}, {formatPointNumber(totals.total)},
                   {formatPointNumber(totals.paid)},   {formatPointNumber(totals.due)},
                   {formatPointNumber(totals.returned)}};
    return spec;
}

ReportSheetSpec returnReportSheetSpec(const ReturnReportKind& kind, const std::vector<ReturnRecord>& records,
                                      const std::optional<QDateTime>& from, const std::optional<QDateTime>& to)
{
    ReportSheetSpec sheet;
    sheet.sheetName = kind.sheetName;
    sheet.title = kind.sheetTitle;
    sheet.periodRow = durationRow(from, to);
    sheet.header = {QStringLiteral("Reference"), QStringLiteral("Date"), kind.partyTitle, QStringLiteral("Status"),
                    QStringLiteral("Total"),     QStringLiteral("Paid"), QStringLiteral("Due"),
                    QStringLiteral("Return Amount")};
    sheet.rows.reserve(records.size());
    for (const ReturnRecord& r : records) {
        sheet.rows.push_back({textOrNa(r.invoice), strictDocumentDate(r.date), textOrNa(r.party), statusOf(r),
                              toFixed2(amountOf(r.total)), toFixed2(amountOf(r.paidAmount)), toFixed2(amountOf(r.due)),
                              toFixed2(r.returned.toDouble())});
    }
    const Totals totals = totalsOf(records);
    sheet.totals = {QStringLiteral("Total"),  QString(), QString(), QString(), toFixed2(totals.total),
                    toFixed2(totals.paid),    toFixed2(totals.due), toFixed2(totals.returned)};
    return sheet;
}

QCoro::Task<void> generateSaleReturnReportPdf(DocumentServices services, QPointer<QObject> caller,
                                              QList<sales::SalesTransactionModel> sales, ReportBusiness business,
                                              std::optional<QDateTime> from, std::optional<QDateTime> to)
{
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
    co_await returnPdf(std::move(services), caller, purchaseReturnKind(), returnRecords(purchases),
                       std::move(business), std::move(from), std::move(to));
}

std::optional<QString> generatePurchaseReturnReportExcel(const DocumentServices& services,
                                                         const QList<purchases::PurchaseTransaction>& purchases,
                                                         const ReportBusiness& business,
                                                         const std::optional<QDateTime>& from,
                                                         const std::optional<QDateTime>& to)
{
    return returnExcel(services, purchaseReturnKind(), returnRecords(purchases), business, from, to);
}

} // namespace orvella::reports
