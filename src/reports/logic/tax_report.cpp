/*
 * Reads the tax report from the server's JSON, filters and sums its invoices for display, and lays
 * one side out as a PDF. Sales and purchases share one invoice type, and a TaxSide picks which
 * list is used. Two kinds of totals exist side by side: taxFooter adds up the invoices it is
 * given, while the PDF prints the totals the server sent for the whole side.
 */
#include "reports/logic/tax_report.h"

#include "core/documents/format/number_format.h"
#include "core/json/strict.h"
#include "reports/logic/report_json.h"

#include <QLocale>

namespace orvella::reports {

namespace {

constexpr std::string_view kInvoice = "InvoiceModel";
constexpr std::string_view kReport = "TaxReportModel";

double total(JsonView json, std::string_view key)
{
    return strict::number(json, key, kReport).value_or(0.0);
}

// Only the field is lower-cased, so a search holding capitals finds nothing. An absent field does
// not match, even for an empty search.
bool contains(const std::optional<QString>& field, const QString& search)
{
    return field && field->toLower().contains(search);
}

// An absent amount gives an empty cell, which keeps it apart from a 0 that was really sent.
QString asSent(const std::optional<JsonNumber>& value)
{
    return value ? value->toString() : QString();
}

} // namespace

InvoiceModel InvoiceModel::fromJson(JsonView json)
{
    strict::requireObject(json, kInvoice);
    InvoiceModel invoice;
    invoice.id = strict::integer(json, "id", kInvoice);
    invoice.partyName = nestedText(json, "party", "name", kInvoice);
    invoice.invoiceNumber = strict::text(json, "invoiceNumber", kInvoice);
    invoice.date = serverDateMember(json, "saleDate", kInvoice);
    // The purchase date is looked at only when the sale date gave nothing, which lets one reader
    // serve both sides. If both are present, the sale date wins.
    if (!invoice.date)
        invoice.date = serverDateMember(json, "purchaseDate", kInvoice);
    invoice.totalAmount = strict::jsonNumber(json, "totalAmount", kInvoice);
    invoice.discountAmount = strict::jsonNumber(json, "discountAmount", kInvoice);
    invoice.vatName = nestedText(json, "vat", "name", kInvoice);
    invoice.vatAmount = strict::jsonNumber(json, "vat_amount", kInvoice);
    return invoice;
}

TaxReportModel TaxReportModel::fromJson(JsonView json)
{
    strict::requireObject(json, kReport);
    TaxReportModel model;
    model.sales = recordList<InvoiceModel>(json, "sales", kReport);
    model.purchases = recordList<InvoiceModel>(json, "purchases", kReport);
    // Position 0 must hold sales and position 1 purchases, because taxReportPdfSpec picks its
    // totals by these positions.
    model.overview[0] = {total(json, "sales_total_amount"), total(json, "sales_total_discount"),
                         total(json, "sales_total_vat")};
    model.overview[1] = {total(json, "purchases_total_amount"), total(json, "purchases_total_discount"),
                         total(json, "purchases_total_vat")};
    return model;
}

// Returns a reference into the model, so the model must outlive its use; do not call this on a
// temporary.
const QList<InvoiceModel>& taxInvoices(const TaxReportModel& model, TaxSide side)
{
    return side == TaxSide::Purchase ? model.purchases : model.sales;
}

QList<InvoiceModel> taxShown(const TaxReportModel& model, TaxSide side, const QString& search)
{
    QList<InvoiceModel> shown;
    for (const InvoiceModel& invoice : taxInvoices(model, side)) {
        // The empty search is tested on its own because contains is false for absent fields: an
        // invoice without party, number and VAT name would otherwise vanish from the unfiltered
        // list.
        if (search.isEmpty() || contains(invoice.partyName, search) || contains(invoice.invoiceNumber, search)
            || contains(invoice.vatName, search))
            shown.append(invoice);
    }
    return shown;
}

TaxFooter taxFooter(const QList<InvoiceModel>& shown)
{
    TaxFooter footer;
    footer.count = shown.size();
    // Invoices without an amount still count. Two invoices, one of 100 and one with no amount,
    // give a count of 2 and an amount of 100.
    for (const InvoiceModel& invoice : shown) {
        footer.amount += invoice.totalAmount ? invoice.totalAmount->toDouble() : 0.0;
        footer.vat += invoice.vatAmount ? invoice.vatAmount->toDouble() : 0.0;
    }
    return footer;
}

bool taxReportHasRows(const TaxReportModel& model)
{
    // One filled side is enough, so true does not promise rows for the side being exported.
    return !model.sales.isEmpty() || !model.purchases.isEmpty();
}

ReportPdfSpec taxReportPdfSpec(const TaxReportModel& model, TaxSide side, const std::optional<QDateTime>& start,
                               const std::optional<QDateTime>& end)
{
    const bool purchase = side == TaxSide::Purchase;
    ReportPdfSpec spec;
    spec.title = QStringLiteral("Tax Report (") + (purchase ? QStringLiteral("Purchase") : QStringLiteral("Sales"))
        + QStringLiteral(")");
    spec.periodLine = PeriodLine::ScreenDates;
    spec.period = {QString(), start, end};
    const QStringList titles{QStringLiteral("SL"),     QStringLiteral("Invoice"),  QStringLiteral("Date"),
                             QStringLiteral("Name"),   QStringLiteral("Amount"),   QStringLiteral("Discount"),
                             QStringLiteral("Vat"),    QStringLiteral("Vat Value")};
    // Paired with titles by position. The loop runs over titles, so a new title needs its number
    // here too, or flex.at(i) reads past the end.
    const QList<double> flex{1.75, 2, 3, 3, 3, 3, 3, 2};
    for (qsizetype i = 0; i < titles.size(); ++i)
        spec.columns.push_back({titles.at(i), flex.at(i), ReportAlign::Centre});
    const QLocale locale;
    const QList<InvoiceModel>& rows = taxInvoices(model, side);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const InvoiceModel& invoice = rows.at(i);
        // Cells follow the order of titles, numbered from 1. Absent texts differ by column:
        // number, date and name show "N/A", while the VAT name and the amounts stay empty.
        spec.rows.push_back({QString::number(i + 1), invoice.invoiceNumber.value_or(QStringLiteral("N/A")),
                             invoice.date ? locale.toString(invoice.date->date(), QStringLiteral("dd MMM, yyyy"))
                                          : QStringLiteral("N/A"),
                             invoice.partyName.value_or(QStringLiteral("N/A")), asSent(invoice.totalAmount),
                             asSent(invoice.discountAmount), invoice.vatName.value_or(QString()), asSent(invoice.vatAmount)});
    }
    // These are the server's figures for the whole side and are not summed from the rows above, so
    // the two can differ if the server's data does.
    const OverviewModel& overview = model.overview[purchase ? 1 : 0];
    // One cell for each of the eight columns: the figures stand fifth, sixth and eighth, under
    // Amount, Discount and Vat Value, and the blanks between keep them there.
    spec.totals = {{QStringLiteral("Total"), 3}, {QString(), 2}, {QString(), 2}, {QString(), 3},
                   {formatPointNumber(overview.totalAmount, true)}, {formatPointNumber(overview.totalDiscount, true)},
                   {QString()}, {formatPointNumber(overview.totalVat, true)}};
    return spec;
}

} // namespace orvella::reports
