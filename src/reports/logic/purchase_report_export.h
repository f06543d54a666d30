#pragma once

#include "core/documents/document_services.h"
#include "core/report/report_document.h"
#include "core/report/report_sheet.h"
#include "core/records/purchase_transaction.h"
#include "reports/logic/payment_list_document.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

// The purchase report's and the item purchase report's documents as layouts of the report
// document frame: pure functions of the period's whole list (never the searched part) and the
// screen's two dates.
namespace orvella::reports {

// "Purchase Report": Reference, Date, Supplier, Status (from "isPaid"), Total, Paid, Due,
// every column centred; row amounts as sent, totals with formatPointNumber; the period line
// only with a from date.
ReportPdfSpec purchaseReportPdfSpec(const QList<purchases::PurchaseTransaction>& purchases,
                                    const std::optional<QDateTime>& from, const std::optional<QDateTime>& to);

// The sheet "Purchase Report": amounts with two decimals. Throws std::runtime_error for a
// purchase whose date is absent or no date: no file is made.
ReportSheetSpec purchaseReportSheetSpec(const QList<purchases::PurchaseTransaction>& purchases,
                                        const std::optional<QDateTime>& from, const std::optional<QDateTime>& to);

// "Product Wise Purchase Report": Reference, Date, Supplier, Product Name, Purchase Qty, Total
// Amount (formatPointNumber); one sum. Throws std::runtime_error for a purchase whose date is
// absent or no date.
ReportPdfSpec productPurchasePdfSpec(const QList<purchases::PurchaseTransaction>& purchases,
                                     const std::optional<QDateTime>& from, const std::optional<QDateTime>& to);

// The exports, saved as "Orvella-<business>-report.pdf" and "<business or
// Company>_Purchase_Report_<ms>.xlsx" and opened. A failure while making a document shows
// "Error: <error>" and logs it; nothing is written. Never throw.
QCoro::Task<void> generatePurchaseReport(DocumentServices services, QPointer<QObject> caller,
                                         QList<purchases::PurchaseTransaction> purchases, ReportBusiness business,
                                         std::optional<QDateTime> from, std::optional<QDateTime> to);
std::optional<QString> generatePurchaseReportExcel(const DocumentServices& services,
                                                   const QList<purchases::PurchaseTransaction>& purchases,
                                                   const ReportBusiness& business, const std::optional<QDateTime>& from,
                                                   const std::optional<QDateTime>& to);
QCoro::Task<void> generateProductPurchaseReport(DocumentServices services, QPointer<QObject> caller,
                                                QList<purchases::PurchaseTransaction> purchases,
                                                ReportBusiness business, std::optional<QDateTime> from,
                                                std::optional<QDateTime> to);

} // namespace orvella::reports
