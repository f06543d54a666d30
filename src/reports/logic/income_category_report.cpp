/*
 * Filters income categories by name and lays the list out for print; the two functions are
 * independent, so the document prints whichever list it is handed, whole and in order.
 */
#include "reports/logic/income_category_report.h"

#include "core/report/matching_indexes.h"

namespace orvella::reports {

QList<qsizetype> searchIncomeCategories(const QList<cash_bank::IncomeCategory>& categories, const QString& query)
{
    // Lower-cased once here, while each name is lower-cased as it is compared.
    const QString needle = query.toLower();
    return matchingIndexes(categories, needle, [&](const cash_bank::IncomeCategory& category) {
        // An absent name is compared as empty text, so no non-empty needle finds it.
        return category.categoryName.value_or(QString()).toLower().contains(needle);
    });
}

ReportPdfSpec incomeCategoryPdfSpec(const QList<cash_bank::IncomeCategory>& categories)
{
    ReportPdfSpec spec;
    spec.title = QStringLiteral("Income Categories Report");
    spec.periodLine = PeriodLine::None;
    const auto c = ReportAlign::Centre;
    spec.columns = {{QStringLiteral("SL"), 1, c},
                    {QStringLiteral("Category Name"), 2, c},
                    {QStringLiteral("Category Description"), 2, c}};
    spec.rows.reserve(std::size_t(categories.size()));
    // Raised before use below, so the first row prints 1.
    int position = 0;
    for (const cash_bank::IncomeCategory& category : categories) {
        spec.rows.push_back({QString::number(++position), category.categoryName.value_or(QString()),
                             category.categoryDescription.value_or(QString())});
    }
    return spec;
}

} // namespace orvella::reports
