/*
 * Checks the ledger's exports and list rules by comparing exact output for small fixed inputs.
 * Sample rows and parties are parsed from JSON text, handed to the builders that turn them into
 * cells and totals, and then to the generators that write a PDF or a workbook. The generators work
 * through fake services, and the finished file is read back from the path the fake opener
 * recorded. The fixed clock makes period lines predictable, and the English texts must be loaded
 * before a test compares them.
 */
#include "documents/fakes.h"
#include "documents/pdf_reader.h"

#include "core/documents/pdf/font_set.h"
#include "core/documents/xlsx/xlsx_reader.h"
#include "core/json/json.h"
#include "core/report/report_document.h"
#include "core/l10n/s.h"
#include "ledger/logic/ledger_party_rules.h"
#include "ledger/logic/ledger_report.h"
#include "support/await_task.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace orvella;
using namespace orvella::ledger;

namespace {

// One set of fake services with its own folder. A test that exports builds a fresh one, so the
// opened files and feedback events it reads come from its own calls.
struct Exports
{
    // QTemporaryDir deletes the folder with its contents when it is destroyed, so a written file
    // has to be read while this object is alive.
    QTemporaryDir dir;
    test::TestPaths paths;
    test::TestOpener opener;
    test::TestClock clock; // 14 November 2023
    test::TestFeedback feedback;
    // Members are initialised in the order they are declared, so the four fakes must stay above
    // this line. The tests later look into opener and feedback to see what a generator did.
    DocumentServices services{paths, opener, clock, feedback};

