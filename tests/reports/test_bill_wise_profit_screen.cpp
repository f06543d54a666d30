/*
 * Drives the bill-wise profit screen from the outside, with a fake server answering its requests.
 * Each test registers an answer for the report's address, pushes the screen and waits until the
 * answer is shown; only then does it read labels, click cards or press the export buttons. The
 * route has to be registered before the push, so that the first request finds it. Widgets are
 * reached by object name, so renaming one in the screen breaks the lookups here. Opened files and
 * messages are checked through the lists the fixture holds.
 */
#include "reports_fixture.h"

#include "documents/pdf_reader.h"

#include "core/documents/xlsx/xlsx_reader.h"
#include "core/json/json.h"
#include "core/widgets/overlay_dialog.h"
#include "core/l10n/s.h"
#include "core/report/ui/report_card_grid.h"
#include "reports/ui/bill_wise_profit_screen.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

using namespace orvella;
using namespace orvella::reports;
using orvella::reports::bill_wise::BillWiseLossProfitReportModel;
using orvella::test::FakeResponse;
using orvella::test::RecordedRequest;
using orvella::test::waitUntil;
using reports_test::ReportsScreen;
using reports_test::openedFile;
using reports_test::button;

namespace {

// The three bills cover a profit, a loss without party, date or lines, and a zero without invoice
// number or amount. total_amount is 1234.5 while the bills add up to 1500 + 80.25 = 1580.25, so a
// check can tell whether a total came from the head of the answer or from a sum over the bills.
const QByteArray kReport = R"({"total_amount":1234.5,"total_bill_profit":1000,"total_bill_loss":-120,"data":[
  {"id":1,"party":{"name":"Rahim"},"invoiceNumber":"S-1","saleDate":"2025-03-01T10:00:00Z","totalAmount":1500,
   "lossProfit":40,"details":[
     {"id":11,"product":{"productName":"Tea"},"quantities":2,"productPurchasePrice":10,"price":30,"lossProfit":40},
     {"id":12,"product":{"productName":"Cup"},"quantities":3,"productPurchasePrice":5,"price":5,"lossProfit":0},
     {"id":13,"quantities":1,"productPurchasePrice":1250.5,"price":4,"lossProfit":-5.5}]},
  {"id":2,"invoiceNumber":"S-2","totalAmount":80.25,"lossProfit":-25.5},
  {"id":3,"party":{"name":"Karim"},"saleDate":"2025-03-02","lossProfit":0}]})";

// False while the stack is not found, so waitUntil can poll it from the moment the screen is
// pushed.
bool showing(QWidget* screen, const char* page)
{
    auto* stack = screen->findChild<QStackedWidget*>(QStringLiteral("reportBody"));
    return stack && stack->currentWidget()->objectName() == QLatin1StringView(page);
}

QString text(QWidget* in, const QString& name)
{
    auto* l = in->findChild<QLabel*>(name);
    return l ? l->text() : QStringLiteral("<none>");
}

ReportCardGrid* rows(QWidget* screen)
{
    return screen->findChild<ReportCardGrid*>(QStringLiteral("billWiseProfitRows"));
}

// The click goes to the grid itself, at the centre of the card's rectangle, so index has to be
// below count().
void clickBill(ReportCardGrid* grid, int index)
{
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cardRect(index).center());
}

QStringList cells(QWidget* in, const QString& prefix)
{
    QStringList out;
    for (int i = 0; i < 6; ++i)
        out << text(in, prefix + QString::number(i));
    return out;
}

// Does not wait for the answer: the caller has to do so before it reads a figure.
BillWiseProfitScreen* open(ReportsScreen& f)
{
    auto* screen = new BillWiseProfitScreen(f.context, {});
    f.nav->push(screen);
    return screen;
}

} // namespace

