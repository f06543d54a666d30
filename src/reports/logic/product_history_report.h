#pragma once

#include "core/report/report_document.h"
#include "reports/logic/product_history_model.h"

#include <QDateTime>
#include <QString>

#include <optional>

// What the product sale and purchase history screens and documents show of the history
// records: the line texts of both levels and their documents. No widgets.
namespace orvella::reports {

// The sale history (prices and sold invoices) or its purchase twin (costs and purchase
// invoices). Both lists read the same answer.
enum class ProductHistoryKind { Sale, Purchase };

// One line of a list as the screen shows it. The name's second line is the label, ": ", the
// currency and the sale price (sale) or the purchase price (purchase), ungrouped. Purchase and
// sold are plain digits on the sale list; the purchase list groups sold and remaining. A line
// without a product id cannot be opened (its history is asked for by id).
struct ProductHistoryListLine {
    QString name;
    QString price;
    QString purchased;
    QString sold;
    QString remaining;
    bool opens = false;
};
ProductHistoryListLine productHistoryListLine(const ProductHistoryItemModel& item, ProductHistoryKind kind,
    const QString& priceLabel, const QString& currency);

// The list's totals bar: the server's purchased and sold totals and the rows' remaining stock,
// plain digits.
QStringList productHistoryListTotals(const ProductHistoryListModel& list);

// One invoice line of a product's history: the invoice (or "N/A"), its date "dd MMM yyyy"
// (empty without one), the quantity in plain digits, the cost and the sale price with the
// currency, ungrouped.
struct ProductHistoryDetailsLine {
    QString invoice;
    QString date;
    QString quantity;
    QString cost;
    QString sale;
};
ProductHistoryDetailsLine productHistoryDetailsLine(
    const ProductHistoryDetailsItem& item, const QString& currency);

// The details totals bar: the quantity, then the cost total (and, for the sale history, the
// sale total), as the server sent them.
QStringList productHistoryDetailsTotals(
    const ProductHistoryDetailsModel& details, ProductHistoryKind kind, const QString& currency);

// The documents, on the report frame with the screen's dates. Prices are grouped, quantities
// plain; a missing number is 0.
//   list:    "Product Sale History" or "Product Purchase History", one row per product, the
//            totals band under it (its price cell the sales value, or the purchase value);
//   details: the product's name (or "N/A") as the title, one row per invoice line.
ReportPdfSpec productHistoryListPdfSpec(const ProductHistoryListModel& list, ProductHistoryKind kind,
    const std::optional<QDateTime>& start, const std::optional<QDateTime>& end);
ReportPdfSpec productHistoryDetailsPdfSpec(const ProductHistoryDetailsModel& details, ProductHistoryKind kind,
    const std::optional<QDateTime>& start, const std::optional<QDateTime>& end);

} // namespace orvella::reports