    Exports() { paths.documentsDir = dir.path(); }
    // Bytes of the file opened last. An empty result means that nothing was opened or that the
    // file could not be read; openedName() is empty too when nothing was opened.
    QByteArray openedFile() const
    {
        if (opener.opened.isEmpty())
            return {};
        QFile file(opener.opened.last());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString openedName() const { return opener.opened.isEmpty() ? QString() : QFileInfo(opener.opened.last()).fileName(); }
};

// The tree is a named local so that it lives until fromJson has returned. The model is used after
// the tree is gone.
PartyLedgerModel row(const QByteArray& json)
{
    const Json tree = parseJson(json);
    return PartyLedgerModel::fromJson(JsonView(tree));
}

// Four rows that mix the forms a server may send: amounts as text, as numbers, as null or left
// out, and dates with a time, unreadable or absent. The balance runs on from row to row: 1500,
// less 250.5 is 1249.5, plus 100 is 1349.5, and the last row changes nothing. A new row here
// shifts the totals and row numbers expected below.
QList<PartyLedgerModel> sampleRows()
{
    return {row(R"({"id":1,"platform":"opening_balance","credit_amount":"1500","debit_amount":0,"date":"2023-11-01","balance":"1500","invoice_no":null})"),
            row(R"({"id":2,"platform":"Sales","credit_amount":0,"debit_amount":"250.5","date":"2023-11-02 10:15:00","balance":1249.5,"invoice_no":"S-2"})"),
            row(R"({"id":3,"platform":"due_collect","credit_amount":"100","date":"not a date","balance":"1349.5","invoice_no":"P-3"})"),
            row(R"({"id":4,"credit_amount":null,"balance":1349.5,"invoice_no":"X"})")};
}

// Passing no name leaves the company name unset while the rest of the record is filled, which is
// the case where the exports need a fallback name.
BusinessInformationModel business(std::optional<QString> name)
{
    BusinessInformationModel record;
    // data is an optional, so it must hold a value before the lines below write through it.
    record.data.emplace();
    record.data->companyName = std::move(name);
    record.data->developByLevel = QStringLiteral("Made by");
    record.data->developBy = QStringLiteral("Us");
    return record;
}

// Texts of one sheet row, counted from zero. A row past the end gives an empty list, so a
// comparison fails with a message instead of reading out of range.
QStringList rowTexts(const xlsx::SheetData& sheet, std::size_t at)
{
    QStringList out;
    if (at >= sheet.rows.size())
        return out;
    for (const xlsx::CellValue& cell : sheet.rows[at]) {
        // get_if gives null for a cell of another kind. The marker put in its place makes a
        // comparison with "100.00" also prove that the amount was stored as text, not as a number.
        const QString* text = std::get_if<QString>(&cell);
        out << (text ? *text : QStringLiteral("<not text>"));
    }
    return out;
}

parties::Party party(const QByteArray& json)
{
    const Json tree = parseJson(json);
    return parties::Party::fromJson(JsonView(tree));
}

// The types differ on purpose in wording and letter case: "Retailer" and "customer" both count as
// customers, "wholesaler" is in lower case, "Partner" is no known type and NoType has none. Walt's
// due is negative, Cathy has no due at all, and her phone starts with a blank. The tests pick
// parties by position, so the order matters.
QList<parties::Party> sampleParties()
{
    return {party(R"({"name":"Rita","type":"Retailer","phone":"0171","due":100})"),
            party(R"({"name":"Sam","type":"Supplier","phone":"0181","due":40.5})"),
            party(R"({"name":"Dora","type":"Dealer","due":30})"),
            party(R"({"name":"Walt","type":"wholesaler","due":-5})"),
            party(R"({"name":"Odd","type":"Partner","due":7})"),
            party(R"({"name":"NoType","due":0,"opening_balance_type":"Advance","wallet":12})"),
            party(R"({"name":"Cathy","type":"customer","phone":" 0199"})")};
}

// A party without a name still adds an empty entry, so the result has as many items as the list.
QStringList names(const QList<parties::Party>& list)
{
    QStringList out;
    for (const parties::Party& p : list)
        out << p.name.value_or(QString());
    return out;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data supplies the rows for
// the slot of the same name, which then runs once per row.
class TestLedgerDocuments final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { S::load(QStringLiteral("en")); }

    // Amount forms reach the PDF cells as read; dates and descriptions as the screen shows them.
    void pdfCells()
    {
        // The period is "all" with no dates, and the currency sign is passed in by the caller.
        const ReportPdfSpec spec = partyLedgerPdfSpec(sampleRows(), {QStringLiteral("all"), {}, {}}, QStringLiteral("$"));
        // A failed QCOMPARE leaves the function, so checking the sizes first protects the indexed
        // reads that follow.
        QCOMPARE(spec.columns.size(), std::size_t(6));
        QCOMPARE(spec.columns[1].title, QStringLiteral("Reference No"));
        QCOMPARE(spec.rows.size(), std::size_t(4));
        // A null invoice number prints as two dashes and "opening_balance" becomes "Opening". The
        // debit was sent as the number 0 and prints as "$0.0", whereas the rows below show "$0"
        // where an amount is null or missing.
        QCOMPARE(spec.rows[0], (QStringList{"01-11-2023", "--", "Opening", "$1500", "$0.0", "$1500"}));
        QCOMPARE(spec.rows[1], (QStringList{"02-11-2023", "S-2", "Sales", "$0.0", "$250.5", "$1249.5"}));
        // A date that cannot be read is passed through unchanged, and the underscore in
        // "due_collect" turns into a blank.
        QCOMPARE(spec.rows[2], (QStringList{"not a date", "P-3", "due collect", "$100", "$0", "$1349.5"}));
        // With no date and no platform the cells fall back to a dash and to "Transaction".
        QCOMPARE(spec.rows[3], (QStringList{"-", "X", "Transaction", "$0", "$0", "$1349.5"}));
        QStringList totals;
        for (const ReportTotalCell& cell : spec.totals)
            totals << cell.text;
        // Credit adds up to 1500 + 100 = 1600 and debit to 250.5. The balance is not a sum of its
        // column: 1349.5 is the last row's balance, and also 1600 - 250.5. Totals carry no
        // currency sign.
        QCOMPARE(totals, (QStringList{"", "", "Total", "1600.0", "250.5", "1349.5"}));
        QCOMPARE(spec.title, QStringLiteral("Party Ledger"));
        // The "all" period has no dates of its own, so both ends of the line show the clock's day.
        QCOMPARE(reportPeriodLine(spec, test::TestClock().now()), std::optional<QString>("14-11-2023 TO 14-11-2023"));
    }

    void sheetRows()
    {
        const LedgerExportPeriod custom{QStringLiteral("custom_date"), QDate(2023, 11, 1), QDate(2023, 11, 9)};
        // The sheet is built from the same rows as the PDF but formats them differently: two
        // decimals, no currency sign, and an empty cell for a missing reference.
        const ReportSheetSpec sheet = partyLedgerSheetSpec(sampleRows(), custom, test::TestClock().now());
        QCOMPARE(sheet.sheetName, QStringLiteral("Party Ledger"));
        QCOMPARE(sheet.periodRow, std::optional<QString>("Duration: 01-11-2023 to 09-11-2023"));
        QCOMPARE(sheet.rows[0], (QStringList{"01-11-2023", "", "Opening", "1500.00", "0.00", "1500.00"}));
        QCOMPARE(sheet.rows[2], (QStringList{"not a date", "P-3", "due collect", "100.00", "0.00", "1349.50"}));
        QCOMPARE(sheet.rows[3], (QStringList{"-", "X", "Transaction", "0.00", "0.00", "1349.50"}));
        QCOMPARE(sheet.totals, (QStringList{"", "", "Total", "1600.00", "250.50", "1349.50"}));
        QVERIFY(sheet.boldHeaderAndTotals);
        // A named period is worked out from the clock. On 14 November it covers the whole month,
        // up to the 30th, and does not stop at the current day.
        const ReportSheetSpec month = partyLedgerSheetSpec(sampleRows(), {QStringLiteral("current_month"), {}, {}},
                                                           test::TestClock().now());
        QCOMPARE(month.periodRow, std::optional<QString>("Duration: 01-11-2023 to 30-11-2023"));
    }

    void pdfRendered_data()
    {
        QTest::addColumn<std::optional<QString>>("company");
        QTest::addColumn<QString>("file");
        // The colon becomes an underscore in the file name, since Windows does not allow one
        // there. Without a company the application's own name takes its place, which is why it
        // appears twice in the next row.
        QTest::newRow("with a company") << std::optional<QString>("Acme: Shop") << "Orvella-Acme_ Shop-ledger-report.pdf";
        QTest::newRow("without") << std::optional<QString>() << "Orvella-Orvella-ledger-report.pdf";
    }
    void pdfRendered()
    {
        QFETCH(std::optional<QString>, company);
        QFETCH(QString, file);
        Exports e;
        QList<PartyLedgerModel> rows;
        // 60 rounds of four rows make 240, enough to run past one page.
        for (int i = 0; i < 60; ++i)
            rows.append(sampleRows());
        // The PDF is produced by a task, so it must be awaited before the opened file is looked
        // at.
        awaitTask(generateLedgerReportPdf(e.services, nullptr, rows, business(company), {QStringLiteral("all"), {}, {}},
                                          QStringLiteral("$")));
        QCOMPARE(e.openedName(), file);
        test::PdfReader pdf(e.openedFile());
        QVERIFY(pdf.ok());
        QVERIFY(pdf.pageCount() > 1);
        // To look at: the file under ORVELLA_SHOTS when it names a folder.
        if (const QString folder = qEnvironmentVariable("ORVELLA_SHOTS"); !folder.isEmpty()) {
            // The copy takes the name expected for this data row, so the two rows do not overwrite
            // each other. A copy that cannot be opened is skipped without failing the test.
            QFile copy(folder + QStringLiteral("/") + file);
            if (copy.open(QIODevice::WriteOnly))
                copy.write(e.openedFile());
        }
        // The heading is the same for both data rows, so the company name affects the file name
        // but not this first line.
        const QString first = pdf.text(0);
        QVERIFY(first.startsWith(QStringLiteral("Orvella\nParty Ledger\n14-11-2023 TO 14-11-2023")));
        QVERIFY(first.contains(QStringLiteral("Page-1")));
        QVERIFY(pdf.text(pdf.pageCount() - 1).contains(QStringLiteral("1349.5")));
        QCOMPARE(e.feedback.events.first(), QStringLiteral("status:Generating PDF..."));
    }

    void workbookRendered_data()
    {
        QTest::addColumn<std::optional<QString>>("company");
        QTest::addColumn<QString>("prefix");
        // The fallback here is "Company", unlike the PDF, which falls back to the application's
        // name.
        QTest::newRow("with a company") << std::optional<QString>("Acme") << "Acme_Ledger_Report_";
        QTest::newRow("without") << std::optional<QString>() << "Company_Ledger_Report_";
    }
    void workbookRendered()
    {
        QFETCH(std::optional<QString>, company);
        QFETCH(QString, prefix);
        Exports e;
        // Unlike the PDF generator, this one is called directly and returns the path, or nothing
        // when no file was made.
        const std::optional<QString> path
            = generateLedgerReportExcel(e.services, sampleRows(), business(company), {QStringLiteral("all"), {}, {}});
        QVERIFY(path);
        QVERIFY(e.openedName().startsWith(prefix));
        // One sheet, the ledger's: the file opens on it.
        QCOMPARE(xlsx::XlsxReader::sheetNames(e.openedFile()), QStringList{"Party Ledger"});
        const xlsx::SheetData sheet = xlsx::XlsxReader::readSheet(e.openedFile(), 0);
        QCOMPARE(rowTexts(sheet, 0), QStringList{"Orvella"});
        QCOMPARE(rowTexts(sheet, 1), QStringList{"Party Ledger"});
        // The column titles are on row 3, so the four ledger rows take 4 to 7 and the totals land
        // on 8. Row 6 is therefore the third sample, the one with the unreadable date.
        QCOMPARE(rowTexts(sheet, 3).first(), QStringLiteral("Date"));
        QCOMPARE(rowTexts(sheet, 6), (QStringList{"not a date", "P-3", "due collect", "100.00", "0.00", "1349.50"}));
        QCOMPARE(rowTexts(sheet, 8).at(2), QStringLiteral("Total"));
        // The whole list is compared, so an extra, missing or reordered message fails the test.
        QCOMPARE(e.feedback.events, (QStringList{"status:Generating Excel", "success:Excel Generated Successfully!"}));
    }

    // No rows: no file and no overlay left up.
    void emptyExports()
    {
        // Both exports share this one set of fakes, so a file or message from either would show up
        // in the checks at the end.
        Exports e;
        awaitTask(generateLedgerReportPdf(e.services, nullptr, {}, business({}), {QStringLiteral("all"), {}, {}},
                                          QStringLiteral("$")));
        QVERIFY(!generateLedgerReportExcel(e.services, {}, business({}), {QStringLiteral("all"), {}, {}}));
        QVERIFY(e.opener.opened.isEmpty());
        QVERIFY(e.feedback.events.isEmpty());
    }

    void listFilter_data()
    {
        QTest::addColumn<bool>("isReport");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("chosenTotal");
        // 177.5 is 100 + 40.5 + 30 + 7. Walt's -5 is left out, since a negative due does not lower
        // the total.
        QTest::newRow("plain, all") << false << "" << "All" << "" << "Rita,Sam,Dora,Walt,Odd,NoType,Cathy" << 177.5;
        // Rita is a "Retailer" and Cathy a "customer"; both match, and Cathy adds nothing because
        // she has no due.
        QTest::newRow("plain, customer") << false << "" << "Customer" << "" << "Rita,Cathy" << 100.0;
        QTest::newRow("plain, dealer") << false << "" << "Dealer" << "" << "Dora" << 30.0;
        // "All Party" in a customer report leaves out the supplier and the parties whose type is
        // unknown or missing. The total is 100 + 30, again without Walt's -5.
        QTest::newRow("customer report, all party") << true << "customer" << "All Party" << "" << "Rita,Dora,Walt,Cathy"
                                                    << 130.0;
        QTest::newRow("customer report, wholesaler") << true << "customer" << "Wholesaler" << "" << "Walt" << 0.0;
        QTest::newRow("supplier report") << true << "supplier" << "Supplier" << "" << "Sam" << 40.5;
        QTest::newRow("supplier report ignores the choice") << true << "supplier" << "Customer" << "" << "Sam" << 40.5;
        // The search narrows the names but not the amount: the total stays at 177.5 with one party
        // shown.
        QTest::newRow("search by name, any case") << false << "" << "All" << "RI" << "Rita" << 177.5;
        QTest::newRow("search by phone as typed") << false << "" << "All" << "018" << "Sam" << 177.5;
        // Neither the search text nor the phone is trimmed, so " 01" matches " 0199" but not
        // "0171".
        QTest::newRow("a leading blank finds only a phone with one") << false << "" << "All" << " 01" << "Cathy" << 177.5;
    }
    void listFilter()
    {
        QFETCH(bool, isReport);
        QFETCH(QString, kind);
        QFETCH(QString, chosen);
        QFETCH(QString, search);
        QFETCH(QString, shown);
        QFETCH(double, chosenTotal);
        const LedgerListMode mode = ledgerListMode(isReport, kind);
        QCOMPARE(names(getFilteredParties(sampleParties(), mode, chosen, search)).join(u','), shown);
        const LedgerDueTotals totals = ledgerDueTotals(sampleParties(), mode, chosen);
        // These two do not depend on the mode or the choice: in all the data rows they are Rita's
        // 100 and Sam's 40.5.
        QCOMPARE(totals.customer, 100.0);
        QCOMPARE(totals.supplier, 40.5);
        QCOMPARE(totals.chosen, chosenTotal);
    }

    void modes()
    {
        QCOMPARE(availablePartyTypes(LedgerListMode::Plain),
                 (QStringList{"All", "Customer", "Supplier", "Dealer", "Wholesaler"}));
        QCOMPARE(availablePartyTypes(LedgerListMode::CustomerReport),
                 (QStringList{"All Party", "Customer", "Dealer", "Wholesaler"}));
        QCOMPARE(availablePartyTypes(LedgerListMode::SupplierReport), QStringList{"Supplier"});
        // A report with a kind that is not recognised is treated as a customer report.
        QCOMPARE(ledgerListMode(true, QStringLiteral("anything")), LedgerListMode::CustomerReport);
        QCOMPARE(startingPartyType(LedgerListMode::CustomerReport), QStringLiteral("All Party"));
        QCOMPARE(getPartyLegerTypeLabel(S::current(), QStringLiteral("All Party")), QStringLiteral("All Party"));
        // A type without a translation comes back as it was given.
        QCOMPARE(getPartyLegerTypeLabel(S::current(), QStringLiteral("Other")), QStringLiteral("Other"));
    }

    void tiles()
    {
        const QList<parties::Party> list = sampleParties();
        const S& s = S::current();
        QCOMPARE(ledgerPartyStatus(list[0]).chip(s), QStringLiteral("Due"));
        QCOMPARE(ledgerPartyStatus(list[0]).amount, std::optional<double>(100));
        // Nothing is due here, but the opening balance is an advance, so the amount shown is the
        // wallet's 12.
        QCOMPARE(ledgerPartyStatus(list[5]).chip(s), QStringLiteral("Advance"));
        QCOMPARE(ledgerPartyStatus(list[5]).amount, std::optional<double>(12));
        // A due of -5 counts as no due and gives no amount at all, rather than zero.
        QCOMPARE(ledgerPartyStatus(list[3]).chip(s), QStringLiteral("No Due"));
        QCOMPARE(ledgerPartyStatus(list[3]).amount, std::optional<double>());
        // "Retailer" is shown as "Customer", while the next two types come back in lower case.
        QCOMPARE(ledgerTypeBadge(s, list[0]), QStringLiteral("Customer"));
        QCOMPARE(ledgerTypeBadge(s, list[6]), QStringLiteral("customer"));
        QCOMPARE(ledgerTypeBadge(s, list[4]), QStringLiteral("partner"));
        QCOMPARE(ledgerInitials(QStringLiteral("ri")), QStringLiteral("RI"));
        QCOMPARE(ledgerInitials(QStringLiteral("x")), QStringLiteral("X"));
        QCOMPARE(ledgerInitials(std::nullopt), QString());
    }

    void partyReports()
    {
        // One party with nearly all fields and one with just a negative due, which shows the
        // fallback for every column.
        const QList<parties::Party> list{
            party(R"({"name":"Rita","phone":"0171","due":1500.5,"sales_count":3,"total_sale_amount":1500,"total_sale_paid":0.25,"purchases_count":9})"),
            party(R"({"due":-20})")};
        const ReportPdfSpec customer = ledgerPartiesReportSpec(list, LedgerReportKind::Customer);
        QCOMPARE(customer.title, QStringLiteral("Customer Ledger Report"));
        // The blank at the end belongs to the expected title.
        QCOMPARE(customer.columns[0].title, QStringLiteral("Customer Name "));
        QCOMPARE(customer.columns[5].title, QStringLiteral("Total Sale Due"));
        QCOMPARE(customer.columns[1].flex, 5.0);
        // Whole amounts print without decimals and 1500.5 gets two, while the sale count is a
        // plain number.
        QCOMPARE(customer.rows[0], (QStringList{"Rita", "0171", "3", "1500", "0.25", "1500.50"}));
        QCOMPARE(customer.rows[1], (QStringList{"n/a", "n/a", "0", "0", "0", "-20"}));
        QStringList totals;
        for (const ReportTotalCell& cell : customer.totals)
            totals << cell.text;
        // Here a negative due does count: 1500.5 - 20 = 1480.50, unlike the totals of the party
        // list.
        QCOMPARE(totals, (QStringList{"Total", "", "", "1500", "0.25", "1480.50"}));
        const ReportPdfSpec supplier = ledgerPartiesReportSpec(list, LedgerReportKind::Supplier);
        QCOMPARE(supplier.title, QStringLiteral("Supplier Ledger Report"));
        QCOMPARE(supplier.columns[2].title, QStringLiteral("Total Purchases "));
        // The same party seen as a supplier: the count is now the 9 purchases, the sale amounts
        // are not carried over, and the due stays the same.
        QCOMPARE(supplier.rows[0], (QStringList{"Rita", "0171", "9", "0", "0", "1500.50"}));

        Exports e;
        awaitTask(generateSupplierLedgerReportPdf(e.services, nullptr, list, business({})));
        // This name has no "ledger" part, unlike the export of a single party's ledger.
        QCOMPARE(e.openedName(), QStringLiteral("Orvella-Orvella-report.pdf"));
        test::PdfReader pdf(e.openedFile());
        QCOMPARE(pdf.pageCount(), 1);
        QVERIFY(pdf.text(0).contains(QStringLiteral("Supplier Ledger Report")));
    }
};

// The test class is declared in this source file, so the code moc generates for it has to be
// included below; without it the program does not link.
QTEST_MAIN(TestLedgerDocuments)
#include "test_ledger_documents.moc"
