/*
 * Turns ledger rows or a list of parties into a PDF or a workbook that is saved and opened. Each
 * export has two stages: a function without side effects lays out titles, columns, cells and
 * totals as a spec, and a generate function makes the document from it and reports progress and
 * errors. Both formats of the party ledger share the date, description and totals functions, so
 * they differ only in number format and placeholders. Services such as the clock and the feedback
 * are passed in.
 */
#include "ledger/logic/ledger_report.h"

#include "core/crud/error_text.h"
#include "core/documents/document_feedback.h"
#include "core/documents/excel_file_helper.h"
#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/documents/pdf/font_set.h"
#include "core/documents/pdf_common_functions.h"
#include "core/documents/xlsx/workbook.h"
#include "core/json/json_number.h"
#include "core/period/pdf_date_range.h"
#include "core/platform/clock.h"
#include "core/report/report_export.h"
#include "ledger/logic/ledger_log.h"

#include <exception>

namespace orvella::ledger {

namespace {

std::optional<QDateTime> dayStart(const std::optional<QDate>& day)
{
    if (!day)
        return std::nullopt;
    // Midnight in local time. The last day of a period is also given by its start, not by its end.
    return QDateTime(*day, QTime(0, 0));
}

ReportPeriod reportPeriod(const LedgerExportPeriod& period)
{
    return ReportPeriod{period.key, dayStart(period.from), dayStart(period.to)};
}

// Keeps the number as it was read, for printing; sumOf is the counterpart for arithmetic and
// rounding.
QString plainAmount(const std::optional<JsonNumber>& amount)
{
    return amount ? amount->toString() : QStringLiteral("0");
}

double sumOf(const std::optional<JsonNumber>& amount)
{
    return amount ? amount->toDouble() : 0.0;
}

} // namespace

QString ledgerExportDate(const PartyLedgerModel& row)
{
    if (!row.date)
        return QStringLiteral("-");
    if (const std::optional<QDateTime> date = parseServerDate(*row.date))
        return date->date().toString(QStringLiteral("dd-MM-yyyy"));
    // A date that cannot be parsed is still printed as received, so the row does not lose it.
    return *row.date;
}

QString ledgerExportDescription(const PartyLedgerModel& row)
{
    if (!row.platform)
        return QStringLiteral("Transaction");
    // Must come before the underscores are replaced, or the row would read "opening balance"
    // instead of "Opening".
    if (*row.platform == QLatin1StringView("opening_balance"))
        return QStringLiteral("Opening");
    // replace works in place, so it needs a copy of the row's text: "sale_return" becomes "sale
    // return".
    QString text = *row.platform;
    return text.replace(u'_', u' ');
}

LedgerExportTotals ledgerExportTotals(const QList<PartyLedgerModel>& rows)
{
    LedgerExportTotals totals;
    for (const PartyLedgerModel& row : rows) {
        totals.credit += sumOf(row.creditAmount);
        totals.debit += sumOf(row.debitAmount);
    }
    // constLast needs a non-empty list; without rows closing stays unset. The closing balance is
    // the last row's own, not credit minus debit, so the rows must arrive in ledger order.
    if (!rows.isEmpty())
        totals.closing = rows.constLast().balance;
    return totals;
}

ReportPdfSpec partyLedgerPdfSpec(const QList<PartyLedgerModel>& rows, const LedgerExportPeriod& period,
                                 const QString& currency)
{
    ReportPdfSpec spec;
    spec.title = QStringLiteral("Party Ledger");
    spec.periodLine = PeriodLine::PeriodKey;
    spec.period = reportPeriod(period);
    spec.gapAbovePeriod = 2;
    spec.periodLineSize = 14;
    spec.gapUnderHeader = 4;
    spec.look = ReportLook::Plain;
    const auto centred = [](const char* title, double flex) {
        return ReportColumn{QString::fromLatin1(title), flex, ReportAlign::Centre};
    };
    // The order of the columns is the order of the cells in each row and in the totals below;
    // change all three together.
    spec.columns = {centred("Date", 3),  centred("Reference No", 4), centred("Description", 4),
                    centred("Credit", 3), centred("Debit", 3),        centred("Balance", 3)};
    spec.rows.reserve(std::size_t(rows.size()));
    for (const PartyLedgerModel& row : rows) {
        spec.rows.push_back({ledgerExportDate(row), row.invoiceNo.value_or(QStringLiteral("--")),
                             ledgerExportDescription(row), currency + plainAmount(row.creditAmount),
                             currency + plainAmount(row.debitAmount), currency + plainAmount(row.balance)});
    }
    const LedgerExportTotals totals = ledgerExportTotals(rows);
    // The two leading blanks put "Total" under Description. The sums are doubles and go through
    // realQString, while the closing balance is printed as it was read.
    spec.totals = {{}, {}, {QStringLiteral("Total")}, {realQString(totals.credit)}, {realQString(totals.debit)},
                   {plainAmount(totals.closing)}};
    return spec;
}

QString partyLedgerPdfTitle(const BusinessInformationModel& business)
{
    // Only a missing name falls back to the program's; an empty one is returned as it is.
    if (business.data && business.data->companyName)
        return *business.data->companyName;
    return QStringLiteral("Orvella");
}

ReportSheetSpec partyLedgerSheetSpec(const QList<PartyLedgerModel>& rows, const LedgerExportPeriod& period,
                                     const QDateTime& now)
{
    // The values are matched by position, so their order matters. The parts left empty here are
    // filled in below.
    ReportSheetSpec sheet{QStringLiteral("Party Ledger"), QStringLiteral("Party Ledger"), std::nullopt, {}, {}, {}, true};
    const ReportPeriod span = reportPeriod(period);
    // The time is a parameter rather than a clock reading, so a test can fix it.
    const PdfDateRange range = getPdfDateRangeForSelectedTime(span.key, span.start, span.end, now);
    sheet.periodRow = QStringLiteral("Duration: ") + range.from + QStringLiteral(" to ") + range.to;
    sheet.header = {QStringLiteral("Date"),  QStringLiteral("Reference No"), QStringLiteral("Description"),
                    QStringLiteral("Credit"), QStringLiteral("Debit"),       QStringLiteral("Balance")};
    sheet.rows.reserve(std::size_t(rows.size()));
    for (const PartyLedgerModel& row : rows) {
        // Amounts are rounded here and carry no currency: 1500 becomes "1500.00", where the PDF
        // prints the number as read.
        sheet.rows.push_back({ledgerExportDate(row), row.invoiceNo.value_or(QString()), ledgerExportDescription(row),
                              toFixed2(sumOf(row.creditAmount)), toFixed2(sumOf(row.debitAmount)),
                              toFixed2(sumOf(row.balance))});
    }
    const LedgerExportTotals totals = ledgerExportTotals(rows);
    // The sums are taken before rounding, so they can differ from the cells added up: two credits
    // of 0.004 each show 0.00 but total 0.01.
    sheet.totals = {QString(), QString(), QStringLiteral("Total"), toFixed2(totals.credit), toFixed2(totals.debit),
                    toFixed2(sumOf(totals.closing))};
    return sheet;
}

// The arguments are taken by value because a coroutine can outlive the call; references to the
// caller's data could dangle after a suspension.
QCoro::Task<void> generateLedgerReportPdf(DocumentServices services, QPointer<QObject> caller,
                                          QList<PartyLedgerModel> rows, BusinessInformationModel business,
                                          LedgerExportPeriod period, QString currency)
{
    // Returns before the status is shown, so no overlay is left to dismiss.
    if (rows.isEmpty())
        co_return;
    services.feedback.showStatus(QStringLiteral("Generating PDF..."));
    // Declared outside the try because it is filled inside and handed over after it; emplace
    // builds it in place.
    std::optional<pdf::Document> document;
    try {
        ReportBusiness header = reportBusiness(business);
        header.companyName = QStringLiteral("Orvella"); // the ledger's header names the program
        document.emplace(
            reportPdf(partyLedgerPdfSpec(rows, period, currency), header, pdf::FontSet::load(), services.clock.now()));
    } catch (...) {
        // The exception must be read inside the handler, where current_exception still refers to
        // it.
        const QString text = crud::errorText(std::current_exception());
        services.feedback.dismiss();
        qCWarning(lcLedger).noquote() << "Error generating ledger PDF:" << text;
        // The QPointer turns null when the caller is destroyed. The overlay is dismissed and the
        // error logged even then; only the message is dropped.
        if (caller)
            services.feedback.showError(QStringLiteral("Failed to generate PDF: ") + text);
        co_return;
    }
    // The file title comes from the untouched business data, so it carries the company name
    // although the page header does not. The document is moved from and must not be used
    // afterwards.
    auto saving = PDFCommonFunctions::savePdfAndShowPdf(services, std::move(*document), QStringLiteral("ledger-report"),
                                                        partyLedgerPdfTitle(business));
    co_await saving;
}

std::optional<QString> generateLedgerReportExcel(const DocumentServices& services,
                                                 const QList<PartyLedgerModel>& rows,
                                                 const BusinessInformationModel& business,
                                                 const LedgerExportPeriod& period)
{
    if (rows.isEmpty())
        return std::nullopt;
    ReportBusiness texts = reportBusiness(business);
    const ReportSheetSpec sheet = partyLedgerSheetSpec(rows, period, services.clock.now());
    // The first row names the program; the file is named by the company.
    ReportBusiness firstRow = texts;
    firstRow.companyName = QStringLiteral("Orvella");
    // Shown only once the sheet is laid out; if writing it fails, the handler below takes the
    // overlay down before showing the error.
    services.feedback.showStatus(QStringLiteral("Generating Excel"));
    xlsx::Workbook workbook;
    try {
        writeReportWorkbook(workbook, sheet, firstRow.headerName());
    } catch (...) {
        const QString text = crud::errorText(std::current_exception());
        services.feedback.dismiss();
        services.feedback.showError(QStringLiteral("Error: ") + text);
        qCWarning(lcLedger).noquote() << "Excel Error:" << text;
        return std::nullopt;
    }
    return ExcelFileHelper::saveAndOpenExcel(services, texts.companyName, workbook, QStringLiteral("Ledger_Report"),
                                             QStringLiteral("Excel Generated Successfully!"));
}

// One layout serves both reports: the kind switches the titles and the sale or purchase members,
// while name, phone and due are read alike for both.
ReportPdfSpec ledgerPartiesReportSpec(const QList<parties::Party>& parties, LedgerReportKind kind)
{
    const bool customer = kind == LedgerReportKind::Customer;
    ReportPdfSpec spec;
    spec.title = customer ? QStringLiteral("Customer Ledger Report") : QStringLiteral("Supplier Ledger Report");
    const auto centred = [](QString title, double flex) { return ReportColumn{std::move(title), flex, ReportAlign::Centre}; };
    spec.columns = {centred(customer ? QStringLiteral("Customer Name ") : QStringLiteral("Supplier Name "), 4),
                    centred(QStringLiteral("Phone "), 5),
                    centred(customer ? QStringLiteral("Total Sales ") : QStringLiteral("Total Purchases "), 4),
                    centred(QStringLiteral("Amount "), 3),
                    centred(QStringLiteral("Paid "), 4),
                    centred(customer ? QStringLiteral("Total Sale Due") : QStringLiteral("Total Purchase Due"), 4)};
    double amountTotal = 0;
    double paidTotal = 0;
    double dueTotal = 0;
    const auto number = [](const std::optional<JsonNumber>& value) { return formatPointNumber(sumOf(value)); };
    spec.rows.reserve(std::size_t(parties.size()));
    for (const parties::Party& party : parties) {
        // References to the members of the chosen side, so no number is copied and the cells below
        // need no further case distinction.
        const std::optional<JsonNumber>& count = customer ? party.salesCount : party.purchasesCount;
        const std::optional<JsonNumber>& amount = customer ? party.totalSaleAmount : party.totalPurchaseAmount;
        const std::optional<JsonNumber>& paid = customer ? party.totalSalePaid : party.totalPurchasePaid;
        amountTotal += sumOf(amount);
        paidTotal += sumOf(paid);
        // Negative dues count here, unlike in ledgerDueTotals: dues of 500 and -200 add up to 300,
        // not 500.
        dueTotal += sumOf(party.due);
        spec.rows.push_back({party.name.value_or(QStringLiteral("n/a")), party.phone.value_or(QStringLiteral("n/a")),
                             number(count), number(amount), number(paid), number(party.due)});
    }
    // The number of sales or purchases is not summed, so its cell stays empty like the phone's.
    spec.totals = {{QStringLiteral("Total")}, {}, {}, {formatPointNumber(amountTotal)}, {formatPointNumber(paidTotal)},
                   {formatPointNumber(dueTotal)}};
    return spec;
}

QCoro::Task<void> generateLedgerPartiesReportPdf(DocumentServices services, QPointer<QObject> caller,
                                                 QList<parties::Party> parties, BusinessInformationModel business,
                                                 LedgerReportKind kind)
{
    // An empty list is not turned away here, unlike in the party ledger exports; its layout has
    // the column titles and zero totals.
    auto running = exportReportPdf(services, std::move(caller), ledgerPartiesReportSpec(parties, kind),
                                   reportBusiness(business), QStringLiteral("report"));
    co_await running;
}

} // namespace orvella::ledger
