#pragma once

#include "core/json/json_number.h"
#include "core/records/due_collection.h"
#include "core/records/purchase_transaction.h"
#include "core/records/sales_transaction_model.h"
#include "core/report/report_document.h"
#include "core/report/report_sheet.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

// The documents of the list reports whose rows are payments (purchases, sales, due
// collections, returns): Reference, Date, the party, Status, Total, Paid, Due and, in a return
// report, Return Amount; the totals band and row hold the sums of the amounts.
namespace orvella::reports {

// The text of an amount as the server sent it (1500, 1500.0, 1500.5); "0" when missing.
QString sentAmount(const std::optional<JsonNumber>& amount);

// One record as those documents read it.
struct PaymentLine
{
    std::optional<QString> invoice;
    std::optional<QString> date; // as the server sent it
    std::optional<QString> party;
    QString status;
    std::optional<JsonNumber> total;
    std::optional<JsonNumber> paid;
    std::optional<JsonNumber> due;
    std::optional<JsonNumber> returned; // a return report's lines only
};

// "Paid" when "isPaid" holds, else "Unpaid".
QString paidStatus(const std::optional<bool>& isPaid);

// The line of a sale or of a purchase: its invoice, date, party, status and three amounts; no
// returned amount.
PaymentLine paymentLine(const sales::SalesTransactionModel& sale);
PaymentLine paymentLine(const purchases::PurchaseTransaction& purchase);
// The line of a due collection, by the due report's rules: its invoice, payment date, party,
// due status, the due before, the amount paid and the due after.
PaymentLine paymentLine(const dues::DueCollection& due);

// The lines of a list of sales, purchases or due collections, in order.
template<typename Record>
std::vector<PaymentLine> paymentLines(const QList<Record>& records)
{
    std::vector<PaymentLine> lines;
    lines.reserve(std::size_t(records.size()));
    for (const Record& record : records)
        lines.push_back(paymentLine(record));
    return lines;
}

// What one report's documents are called and how its PDF stands.
struct PaymentListLayout
{
    QString pdfTitle;
    QString sheetName;
    QString sheetTitle;
    QString partyTitle; // the third column
    PeriodLine periodLine = PeriodLine::ScreenDates;
    std::vector<double> flex; // the PDF's column shares, one per column
    bool returned = false; // with the Return Amount column
};

// The layout of a list called title in its PDF, its sheet and the sheet's heading, its third
// column titled partyTitle, the PDF's seven columns shared 4 : 5 : 4 : 3 : 4 : 4 : 4.
PaymentListLayout namedListLayout(const QString& title, const QString& partyTitle, PeriodLine periodLine);

// The PDF: every column centred; "n/a" for a missing invoice or party, the date as the
// documents write it; row amounts as sent, the returned amount and the totals with
// formatPointNumber.
ReportPdfSpec paymentListPdfSpec(const PaymentListLayout& layout, const std::vector<PaymentLine>& lines,
                                 const std::optional<QDateTime>& from, const std::optional<QDateTime>& to);
// The sheet: "Duration: <from> to <to>", every amount with two decimals. Throws
// std::runtime_error for a line whose date is absent or no date.
ReportSheetSpec paymentListSheetSpec(const PaymentListLayout& layout, const std::vector<PaymentLine>& lines,
                                     const std::optional<QDateTime>& from, const std::optional<QDateTime>& to);
// The totals band of a PDF without the returned amount: "Total" under the first column, the
// sums of Total, Paid and Due with formatPointNumber under the last three.
std::vector<ReportTotalCell> paymentPdfTotals(const std::vector<PaymentLine>& lines);

} // namespace orvella::reports
