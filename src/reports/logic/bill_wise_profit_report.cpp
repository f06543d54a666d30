/*
 * Reads the bill-wise profit answer and lays it out as a PDF and as a spreadsheet. Parsing goes
 * from the report to its bills and from each bill to its lines, and stores the signed profit or
 * loss figures unchanged. The split into a profit and a loss happens later, in profitLossParts()
 * for bills and in billDetailsTotals() for the lines of one bill. Both documents take their column
 * titles from columnTitles() and their rows from billRow(), so a change there affects both; their
 * totals come from different sources.
 */
#include "reports/logic/bill_wise_profit_report.h"

#include "core/documents/format/number_format.h"
#include "core/json/strict.h"
#include "core/report/report_list_export.h"
#include "reports/logic/report_json.h"

#include <QLocale>

#include <cmath>

namespace orvella::reports::bill_wise {

namespace {

// These names are passed to the strict readers along with each member they read.
constexpr std::string_view kItemRecord = "TransactionItem";
constexpr std::string_view kBillRecord = "TransactionModel";
constexpr std::string_view kReportRecord = "BillWiseLossProfitReportModel";

QString orNa(const std::optional<QString>& text)
{
    return text ? *text : QStringLiteral("N/A");
}

// Uses the default locale, so month names follow the language set for the application; sheetDate()
// below uses the C locale and doesn't vary.
QString listDate(const std::optional<QDateTime>& date)
{
    return date ? QLocale().toString(date->date(), QStringLiteral("dd MMM, yyyy")) : QStringLiteral("N/A");
}

// An unset date gives empty text and not "N/A", because the result is placed inside the "Duration"
// sentence.
QString sheetDate(const std::optional<QDateTime>& date)
{
    return date ? QLocale::c().toString(date->date(), QStringLiteral("dd-MM-yyyy")) : QString();
}

// The order has to match the cells of billRow() and, for the PDF, the list of widths. The list is
// built on the first call and shared afterwards.
const QStringList& columnTitles()
{
    static const QStringList titles{QStringLiteral("SL"),    QStringLiteral("Invoice"), QStringLiteral("Date"),
                                    QStringLiteral("Name"),  QStringLiteral("Sales"),   QStringLiteral("Profit"),
                                    QStringLiteral("Loss")};
    return titles;
}

// One bill's row in both documents: amounts whole or with two decimals, ungrouped.
QStringList billRow(qsizetype index, const TransactionModel& bill)
{
    // A bill fills one of the two last columns and shows 0 in the other: a lossProfit of -35.5
    // gives profit 0 and loss 35.5. The index counts from 0, the printed number from 1.
    const ProfitLossParts parts = profitLossParts(bill.lossProfit);
    return {QString::number(index + 1),       orNa(bill.invoiceNumber),        listDate(bill.saleDate),
            orNa(bill.name),                  formatPointNumber(bill.totalAmount.value_or(0)),
            formatPointNumber(parts.profit),  formatPointNumber(parts.loss)};
}

} // namespace

TransactionItem TransactionItem::fromJson(JsonView json)
{
    strict::requireObject(json, kItemRecord);
    TransactionItem item;
    item.id = strict::integer(json, "id", kItemRecord);
    item.productName = nestedText(json, "product", "productName", kItemRecord);
    item.quantities = strict::integer(json, "quantities", kItemRecord);
    item.productPurchasePrice = strict::number(json, "productPurchasePrice", kItemRecord);
    item.price = strict::number(json, "price", kItemRecord);
    item.lossProfit = strict::number(json, "lossProfit", kItemRecord);
    return item;
}

TransactionModel TransactionModel::fromJson(JsonView json)
{
    strict::requireObject(json, kBillRecord);
    TransactionModel bill;
    bill.id = strict::integer(json, "id", kBillRecord);
    bill.name = nestedText(json, "party", "name", kBillRecord);
    bill.invoiceNumber = strict::text(json, "invoiceNumber", kBillRecord);
    bill.saleDate = serverDateMember(json, "saleDate", kBillRecord);
    bill.totalAmount = strict::number(json, "totalAmount", kBillRecord);
    bill.lossProfit = strict::number(json, "lossProfit", kBillRecord);
    bill.details = recordList<TransactionItem>(json, "details", kBillRecord);
    return bill;
}

BillWiseLossProfitReportModel BillWiseLossProfitReportModel::fromJson(JsonView json)
{
    strict::requireObject(json, kReportRecord);
    BillWiseLossProfitReportModel report;
    // The three totals are stored as sent and aren't compared with the bills read below.
    report.totalAmount = strict::number(json, "total_amount", kReportRecord);
    report.totalBillProfit = strict::number(json, "total_bill_profit", kReportRecord);
    report.totalBillLoss = strict::number(json, "total_bill_loss", kReportRecord);
    report.data = recordList<TransactionModel>(json, "data", kReportRecord);
    return report;
}

ProfitLossParts profitLossParts(std::optional<double> value)
{
    // A missing value is treated as 0 and takes the second return, giving 0 for both parts. 120
    // becomes profit 120 and loss 0; -45 becomes profit 0 and loss 45.
    const double v = value.value_or(0);
    if (v > 0)
        return {v, 0};
    return {0, std::abs(v)};
}

BillDetailsTotals billDetailsTotals(const TransactionModel& bill)
{
    BillDetailsTotals totals;
    double losses = 0;
    for (const TransactionItem& item : bill.details) {
        totals.quantities += item.quantities.value_or(0);
        // isProfit() is false for a missing figure, so the dereference happens only when there is
        // a value. The other branch receives figures of 0 or below, or none, which is why they can
        // be summed first and made positive once at the end: lines of 50, -20 and -5 give profit
        // 50 and loss 25.
        if (item.isProfit())
            totals.profit += *item.lossProfit;
        else
            losses += item.lossProfit.value_or(0);
    }
    totals.loss = std::abs(losses);
    return totals;
}

QString purchaseColumnTitle(const QString& languageCode, const QString& purchaseMessage)
{
    // The code has to be exactly "en"; a longer form such as "en_US" gets the translated message.
    return languageCode == QLatin1String("en") ? QStringLiteral("Purch") : purchaseMessage;
}

ReportPdfSpec billWiseProfitPdfSpec(const BillWiseLossProfitReportModel& report, const std::optional<QDateTime>& start,
                                    const std::optional<QDateTime>& end)
{
    ReportPdfSpec spec = datedReportPdf(QStringLiteral("Bill Wise Profit"), PeriodLine::ScreenDates, start, end);
    // One width for each column title; the loop below reads both lists by the same index, so a new
    // column needs an entry in each, and a cell in billRow().
    const QList<double> flex{1.25, 2, 3, 3, 3, 3, 3};
    for (qsizetype i = 0; i < columnTitles().size(); ++i)
        spec.columns.push_back({columnTitles().at(i), flex.at(i), ReportAlign::Centre});
    spec.rows.reserve(std::size_t(report.data.size()));
    for (qsizetype i = 0; i < report.data.size(); ++i)
        spec.rows.push_back(billRow(i, report.data.at(i)));
    // The server's totals, grouped, in a band with widths of its own.
    spec.totals = {{QStringLiteral("Total"), 3},
                   {QString(), 3},
                   {QString(), 3},
                   {QString(), 3},
                   {formatPointNumber(report.totalAmount.value_or(0), true), 3},
                   {formatPointNumber(report.totalBillProfit.value_or(0), true), 4},
                   {formatPointNumber(std::abs(report.totalBillLoss.value_or(0)), true), 4}};
    return spec;
}

ReportSheetSpec billWiseProfitSheetSpec(const BillWiseLossProfitReportModel& report,
                                        const std::optional<QDateTime>& start, const std::optional<QDateTime>& end)
{
    ReportSheetSpec sheet;
    sheet.sheetName = QStringLiteral("Bill Wise Profit");
    sheet.title = QStringLiteral("Bill Wise Profit Report");
    // One set date is enough for the "Duration" form. With only a start, the text ends right after
    // " to ".
    sheet.periodRow = start || end ? QStringLiteral("Duration: ") + sheetDate(start) + QStringLiteral(" to ") + sheetDate(end)
                                   : QStringLiteral("All Time");
    sheet.header = columnTitles();
    sheet.boldHeaderAndTotals = true;
    double sales = 0;
    double profit = 0;
    double loss = 0;
    sheet.rows.reserve(std::size_t(report.data.size()));
    for (qsizetype i = 0; i < report.data.size(); ++i) {
        const TransactionModel& bill = report.data.at(i);
        // Split again here because billRow() returns formatted text, which can't be added up.
        // Bills of 120, -45 and one without a figure bring the sums to profit 120 and loss 45.
        const ProfitLossParts parts = profitLossParts(bill.lossProfit);
        sales += bill.totalAmount.value_or(0);
        profit += parts.profit;
        loss += parts.loss;
        sheet.rows.push_back(billRow(i, bill));
    }
    // Added up from the rows above, so they may differ from the server's totals in the PDF.
    sheet.totals = {QStringLiteral("Total"),      QString(),
                    QString(),                    QString(),
                    formatPointNumber(sales),     formatPointNumber(profit),
                    formatPointNumber(loss)};
    return sheet;
}

} // namespace orvella::reports::bill_wise
