#pragma once

#include "core/json/json_view.h"
#include "core/report/report_document.h"
#include "core/report/report_sheet.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The bill-wise profit report: every sale invoice of a period with the profit or loss the
// server worked out for it and for each of its lines, the details of one bill, and the PDF and
// spreadsheet of the period's bills. Its bill record is not the transactions answer of the
// day book, hence a namespace of its own.
namespace orvella::reports::bill_wise {

// One line of a bill. lossProfit is signed: above 0 a profit, 0 or below a loss.
struct TransactionItem
{
    std::optional<qint64> id;
    std::optional<QString> productName; // "product"."productName"
    std::optional<qint64> quantities;
    std::optional<double> productPurchasePrice;
    std::optional<double> price;
    std::optional<double> lossProfit;

    bool isProfit() const { return lossProfit.value_or(0) > 0; }
    static TransactionItem fromJson(JsonView json);
    bool operator==(const TransactionItem&) const = default;
};

// One bill (a sale invoice).
struct TransactionModel
{
    std::optional<qint64> id;
    std::optional<QString> name; // "party"."name", the customer
    std::optional<QString> invoiceNumber;
    std::optional<QDateTime> saleDate;
    std::optional<double> totalAmount;
    std::optional<double> lossProfit;
    QList<TransactionItem> details;

    bool isProfit() const { return lossProfit.value_or(0) > 0; }
    static TransactionModel fromJson(JsonView json);
    bool operator==(const TransactionModel&) const = default;
};

// The report of one period: the server's totals at the top level beside the bills under
// "data". Strict kinds: a member of another JSON kind, a date that does not read or a body
// that is not an object fails the whole answer.
struct BillWiseLossProfitReportModel
{
    std::optional<double> totalAmount;     // "total_amount"
    std::optional<double> totalBillProfit; // "total_bill_profit"
    std::optional<double> totalBillLoss;   // "total_bill_loss", shown as its absolute value
    QList<TransactionModel> data;

    static BillWiseLossProfitReportModel fromJson(JsonView json);
    bool operator==(const BillWiseLossProfitReportModel&) const = default;
};

// A signed figure split for showing (none counts as 0): the profit part is the value when it is
// above 0, else 0; the loss part is 0 for a profit, else the value's absolute size. 0 is 0 in
// both, and counts as a loss wherever a colour or a sum goes by isProfit().
struct ProfitLossParts
{
    double profit = 0;
    double loss = 0;
    bool operator==(const ProfitLossParts&) const = default;
};
ProfitLossParts profitLossParts(std::optional<double> value);

// The totals line of a bill's details: the quantities added up, the lossProfit of the lines that
// are profits, and the absolute value of the sum of the other lines' lossProfit.
struct BillDetailsTotals
{
    qint64 quantities = 0;
    double profit = 0;
    double loss = 0;
    bool operator==(const BillDetailsTotals&) const = default;
};
BillDetailsTotals billDetailsTotals(const TransactionModel& bill);

// The title of the details' purchase price column: "Purch" on an English interface (language
// code "en"), else the interface's message for "Purchase".
QString purchaseColumnTitle(const QString& languageCode, const QString& purchaseMessage);

// "Bill Wise Profit": SL, Invoice, Date, Name, Sales, Profit, Loss (1.25 : 2 : 3 : 3 : 3 : 3 : 3,
// centred); the rows' amounts whole or with two decimals, ungrouped; the totals band the
// server's totals, grouped, the loss as its absolute value. The period line is the screen's dates
// (an empty line while the start is unset).
ReportPdfSpec billWiseProfitPdfSpec(const BillWiseLossProfitReportModel& report, const std::optional<QDateTime>& start,
                                    const std::optional<QDateTime>& end);

// The sheet "Bill Wise Profit": "Duration: <from> to <to>" (dd-MM-yyyy, an unset date empty)
// or "All Time" while neither date is set; bold column titles and totals; the totals added up
// from the rows, ungrouped.
ReportSheetSpec billWiseProfitSheetSpec(const BillWiseLossProfitReportModel& report,
                                        const std::optional<QDateTime>& start, const std::optional<QDateTime>& end);

} // namespace orvella::reports::bill_wise
