/*
 * Turns a profit and loss model into a printable document: a four-column table, a totals band and
 * a block drawn under them. The figures are printed as the model carries them and nothing is added
 * up here, so the band is not derived from the rows. Table and band are plain data in the spec,
 * while the net profit line and the boxes are widgets built when the spec's trailing callback is
 * called.
 */
#include "reports/logic/loss_profit_export.h"

#include "core/documents/format/number_format.h"
#include "core/documents/pdf/align.h"
#include "core/documents/pdf/box.h"
#include "core/documents/pdf/flex.h"
#include "core/documents/pdf/flexible.h"
#include "core/documents/pdf/sized_box.h"
#include "core/documents/pdf/text.h"
#include "core/report/report_list_export.h"

namespace orvella::reports {

namespace {

// An absent total leaves its table cell blank. The band, the net line and the boxes use
// numberOrZero instead, so there an absent figure prints as zero.
QString amountCell(const std::optional<JsonNumber>& value)
{
    return value ? formatPointNumber(value->toDouble()) : QString();
}

} // namespace

bool lossProfitHasRows(const LossProfitModel& model)
{
    // Only the two lists count: a model with totals but no rows has nothing to export.
    return !model.mergedIncomeSaleData.isEmpty() || !model.mergedExpenseData.isEmpty();
}

ReportPdfSpec lossProfitPdfSpec(const LossProfitModel& model, const std::optional<QDateTime>& start,
                                const std::optional<QDateTime>& end)
{
    ReportPdfSpec spec = datedReportPdf(QStringLiteral("Profit & Loss"), PeriodLine::ScreenDates, start, end);
    spec.columns = {{QStringLiteral("Income type"), 6, ReportAlign::Left},
                    {QStringLiteral("Amount"), 4, ReportAlign::Right},
                    {QStringLiteral("Expenses Types"), 6, ReportAlign::Left},
                    {QStringLiteral("Amount"), 4, ReportAlign::Right}};
    // Rows are paired by position alone, so an income and an expense on one line are otherwise
    // unrelated. With 3 incomes and 5 expenses there are 5 rows, the last two with empty income
    // cells.
    const qsizetype count = qMax(model.mergedIncomeSaleData.size(), model.mergedExpenseData.size());
    for (qsizetype i = 0; i < count; ++i) {
        // Starting from four empty cells keeps every row as wide as the table, whichever side has
        // run out.
        QStringList row{QString(), QString(), QString(), QString()};
        if (i < model.mergedIncomeSaleData.size()) {
            const IncomeSummaryModel& income = model.mergedIncomeSaleData.at(i);
            row[0] = income.type.value_or(QString());
            row[1] = amountCell(income.totalIncomes);
        }
        if (i < model.mergedExpenseData.size()) {
            const ExpenseSummaryModel& expense = model.mergedExpenseData.at(i);
            row[2] = expense.type.value_or(QString());
            row[3] = amountCell(expense.totalExpenses);
        }
        spec.rows.push_back(row);
    }
    // One cell per column, so each figure lands in an amount column with its label to the left.
    spec.totals = {{QStringLiteral("Gross Profit")},
                   {formatPointNumber(numberOrZero(model.grossIncomeProfit))},
                   {QStringLiteral("Total Expense")},
                   {formatPointNumber(numberOrZero(model.totalExpenses))}};

    const QString net = QStringLiteral("Net Profit (Incomes - Expense) =")
        + formatPointNumber(numberOrZero(model.netProfit), true);
    // These come from the model's card fields, not from the fields behind the band and the net
    // line, so "Gross Profit" here can differ from the one in the band.
    const QList<std::pair<QString, QString>> boxes{
        {formatPointNumber(numberOrZero(model.cardGrossProfit)), QStringLiteral("Gross Profit")},
        {formatPointNumber(numberOrZero(model.totalCardExpenses)), QStringLiteral("Total Expenses")},
        {formatPointNumber(numberOrZero(model.cardNetProfit)), QStringLiteral("Net Profit")}};
    // The text and the boxes are captured by value because the callback is stored in the returned
    // spec and outlives this function's locals; references would dangle.
    spec.trailing = [net, boxes](pdf::WidgetList& body, const ReportPdfStyles& styles) {
        using namespace pdf;
        BoxStyle line;
        line.padding = EdgeInsets::symmetric(16, 10);
        line.border.bottom = BorderSide{QColor(0xD8, 0xD8, 0xD8, 0x80), 1};
        body.push_back(make<Align>(Alignment::topCenter(),
                                   make<Box>(line, make<Text>(net, styles.bold.withSize(14), TextAlign::Center))));
        body.push_back(SizedBox::gap(16));
        WidgetList row;
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            // Gaps go between boxes only: three boxes, two gaps.
            if (i > 0)
                row.push_back(SizedBox::hgap(10));
            BoxStyle frame;
            frame.padding = EdgeInsets::symmetric(i < 2 ? 30 : 20, 10);
            frame.border = Border::all(QColor(0x12, 0x15, 0x35), 1);
            frame.radius = 4;
            row.push_back(make<Expanded>(make<Box>(
                frame, make<Column>(childList(make<Text>(boxes.at(i).first, styles.text, TextAlign::Center),
                                              make<Text>(boxes.at(i).second, styles.text, TextAlign::Center)),
                                    MainAxisAlignment::Start, CrossAxisAlignment::Center))));
        }
        body.push_back(make<Row>(std::move(row)));
    };
    return spec;
}

} // namespace orvella::reports
