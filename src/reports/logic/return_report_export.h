#pragma once

#include "core/documents/document_services.h"
#include "core/report/report_document.h"
#include "core/report/report_sheet.h"
#include "core/records/purchase_transaction.h"
#include "core/records/sales_transaction_model.h"
#include "reports/logic/payment_list_document.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>
#include <vector>

// The documents of the sales return and purchase return reports: the payment list documents
// with the returned amount, told apart by a small table of texts.
namespace orvella::reports {

// What the two return documents differ in: their titles and party column, and the
// spreadsheet's file word.
struct ReturnReportKind
{
    PaymentListLayout layout;
    QString sheetWord;
};
const ReturnReportKind& salesReturnKind();
const ReturnReportKind& purchaseReturnKind();

// The returned sales or purchases as the documents read them: a sale without a party has the
// "Guest" party; the status from "isPaid"; the returned amount of every return.
std::vector<PaymentLine> returnRecords(const QList<sales::SalesTransactionModel>& sales);
std::vector<PaymentLine> returnRecords(const QList<purchases::PurchaseTransaction>& purchases);

// Reference, Date, Customer/Supplier, Status, Total, Paid, Due, Return Amount; row amounts as
// sent, the returned amount and the totals with formatPointNumber; the period line always
// there (empty without a from date).
ReportPdfSpec returnReportPdfSpec(const ReturnReportKind& kind, const std::vector<PaymentLine>& records,
                                  const std::optional<QDateTime>& from, const std::optional<QDateTime>& to);
// Every amount with two decimals. Throws std::runtime_error for a record whose date is absent
// or no date.
ReportSheetSpec returnReportSheetSpec(const ReturnReportKind& kind, const std::vector<PaymentLine>& records,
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
