/*
 * Runs the report PDF and Excel exports against fake services and checks the finished output by
 * reading it back, so layout, file names and user notices are tested together. A spec built by a
 * helper goes either straight to the PDF builder or through an export that saves a file. The PDF
 * text or sheet rows are then parsed from the resulting bytes and compared with the spec. Tests
 * that export create their own fixture, whose opener and feedback record what happened; an export
 * task must be awaited before those records are read.
 */
#include "documents/fakes.h"
#include "documents/pdf_reader.h"

#include "core/documents/pdf/font_set.h"
#include "core/documents/xlsx/xlsx_reader.h"
#include "core/report/report_document.h"
#include "core/report/report_export.h"
#include "support/await_task.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace orvella;

namespace {

// Members initialise in declaration order, so services has to stay below the four fakes it is
// built from. The directory is declared first and therefore destroyed last, which keeps exported
// files readable for as long as the fixture lives.
struct Exports
{
    QTemporaryDir dir;
    test::TestPaths paths;
    test::TestOpener opener;
    test::TestClock clock;
    test::TestFeedback feedback;
    DocumentServices services{paths, opener, clock, feedback};

    Exports() { paths.documentsDir = dir.path(); }
    // Returns the bytes of the most recently opened file. An empty array means either that nothing
    // was opened or that the file could not be read.
    QByteArray openedFile() const
    {
        // Calling last() on an empty list is invalid, so this check has to come first.
        if (opener.opened.isEmpty())
            return {};
        QFile file(opener.opened.last());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString openedName() const { return opener.opened.isEmpty() ? QString() : QFileInfo(opener.opened.last()).fileName(); }
};

// Builds rows numbered from 1, each with one cell per column, so a test can predict every row's
// text from its number. The totals cell is the sum of 1 to rows: 3 rows give 3 * 4 / 2 = 6.
ReportPdfSpec numberedSpec(int rows)
{
    ReportPdfSpec spec;
    spec.title = QStringLiteral("Sample Report");
    spec.columns = {{QStringLiteral("Reference"), 4, ReportAlign::Centre},
                    {QStringLiteral("Customer"), 5, ReportAlign::Left},
                    {QStringLiteral("Total"), 4, ReportAlign::Right}};
    for (int i = 1; i <= rows; ++i)
        spec.rows.push_back({QStringLiteral("INV-%1").arg(i), QStringLiteral("Customer %1").arg(i), QString::number(i)});
    spec.totals = {{QStringLiteral("Total")}, {}, {QString::number(rows * (rows + 1) / 2)}};
    return spec;
}

// Flattens one sheet row for comparison. A row past the end gives an empty list, so a short sheet
// fails the comparison instead of reading out of bounds.
QStringList rowTexts(const xlsx::SheetData& sheet, std::size_t row)
{
    QStringList out;
    if (row >= sheet.rows.size())
        return out;
    for (const xlsx::CellValue& cell : sheet.rows[row]) {
        // get_if returns null when the cell holds another type. The marker then makes a numeric
        // cell differ from the expected text, even if it would print the same.
        const QString* text = std::get_if<QString>(&cell);
        out << (text ? *text : QStringLiteral("<not text>"));
    }
    return out;
}

QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(10, 15));
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table first, and its
// namesake then runs once per row.
class TestReportDocuments final : public QObject
{
    Q_OBJECT

private slots:
    void periodLines_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::optional<QDateTime>>("start");
        QTest::addColumn<std::optional<QDateTime>>("end");
        // An unset optional and an empty string are different results here: no period line at all,
        // or a line with no text.
        QTest::addColumn<std::optional<QString>>("line");
        const std::optional<QDateTime> none;
        const auto march1 = std::optional(day(2025, 3, 1));
        const auto march31 = std::optional(day(2025, 3, 31));
        const auto screen = int(PeriodLine::ScreenDates);
        const auto ifStart = int(PeriodLine::ScreenDatesIfStart);
        QTest::newRow("none") << int(PeriodLine::None) << "" << march1 << march31 << std::optional<QString>();
        QTest::newRow("screen dates") << screen << "" << march1 << march31
                                      << std::optional<QString>("Duration: 01-03-2025 to 31-03-2025");
        // Without a start, ScreenDates still expects an empty line, while ScreenDatesIfStart below
        // expects none.
        QTest::newRow("screen dates, start unset") << screen << "" << none << march31 << std::optional<QString>("");
        // With no end, the start date fills both places.
        QTest::newRow("screen dates, end unset") << screen << "" << march1 << none
                                                 << std::optional<QString>("Duration: 01-03-2025 to 01-03-2025");
        QTest::newRow("only with a start, none") << ifStart << "" << none << none << std::optional<QString>();
        QTest::newRow("only with a start, start only")
            << ifStart << "" << march1 << none << std::optional<QString>("Duration: 01-03-2025 to 01-03-2025");
        // Both dates are unset, so the range must come from the clock: a moment on 14 November
        // 2023 gives the 1st to the 30th of that month.
        QTest::newRow("period key, whole month") << int(PeriodLine::PeriodKey) << "current_month" << none << none
                                                 << std::optional<QString>("01-11-2023 TO 30-11-2023");
        QTest::newRow("period key, custom") << int(PeriodLine::PeriodKey) << "custom_date" << march1 << march31
                                            << std::optional<QString>("01-03-2025 TO 31-03-2025");
    }
    void periodLines()
    {
        QFETCH(int, mode);
        QFETCH(QString, key);
        QFETCH(std::optional<QDateTime>, start);
        QFETCH(std::optional<QDateTime>, end);
        QFETCH(std::optional<QString>, line);
        ReportPdfSpec spec;
        spec.periodLine = PeriodLine(mode);
        spec.period = {key, start, end};
        // The test clock's moment: 14 November 2023.
        QCOMPARE(reportPeriodLine(spec, test::TestClock().now()), line);
    }

