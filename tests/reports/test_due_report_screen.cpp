/*
 * Drives the due report screen through a fake server and checks what a user would meet: row texts,
 * sums, search, row actions, both exports and their toasts. A test sets the server's answer and
 * any hooks first, because opening the screen at once asks for the dues of "today". Loading and
 * exporting are asynchronous, so the tests wait on a visible effect such as the row count or an
 * opened file before comparing. The JSON constants feed the tests, and the expected texts are
 * worked out from their rows.
 */
#include "reports_fixture.h"

#include "documents/pdf_reader.h"

#include "core/documents/xlsx/xlsx_reader.h"
#include "core/period/ui/period_filter_row.h"
#include "core/report/ui/report_summary_cards.h"
#include "core/l10n/s.h"
#include "reports/ui/due_report_screen.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace orvella;
using namespace orvella::reports;
using orvella::test::FakeResponse;
using orvella::test::RecordedRequest;
using orvella::test::waitUntil;
using reports_test::ReportsScreen;
using reports_test::openedFile;
using reports_test::button;

namespace {

// Row 1 is a partly paid supplier, row 2 an overpaid retailer with a lower-case invoice number.
// Row 3 has no invoice, date or user and the type "supplier" in lower case. Its paid amount is 0,
// so it cannot move either sum; only the missing "[S]" in its row text shows how its type was
// read.
const QByteArray kDues = R"({"data":[
  {"id":1,"invoiceNumber":"D-1","paymentDate":"2024-03-05T10:00:00","totalDue":100,"dueAmountAfterPay":40,
   "payDueAmount":60,"user":{"name":"Ana"},"party":{"name":"Rice Co","type":"Supplier"}},
  {"id":2,"invoiceNumber":"d-2","paymentDate":"2024-03-06","totalDue":250.5,"dueAmountAfterPay":-5,
   "payDueAmount":255.5,"user":{"name":"Bo"},"party":{"name":"Karim","type":"Retailer"}},
  {"id":3,"totalDue":10,"dueAmountAfterPay":10,"payDueAmount":0,"party":{"name":"Lower","type":"supplier"}}
]})";

// Holds only the retailer row, which has a payment date, so the spreadsheet export can finish with
// this answer.
const QByteArray kDated = R"({"data":[
  {"id":2,"invoiceNumber":"d-2","paymentDate":"2024-03-06","totalDue":250.5,"dueAmountAfterPay":-5,
   "payDueAmount":255.5,"user":{"name":"Bo"},"party":{"name":"Karim","type":"Retailer"}}
]})";

// The first value sums the payments of parties that are not suppliers, the second those of
// suppliers: 255.5 + 0 gives "$255.50" and 60 gives "$60" for the full list.
QStringList summaryOf(QWidget* screen)
{
    return screen->findChild<ReportSummaryCards*>()->values();
}

DueReportScreen* open(ReportsScreen& f, ReportHooks hooks = {})
{
    auto* screen = new DueReportScreen(f.context, std::move(hooks));
    f.nav->push(screen);
    return screen;
}

} // namespace

class TestDueReportScreen final : public QObject
{
    Q_OBJECT

private slots:
    // Qt runs this once before the first test. The expected texts are the English ones, so the
    // language has to be loaded before a screen is built.
    void initTestCase() { S::load(QStringLiteral("en")); }

