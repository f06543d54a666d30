/*
 * Picks the combo products out of a product list and lays out their printable report. The filter
 * returns indexes into the caller's list rather than copies, so they hold only while that list
 * keeps its order. The document builder does no filtering of its own: it prints the products it is
 * given, so the caller passes combos already chosen.
 */
#include "reports/logic/combo_report.h"

#include "core/documents/format/number_format.h"
#include "core/report/report_list_export.h"

namespace orvella::reports {

bool isComboProduct(const products::Product& product)
{
    return product.productType && *product.productType == QLatin1String("combo");
}

std::vector<qsizetype> filterCombos(const QList<products::Product>& products, const QString& search)
{
    const QString needle = search.toLower();
    std::vector<qsizetype> shown;
    for (qsizetype i = 0; i < products.size(); ++i) {
        const products::Product& product = products.at(i);
        if (!isComboProduct(product))
            continue;
        // A missing text counts as empty: it matches an empty search and nothing else, so a combo
        // with neither name nor code is still listed until something is typed.
        const auto has = [&](const std::optional<QString>& text) {
            return text ? text->contains(needle, Qt::CaseInsensitive) : needle.isEmpty();
        };
        if (has(product.productName) || has(product.productCode))
            shown.push_back(i);
    }
    return shown;
}

ReportPdfSpec comboPdfSpec(const QList<products::Product>& combos)
{
    ReportPdfSpec spec = undatedReportPdf(QStringLiteral("Combo Product Report"));
    spec.columns = {{QStringLiteral("SL"), 1, ReportAlign::Centre},    {QStringLiteral("Product Name"), 3, ReportAlign::Centre},
                    {QStringLiteral("Code"), 2, ReportAlign::Centre},  {QStringLiteral("Product"), 2, ReportAlign::Centre},
                    {QStringLiteral("Unit"), 2, ReportAlign::Centre},  {QStringLiteral("Price"), 2, ReportAlign::Centre}};
    double total = 0;
    int sl = 1;
    for (const products::Product& product : combos) {
        // A missing price adds nothing to the total and leaves its cell blank, so prices 100 and
        // none print "100.00" as the total.
        if (product.productSalePrice)
            total += product.productSalePrice->toDouble();
        // The component cell tells two cases apart: an absent component list prints blank, an
        // empty one prints "0".
        spec.rows.push_back({QString::number(sl++), product.productName.value_or(QString()),
                             product.productCode.value_or(QString()),
                             product.comboProducts ? QString::number(product.comboProducts->size()) : QString(),
                             product.unit && product.unit->unitName ? *product.unit->unitName : QString(),
                             product.productSalePrice ? product.productSalePrice->toString() : QString()});
    }
    spec.totals = {{QStringLiteral("Total"), 2}, {QString(), 3}, {QString(), 2},
                   {QString(), 2},              {QString(), 2}, {toFixed2(total), 2}};
    return spec;
}

} // namespace orvella::reports