    // Two hundred rows run over several pages: every page repeats the header block and the
    // title row and ends with its footer; the rows come once each, in order; the totals
    // follow the last row.
    void longTablesRepeatTheirHeader()
    {
        ReportBusiness business{QStringLiteral("A/B Shop"), QStringLiteral("Made by Orvella")};
        ReportPdfSpec spec = numberedSpec(200);
        spec.periodLine = PeriodLine::ScreenDates;
        spec.period = {QString(), day(2025, 3, 1), day(2025, 3, 31)};
        pdf::Document document = reportPdf(spec, business, pdf::FontSet::load(), test::TestClock().now());
        // Parsing the saved bytes tests the finished document rather than the builder's in-memory
        // state.
        test::PdfReader pdf(document.save());
        QVERIFY(pdf.ok());
        QVERIFY(pdf.pageCount() >= 2);
        QCOMPARE(pdf.pageSize(0), QSizeF(612, 792));
        QString all;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            const QString text = pdf.text(page);
            for (const char* part : {"A/B Shop", "Sample Report", "Duration: 01-03-2025 to 31-03-2025", "Reference",
                                     "Customer", "Made by Orvella"})
                QVERIFY2(text.contains(QString::fromUtf8(part)), part);
            QVERIFY(text.contains(QStringLiteral("Page-%1").arg(page + 1)));
            // The added newline closes the page's last line, which the row search below needs
            // because it expects a newline on both sides.
            all += text + u'\n';
        }
        qsizetype from = -1;
        for (int i = 1; i <= 200; ++i) {
            // arg replaces all three markers at once, so 7 gives "INV-7 Customer 7 7". The
            // newlines keep a search for row 1 from matching part of row 10 or 100.
            const QString line = QStringLiteral("\nINV-%1 Customer %1 %1\n").arg(i);
            QCOMPARE(all.count(line), 1);
            // Each match must start after the previous one, which proves the order across page
            // breaks.
            QVERIFY(all.indexOf(line) > from);
            from = all.indexOf(line);
        }
        const QString last = pdf.text(pdf.pageCount() - 1);
        // 200 * 201 / 2 = 20100. Including the number keeps the match off the "Total" column
        // heading.
        QVERIFY(last.contains(QStringLiteral("Total 20100")));
        QVERIFY(last.indexOf(QStringLiteral("Total 20100")) > last.indexOf(QStringLiteral("INV-200")));
    }

    void exportSavesUnderTheCleanedName_data()
    {
        QTest::addColumn<std::optional<QString>>("company");
        QTest::addColumn<QString>("pdfName");
        QTest::addColumn<QString>("sheetName");
        // The outer spaces go, and the slash and the colon each become an underscore, while the
        // inner space stays.
        QTest::newRow("slash and colon") << std::optional<QString>(" A/B: Shop ") << "Orvella-A_B_ Shop-sales-report.pdf"
                                         << "A_B_ Shop_Sales_Report_1700000000123.xlsx";
        // With no company name the two exports fall back differently: "Orvella" in the PDF name,
        // "Company" in the sheet name.
        QTest::newRow("no name") << std::optional<QString>() << "Orvella-Orvella-sales-report.pdf"
                                 << "Company_Sales_Report_1700000000123.xlsx";
    }
    void exportSavesUnderTheCleanedName()
    {
        QFETCH(std::optional<QString>, company);
        QFETCH(QString, pdfName);
        QFETCH(QString, sheetName);
        Exports e;
        const ReportBusiness business{company, QStringLiteral(" ")};
        awaitTask(exportReportPdf(e.services, this, numberedSpec(3), business, QStringLiteral("sales-report")));
        QCOMPARE(e.openedName(), pdfName);
        QCOMPARE(e.feedback.events.first(), QStringLiteral("status:Generating PDF"));
        QVERIFY(!e.feedback.events.join(u'|').contains(QStringLiteral("error")));

        ReportSheetSpec sheet{QStringLiteral("Sales Report"), QStringLiteral("Sales Report"),
                              QStringLiteral("Duration:  to "), {QStringLiteral("Reference"), QStringLiteral("Total")},
                              {{QStringLiteral("INV-1"), QStringLiteral("12.50")}},
                              {QStringLiteral("Total"), QStringLiteral("12.50")}};
        const auto path = exportReportExcel(e.services, sheet, business, QStringLiteral("Sales_Report"),
                                            QStringLiteral("Report Generated"));
        // QVERIFY returns from the test on failure, so the path is not dereferenced below when it
        // is unset.
        QVERIFY(path);
        QCOMPARE(QFileInfo(*path).fileName(), sheetName);
        QCOMPARE(e.feedback.events.last(), QStringLiteral("success:Report Generated"));
        QFile file(*path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The report's sheet is the only one, so the file opens on it.
        QCOMPARE(xlsx::XlsxReader::sheetNames(bytes), (QStringList{"Sales Report"}));
        const xlsx::SheetData rows = xlsx::XlsxReader::readSheet(bytes, 0);
        // One data row gives six sheet rows: the headings are at index 3 and the totals at index
        // 5, with the data row between them.
        QCOMPARE(rows.rows.size(), std::size_t(6));
        QCOMPARE(rowTexts(rows, 0), QStringList{business.headerName()});
        QCOMPARE(rowTexts(rows, 2), QStringList{"Duration:  to "});
        QCOMPARE(rowTexts(rows, 3), (QStringList{"Reference", "Total"}));
        // The trailing zero survives because the amount is stored as text.
        QCOMPARE(rowTexts(rows, 5), (QStringList{"Total", "12.50"}));
    }

    // A row whose one cell holds 10,000 characters is taller than a page: the export still
    // makes the file, the long text split between its lines over the pages, all of it there in
    // order, the rows around it too.
    void rowTallerThanAPageExports()
    {
        Exports e;
        ReportPdfSpec spec = numberedSpec(3);
        QStringList words;
        // Stops at the first length of 10,000 or more: 1,235 words, 10,007 characters with the
        // spaces. Numbering makes each word unique, so a lost, repeated or swapped one shows up.
        for (int i = 1; words.join(u' ').size() < 10000; ++i)
            words << QStringLiteral("note%1").arg(i);
        // Placed second, so there are ordinary rows both before and after the long one.
        spec.rows.insert(
            spec.rows.begin() + 1, { QStringLiteral("INV-LONG"), words.join(u' '), QStringLiteral("7") });
        awaitTask(exportReportPdf(e.services, this, spec, ReportBusiness {}, QStringLiteral("report")));
        QCOMPARE(e.opener.opened.size(), 1);
        test::PdfReader pdf(e.openedFile());
        QVERIFY(pdf.ok());
        QVERIFY2(pdf.pageCount() >= 3, qPrintable(QString::number(pdf.pageCount())));
        QString all;
        for (int page = 0; page < pdf.pageCount(); ++page)
            all += pdf.text(page) + u'\n';
        QStringList read;
        // Filtering by prefix drops the headers and footers that fall between the pieces. A word
        // cut in two at a line break would no longer match the list.
        for (const QString& word : all.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            if (word.startsWith(QStringLiteral("note")))
                read << word;
        QCOMPARE(read, words);
        QVERIFY(all.indexOf(QStringLiteral("INV-1 ")) < all.indexOf(QStringLiteral("INV-LONG")));
        QVERIFY(all.indexOf(QStringLiteral("INV-LONG")) < all.indexOf(QStringLiteral("note1 ")));
        QVERIFY(all.indexOf(QStringLiteral("INV-2 ")) > all.indexOf(words.last()));
        // The row after the long one must continue to the end, with INV-3 on the final page.
        QVERIFY(pdf.text(pdf.pageCount() - 1).contains(QStringLiteral("INV-3")));
    }

    // A layout that does not fit its columns is a layout error: the toast, no file.
    void layoutFailuresShowTheErrorToast()
    {
        Exports e;
        ReportPdfSpec spec = numberedSpec(2);
        // The spec has three columns, so this single cell breaks the match between row and columns
        // after two valid rows.
        spec.rows.push_back({QStringLiteral("only one cell")});
        awaitTask(exportReportPdf(e.services, this, spec, ReportBusiness{}, QStringLiteral("report")));
        QVERIFY(e.opener.opened.isEmpty());
        QCOMPARE(e.feedback.events.size(), 3);
        // The progress notice has to be dismissed before the error appears. The error is matched
        // by prefix, leaving its detail free to change.
        QCOMPARE(e.feedback.events.at(1), QStringLiteral("dismiss"));
        QVERIFY(e.feedback.events.at(2).startsWith(QStringLiteral("error:Error: ")));
    }
};

// Supplies main, which creates the application object and runs the slots. The moc include after it
// must stay, because a Q_OBJECT class defined in a .cpp file needs its generated code compiled
// there.
QTEST_MAIN(TestReportDocuments)
#include "test_report_documents.moc"
