#pragma once

#include "core/documents/document_services.h"
#include "core/json/json_number.h"
#include "core/report/report_document.h"
#include "core/report/report_sheet.h"
#include "core/records/purchase_transaction.h"
#include "core/records/sales_transaction_model.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>
#include <vector>

// The documents of the sales return and purchase return reports: one exporter for both, told
// apart by a small table of texts.
namespace orvella::reports {

// What the two return documents differ in.
struct ReturnReportKind
{
    QString partyTitle; // third column
    QString pdfTitle;
    QString sheetName;
    QString sheetTitle; // the title row of the sheet
    QString sheetWord; // the spreadsheet's file word
};
const ReturnReportKind& salesReturnKind();
const ReturnReportKind& purchaseReturnKind();

// One returned sale or purchase as the documents read it.
struct ReturnRecord
{
    std::optional<QString> invoice;
    std::optional<QString> date;
    std::optional<QString> party; // a sale without one has the "Guest" party
    bool paid = false;
    std::optional<JsonNumber> total;
    std::optional<JsonNumber> paidAmount;
    std::optional<JsonNumber> due;
    JsonNumber returned;
};
std::vector<ReturnRecord> returnRecords(const QList<sales::SalesTransactionModel>& sales);
std::vector<ReturnRecord> returnRecords(const QList<purchases::PurchaseTransaction>& purchases);

// Reference, Date, Customer/Supplier, Status, Total, Paid, Due, Return Amount; row amounts as
// sent, the returned amount and the totals with formatPointNumber; the period line always
// there (empty without a from date).
ReportPdfSpec returnReportPdfSpec(const ReturnReportKind& kind, const std::vector<ReturnRecord>& records,
                                  const std::optional<QDateTime>& from, const std::optional<QDateTime>& to);
// Every amount with two decimals. Throws std::runtime_error for a record whose date is absent
// or no date.
ReportSheetSpec returnReportSheetSpec(const ReturnReportKind& kind, const std::vector<ReturnRecord>& records,
                                      const std::optional<QDateTime>& from, const std::optional<QDateTime>& to);

QCoro::Task<void> generateSaleReturnReportPdf(DocumentServices services, QPointer<QObject> caller,
                                              QList<sales::SalesTransactionModel> sales, ReportBusiness business,
                                              std::optional<QDateTime> from, std::optional<QDateTime> to);
std::optional<QString> generateSaleReturnReportExcel(const DocumentServices& services,
                                                     const QList<sales::SalesTransactionModel>& sales,
                                                     const ReportBusiness& business,
                                                     const std::optional<QDateTime>& from,
                                                     const std::optional<QDateTime>& to);
QCoro::Task<void> generatePurchaseReturnReportPdf(DocumentServices services, QPointer<QObject> caller,
                                                  QList<purchases::PurchaseTransaction> purchases,
                                                  ReportBusiness business, std::optional<QDateTime> from,
                                                  std::optional<QDateTime> to);
std::optional<QString> generatePurchaseReturnReportExcel(const DocumentServices& services,
                                                         const QList<purchases::PurchaseTransaction>& purchases,
                                                         const ReportBusiness& business,
                                                         const std::optional<QDateTime>& from,
                                                         const std::optional<QDateTime>& to);

} // namespace orvella::reports