class TestBillWiseProfitScreen final : public QObject
{
    Q_OBJECT

private slots:
    void cardsAndDetailsSheet()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/reports/bill-wise-profit", FakeResponse::json(kReport));
        auto* screen = open(f);
        QVERIFY(waitUntil([&] { return showing(screen, "billWiseProfitPage"); }));
        // Nothing has been picked yet, so the period sent is today's.
        QCOMPARE(f.queries(QStringLiteral("/api/v1/reports/bill-wise-profit")), QStringList{"duration=today"});
        // The summary cards are ungrouped, the loss as its absolute value.
        QCOMPARE(text(screen, "billWiseProfitCard"), QStringLiteral("$1000"));
        QCOMPARE(text(screen, "billWiseLossCard"), QStringLiteral("$120"));

        ReportCardGrid* bills = rows(screen);
        QCOMPARE(bills->count(), 3);
        // The figure lines painted on each card: sales, profit, loss.
        const QList<BillFigure> first = screen->cardFigures(0);
        const QList<BillFigure> second = screen->cardFigures(1);
        const QList<BillFigure> third = screen->cardFigures(2);
        // Caption and value are compared joined, so the padding inside the caption counts: two
        // blanks after "Sales:", one after "Profit:".
        QCOMPARE(first.at(0).caption + first.at(0).value, QStringLiteral("Sales:  $1,500"));
        // A lossProfit of -25.5 goes to the loss side without its sign, and the profit side reads
        // 0.
        QCOMPARE(second.at(1).caption + second.at(1).value, QStringLiteral("Profit: $0"));
        QCOMPARE(second.at(2).caption + second.at(2).value, QStringLiteral("Loss: $25.5"));
        // 0 is a loss: the profit uncoloured, the loss red.
        QCOMPARE(first.at(1).colour, QColor(16, 185, 129));
        QVERIFY(third.at(1).colour != QColor(16, 185, 129));
        QCOMPARE(third.at(2).colour, QColor(0xF2, 0x3B, 0x3D));
        QVERIFY(third.at(2).strong && !third.at(1).strong);

        f.shot(QStringLiteral("bill_wise_profit"));

        // A tap opens the bill's lines as they came; nothing is asked of the server.
        clickBill(bills, 0);
        // The sheet has to be up when the click returns, as nothing waits for it here.
        OverlayDialog* dialog = OverlayDialog::topmost(screen->window());
        QVERIFY(dialog);
        f.shot(QStringLiteral("bill_wise_profit_details"));
        auto* sheet = qobject_cast<TestModal*>(dialog->content());
        QVERIFY(sheet);
        QCOMPARE(text(sheet, "testModalTitle"), QStringLiteral("Invoice: S-1 - Rahim"));
        QCOMPARE(cells(sheet, "testModalHead"), (QStringList{"Item Name", "Qty", "Purch", "Sale Price", "Profit", "Loss"}));
        const QList<QWidget*> lines = sheet->findChildren<QWidget*>(QStringLiteral("testModalLine"));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(cells(lines[0], "testModalCell"), (QStringList{"Tea", "2", "$10", "$30", "$40", "$0"}));
        // The loss is the line's own lossProfit, not worked out from the prices: 1 * (4 - 1250.5)
        // would give a loss of 1246.5, but the cell reads 5.5. A line without a product is named
        // N/A.
        QCOMPARE(cells(lines[2], "testModalCell"), (QStringList{"N/A", "1", "$1,250.5", "$4", "$0", "$5.5"}));
        // The Cup line has lossProfit 0, which counts as a loss here too, so its loss cell is red.
        // The search is case-sensitive: the style sheet has to spell the colour in lower case.
        QVERIFY(lines[1]->findChild<QLabel*>(QStringLiteral("testModalCell5"))->styleSheet().contains(QStringLiteral("#f23b3d")));
        // The quantities add up to 2 + 3 + 1 = 6. Profit and loss are summed apart, 40 and 5.5,
        // not netted to 34.5, and the two price columns get no total.
        QCOMPARE(cells(sheet, "testModalTotal"), (QStringList{"Total", "6", "--", "--", "$40", "$5.5"}));
        QTest::mouseClick(sheet->findChild<QToolButton*>(QStringLiteral("testModalClose")), Qt::LeftButton);
        // Read straight after the click, so the dialog object must still exist once it is closed.
        QVERIFY(dialog->isFinished());

