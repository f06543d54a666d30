#include "reports/logic/expense_report.h"

#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/period/pdf_date_range.h"
#include "core/period/request_date.h"

#include <stdexcept>

namespace orvella::reports {

namespace {

QString strictEntryDate(const std::optional<QString>& text)
{
    const std::optional<QDateTime> date = parseServerDate(text);
    if (!date)
        throw std::runtime_error(QStringLiteral("FormatException: Invalid date format (%1)")
                                     .arg(text.value_or(QStringLiteral("null")))
                                     .toStdString());
    return documentDate(date->date());
}

QString orNa(const std::optional<QString>& text)
{
    return text ? *text : QStringLiteral("n/a");
}

double amountOf(const cash_bank::Expense& expense)
{
    return expense.amount ? expense.amount->toDouble() : 0.0;
}

} // namespace

QList<qsizetype> searchExpenses(const QList<cash_bank::Expense>& expenses, const QString& query)
{
    QList<qsizetype> shown;
    for (qsizetype i = 0; i < expenses.size(); ++i) {
        if (query.isEmpty() || expenses.at(i).expanseFor.value_or(QString()).toLower().contains(query))
            shown.append(i);
    }
    return shown;
}

double expenseTotal(const QList<cash_bank::Expense>& expenses)
{
    double total = 0;
    for (const cash_bank::Expense& expense : expenses)
        total += amountOf(expense);
    return total;
}

ReportPdfSpec expenseReportPdfSpec(const QList<cash_bank::Expense>& expenses, const ReportPeriod& period)
{
    ReportPdfSpec spec;
    spec.title = QStringLiteral("Expense Report");
    spec.periodLine = PeriodLine::PeriodKey;
    spec.period = period;
    const auto c = ReportAlign::Centre;
    spec.columns = {{QStringLiteral("SL"), 1, c},
                    {QStringLiteral("Date"), 3, c},
                    {QStringLiteral("Expense For"), 4, c},
                    {QStringLiteral("Category"), 4, c},
                    {QStringLiteral("Amount"), 2, c}};
    spec.rows.reserve(std::size_t(expenses.size()));
    int position = 0;
    for (const cash_bank::Expense& e : expenses) {
        // A missing amount or category name has no rule of its own: the cell stays empty.
        spec.rows.push_back({QString::number(++position), strictEntryDate(e.expenseDate), orNa(e.expanseFor),
                             e.category ? e.category->categoryName.value_or(QString()) : QStringLiteral("n/a"),
                             e.amount ? e.amount->toString() : QString()});
    }
    spec.totals = {{QStringLiteral("Total"), 2}, {QString(), 2}, {QString(), 4}, {QString(), 4},
                   {toFixed2(expenseTotal(expenses)), 2}};
    return spec;
}

ReportSheetSpec expenseReportSheetSpec(const QList<cash_bank::Expense>& expenses, const ReportPeriod& period,
                                       const QDateTime& now)
{
    const PdfDateRange range = getPdfDateRangeForSelectedTime(period.key, period.start, period.end, now);
    ReportSheetSpec sheet;
    sheet.sheetName = QStringLiteral("Expense Report");
    sheet.title = QStringLiteral("Expense Report");
    sheet.periodRow = QStringLiteral("Duration: ") + range.from + QStringLiteral(" to ") + range.to;
    sheet.header = {QStringLiteral("SL"), QStringLiteral("Date"), QStringLiteral("Expense For"),
                    QStringLiteral("Category"), QStringLiteral("Amount")};
    int position = 0;
    for (const cash_bank::Expense& e : expenses) {
        const bool named = e.category && e.category->categoryName;
        sheet.rows.push_back({QString::number(++position), strictEntryDate(e.expenseDate), orNa(e.expanseFor),
                              named ? *e.category->categoryName : QStringLiteral("n/a"), toFixed2(amountOf(e))});
    }
    sheet.totals = {QStringLiteral("Total"), QString(), QString(), QString(), toFixed2(expenseTotal(expenses))};
    return sheet;
}

} // namespace orvella::reports
