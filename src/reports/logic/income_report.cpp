/*
 * Searches income entries, sums them for the cards and fills a common document for both the PDF
 * and the spreadsheet. Both exports start from incomeDocument and total through sumOf, the same
 * sum the cards show, and differ in how they write the amount cell. Every figure covers just the
 * list passed in, so a narrowed view needs the narrowed list.
 */
#include "reports/logic/income_report.h"

#include "core/documents/format/number_format.h"
#include "core/report/entry_report_document.h"
#include "core/report/matching_indexes.h"

namespace orvella::reports {

namespace {

QString categoryCell(const cash_bank::Income& income)
{
    // Either the category or its name may be absent, and both are tested before the name is read;
    // a name that is present but empty stays empty.
    return income.category && income.category->categoryName ? *income.category->categoryName : QStringLiteral("n/a");
}

double sumOf(const QList<cash_bank::Income>& incomes)
{
    double total = 0;
    for (const cash_bank::Income& income : incomes)
        total += income.amount.toDouble();
    return total;
}

entry_report::Document incomeDocument()
{
    entry_report::Document document;
    document.title = QStringLiteral("Income Report");
    document.purposeHeader = QStringLiteral("Income For");
    return document;
}

} // namespace

QList<qsizetype> searchIncomes(const QList<cash_bank::Income>& incomes, const QString& query)
{
    const QString needle = query.toLower();
    return matchingIndexes(incomes, needle, [&](const cash_bank::Income& income) {
        const QString category = income.category ? income.category->categoryName.value_or(QString()) : QString();
        // One matching field is enough. Absent texts are compared as empty, not as the "n/a" the
        // exports print, so typing "n/a" does not find the entries that lack them.
        return income.incomeFor.value_or(QString()).toLower().contains(needle) || category.toLower().contains(needle);
    });
}

IncomeFigures incomeFigures(const QList<cash_bank::Income>& incomes)
{
    IncomeFigures figures;
    figures.total = sumOf(incomes);
    figures.count = incomes.size();
    // Without entries the division would be 0 / 0 and give NaN. Amounts 10, 20 and 60 give 90 / 3
    // = 30.
    figures.average = figures.count > 0 ? figures.total / double(figures.count) : 0.0;
    return figures;
}

ReportPdfSpec incomeReportPdfSpec(const QList<cash_bank::Income>& incomes, const ReportPeriod& period)
{
    entry_report::Document document = incomeDocument();
    document.rows.reserve(std::size_t(incomes.size()));
    for (const cash_bank::Income& income : incomes) {
        // An exception from strictDate leaves the function, so one bad date yields no document at
        // all rather than one with a row left out.
        document.rows.push_back({entry_report::strictDate(income.incomeDate),
                                 income.incomeFor.value_or(QStringLiteral("n/a")), categoryCell(income),
                                 income.amount.toString()});
    }
    document.total = sumOf(incomes);
    return entry_report::pdfSpec(document, period);
}

ReportSheetSpec incomeReportSheetSpec(const QList<cash_bank::Income>& incomes, const ReportPeriod& period,
                                      const QDateTime& now)
{
    entry_report::Document document = incomeDocument();
    for (const cash_bank::Income& income : incomes) {
        // The amount goes through a double here, so 12.5 is written as 12.50, where the PDF keeps
        // the number's own text.
        document.rows.push_back({entry_report::strictDate(income.incomeDate),
                                 income.incomeFor.value_or(QStringLiteral("n/a")), categoryCell(income),
                                 toFixed2(income.amount.toDouble())});
    }
    document.total = sumOf(incomes);
    return entry_report::sheetSpec(document, period, now);
}

} // namespace orvella::reports