        // No party: nothing after " - "; no lines: the totals read 0.
        clickBill(bills, 1);
        dialog = OverlayDialog::topmost(screen->window());
        QVERIFY(dialog && !dialog->isFinished());
        QCOMPARE(text(dialog->content(), "testModalTitle"), QStringLiteral("Invoice: S-2 - "));
        QVERIFY(dialog->content()->findChildren<QWidget*>(QStringLiteral("testModalLine")).isEmpty());
        QCOMPARE(cells(dialog->content(), "testModalTotal"), (QStringList{"Total", "0", "--", "--", "$0", "$0"}));
        dialog->done();
        QCOMPARE(f.queries(QStringLiteral("/api/v1/reports/bill-wise-profit")).size(), 1);
    }

    void exportsBothDocuments()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/reports/bill-wise-profit", FakeResponse::json(kReport));
        auto* screen = open(f);
        // The button is looked up and used unchecked on each poll, so it has to exist, hidden or
        // not, as soon as the screen is pushed.
        QVERIFY(waitUntil([&] { return button(screen, "billWiseProfitPdf")->isVisible(); }));
        QCOMPARE(button(screen, "billWiseProfitPdf")->toolTip(), QStringLiteral("PDF"));
        QCOMPARE(button(screen, "billWiseProfitExcel")->toolTip(), QStringLiteral("Excel Report"));

        QTest::mouseClick(button(screen, "billWiseProfitPdf"), Qt::LeftButton);
        // The file may reach the opener after the click has returned, hence the wait. The list
        // keeps the PDF, so the Excel file makes it 2 further down.
        QVERIFY(waitUntil([&] { return f.fakes.fileOpener->opened.size() == 1; }));
        QCOMPARE(QFileInfo(f.fakes.fileOpener->opened.last()).fileName(), QStringLiteral("Orvella-Kiosk-report.pdf"));
        // The PDF is kept only when the variable names a folder. QFile::copy does not overwrite,
        // so a copy from an earlier run stays as it is.
        if (const QString folder = qEnvironmentVariable("ORVELLA_SHOTS"); !folder.isEmpty())
            QFile::copy(f.fakes.fileOpener->opened.last(), folder + QStringLiteral("/bill_wise_profit.pdf"));
        // Each part below is a stretch of a table row, its cells joined by blanks in column order.
        // Row figures are ungrouped (1500) and a loss of 25.5 reads 25.50, while the total row is
        // grouped and takes its 1,234.5 from total_amount.
        const QString page = test::PdfReader(openedFile(f)).text(0);
        for (const char* part : {"Kiosk", "Bill Wise Profit", "SL Invoice Date Name Sales Profit Loss",
                                 "1 S-1 01 Mar, 2025 Rahim 1500 40 0", "2 S-2 N/A N/A 80.25 0 25.50",
                                 "Total 1,234.5 1,000 120", "Page-1"})
            QVERIFY2(page.contains(QString::fromUtf8(part)), qPrintable(page));

        QTest::mouseClick(button(screen, "billWiseProfitExcel"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return f.fakes.fileOpener->opened.size() == 2; }));
        QVERIFY(QFileInfo(f.fakes.fileOpener->opened.last()).fileName().startsWith(QStringLiteral("Kiosk_Bill_Wise_Profit_Report_")));
        QVERIFY2(f.documents.events.contains(QStringLiteral("success:Excel Generated Successfully!")),
                 qPrintable(f.documents.events.join(u'|')));
        const xlsx::SheetData sheet = xlsx::XlsxReader::readSheet(openedFile(f), 0);
        // Name, title, period and column heads take rows 0 to 3, the three bills rows 4 to 6, and
        // the total row 7.
        QCOMPARE(sheet.rows.size(), std::size_t(8));
        QCOMPARE(std::get<QString>(sheet.rows[0][0]), QStringLiteral("Kiosk"));
        QCOMPARE(std::get<QString>(sheet.rows[1][0]), QStringLiteral("Bill Wise Profit Report"));
        // No dates picked yet: no dates at all.
        QCOMPARE(std::get<QString>(sheet.rows[2][0]), QStringLiteral("All Time"));
        QCOMPARE(std::get<QString>(sheet.rows[3][6]), QStringLiteral("Loss"));
        // This total is summed from the bills, 1500 + 80.25 + 0, and so differs from the one in
        // the PDF. std::get throws if the cell holds another type, so the figure must be stored as
        // text.
        QCOMPARE(std::get<QString>(sheet.rows[7][4]), QStringLiteral("1580.25"));
    }

    void emptyListAnswersWithToasts()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/reports/bill-wise-profit",
                    FakeResponse::json(R"({"total_bill_profit":12.5,"total_bill_loss":3,"data":[]})"));
        auto* screen = open(f);
        QVERIFY(waitUntil([&] { return button(screen, "billWiseProfitPdf")->isVisible(); }));
        // The totals are shown even without bills. A fraction gets two decimals here, 12.5
        // becoming $12.50, whereas the whole 1000 of the other answer reads $1000.
        QCOMPARE(text(screen, "billWiseProfitCard"), QStringLiteral("$12.50"));
        QCOMPARE(rows(screen)->count(), 0);
        QTest::mouseClick(button(screen, "billWiseProfitPdf"), Qt::LeftButton);
        QTest::mouseClick(button(screen, "billWiseProfitExcel"), Qt::LeftButton);
        // Both buttons have been pressed by now, yet this list must hold exactly one entry.
        QCOMPARE(f.notices, (QStringList{"error:List is Empty"}));
        QVERIFY(f.fakes.fileOpener->opened.isEmpty());
    }

    void errorOffersRetry()
    {
        ReportsScreen f;
        int calls = 0;
        // Only the first request fails, so the bills can be reached only through a second one.
        f.server.on("GET", "/api/v1/reports/bill-wise-profit", [&calls](const RecordedRequest&) {
            return ++calls == 1 ? FakeResponse::json(500, R"({"message":"down"})") : FakeResponse::json(kReport);
        });
        auto* screen = open(f);
        QVERIFY(waitUntil([&] { return showing(screen, "reportError"); }));
        QCOMPARE(text(screen, "reportErrorText"),
                 QStringLiteral("Exception: Error fetching bill-wise profit report: Exception: Failed to fetch bill-wise "
                                R"(profit report: 500 - {"message":"down"})"));
        auto* retry = button(screen, "reportErrorRetry");
        QVERIFY(retry && retry->isVisible());
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return showing(screen, "billWiseProfitPage"); }));
        // One request from opening and one from the button: the screen does not repeat a failed
        // request by itself.
        QCOMPARE(calls, 2);
        QCOMPARE(rows(screen)->count(), 3);
    }

    // Opens the sheet through its handler instead of a click, so that it can be given a bill that
    // is not on the screen, even an empty one.
    void purchaseTitleFollowsTheLanguage()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/reports/bill-wise-profit", FakeResponse::json(kReport));
        auto* screen = open(f);
        QVERIFY(waitUntil([&] { return rows(screen)->count() == 3; }));
        // Any language but English heads the column with its "Purchase" (French falls back to
        // the English message).
        S::load(QStringLiteral("fr"));
        OverlayDialog* dialog = screen->handleShowInvoiceDetails(BillWiseLossProfitReportModel::fromJson(
                                                                     JsonView(parseJson(kReport)))
                                                                     .data[0]);
        // English is put back before the check because QCOMPARE leaves the function when it fails,
        // and French would stay loaded for whatever runs next. The heading still reads "Purchase"
        // afterwards, so it is fixed when the sheet is built.
        S::load(QStringLiteral("en"));
        QCOMPARE(text(dialog->content(), "testModalHead2"), QStringLiteral("Purchase"));
        dialog->done();
        // An empty bill has neither invoice number nor party: the first reads N/A, the second
        // leaves nothing after the dash.
        dialog = screen->handleShowInvoiceDetails({});
        QCOMPARE(text(dialog->content(), "testModalHead2"), QStringLiteral("Purch"));
        QCOMPARE(text(dialog->content(), "testModalTitle"), QStringLiteral("Invoice: N/A - "));
        dialog->done();
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it or the
// link fails.
QTEST_MAIN(TestBillWiseProfitScreen)
#include "test_bill_wise_profit_screen.moc"
