#include "reports/logic/income_report.h"

#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/period/pdf_date_range.h"
#include "core/period/request_date.h"

#include <stdexcept>

namespace orvella::reports {

namespace {

QString strictIncomeDate(const std::optional<QString>& text)
{
    const std::optional<QDateTime> date = parseServerDate(text);
    if (!date)
        throw std::runtime_error(QStringLiteral("FormatException: Invalid date format (%1)")
                                     .arg(text.value_or(QStringLiteral("null")))
                                     .toStdString());
    return documentDate(date->date());
}

QString categoryCell(const cash_bank::Income& income)
{
    return income.category && income.category->categoryName ? *income.category->categoryName : QStringLiteral("n/a");
}

double sumOf(const QList<cash_bank::Income>& incomes)
{
    double total = 0;
    for (const cash_bank::Income& income : incomes)
        total += income.amount.toDouble();
    return total;
}

} // namespace

QList<qsizetype> searchIncomes(const QList<cash_bank::Income>& incomes, const QString& query)
{
    const QString needle = query.toLower();
    QList<qsizetype> shown;
    for (qsizetype i = 0; i < incomes.size(); ++i) {
        const cash_bank::Income& income = incomes.at(i);
        const QString category = income.category ? income.category->categoryName.value_or(QString()) : QString();
        if (needle.isEmpty() || income.incomeFor.value_or(QString()).toLower().contains(needle)
            || category.toLower().contains(needle))
            shown.append(i);
    }
    return shown;
}

IncomeFigures incomeFigures(const QList<cash_bank::Income>& incomes)
{
    IncomeFigures figures;
    figures.total = sumOf(incomes);
    figures.count = incomes.size();
    figures.average = figures.count > 0 ? figures.total / double(figures.count) : 0.0;
    return figures;
}

ReportPdfSpec incomeReportPdfSpec(const QList<cash_bank::Income>& incomes, const ReportPeriod& period)
{
    ReportPdfSpec spec;
    spec.title = QStringLiteral("Income Report");
    spec.periodLine = PeriodLine::PeriodKey;
    spec.period = period;
    const auto c = ReportAlign::Centre;
    spec.columns = {{QStringLiteral("SL"), 1, c},
                    {QStringLiteral("Date"), 3, c},
                    {QStringLiteral("Income For"), 4, c},
                    {QStringLiteral("Category"), 4, c},
                    {QStringLiteral("Amount"), 2, c}};
    spec.rows.reserve(std::size_t(incomes.size()));
    int position = 0;
    for (const cash_bank::Income& income : incomes) {
        spec.rows.push_back({QString::number(++position), strictIncomeDate(income.incomeDate),
                             income.incomeFor.value_or(QStringLiteral("n/a")), categoryCell(income),
                             income.amount.toString()});
    }
    spec.totals = {{QStringLiteral("Total"), 2}, {QString(), 2}, {QString(), 4}, {QString(), 4},
                   {toFixed2(sumOf(incomes)), 2}};
    return spec;
}

ReportSheetSpec incomeReportSheetSpec(const QList<cash_bank::Income>& incomes, const ReportPeriod& period,
                                      const QDateTime& now)
{
    const PdfDateRange range = getPdfDateRangeForSelectedTime(period.key, period.start, period.end, now);
    ReportSheetSpec sheet;
    sheet.sheetName = QStringLiteral("Income Report");
    sheet.title = QStringLiteral("Income Report");
    sheet.periodRow = QStringLiteral("Duration: ") + range.from + QStringLiteral(" to ") + range.to;
    sheet.header = {QStringLiteral("SL"), QStringLiteral("Date"), QStringLiteral("Income For"),
                    QStringLiteral("Category"), QStringLiteral("Amount")};
    int position = 0;
    for (const cash_bank::Income& income : incomes) {
        sheet.rows.push_back({QString::number(++position), strictIncomeDate(income.incomeDate),
                              income.incomeFor.value_or(QStringLiteral("n/a")), categoryCell(income),
                              toFixed2(income.amount.toDouble())});
    }
    sheet.totals = {QStringLiteral("Total"), QString(), QString(), QString(), toFixed2(sumOf(incomes))};
    return sheet;
}

} // namespace orvella::reports
