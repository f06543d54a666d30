#pragma once

#include "core/documents/document_services.h"
#include "core/report/report_document.h"
#include "core/report/report_sheet.h"
#include "core/records/sales_transaction_model.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

// The sales report's documents as layouts of the report document frame: pure functions of the
// period's whole list (never the searched part) and the screen's two dates.
namespace orvella::reports {

// "Sales Report": Reference, Date, Customer, Status, Total, Paid, Due; the status from
// "isPaid"; the period line only with a from date (the from date at both ends without a to
// date); totals of every sale given.
ReportPdfSpec saleReportPdfSpec(const QList<sales::SalesTransactionModel>& sales,
                                const std::optional<QDateTime>& from, const std::optional<QDateTime>& to);

// The sheet "Sales Report": amounts with two decimals, "n/a" for a missing number or party.
// Throws std::runtime_error for a sale whose date is absent or no date: no file is made.
ReportSheetSpec saleReportSheetSpec(const QList<sales::SalesTransactionModel>& sales,
                                    const std::optional<QDateTime>& from, const std::optional<QDateTime>& to);

// The PDF, saved as "Orvella-<business>-sales-report.pdf" and opened, under "Generating
// PDF...". An empty list shows the error toast "No sales data available to generate PDF" and
// writes nothing. A failure while making it shows "Error: <error>" while caller exists and
// logs "Error during Sales Report PDF generation: <error>". Never throws.
QCoro::Task<void> generateSaleReportPdf(DocumentServices services, QPointer<QObject> caller,
                                        QList<sales::SalesTransactionModel> sales, ReportBusiness business,
                                        std::optional<QDateTime> from, std::optional<QDateTime> to);

// The spreadsheet, saved as "<business or Company>_Sales_Report_<ms>.xlsx" with the notice
// "Report Generated", under "Generating Excel". A failure while making it shows
// "Error: <error>" and logs "Excel Generation Error: <error>". Never throws; gives the file.
std::optional<QString> generateSaleReportExcel(const DocumentServices& services,
                                               const QList<sales::SalesTransactionModel>& sales,
                                               const ReportBusiness& business, const std::optional<QDateTime>& from,
                                               const std::optional<QDateTime>& to);

inline constexpr char kSaleReportFileWord[] = "sales-report";
inline constexpr char kSaleReportSheetWord[] = "Sales_Report";

} // namespace orvella::reports
