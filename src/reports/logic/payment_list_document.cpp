/*
 * Turns sales and purchases into one common payment line and builds a report's PDF and sheet from
 * such lines. The paymentLine overloads do the conversion. The two spec builders then walk the
 * same lines, taking headings from columnTitles and sums from sumsOf. Cells are placed by
 * position, so headings, row cells, totals and column shares must keep the same order. The
 * returned flag of the layout adds one last column in each of those places.
 */
#include "reports/logic/payment_list_document.h"

#include "core/documents/format/number_format.h"
#include "core/report/report_list_export.h"
#include "reports/logic/sale_report_rows.h"

namespace orvella::reports {

namespace {

struct Sums
{
    double total = 0;
    double paid = 0;
    double due = 0;
    double returned = 0;
};

Sums sumsOf(const std::vector<PaymentLine>& lines)
{
    Sums sums;
    for (const PaymentLine& line : lines) {
        sums.total += amountOf(line.total);
        sums.paid += amountOf(line.paid);
        sums.due += amountOf(line.due);
        sums.returned += amountOf(line.returned);
    }
    return sums;
}

// Both the PDF and the sheet fill their rows in this order; the optional column comes last so the
// first seven positions hold for every layout.
QStringList columnTitles(const PaymentListLayout& layout)
{
    QStringList titles{QStringLiteral("Reference"), QStringLiteral("Date"),  layout.partyTitle,
                       QStringLiteral("Status"),    QStringLiteral("Total"), QStringLiteral("Paid"),
                       QStringLiteral("Due")};
    if (layout.returned)
        titles << QStringLiteral("Return Amount");
    return titles;
}

} // namespace

QString paidStatus(const std::optional<bool>& isPaid)
{
    // A missing flag counts as not paid.
    return isPaid.value_or(false) ? QStringLiteral("Paid") : QStringLiteral("Unpaid");
}

PaymentLine paymentLine(const sales::SalesTransactionModel& sale)
{
    // Filled by position in the field order of PaymentLine. The three amounts share a type, so
    // swapping them would still compile. The returned amount is left empty.
    return {sale.invoiceNumber, sale.saleDate, sale.party.name, paidStatus(sale.isPaid),
            sale.totalAmount,   sale.paidAmount, sale.dueAmount};
}

PaymentLine paymentLine(const purchases::PurchaseTransaction& purchase)
{
    // A purchase may come without a party; the name then stays empty and the documents print their
    // placeholder.
    return {purchase.invoiceNumber,
            purchase.purchaseDate,
            purchase.party ? purchase.party->name : std::nullopt,
            paidStatus(purchase.isPaid),
            purchase.totalAmount,
            purchase.paidAmount,
            purchase.dueAmount};
}

PaymentListLayout namedListLayout(const QString& title, const QString& partyTitle, PeriodLine periodLine)
{
    // The one title serves as PDF title, sheet name and sheet heading. The returned flag keeps its
    // default of false; a caller that sets it must also add an eighth share, as the PDF looks up
    // one per heading.
    return {title, title, title, partyTitle, periodLine, {4, 5, 4, 3, 4, 4, 4}};
}

QString sentAmount(const std::optional<JsonNumber>& amount)
{
    return amount ? amount->toString() : QStringLiteral("0");
}

ReportPdfSpec paymentListPdfSpec(const PaymentListLayout& layout, const std::vector<PaymentLine>& lines,
                                 const std::optional<QDateTime>& from, const std::optional<QDateTime>& to)
{
    ReportPdfSpec spec = datedReportPdf(layout.pdfTitle, layout.periodLine, from, to);
    const QStringList titles = columnTitles(layout);
    // The checked at() throws std::out_of_range when there are fewer shares than headings, for
    // example eight headings with seven shares.
    for (qsizetype c = 0; c < titles.size(); ++c)
        spec.columns.push_back({titles.at(c), layout.flex.at(std::size_t(c)), ReportAlign::Centre});
    spec.rows.reserve(lines.size());
    for (const PaymentLine& line : lines) {
        QStringList row{textOrNa(line.invoice),  documentDateCell(line.date), textOrNa(line.party),
                        line.status,             sentAmount(line.total),      sentAmount(line.paid),
                        sentAmount(line.due)};
        if (layout.returned)
            row << formatPointNumber(amountOf(line.returned));
        spec.rows.push_back(row);
    }
    spec.totals = paymentPdfTotals(lines);
    // paymentPdfTotals yields seven cells, so the returned sum becomes the eighth, under its own
    // column.
    if (layout.returned)
        spec.totals.push_back({formatPointNumber(sumsOf(lines).returned)});
    return spec;
}

ReportSheetSpec paymentListSheetSpec(const PaymentListLayout& layout, const std::vector<PaymentLine>& lines,
                                     const std::optional<QDateTime>& from, const std::optional<QDateTime>& to)
{
    ReportSheetSpec sheet;
    sheet.sheetName = layout.sheetName;
    sheet.title = layout.sheetTitle;
    sheet.periodRow = durationRow(from, to);
    sheet.header = columnTitles(layout);
    sheet.rows.reserve(lines.size());
    for (const PaymentLine& line : lines) {
        // The strict date throws on a bad line, so one such line aborts the whole sheet and no
        // partial result is returned.
        QStringList row{textOrNa(line.invoice),       strictDocumentDate(line.date), textOrNa(line.party),
                        line.status,                  toFixed2(amountOf(line.total)), toFixed2(amountOf(line.paid)),
                        toFixed2(amountOf(line.due))};
        if (layout.returned)
            row << toFixed2(amountOf(line.returned));
        sheet.rows.push_back(row);
    }
    const Sums sums = sumsOf(lines);
    // Three empty cells after the label keep the sums under columns five to seven.
    sheet.totals = {QStringLiteral("Total"), QString(), QString(), QString(), toFixed2(sums.total),
                    toFixed2(sums.paid),     toFixed2(sums.due)};
    if (layout.returned)
        sheet.totals << toFixed2(sums.returned);
    return sheet;
}

std::vector<ReportTotalCell> paymentPdfTotals(const std::vector<PaymentLine>& lines)
{
    const Sums sums = sumsOf(lines);
    return {{QStringLiteral("Total")}, {}, {}, {}, {formatPointNumber(sums.total)}, {formatPointNumber(sums.paid)},
            {formatPointNumber(sums.due)}};
}

} // namespace orvella::reports
