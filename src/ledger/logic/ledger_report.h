#pragma once

#include "core/documents/document_services.h"
#include "core/records/party.h"
#include "core/report/report_document.h"
#include "core/report/report_sheet.h"
#include "core/session/business_information_model.h"
#include "ledger/logic/party_ledger_model.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

// The documents of party ledgers: one party's ledger as a PDF and as a workbook, and the
// customer and supplier ledger reports over a list of parties. Each is a row model first (a
// report layout a test reads without rendering), then the document made from it.
namespace orvella::ledger {

// The period a ledger was shown for: the chosen key ("all", a period key or "custom_date")
// and, for custom dates, the two days.
struct LedgerExportPeriod
{
    QString key;
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// A row's date as the screen shows it, in the document's form: "dd-MM-yyyy" for a date that
// reads, the text received for one that does not, "-" for none.
QString ledgerExportDate(const PartyLedgerModel& row);
// "Opening" for "opening_balance", the platform with "_" as blanks, "Transaction" for none.
QString ledgerExportDescription(const PartyLedgerModel& row);

// The sums of the rows given (an absent amount counts 0) and the last row's balance.
struct LedgerExportTotals
{
    double credit = 0;
    double debit = 0;
    std::optional<JsonNumber> closing;
};
LedgerExportTotals ledgerExportTotals(const QList<PartyLedgerModel>& rows);

// The PDF "Party Ledger": "Orvella" and "Party Ledger" on every page with the period's two
// days joined by " TO "; the columns "Date", "Reference No", "Description", "Credit", "Debit",
// "Balance" (3, 4, 4, 3, 3, 3), all centred; amounts as the currency and the number as it was
// read (an integer without fraction, a real with one: "1500.0"), an absent one as 0; "--" for
// no reference; the totals row "", "", "Total" and the two sums and the closing balance
// without currency.
ReportPdfSpec partyLedgerPdfSpec(const QList<PartyLedgerModel>& rows, const LedgerExportPeriod& period,
                                 const QString& currency);
// The PDF file's title part: the company name, "Orvella" without one.
QString partyLedgerPdfTitle(const BusinessInformationModel& business);
// The workbook's sheet "Party Ledger": "Duration: <from> to <to>", the column titles in bold,
// one row per ledger row with two-decimal amounts (0.00 when absent) and an empty reference
// for none, and the bold totals row. Every cell is text.
ReportSheetSpec partyLedgerSheetSpec(const QList<PartyLedgerModel>& rows, const LedgerExportPeriod& period,
                                     const QDateTime& now);

// Makes the ledger PDF under "Generating PDF..." and saves and opens it as
// "Orvella-<company or Orvella>-ledger-report.pdf". A failure while making it dismisses the
// overlay and, while caller exists, shows "Failed to generate PDF: <error>". Nothing for no
// rows. Never throws.
QCoro::Task<void> generateLedgerReportPdf(DocumentServices services, QPointer<QObject> caller,
                                          QList<PartyLedgerModel> rows, BusinessInformationModel business,
                                          LedgerExportPeriod period, QString currency);
// Makes the workbook under "Generating Excel" and saves and opens it as
// "<company or Company>_Ledger_Report_<ms>.xlsx" with "Excel Generated Successfully!". The
// overlay ends on every path. Nothing for no rows. Gives the file written, or nothing.
std::optional<QString> generateLedgerReportExcel(const DocumentServices& services,
                                                 const QList<PartyLedgerModel>& rows,
                                                 const BusinessInformationModel& business,
                                                 const LedgerExportPeriod& period);

// The customer ledger report (sale side) and the supplier ledger report (purchase side).
enum class LedgerReportKind { Customer, Supplier };
// The report's layout: the company name and the title on every page; the columns "Customer Name ",
// "Phone ", "Total Sales ", "Amount ", "Paid ", "Total Sale Due" (the supplier's names for
// the supplier report) with the widths 4, 5, 4, 3, 4, 4; "n/a" for no name or phone, the
// numbers by formatPointNumber ungrouped (absent: 0); the totals band "Total", "", "" and the
// sums of amount, paid and due.
ReportPdfSpec ledgerPartiesReportSpec(const QList<parties::Party>& parties, LedgerReportKind kind);
// Makes the report and saves and opens it as "Orvella-<company or Orvella>-report.pdf"; its
// failures show "Error: <error>". Never throws.
QCoro::Task<void> generateLedgerPartiesReportPdf(DocumentServices services, QPointer<QObject> caller,
                                                 QList<parties::Party> parties, BusinessInformationModel business,
                                                 LedgerReportKind kind);
inline QCoro::Task<void> generateCustomerLedgerReportPdf(DocumentServices services, QPointer<QObject> caller,
                                                         QList<parties::Party> parties,
                                                         BusinessInformationModel business)
{
    return generateLedgerPartiesReportPdf(services, std::move(caller), std::move(parties), std::move(business),
                                          LedgerReportKind::Customer);
}
inline QCoro::Task<void> generateSupplierLedgerReportPdf(DocumentServices services, QPointer<QObject> caller,
                                                         QList<parties::Party> parties,
                                                         BusinessInformationModel business)
{
    return generateLedgerPartiesReportPdf(services, std::move(caller), std::move(parties), std::move(business),
                                          LedgerReportKind::Supplier);
}

} // namespace orvella::ledger