    void periodRowsAndSums()
    {
        ReportsScreen f;
        // Only "today" gets rows. Every other period gets status 500, which the end of this test
        // uses to reach the error state.
        f.server.on("GET", "/api/v1/dues", [](const RecordedRequest& request) {
            return request.rawQuery.startsWith("duration=today") ? FakeResponse::json(kDues)
                                                                 : FakeResponse::json(500, "{}");
        });
        QList<int> opened;
        ReportHooks hooks;
        // The widget returned here becomes the page on top of the report, which is why the test
        // pops the navigator after the card click.
        hooks.dueInvoice = [&](const dues::DueCollection& due, const BusinessInformationModel&) -> QWidget* {
            opened.append(int(due.id->toDouble()));
            return new QWidget;
        };
        QStringList pdfs;
        hooks.dueInvoicePdf = [&](QWidget*, const dues::DueCollection& due, const BusinessInformationModel&,
                                  ReportPdfAction action) {
            // Each entry joins the invoice number and the action's number, such as "D-1:3", so one
            // list proves the row, the action and the order of calls.
            pdfs.append(due.invoiceNumber.value_or(QString()) + u':' + QString::number(int(action)));
        };
        auto* screen = open(f, hooks);
        QVERIFY(waitUntil([&] { return screen->shownCount() == 3; }));
        f.settle();
        // Saves a picture only when the variable names a folder; a normal run skips it.
        if (const QString folder = qEnvironmentVariable("ORVELLA_SHOTS"); !folder.isEmpty())
            screen->grab().save(folder + QStringLiteral("/due_report.png"));
        QCOMPARE(f.queries(QStringLiteral("/api/v1/dues")), QStringList{"duration=today"});
        // Only the exact type "Supplier" counts as a supplier; an overpaid row is fully paid.
        QCOMPARE(summaryOf(screen), (QStringList{"$255.50", "$60"}));
        QCOMPARE(screen->rowTexts(0), (QStringList{"Rice Co [S]", "#D-1", "Still Unpaid", "Mar 5, 2024", "$100",
                                                    "$60", "$40"}));
        QCOMPARE(screen->rowTexts(1), (QStringList{"Karim", "#d-2", "Fully Paid", "Mar 6, 2024", "$250.50",
                                                    "$255.50", "$-5"}));
        QCOMPARE(screen->rowTexts(2), (QStringList{"Lower", "#n/a", "Still Unpaid", "--", "$10", "$0", "$10"}));

        // Card 1 is the second row, so the hook must receive the due with id 2. The signal is
        // emitted directly, which keeps the test free of click positions.
        emit screen->rows()->cardClicked(1);
        QCOMPARE(opened, QList<int>{2});
        f.nav->pop();
        // The report has to be the current page again before the row actions are sent.
        QVERIFY(waitUntil([&] { return f.nav->currentPage() == screen; }));
        for (int action : {DueReportScreen::Print, DueReportScreen::Preview, DueReportScreen::Download,
                           DueReportScreen::Share})
            emit screen->rows()->actionClicked(0, action);
        // Four actions were sent but three entries are expected: one of them must not reach the
        // PDF hook.
        QCOMPARE(pdfs, (QStringList{"D-1:3", "D-1:1", "D-1:2"}));

        // The search reads the user's name and the invoice number, not the party.
        screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"))->setText(QStringLiteral("  D-2 "));
        // The typed text is trimmed and compared without regard to case, so "  D-2 " finds "d-2".
        // The sums follow the search: with the supplier row hidden, the second one falls to "$0".
        QCOMPARE(screen->shownCount(), 1);
        QCOMPARE(summaryOf(screen), (QStringList{"$255.50", "$0"}));
        screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"))->setText(QStringLiteral("karim"));
        // "karim" occurs only as a party name, so no row is left and the empty notice takes the
        // place of the list.
        QCOMPARE(screen->shownCount(), 0);
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("dueReportEmpty"))->isVisible());

        screen->periodRow()->choose(QStringLiteral("yesterday"));
        QVERIFY(waitUntil([&] {
            return screen->findChild<QLabel*>(QStringLiteral("reportErrorText"))->text()
                   == u"Exception: Failed to fetch Due List. Status code: 500";
        }));
        QVERIFY(f.queries(QStringLiteral("/api/v1/dues")).last().startsWith(QStringLiteral("duration=yesterday")));
        // With the period failed there is nothing to export, so the button has to be hidden.
        QVERIFY(!button(screen, "dueReportPdf")->isVisible());
    }

    void exportsWriteTheWholePeriod()
    {
        ReportsScreen f;
        // "today" includes the undated row that stops the spreadsheet; any other period returns
        // the single dated row.
        f.server.on("GET", "/api/v1/dues", [](const RecordedRequest& request) {
            return request.rawQuery.startsWith("duration=today") ? FakeResponse::json(kDues)
                                                                 : FakeResponse::json(kDated);
        });
        auto* screen = open(f);
        QVERIFY(waitUntil([&] { return screen->shownCount() == 3 && button(screen, "dueReportPdf")->isVisible(); }));
        // "ana" is the user of row 1 only. Narrowing the list to one row first is what lets the
        // PDF check below prove that the export ignores the search.
        screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"))->setText(QStringLiteral("ana"));
        QCOMPARE(screen->shownCount(), 1);
        QTest::mouseClick(button(screen, "dueReportPdf"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !f.fakes.fileOpener->opened.isEmpty(); }));
        QCOMPARE(QFileInfo(f.fakes.fileOpener->opened.last()).fileName(), QStringLiteral("Orvella-Kiosk-report.pdf"));
        // The totals are 100 + 250.5 + 10 = 360.50, 60 + 255.5 + 0 = 315.50 and 40 - 5 + 10 = 45.
        // The PDF tells "Partial Paid" (60 of 100) from "Unpaid" (0 of 10), where the screen shows
        // "Still Unpaid" for both.
        test::PdfReader pdf(openedFile(f));
        // Lines joined: a row whose status wraps reads over two lines.
        const QString text = pdf.text(0).simplified();
        // Every collection of the period, whatever the search; amounts as sent, totals formatted.
        for (const char* part : {"Due Report", "D-1 05-03-2024 Rice Co Partial Paid 100 60 40",
                                 "d-2 06-03-2024 Karim Paid 250.5 255.5 -5", "n/a n/a Lower Unpaid 10 0 10",
                                 "Total 360.50 315.50 45"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);

        // A collection without a payment date stops the sheet: an error, no file.
        QTest::mouseClick(button(screen, "dueReportExcel"), Qt::LeftButton);
        QVERIFY(waitUntil([&] {
            return !f.documents.events.isEmpty() && f.documents.events.last().startsWith(u"error:Error: ");
        }));
        // Still the one file from the PDF export.
        QCOMPARE(f.fakes.fileOpener->opened.size(), 1);

        // The search has to go first: "ana" would hide the only row of the next period, whose user
        // is Bo, and the wait below would never see one row.
        screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"))->clear();
        screen->periodRow()->choose(QStringLiteral("yesterday"));
        QVERIFY(waitUntil([&] { return f.queries(QStringLiteral("/api/v1/dues")).size() == 2 && screen->shownCount() == 1; }));
        f.settle();
        QTest::mouseClick(button(screen, "dueReportExcel"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return f.fakes.fileOpener->opened.size() == 2; }));
        QVERIFY(QFileInfo(f.fakes.fileOpener->opened.last()).fileName().startsWith(QStringLiteral("Kiosk_Due_Report_")));
        const xlsx::SheetData sheet = xlsx::XlsxReader::readSheet(openedFile(f), 0);
        // Row 4 is the single collection and row 5 the totals, so four rows come before the data.
        // std::get throws if a cell is not text, which makes these checks cover the cell type too.
        QCOMPARE(sheet.rows.size(), std::size_t(6));
        QCOMPARE(std::get<QString>(sheet.rows[4][0]), QStringLiteral("d-2"));
        QCOMPARE(std::get<QString>(sheet.rows[4][3]), QStringLiteral("Paid"));
        QCOMPARE(std::get<QString>(sheet.rows[5][4]), QStringLiteral("250.50"));
    }

    void emptyPeriodAnswersWithToasts()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/dues", FakeResponse::json(R"({"data":[]})"));
        auto* screen = open(f);
        // The export buttons also show for an empty period, so a visible button marks the end of
        // loading here.
        QVERIFY(waitUntil([&] { return button(screen, "dueReportPdf")->isVisible(); }));
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("dueReportEmpty"))->isVisible());
        QTest::mouseClick(button(screen, "dueReportPdf"), Qt::LeftButton);
        QTest::mouseClick(button(screen, "dueReportExcel"), Qt::LeftButton);
        // The order is that of the clicks: the PDF button answers with the error, the Excel button
        // with the information toast.
        QCOMPARE(f.notices, (QStringList{"error:List is Empty", "info:No data available for generate pdf"}));
        QVERIFY(f.fakes.fileOpener->opened.isEmpty());
    }
};

// Widgets need the full application object that QTEST_MAIN creates. The moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestDueReportScreen)
#include "test_due_report_screen.moc"
