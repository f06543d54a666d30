/*
 * Follows an export from memory to the user: the file gets its name, is written to the documents
 * folder and goes to an opener or the share service, with feedback on the way. The exporting code
 * reaches its surroundings through the DocumentServices that services() builds from fakes, so a
 * test sets the fakes' answers, runs an export and compares recorded events, opened paths and the
 * file on disk. init() renews the folder and clears the records before each test and data row, but
 * leaves the share answer and the clock alone. The last tests turn to helpers for the contents,
 * such as amounts in words and script detection.
 */
#include "fakes.h"
#include "pdf_reader.h"

#include "core/documents/document_text.h"
#include "core/documents/excel_file_helper.h"
#include "core/documents/file_names.h"
#include "core/documents/pdf/barcode.h"
#include "core/documents/pdf/text.h"
#include "core/documents/pdf_common_functions.h"
#include "core/documents/xlsx/workbook.h"
#include "core/documents/xlsx/xlsx_reader.h"
#include "core/platform/desktop_file_opener.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QtTest>

using namespace orvella;
using namespace orvella::test;

// Both enums are column types in shareOutcomesAreReportedAsTheyAre_data. The macro has to stand
// outside any namespace, hence the qualified names.
Q_DECLARE_METATYPE(orvella::ShareOutcome)
Q_DECLARE_METATYPE(orvella::PdfSaveResult::Outcome)

namespace {

// The smallest document that still goes through layout: one section whose body is a single text,
// which a test can look for again in the written file.
pdf::Document oneLineDocument(const QString& text)
{
    pdf::Document document;
    pdf::MultiPage section;
    section.body.push_back(pdf::make<pdf::Text>(text));
    document.addMultiPage(std::move(section));
    return document;
}

// A file that cannot be opened gives an empty array, the same as an empty file, so the failure
// shows up in the caller's check of the PDF and not here.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QtTest runs the private slots in the order they stand and pairs a slot x with x_data by name, so
// the two must be renamed together. An x_data slot fills the table before init() runs for its
// first row, which is why the rows do not use m_dir.
class TestDocumentFiles final : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    TestPaths m_paths;
    // The openers in the order they are asked: m_opener, then m_fallback, then m_last. Each
    // records the paths it was given in opened.
    TestOpener m_opener;
    TestOpener m_fallback;
    TestOpener m_last;
    // init() clears what was shared but not the answer, so a test that changes the answer has to
    // put it back.
    TestShare m_share;
    // Starts at 1700000000123 ms, the number at the end of the expected workbook names. init()
    // does not reset it.
    TestClock m_clock;
    TestFeedback m_feedback;

    // Builds a new set of services at each call, so a test can change its own copy, as
    // shareWithoutAShareServiceIsAnError does. The share and opener pointers lead to members of
    // this object, which keep the records the tests read afterwards.
    DocumentServices services()
    {
        DocumentServices s { m_paths, m_opener, m_clock, m_feedback };
        s.share = &m_share;
        s.fallbackOpener = &m_fallback;
        s.lastOpener = &m_last;
        return s;
    }

private slots:
    void init()
    {
        // Replacing the pointer deletes the previous folder with its files, so a count of files in
        // the folder sees those of the current row alone.
        m_dir = std::make_unique<QTemporaryDir>();
        // Set anew each time because the failure tests point the documents folder elsewhere or
        // clear it.
        m_paths.documentsDir = m_dir->path();
        for (TestOpener* o : { &m_opener, &m_fallback, &m_last }) {
            o->answer = true;
            o->throwText.clear();
            o->opened.clear();
        }
        m_share.shared.clear();
        m_feedback.events.clear();
    }

