/*
 * Splits each product's signed result into a profit and a loss part, picks the products a search
 * lists, sums the picked ones and lays out the PDF. The totals and the printed rows both go
 * through the same split, so the band agrees with the rows above it. A selection travels as
 * indexes into the list, so the totals need the very list that was filtered, in unchanged order.
 */
#include "reports/logic/product_wise_profit.h"

#include "core/documents/format/number_format.h"
#include "core/report/report_list_export.h"

#include <cmath>

namespace orvella::reports {

ProfitParts profitParts(const std::optional<JsonNumber>& value)
{
    ProfitParts parts;
    parts.value = value ? value->toDouble() : 0.0;
    // NaN or an infinity would spoil every sum it is added to, so such a value counts as 0 and
    // leaves both parts at 0.
    if (!std::isfinite(parts.value))
        parts.value = 0;
    // At most one part is set and neither is negative: -12.5 gives profit 0 and loss 12.5.
    if (parts.value > 0)
        parts.profit = parts.value;
    else if (parts.value < 0)
        parts.loss = -parts.value;
    return parts;
}

std::vector<qsizetype> filterProductWise(const QList<products::Product>& products, const QString& search)
{
    std::vector<qsizetype> shown;
    shown.reserve(std::size_t(products.size()));
    // Needed as a case of its own: a product with neither name nor code fails both tests below,
    // yet an empty search must list it.
    if (search.isEmpty()) {
        for (qsizetype i = 0; i < products.size(); ++i)
            shown.push_back(i);
        return shown;
    }
    const QString needle = search.toLower();
    const auto has = [&](const std::optional<QString>& text) { return text && text->toLower().contains(needle); };
    for (qsizetype i = 0; i < products.size(); ++i) {
        const products::Product& product = products.at(i);
        if (has(product.productName) || has(product.productCode))
            shown.push_back(i);
    }
    return shown;
}

ProductWiseTotals productWiseTotals(const QList<products::Product>& products, const std::vector<qsizetype>& shown)
{
    ProductWiseTotals totals;
    for (qsizetype i : shown) {
        const ProfitParts parts = profitParts(products.at(i).totalProfitLoss);
        totals.profit += parts.profit;
        totals.loss += parts.loss;
    }
    // Loss parts are stored positive, hence the subtraction: 100, -30 and 20 give profit 120, loss
    // 30 and net 90.
    totals.net = totals.profit - totals.loss;
    totals.count = qsizetype(shown.size());
    return totals;
}

ProductWiseTotals productWiseTotals(const QList<products::Product>& products)
{
    return productWiseTotals(products, filterProductWise(products, QString()));
}

ReportPdfSpec productWisePdfSpec(const QList<products::Product>& products)
{
    ReportPdfSpec spec = undatedReportPdf(QStringLiteral("Product Wise Loss & Profit"));
    spec.columns = {{QStringLiteral("SL."), 2, ReportAlign::Centre},
                    {QStringLiteral("Product Name"), 3, ReportAlign::Centre},
                    {QStringLiteral("Product Code"), 2, ReportAlign::Centre},
                    {QStringLiteral("Profit"), 2, ReportAlign::Centre},
                    {QStringLiteral("Loss"), 2, ReportAlign::Centre}};
    spec.rows.reserve(std::size_t(products.size()));
    int sl = 1;
    for (const products::Product& product : products) {
        const ProfitParts parts = profitParts(product.totalProfitLoss);
        spec.rows.push_back({QString::number(sl++), textOrNa(product.productName),
                             textOrNa(product.productCode), formatPointNumber(parts.profit),
                             formatPointNumber(parts.loss)});
    }
    const ProductWiseTotals totals = productWiseTotals(products);
    // The two empty cells keep the sums under Profit and Loss; a new column needs a cell here and
    // in each row.
    spec.totals = {{QStringLiteral("Total")}, {QString()}, {QString()}, {formatPointNumber(totals.profit)},
                   {formatPointNumber(totals.loss)}};
    return spec;
}

} // namespace orvella::reports
