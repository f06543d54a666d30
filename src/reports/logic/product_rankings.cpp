/*
 * Picks the five products with the highest sold quantity and lays a ranked list out as a PDF
 * table. The PDF function neither sorts nor cuts its input, so the ranking has to be done first.
 * Serial numbers simply follow the order received.
 */
#include "reports/logic/product_rankings.h"

#include "core/documents/format/number_format.h"
#include "core/report/report_list_export.h"

#include <algorithm>

namespace orvella::reports {

namespace {

// A missing number becomes an empty cell here, though it counts as 0 in the ranking and the sum.
QString asSent(const std::optional<JsonNumber>& value)
{
    return value ? value->toString() : QString();
}

} // namespace

QList<products::Product> topFiveProducts(const QList<products::Product>& products)
{
    // Sorting pointers avoids moving whole products and keeps each one's place in the list for the
    // tie rule.
    QList<const products::Product*> order;
    order.reserve(products.size());
    for (const products::Product& product : products)
        order.append(&product);
    const auto sold = [](const products::Product* p) { return numberOrZero(p->saleDetailsSumQuantities); };
    const qsizetype count = std::min<qsizetype>(5, order.size());
    // Only the first count places are sorted, and a shorter or empty list is handled by the
    // minimum. The sort is not stable, so ties need the address comparison: quantities 4, 9, 4
    // rank as the 9, the first 4, the second 4.
    std::partial_sort(order.begin(), order.begin() + count, order.end(),
                      [&](const products::Product* a, const products::Product* b) {
                          const double qa = sold(a);
                          const double qb = sold(b);
                          return qa != qb ? qa > qb : a < b; // equal quantities keep the list's order
                      });
    QList<products::Product> ranked;
    ranked.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        ranked.append(*order.at(i));
    return ranked;
}

ReportPdfSpec topFiveProductPdfSpec(const QList<products::Product>& ranked)
{
    ReportPdfSpec spec = undatedReportPdf(QStringLiteral("Top 5 Product Report"));
    spec.columns = {{QStringLiteral("SL"), 1, ReportAlign::Centre},
                    {QStringLiteral("Product Name"), 3, ReportAlign::Centre},
                    {QStringLiteral("Product Code"), 2, ReportAlign::Centre},
                    {QStringLiteral("Total Sales"), 2, ReportAlign::Centre},
                    {QStringLiteral("Total Amount"), 2, ReportAlign::Centre}};
    double total = 0;
    int sl = 1;
    for (const products::Product& product : ranked) {
        total += numberOrZero(product.totalSaleAmount);
        spec.rows.push_back({QString::number(sl++), product.productName.value_or(QString()),
                             product.productCode.value_or(QString()), asSent(product.saleDetailsSumQuantities),
                             asSent(product.totalSaleAmount)});
    }
    // Only the amount is totalled, over the products passed in; the quantity cell stays empty.
    spec.totals = {{QStringLiteral("Total"), 2}, {QString(), 3}, {QString(), 2}, {QString(), 2}, {toFixed2(total), 2}};
    return spec;
}

} // namespace orvella::reports
