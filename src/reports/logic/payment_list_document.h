#pragma once

#include "core/json/json_number.h"
#include "core/report/report_document.h"
#include "core/report/report_sheet.h"

#include <QDateTime>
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
