#pragma once

#include "core/documents/document_services.h"
#include "core/documents/pdf/document.h"
#include "core/session/business_information_model.h"
#include "products/logic/product.h"
#include "products/logic/product_list_response.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orvella::pdf {
class FontSet;
}
namespace orvella::xlsx {
class Workbook;
}

// The stock report: per product its position, name, total stock and the cost of its last
// batch, then a "Total" row; as a US Letter PDF and as a workbook. Nothing here reads a
// provider: the screens hand everything in.
namespace orvella::products {

// The cells of one product's row: "SL" (from 1), "Product Name" ("n/a" when absent),
// "Quantity" ("stocks_sum_product_stock" as sent, "0" when absent) and "Cost" (the last batch's
// "productPurchasePrice" as sent, "0" without batches or price).
QStringList stockReportRow(const Product& product, int position);
inline QStringList stockReportHeader()
{
    return { QStringLiteral("SL"), QStringLiteral("Product Name"), QStringLiteral("Quantity"),
        QStringLiteral("Cost") };
}

// The total of the "Total" row with two decimals. The stock report takes the server's
// "total_stock_value"; the low-stock report the sum over its products of the quantity times
// the cost shown in its row.
QString stockReportTotal(const QList<Product>& products, const ProductListResponse& answer, bool lowStock);

// The business name of the title and the file names; nothing when the record has none.
std::optional<QString> stockReportCompany(const BusinessInformationModel& business);

// The PDF "Stock Report": US Letter, 16 pt side margins, the business name and "Stock Report"
// on every page, the table with its red header row repeated on every page, the total row
// below it, and a footer with "develop_by_level develop_by" and "Page-<n>". Texts are set in
// the document faces (with the Bengali, Arabic and Devanagari faces behind the regular one).
pdf::Document stockReportPdf(const QList<Product>& products, const BusinessInformationModel& business,
    const ProductListResponse& answer, bool lowStock, const pdf::FontSet& fonts);

// Writes the workbook's sheets: the empty "Sheet1", then "Stock Report" with the business
// name, "Stock Report", the header, one row per product and the total row, all text cells.
void writeStockReportWorkbook(xlsx::Workbook& workbook, const QList<Product>& products,
    const BusinessInformationModel& business, const ProductListResponse& answer);

// Makes the PDF and saves and opens it as "Orvella-<business>-stock-report.pdf" (the business
// name "Orvella" when there is none), under "Generating PDF...". A failure while making it
// dismisses the overlay, logs "Error during PDF generation: <error>" and, while caller exists,
// shows "Failed to generate PDF: <error>"; saving reports its own failures. Never throws.
QCoro::Task<void> generateStockReportPdf(DocumentServices services, QPointer<QObject> caller,
    QList<Product> products, BusinessInformationModel business, ProductListResponse answer, bool lowStock);

// Makes the workbook under "Generating Excel" and saves and opens it as
// "<business or Company>_stock_report_<ms>.xlsx" with the notice "Report Generated". A failure
// while making it shows "Error: <error>" and logs "Error during Excel generation: <error>".
// Never throws; gives the file written, or nothing.
std::optional<QString> generateStockReportExcel(const DocumentServices& services,
    const QList<Product>& products, const BusinessInformationModel& business,
    const ProductListResponse& answer);

} // namespace orvella::products
