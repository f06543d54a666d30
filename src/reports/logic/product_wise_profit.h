#pragma once

#include "core/json/json_number.h"
#include "core/report/report_document.h"
#include "products/logic/product.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

// The product-wise profit and loss report, computed on the client from the product list: each
// product's "total_profit_loss" split into a profit and a loss part, the totals of the listed
// products and the PDF of the whole list.
namespace orvella::reports {

// One product's figure split in two: v above 0 is all profit, v below 0 a loss of |v|; no
// value counts as 0.
struct ProfitParts
{
    double value = 0;
    double profit = 0;
    double loss = 0;
};
ProfitParts profitParts(const std::optional<JsonNumber>& value);

// The indexes of the products whose lower-cased name or code contains the lower-cased search
// text, as typed (not trimmed: a trailing blank must be there too), in list order. An empty
// text lists every product; an absent name or code only matches the empty text.
std::vector<qsizetype> filterProductWise(const QList<products::Product>& products, const QString& search);

// The summary over the listed products: the sums of the profit and of the loss parts, the net
// (profit - loss) and how many products there are.
struct ProductWiseTotals
{
    double profit = 0;
    double loss = 0;
    double net = 0;
    qsizetype count = 0;
};
ProductWiseTotals productWiseTotals(const QList<products::Product>& products, const std::vector<qsizetype>& shown);
ProductWiseTotals productWiseTotals(const QList<products::Product>& products);

// "Product Wise Loss & Profit": every product of the list in order (serial, name or "n/a",
// code or "n/a", profit part, loss part, ungrouped) and the band of the two totals; no period
// line.
ReportPdfSpec productWisePdfSpec(const QList<products::Product>& products);

} // namespace orvella::reports