    void pdfFileNames_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("expected");
        // The outer blanks go and each forbidden character becomes an underscore: " My/Shop: "
        // gives "My_Shop_" and "INV*1" gives "INV_1", joined by hyphens after the fixed "Orvella".
        QTest::newRow("slash, colon, asterisk; outer blanks") << " My/Shop: " << "INV*1" << "Orvella-My_Shop_-INV_1.pdf";
        QTest::newRow("inner spaces stay") << "Rahim  Store" << "S 12" << "Orvella-Rahim  Store-S 12.pdf";
        // Empty parts are not replaced by a default; both hyphens stay.
        QTest::newRow("no number, no company") << "" << "" << "Orvella--.pdf";
        QTest::newRow("every replaced character") << "a\\b/c:d*e?f\"g<h>i|j" << "report" << "Orvella-a_b_c_d_e_f_g_h_i_j-report.pdf";
        // Just the separators are replaced. The dots may stay, since without a separator they are
        // plain characters inside one longer name.
        QTest::newRow("escape attempt") << "../../etc" << "../passwd" << "Orvella-.._.._etc-.._passwd.pdf";
        QTest::newRow("control characters") << QStringLiteral("A\nB\tC") << "1" << "Orvella-A_B_C-1.pdf";
        QTest::newRow("report of a business without a name") << "Orvella" << "report" << "Orvella-Orvella-report.pdf";
    }
    void pdfFileNames()
    {
        QFETCH(QString, company);
        QFETCH(QString, number);
        QFETCH(QString, expected);
        const QString name = FileNames::pdfFileName(company, number);
        QCOMPARE(name, expected);
        const QString path = FileNames::pathInFolder(m_dir->path(), name);
        // The folder of the resulting path must be the documents folder itself, which would fail
        // for a name that still held a separator.
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(m_dir->path()).absoluteFilePath());
    }

    void excelFileNames_data()
    {
        QTest::addColumn<std::optional<QString>>("company");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected");
        // A company that is not set becomes "Company". The number at the end is the clock's time
        // in milliseconds.
        QTest::newRow("no company") << std::optional<QString>() << "Sales_Report" << "Company_Sales_Report_1700000000123.xlsx";
        // The cleaned name "My_Shop_" ends in an underscore and the joint adds another, hence the
        // two before "Due".
        QTest::newRow("cleaned and trimmed") << std::optional<QString>(" My/Shop: ") << "Due_Report" << "My_Shop__Due_Report_1700000000123.xlsx";
        // Leading dots of the company become underscores: ".." gives "__", and with the joint
        // there are three before the "x".
        QTest::newRow("dots only") << std::optional<QString>("..") << "x" << "___x_1700000000123.xlsx";
        QTest::newRow("hidden name") << std::optional<QString>(".hidden") << "t" << "_hidden_t_1700000000123.xlsx";
        // "../" gives three underscores and the joint a fourth. In the title the slashes are
        // replaced while the dots, not being at the start of the file name, stay.
        QTest::newRow("escape attempt") << std::optional<QString>("../") << "a/../b" << "____a_.._b_1700000000123.xlsx";
    }
    void excelFileNames()
    {
        QFETCH(std::optional<QString>, company);
        QFETCH(QString, title);
        QFETCH(QString, expected);
        const QString name = FileNames::excelFileName(company, title, m_clock.ms);
        QCOMPARE(name, expected);
        // A leading dot would make the file hidden on Unix systems, and the user would not find
        // the export.
        QVERIFY(!name.startsWith(QLatin1Char('.')));
        QCOMPARE(QFileInfo(FileNames::pathInFolder(m_dir->path(), name)).dir().absolutePath(),
                 QDir(m_dir->path()).absolutePath());
    }

    void pathsThatLeaveTheFolderAreRefused_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        // The system's temporary folder is used because m_dir may not exist yet when the rows are
        // made.
        const QString folder = QDir::tempPath();
        QTest::newRow("parent") << folder << "..";
        QTest::newRow("self") << folder << ".";
        QTest::newRow("empty name") << folder << "";
        QTest::newRow("sub path") << folder << "../x.pdf";
        QTest::newRow("absolute") << folder << "/etc/x.pdf";
        // An empty folder is refused as well; joined to a name it would give a path relative to
        // wherever the program runs.
        QTest::newRow("unknown folder") << "" << "x.pdf";
    }
    void pathsThatLeaveTheFolderAreRefused()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        // pathInFolder does not repair a bad name, it throws. Cleaning is the work of pdfFileName
        // and excelFileName, which come before it.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, FileNames::pathInFolder(folder, name));
    }

    void savePdfWritesAndOpens_data()
    {
        QTest::addColumn<bool>("download");
        QTest::addColumn<bool>("share");
        QTest::addColumn<QString>("status");
        QTest::newRow("plain") << false << false << "Generating PDF";
        QTest::newRow("download") << true << false << "Downloading...";
        QTest::newRow("share") << false << true << "Preparing...";
    }
    void savePdfWritesAndOpens()
    {
        QFETCH(bool, download);
        QFETCH(bool, share);
        QFETCH(QString, status);
        // The number comes before the company here, the reverse of FileNames::pdfFileName; both
        // are strings, so the compiler does not notice a swap. waitFor keeps the event loop
        // running until the coroutine has finished.
        const PdfSaveResult result = QCoro::waitFor(PDFCommonFunctions::savePdfAndShowPdf(
            services(), oneLineDocument("Invoice body"), "INV*7", " My/Shop: ", download, share));
        const QString expected = QDir(m_dir->path()).filePath("Orvella-My_Shop_-INV_7.pdf");
        QCOMPARE(result.path, expected);
        QCOMPARE(result.outcome, share ? PdfSaveResult::Outcome::Shared : PdfSaveResult::Outcome::Opened);
        // The whole list is compared: one status, one dismiss and no further message when the file
        // was handed on.
        QCOMPARE(m_feedback.events, QStringList({ "status:" + status, "dismiss" }));
        PdfReader pdf(readAll(expected));
        QVERIFY(pdf.ok());
        QVERIFY(pdf.text(0).contains("Invoice body"));
        // Sharing and opening exclude each other, so each branch also checks that the other way
        // was not taken.
        if (share) {
            QCOMPARE(m_share.shared.size(), 1);
            QCOMPARE(m_share.shared[0].path, expected);
            QCOMPARE(m_share.shared[0].subject, QStringLiteral("Orvella-My_Shop_-INV_7.pdf"));
            QCOMPARE(m_share.shared[0].mimeType, QStringLiteral("application/pdf"));
            QVERIFY(m_opener.opened.isEmpty());
        } else {
            QCOMPARE(m_opener.opened, QStringList { expected });
            QVERIFY(m_share.shared.isEmpty());
        }
    }

    // The name depends on company and number alone, so a second save of invoice 1 lands on the
    // same path. One file must remain, holding the later text.
    void savingTheSameInvoiceTwiceOverwrites()
    {
        QCoro::waitFor(PDFCommonFunctions::savePdfAndShowPdf(services(), oneLineDocument("First"), "1", "Shop"));
        const PdfSaveResult result
            = QCoro::waitFor(PDFCommonFunctions::savePdfAndShowPdf(services(), oneLineDocument("Second"), "1", "Shop"));
        QVERIFY(result.handedOn());
        PdfReader pdf(readAll(result.path));
        QVERIFY(pdf.text(0).contains("Second"));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 1);
    }

    void savePdfFailureDismissesAndShowsTheError_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("badBarcode");
        QTest::addColumn<bool>("share");
        QTest::addColumn<QString>("error");
        // This row leaves the documents folder as init() set it, so the layout is the one thing
        // that can fail.
        QTest::newRow("document cannot be laid out")
            << QString() << true << false << "Error generating PDF: Barcode content can only hold ASCII characters: Ü1";
        // No folder can be created under /proc on Linux, whatever rights the test runs with, so
        // the write fails for root too.
        QTest::newRow("folder cannot be written")
            << "/proc/orvella-no-such-folder" << false << false << "Error generating PDF: Cannot write";
        QTest::newRow("documents folder unknown") << "" << false << false << "Error generating PDF: The documents folder is not known";
    }
    void savePdfFailureDismissesAndShowsTheError()
    {
        QFETCH(QString, folder);
        QFETCH(bool, badBarcode);
        QFETCH(bool, share);
        QFETCH(QString, error);
        if (!badBarcode)
            m_paths.documentsDir = folder;
        pdf::Document document;
        if (badBarcode) {
            pdf::MultiPage section;
            section.body.push_back(pdf::make<pdf::Barcode>(QStringLiteral("Ü1")));
            document.addMultiPage(std::move(section));
        } else {
            document = oneLineDocument("x");
        }
        const PdfSaveResult result = QCoro::waitFor(
            PDFCommonFunctions::savePdfAndShowPdf(services(), std::move(document), "1", "Shop", false, share));
        QCOMPARE(result.outcome, PdfSaveResult::Outcome::Failed);
        QVERIFY(result.path.isEmpty());
        // The barcode failure leaves three events: status, dismiss, error. The folder failures
        // leave four, with one more between the status and the closing dismiss.
        QCOMPARE(m_feedback.events.size(), m_feedback.events.contains("dismiss") && !badBarcode ? 4 : 3);
        QVERIFY(m_feedback.events.front().startsWith("status:"));
        // Compared by its beginning, because the expected text of a write failure, "Cannot write",
        // is just the start of the message.
        QVERIFY2(m_feedback.events.back().startsWith("error:" + error), qPrintable(m_feedback.events.join(" | ")));
        // The status is dismissed right before the error is shown, not after it.
        QCOMPARE(m_feedback.events[m_feedback.events.size() - 2], QStringLiteral("dismiss"));
        QVERIFY(m_opener.opened.isEmpty());
    }

    void shareWithoutAShareServiceIsAnError()
    {
        DocumentServices s = services();
        // Changes this copy alone; the next call of services() has the share service again. A null
        // service must end in an error event, not in a crash.
        s.share = nullptr;
        const PdfSaveResult result
            = QCoro::waitFor(PDFCommonFunctions::savePdfAndShowPdf(s, oneLineDocument("x"), "1", "Shop", false, true));
        QCOMPARE(result.outcome, PdfSaveResult::Outcome::Failed);
        QCOMPARE(m_feedback.events.back(), QStringLiteral("error:Error generating PDF: Sharing is not available"));
        QCOMPARE(m_feedback.events[m_feedback.events.size() - 2], QStringLiteral("dismiss"));
    }

    // What the user sees and the caller learns is what happened to the share; the written
    // file stays in the documents folder in every case.
    void shareOutcomesAreReportedAsTheyAre_data()
    {
        QTest::addColumn<ShareOutcome>("answer");
        QTest::addColumn<PdfSaveResult::Outcome>("outcome");
        QTest::addColumn<QStringList>("events");
        // Cancelling is the user's choice and no error: the events end with the dismiss, but the
        // outcome still differs from Shared.
        QTest::newRow("cancelled") << ShareOutcome::Cancelled << PdfSaveResult::Outcome::ShareCancelled
                                   << QStringList { "status:Preparing...", "dismiss" };
        // The first dismiss is the one a successful run has too; the second belongs to the error
        // report, as in the other failures.
        QTest::newRow("copy failed") << ShareOutcome::Failed << PdfSaveResult::Outcome::Failed
                                     << QStringList { "status:Preparing...", "dismiss", "dismiss",
                                                      "error:Error generating PDF: The file could not be shared" };
    }
    void shareOutcomesAreReportedAsTheyAre()
    {
        QFETCH(ShareOutcome, answer);
        QFETCH(PdfSaveResult::Outcome, outcome);
        QFETCH(QStringList, events);
        m_share.answer = answer;
        const PdfSaveResult result
            = QCoro::waitFor(PDFCommonFunctions::savePdfAndShowPdf(services(), oneLineDocument("x"), "7", "Shop", false, true));
        // Put back before the first check, because a failing QCOMPARE returns from the function at
        // once and init() would not restore the answer for later tests.
        m_share.answer = ShareOutcome::Shared;
        QCOMPARE(result.outcome, outcome);
        QVERIFY(!result.handedOn());
        QCOMPARE(m_feedback.events, events);
        // Unlike a failure before or during writing, which gives an empty path, a failed share
        // still reports the path, since the file exists.
        QCOMPARE(result.path, QDir(m_dir->path()).filePath("Orvella-Shop-7.pdf"));
        QVERIFY(PdfReader(readAll(result.path)).ok());
        QVERIFY(m_opener.opened.isEmpty());
    }

    // An export that no program opens says where the file went, so that the user does not
    // take the silence for a failure and press again.
    void aFileNoOpenerTakesSaysWhereItIs_data()
    {
        QTest::addColumn<bool>("spreadsheet");
        QTest::newRow("pdf") << false;
        QTest::newRow("spreadsheet") << true;
    }
    void aFileNoOpenerTakesSaysWhereItIs()
    {
        QFETCH(bool, spreadsheet);
        for (TestOpener* o : { &m_opener, &m_fallback, &m_last })
            o->answer = false;
        // Both kinds of export fill path and before; the checks after the branches are the same
        // for the two.
        QString path;
        QStringList before;
        if (spreadsheet) {
            // The success message of a workbook comes even when nothing opens it, so "Saved to" is
            // a second message after it. A save that fails gives no path, and the empty string
            // then fails the exists() check.
            xlsx::Workbook book(xlsx::Workbook::Options {});
            book.addSheet("Due");
            path = ExcelFileHelper::saveAndOpenExcel(services(), QStringLiteral("Shop"), book, "Due_Report", "Report Generated")
                       .value_or(QString());
            before = { "success:Report Generated" };
        } else {
            const PdfSaveResult result
                = QCoro::waitFor(PDFCommonFunctions::savePdfAndShowPdf(services(), oneLineDocument("x"), "8", "Shop"));
            QCOMPARE(result.outcome, PdfSaveResult::Outcome::NotOpened);
            path = result.path;
            before = { "status:Generating PDF", "dismiss" };
        }
        QVERIFY(QFileInfo::exists(path));
        // The last opener is asked once, with the same path, after the other two have refused.
        QCOMPARE(m_last.opened, QStringList { path });
        QCOMPARE(m_feedback.events, before + QStringList { "success:Saved to " + QDir::toNativeSeparators(path) });
    }

    void saveAndOpenExcel()
    {
        xlsx::Workbook first(xlsx::Workbook::Options {});
        first.addSheet("Sales Report").appendRow({ QStringLiteral("Total"), 12.5 });
        const auto path = ExcelFileHelper::saveAndOpenExcel(services(), std::nullopt, first, "Sales_Report", "Report Generated");
        const QString expected = QDir(m_dir->path()).filePath("Company_Sales_Report_1700000000123.xlsx");
        QCOMPARE(path, std::optional<QString>(expected));
        QCOMPARE(m_feedback.events, QStringList { "success:Report Generated" });
        QCOMPARE(m_opener.opened, QStringList { expected });
        const xlsx::SheetData data = xlsx::XlsxReader::readFirstSheetFile(expected);
        // Row and column count from 0, so this is the second cell of the first row. std::get also
        // demands that 12.5 was stored as a number and not as text.
        QCOMPARE(std::get<double>(data.cell(0, 1)), 12.5);

        // One millisecond later the name must end in 124, which shows that the time is read from
        // the clock service at each save.
        m_clock.ms += 1;
        xlsx::Workbook second(xlsx::Workbook::Options {});
        second.addSheet("Sales Report");
        QVERIFY(ExcelFileHelper::saveAndOpenExcel(services(), QStringLiteral(" Acme "), second, "Sales_Report", "ok"));
        QVERIFY(QFileInfo::exists(QDir(m_dir->path()).filePath("Acme_Sales_Report_1700000000124.xlsx")));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 2);
        // Puts back the time that the other expected names are built on.
        m_clock.ms -= 1;
    }

    void saveExcelFailureShowsAndLogs()
    {
        m_paths.documentsDir.clear();
        xlsx::Workbook book(xlsx::Workbook::Options {});
        // ignoreMessage also demands the message: the test fails if this exact text is not logged.
        QTest::ignoreMessage(QtInfoMsg, "Excel Save/Open Error: The documents folder is not known");
        QVERIFY(!ExcelFileHelper::saveAndOpenExcel(services(), std::nullopt, book, "t", "ok"));
        QCOMPARE(m_feedback.events, QStringList { "error:Error: The documents folder is not known" });
        QVERIFY(m_opener.opened.isEmpty());
    }

    // openFile hands the path from one opener to the next until one takes it. The path need not
    // exist, because the fakes just record it. init() is called by hand between the cases to clear
    // the records and restore the answers.
    void openFileFallsBackInOrder()
    {
        const QString path = "/tmp/some.pdf";
        m_opener.answer = false;
        QVERIFY(ExcelFileHelper::openFile(services(), path));
        QCOMPARE(m_fallback.opened, QStringList { path });
        QVERIFY(m_last.opened.isEmpty());

        init();
        m_opener.answer = false;
        m_fallback.answer = false;
        m_last.answer = false;
        QVERIFY(!ExcelFileHelper::openFile(services(), path));
        QCOMPARE(m_last.opened, QStringList { path });

        init();
        // An opener that throws counts as one that refuses: the exception is logged and the
        // fallback is asked.
        m_opener.throwText = "no desktop";
        QTest::ignoreMessage(QtInfoMsg, "File open fallback exception: no desktop");
        QVERIFY(ExcelFileHelper::openFile(services(), path));
        QCOMPARE(m_fallback.opened, QStringList { path });

        init();
        m_opener.throwText = "no desktop";
        // init() has left m_last ready to say yes, so the false result below shows that its yes
        // does not count once both openers before it have thrown.
        m_fallback.throwText = "still nothing";
        QTest::ignoreMessage(QtInfoMsg, "File open fallback exception: no desktop");
        QVERIFY(!ExcelFileHelper::openFile(services(), path)); // never throws
        QCOMPARE(m_feedback.events, QStringList { "success:Saved to " + QDir::toNativeSeparators(path) });
    }

    void anOpenerThatFailsSaysWhereTheFileIs_data()
    {
        QTest::addColumn<QString>("script"); // the desktop opener's body; empty: no such program
        QTest::addColumn<bool>("taken");
        // A desktop with no viewer for the file: xdg-open ends with 3.
        QTest::newRow("no viewer") << QStringLiteral("exit 3") << false;
        // The shell kills itself, so the process ends by a signal and has no exit code of its own
        // to judge.
        QTest::newRow("opener crashes") << QStringLiteral("kill -9 $$") << false;
        QTest::newRow("no opener program") << QString() << false;
        // Still running at the bound: not known to have taken it.
        QTest::newRow("opener still running") << QStringLiteral("exec sleep 5") << false;
        QTest::newRow("viewer took it") << QStringLiteral("exit 0") << true;
    }

    // The desktop's opener is run and its exit code awaited: an export says "Saved to <path>"
    // unless the opener is known to have taken the file, whatever the process start said.
    void anOpenerThatFailsSaysWhereTheFileIs()
    {
        QFETCH(QString, script);
        QFETCH(bool, taken);
        QTemporaryDir bin;
        QString program = bin.filePath(QStringLiteral("missing-opener"));
        const QString record = bin.filePath(QStringLiteral("arguments"));
        if (!script.isEmpty()) {
            program = bin.filePath(QStringLiteral("opener"));
            QFile file(program);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The script first writes its arguments, one a line, to the record file and then runs
            // the row's body, so the record exists even when the body crashes. The two-argument
            // arg() fills both places in one pass, so a percent sign in the path is not taken for
            // a place marker.
            file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n%2\n").arg(record, script).toUtf8());
            // Closed before it is run: Linux refuses to execute a file that is still open for
            // writing.
            file.close();
            QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
        }
        // The bound is 300 ms, so the row that sleeps for 5 seconds is still running when the wait
        // ends.
        DesktopFileOpener opener(program, {}, std::chrono::milliseconds(300));
        // Built without services(), so the fake fallback and last opener are not set; their yes
        // would hide that the real opener failed.
        DocumentServices s { m_paths, opener, m_clock, m_feedback };
        const PdfSaveResult result
            = QCoro::waitFor(PDFCommonFunctions::savePdfAndShowPdf(s, oneLineDocument("x"), "9", "Shop"));
        QVERIFY(QFileInfo::exists(result.path));
        QCOMPARE(result.outcome, taken ? PdfSaveResult::Outcome::Opened : PdfSaveResult::Outcome::NotOpened);
        QStringList expected { "status:Generating PDF", "dismiss" };
        if (!taken)
            expected << "success:Saved to " + QDir::toNativeSeparators(result.path);
        QCOMPARE(m_feedback.events, expected);
        if (!script.isEmpty()) {
            // The file went to the opener as one argument, its absolute path.
            QTRY_VERIFY(QFileInfo::exists(record));
            QFile args(record);
            QVERIFY(args.open(QIODevice::ReadOnly));
            // One line means one argument. A path split at a blank would give several lines.
            QCOMPARE(QString::fromUtf8(args.readAll()), QFileInfo(result.path).absoluteFilePath() + u'\n');
        }
    }

    void numberToWords_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("1250") << 1250.0 << "One Thousand Two Hundred Fifty Only";
        QTest::newRow("12.5") << 12.5 << "Twelve and Fifty Cents Only";
        // As a double, 0.29 times 100 lies just below 29, so cutting off the fraction would give
        // 28 cents; the cents have to be rounded.
        QTest::newRow("0.29") << 0.29 << "Zero and Twenty Nine Cents Only";
        QTest::newRow("lakh") << 100000.0 << "One Lakh Only";
        // Grouped by crore (10,000,000) and lakh (100,000): 12345678 is 1 crore, 23 lakh, 45
        // thousand and 678.
        QTest::newRow("crore") << 12345678.0 << "One Crore Twenty Three Lakh Forty Five Thousand Six Hundred Seventy Eight Only";
        QTest::newRow("zero") << 0.0 << "Zero Only";
        QTest::newRow("half") << 0.5 << "Zero and Fifty Cents Only";
        // 0.4 cents round to 0, and the part about cents is then left out.
        QTest::newRow("cents round to nothing") << 12.004 << "Twelve Only";
        QTest::newRow("21") << 21.0 << "Twenty One Only";
        QTest::newRow("110") << 110.0 << "One Hundred Ten Only";
        QTest::newRow("25 lakh") << 2500000.0 << "Twenty Five Lakh Only";
        QTest::newRow("99999") << 99999.0 << "Ninety Nine Thousand Nine Hundred Ninety Nine Only";
        // The count of crores can pass 99 and is put into words like any other number:
        // 1,500,000,000 is 150 crore.
        QTest::newRow("crore twice") << 1500000000.0 << "One Hundred Fifty Crore Only";
        // 99.5 cents round to 100, which must carry into the whole amount instead of being written
        // as a hundred cents.
        QTest::newRow("0.995 carries") << 0.995 << "One Only";
        QTest::newRow("12.999 carries") << 12.999 << "Thirteen Only";
        QTest::newRow("99.996 carries") << 99.996 << "One Hundred Only";
        QTest::newRow("negative") << -5.5 << "Minus Five and Fifty Cents Only";
    }
    void numberToWords()
    {
        QFETCH(double, amount);
        QFETCH(QString, words);
        QCOMPARE(PDFCommonFunctions().numberToWords(amount), words);
    }

    // The quantity is that of the first detail with the id, plus what the returns list for it.
    void productQuantityAddsReturns()
    {
        const auto sale = nlohmann::ordered_json::parse(R"({
          "details": [ {"id": 7, "quantities": 1}, {"id": 9, "quantities": 3}, {"id": 9, "quantities": 100} ],
          "sale_returns": [
            {"details": [ {"sale_detail_id": 9, "return_qty": 1}, {"sale_detail_id": 7, "return_qty": 4} ]},
            {"details": [ {"sale_detail_id": "9", "return_qty": "1"}, {"sale_detail_id": 9} ]}
          ]})");
        const PDFCommonFunctions functions;
        // 3 from the first detail with id 9 (the later 100 is ignored), plus 1, plus "1" given as
        // strings, plus 0 for the return without a quantity: 5.
        QCOMPARE(functions.getProductQuantity(9, sale), 5.0);
        // 1 from the detail plus 4 returned.
        QCOMPARE(functions.getProductQuantity(7, sale), 5.0);
        QCOMPARE(functions.getProductQuantity(1, sale), 0.0);
        // Missing lists, missing quantities and unknown ids count as 0 and do not throw.
        QCOMPARE(functions.getProductQuantity(9, nlohmann::ordered_json::parse(R"({"sale_returns": []})")), 0.0);
        QCOMPARE(functions.getProductQuantity(9, nlohmann::ordered_json::parse(R"({"details": [{"id": 9}]})")), 0.0);
        QCOMPARE(functions.getProductQuantity(9, nlohmann::ordered_json::parse(R"({"details": [{"id": "9", "quantities": "2.5"}]})")), 2.5);
    }

    void scriptDetection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        // Plain Latin letters count for "fr", English words included. "en" is the answer when no
        // known script reaches its share of the letters.
        QTest::newRow("English word") << "Hello" << "fr";
        // Without letters there is no share to work out, and the answer is "en", as for an empty
        // text.
        QTest::newRow("digits and punctuation") << "123-456 (7)" << "en";
        QTest::newRow("empty") << "" << "en";
        QTest::newRow("Bengali with a few English letters") << QStringLiteral("আমার দোকান AB 123") << "bn"; // 6 of 8 letters
        QTest::newRow("Bengali below 70 %") << QStringLiteral("আমার দোকান ABC") << "en"; // 6 of 9
        // Counted as letters, the two vowel signs would bring the share down to 2 of 4, below 70
        // %.
        QTest::newRow("Bengali vowel signs do not count") << QStringLiteral("কি কি") << "bn";
        QTest::newRow("Hindi") << QStringLiteral("नमस्ते दुनिया") << "hi";
        QTest::newRow("Arabic") << QStringLiteral("مرحبا بالعالم") << "ar";
        QTest::newRow("French accents") << QStringLiteral("Crème brûlée à côté") << "fr";
        QTest::newRow("Cyrillic") << QStringLiteral("Привет") << "en";
        // Three Bengali letters of seven are 43 % and four Latin ones 57 %, so neither script
        // reaches 70 %.
        QTest::newRow("mixed below 70 %") << QStringLiteral("আমার abcd") << "en";
    }
    void scriptDetection()
    {
        QFETCH(QString, text);
        QFETCH(QString, code);
        QCOMPARE(detectLanguageEnhanced(text), code);
    }

    void localizedTextShrinksLongTexts_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("expected");
        QTest::newRow("20 keeps") << 20 << 10.0 << 10.0;
        // From 21 to 35 characters the size is multiplied by 0.88: 10 gives 8.8. In the next row 8
        // would give 7.04, and the floor of 7.5 holds.
        QTest::newRow("21 to 35") << 30 << 10.0 << 8.8;
        QTest::newRow("21 to 35, floor") << 30 << 8.0 << 7.5;
        QTest::newRow("40 characters at 10") << 40 << 10.0 << 8.0;
        QTest::newRow("60 characters at 8") << 60 << 8.0 << 6.0;
        // A floor must not enlarge a text that was small from the start: 5 stays 5.
        QTest::newRow("never above the size") << 60 << 5.0 << 5.0;
    }
    void localizedTextShrinksLongTexts()
    {
        QFETCH(int, length);
        QFETCH(double, size);
        QFETCH(double, expected);
        const QString text(length, QLatin1Char('x'));
        const auto element = getLocalizedPdfText(text, pdf::TextStyle {}.withSize(size), pdf::TextAlign::Right, "bn");
        QCOMPARE(element->text(), text);
        QVERIFY(qFuzzyCompare(*element->style().fontSize, expected));
        QCOMPARE(element->align(), pdf::TextAlign::Right);
        // No limit on lines is set, so shrinking does not come with cutting the text off.
        QVERIFY(!element->maxLines());
        const auto detected = getLocalizedPdfTextWithLanguage(QStringLiteral("আমার ") + text, pdf::TextStyle {}.withSize(size));
        QCOMPARE(detected->align(), pdf::TextAlign::Left);
        // Without a size there is nothing to scale, and the style stays without one rather than
        // getting a default.
        const auto unsized = getLocalizedPdfText(text, pdf::TextStyle {});
        QVERIFY(!unsized->style().fontSize);
        // The documents embed Unicode Bengali faces, so Bengali text goes in unchanged.
        QCOMPARE(getLocalizedPdfText(QStringLiteral("আমার"), {}, std::nullopt, "bn")->text(), QStringLiteral("আমার"));
    }

    void networkImageByType()
    {
        TestFetcher fetcher;
        const PDFCommonFunctions functions;
        // The type comes from the ending of the URL's path, in upper or lower case. Bitmaps are
        // fetched through the plain call, SVG through the read call, and the query after "?" does
        // not count.
        auto png = QCoro::waitFor(functions.getNetworkImage("https://pos.example/uploads/logo.PNG", fetcher));
        QVERIFY(png && !png->isSvg && png->data == "image-bytes");
        QCOMPARE(fetcher.plainCalls, QStringList { "https://pos.example/uploads/logo.PNG" });
        auto svg = QCoro::waitFor(functions.getNetworkImage("https://pos.example/uploads/logo.svg?v=2", fetcher));
        QVERIFY(svg && svg->isSvg);
        QCOMPARE(fetcher.readCalls.size(), 1);

        QTest::ignoreMessage(QtInfoMsg, "Unsupported image type: webp");
        QVERIFY(!QCoro::waitFor(functions.getNetworkImage("https://pos.example/a.webp", fetcher)));
        QTest::ignoreMessage(QtInfoMsg, "Unsupported image type: /");
        QVERIFY(!QCoro::waitFor(functions.getNetworkImage("https://pos.example/", fetcher)));
        QVERIFY(!QCoro::waitFor(functions.getNetworkImage("", fetcher)));
        // A failed download is logged and gives no image; the exception does not reach the caller.
        fetcher.failWith = "Status 404";
        QTest::ignoreMessage(QtInfoMsg, "Error loading image: Status 404");
        QVERIFY(!QCoro::waitFor(functions.getNetworkImage("https://pos.example/a.jpg", fetcher)));
        // The two calls are logo.PNG and the failed a.jpg. The webp, the bare "/" and the empty
        // URL were turned down before a plain download began.
        QCOMPARE(fetcher.plainCalls.size(), 2);
    }

    void assetImage()
    {
        const PDFCommonFunctions functions;
        // A pattern, because what follows the fixed beginning depends on the path and the system.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Error loading local image: "));
        QVERIFY(!functions.loadAssetImage(m_dir->filePath("missing.png")));
        QFile file(m_dir->filePath("logo.png"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // These bytes are no real image: loadAssetImage returns the file's contents as they are,
        // without decoding them.
        file.write("PNGDATA");
        file.close();
        QCOMPARE(functions.loadAssetImage(file.fileName()), std::optional<QByteArray>("PNGDATA"));
    }
};

// Creates the application object that fonts and the event loop need. The .moc include after it has
// to stay, since a Q_OBJECT class defined in a .cpp file gets its meta-object code from there.
QTEST_MAIN(TestDocumentFiles)
#include "test_document_files.moc"
