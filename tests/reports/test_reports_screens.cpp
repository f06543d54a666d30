/*
 * Drives the report screens through their widgets, against a fake server, navigator and file
 * opener. Each test builds a ReportsScreen, registers the server's answers, pushes a screen and
 * waits until the widgets show the result. It then compares the queries the server recorded, the
 * figures, the toasts and the files handed to the opener. Answers have to be registered before the
 * screen is opened, because opening it already starts the first fetch. The business record is a
 * request of its own, so counts of all requests are one higher than the reads of a report.
 */
#include "reports_fixture.h"

#include "documents/pdf_reader.h"

#include "core/documents/xlsx/xlsx_reader.h"
#include "core/period/ui/period_filter_row.h"
#include "core/report/ui/report_card_grid.h"
#include "core/report/ui/report_summary_cards.h"
#include "core/widgets/permit_deny_widget.h"
#include "reports/logic/report_providers.h"
#include "reports/ui/item_sale_report.h"
#include "reports/ui/loss_profit_screen.h"
#include "reports/ui/reports_menu.h"
#include "reports/ui/sales_report_screen.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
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

// Sums used below: total 1500 + 250.5 + 250 = 2000.5, paid 1000 + 250.5 + 0 = 1250.5, due 500 + 0
// + 250 = 750, pieces 2 + 5 = 7. INV-79 is dated a day earlier and still shown: the screens show
// what the server sends and don't filter by date themselves.
const QByteArray kToday = R"({"data":[
  {"id":1,"invoiceNumber":"INV-77","saleDate":"2024-01-15 09:00:00","user":{"name":"Karim"},"party":{"name":"Rahim"},
   "isPaid":false,"totalAmount":1500,"paidAmount":1000,"dueAmount":500,
   "details":[{"quantities":2,"product":{"productName":"Apple Juice"}},{"quantities":5,"product":{"productName":"Tea Leaf"}}]},
  {"id":2,"invoiceNumber":"INV-78","saleDate":"2024-01-15 10:00:00","party":{"name":"Fatima"},"isPaid":true,
   "totalAmount":250.5,"paidAmount":250.5,"dueAmount":0},
  {"id":3,"invoiceNumber":"INV-79","saleDate":"2024-01-14","totalAmount":250,"paidAmount":0,"dueAmount":250}
]})";
// One sale with other figures than today's, so a change of period shows both in the number of
// cards and in the sums.
const QByteArray kWeek = R"({"data":[{"id":9,"invoiceNumber":"W-1","saleDate":"2024-01-10","user":{"name":"Karim"},
  "totalAmount":99,"paidAmount":99,"dueAmount":0}]})";
const QByteArray kEmpty = R"({"data":[]})";

// Answers "/sales" by period: today and the week as above (today after delayMs), any other
// period empty.
void answerSales(ReportsScreen& f, int todayDelayMs = 0)
{
    // The delay is captured by value, since the handler runs on later requests, when answerSales
    // has long returned. The query is compared whole, so a custom range gets the empty list
    // whatever its dates.
    f.server.on("GET", "/api/v1/sales", [todayDelayMs](const RecordedRequest& request) {
        const QByteArray query = request.rawQuery;
        FakeResponse answer = FakeResponse::json(query == "duration=today"           ? kToday
                                                 : query == "duration=last_seven_days" ? kWeek
                                                                                       : kEmpty);
        // Only today's answer is held back; with a delay set, a period asked for later can
        // therefore overtake it.
        if (query == "duration=today")
            answer.delayMs = todayDelayMs;
        return answer;
    });
}

// Returns the screen under its own type, so that a test can call its methods. After the push no
// test deletes it.
template<typename Screen>
Screen* open(ReportsScreen& f, Screen* screen)
{
    f.nav->push(screen);
    return screen;
}

// The values come in the order of the cards: total, paid, due and count for the sales report;
// total, due, count and pieces for the item report.
QStringList summaryOf(QWidget* screen)
{
    return screen->findChild<ReportSummaryCards*>()->values();
}

// Answers false while there is no body yet, so it can be polled from the start.
bool showing(QWidget* screen, const char* page)
{
    auto* stack = screen->findChild<QStackedWidget*>(QStringLiteral("reportBody"));
    return stack && stack->currentWidget()->objectName() == QLatin1StringView(page);
}

} // namespace

class TestReportsScreens final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { S::load(QStringLiteral("en")); }

    void salesReportShowsThePeriod()
    {
        ReportsScreen f;
        answerSales(f);
        auto* screen = open(f, new SalesReportScreen(f.context, {}));
        QVERIFY(waitUntil([&] { return screen->cards()->count() == 3; }));
        // Opening asks for today once, and by its key alone.
        QCOMPARE(f.queries(QStringLiteral("/api/v1/sales")), QStringList{"duration=today"});
        auto* row = screen->periodRow();
        // Until another period is chosen, the row shows its placeholders instead of dates,
        // although today is already in force.
        QCOMPARE(row->shownFrom(), QStringLiteral("From"));
        QCOMPARE(row->shownTo(), QStringLiteral("To"));
        QCOMPARE(summaryOf(screen), (QStringList{"$2000.50", "$1250.50", "$750", "3"}));
        QVERIFY(button(screen, "salesReportPdf")->isVisible());
        QVERIFY(button(screen, "salesReportExcel")->isVisible());
        f.settle();
        f.shot(QStringLiteral("sales_report_1440"));
        // The cards take their new column count some time after the resize, hence the wait. The
        // wide size is restored below, before the search is tried.
        f.window.resize(800, 900);
        QVERIFY(waitUntil([&] { return screen->cards()->columnCount() == 2; }));
        QCOMPARE(screen->summary()->columnCount(), 2);
        f.settle();
        f.shot(QStringLiteral("sales_report_800"));
        f.window.resize(1440, 900);

        // The search looks at the seller and the invoice number only.
        auto* search = screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"));
        // Blanks and capitals are ignored. The checks need no waiting: the search narrows the
        // sales already loaded, and the summary follows it at once.
        search->setText(QStringLiteral("  KARIM "));
        QCOMPARE(screen->cards()->count(), 1);
        QCOMPARE(summaryOf(screen), (QStringList{"$1500", "$1000", "$500", "1"}));
        // Rahim is the customer of INV-77, not its seller, so this report finds nothing and shows
        // its empty page.
        search->setText(QStringLiteral("rahim"));
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("salesReportEmpty"))->isVisible());
        // Brings back all three cards without a request; the list of queries below holds only the
        // two periods.
        search->clear();
        QCOMPARE(screen->cards()->count(), 3);

        // A preset shows its days and asks for its key alone.
        row->choose(QStringLiteral("last_seven_days"));
        QVERIFY(waitUntil([&] { return screen->cards()->count() == 1; }));
        QCOMPARE(f.queries(QStringLiteral("/api/v1/sales")), (QStringList{"duration=today", "duration=last_seven_days"}));
        // Seven days with today counted in: 9 to 15 January.
        QCOMPARE(row->shownFrom(), QStringLiteral("09 Jan 2024"));
        QCOMPARE(row->shownTo(), QStringLiteral("15 Jan 2024"));
        QCOMPARE(summaryOf(screen), (QStringList{"$99", "$99", "$0", "1"}));
        // "Custom Date" keeps that range and asks for it as a custom one.
        f.pass(300);
        row->choose(QStringLiteral("custom_date"));
        // Four requests in all: the business record, today, the seven days and the custom range.
        QVERIFY(f.server.waitForRequests(4));
        // The range of the preset is sent as ISO dates, though the row shows it as "09 Jan 2024".
        QCOMPARE(f.queries(QStringLiteral("/api/v1/sales")).last(),
                 QStringLiteral("duration=custom_date&from_date=2024-01-09&to_date=2024-01-15"));
    }

    void refreshesAreHeldFor300Ms()
    {
        ReportsScreen f;
        answerSales(f);
        auto* screen = open(f, new SalesReportScreen(f.context, {}));
        QVERIFY(waitUntil([&] { return screen->cards()->count() == 3; }));
        // Counts only the sales reads, so the business record doesn't disturb the figures below.
        const auto sales = [&] { return f.queries(QStringLiteral("/api/v1/sales")).size(); };
        // The return value tells whether the refresh was let through. The first one is, and it
        // starts the hold.
        QVERIFY(screen->refreshPeriod());
        QVERIFY(waitUntil([&] { return sales() == 2; }));
        QVERIFY(!screen->refreshPeriod()); // within the hold: nothing
        // One millisecond short of the hold, so the limit itself is tested: refused at 299,
        // allowed once the last one has passed.
        f.pass(299);
        QVERIFY(!screen->refreshPeriod());
        // Settling first gives a request sent by mistake the time to reach the server before the
        // count is checked.
        f.settle();
        QCOMPARE(sales(), 2);
        f.pass(1);
        // Choosing the period in force again fetches it again.
        screen->periodRow()->choose(QStringLiteral("today"));
        // This fetch starts a new hold, and the next choice falls within it.
        QVERIFY(waitUntil([&] { return sales() == 3; }));
        // A new period within the hold is still asked for: its first fetch is the refresh.
        screen->periodRow()->choose(QStringLiteral("yesterday"));
        QVERIFY(waitUntil([&] { return sales() == 4; }));
        // The new period must be read exactly once: the count stays at 4 instead of rising to 5
        // through a refresh on top of the first fetch.
        f.settle();
        QCOMPARE(sales(), 4);
        QCOMPARE(f.queries(QStringLiteral("/api/v1/sales")).last(), QStringLiteral("duration=yesterday"));
    }

    // The answer for an older period arrives after the newer one: the screen keeps the newer.
    void aStaleAnswerDoesNotReplaceTheNewer()
    {
        ReportsScreen f;
        // Today's answer takes 400 ms and the week's comes at once, so the older read ends last.
        answerSales(f, 400);
        auto* screen = open(f, new SalesReportScreen(f.context, {}));
        // Both requests must have arrived before the period changes; otherwise there would be no
        // late answer to test.
        QVERIFY(f.server.waitForRequests(2)); // the business record and today's sales
        // The test keeps today's read alive, so that its late answer is surely taken in.
        const FilterModel today = screen->periodKey();
        // The callback does nothing; holding the watch is the point, so "keep" has to live until
        // the end of the test.
        const auto keep = f.container.watch(filteredSaleProvider(today), &f.window, [] {});
        screen->periodRow()->choose(QStringLiteral("last_seven_days"));
        QVERIFY(waitUntil([&] { return screen->cards()->count() == 1; }));
        // Only when today's data has really come in do the next checks prove anything. The screen
        // must still show W-1 and its 99.
        QVERIFY(waitUntil([&] { return f.container.read(filteredSaleProvider(today)).hasData(); }));
        QCOMPARE(screen->shownSales().first().invoiceNumber, QStringLiteral("W-1"));
        QCOMPARE(summaryOf(screen), (QStringList{"$99", "$99", "$0", "1"}));
    }

    void salesExports()
    {
        ReportsScreen f;
        answerSales(f);
        auto* screen = open(f, new SalesReportScreen(f.context, {}));
        QVERIFY(waitUntil([&] { return screen->cards()->count() == 3; }));
        // The search narrows the screen, never the documents.
        screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"))->setText(QStringLiteral("karim"));
        QTest::mouseClick(button(screen, "salesReportPdf"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !f.fakes.fileOpener->opened.isEmpty(); }));
        // The name of the business, "Kiosk", is part of the file name.
        QCOMPARE(QFileInfo(f.fakes.fileOpener->opened.last()).fileName(), QStringLiteral("Orvella-Kiosk-sales-report.pdf"));
        test::PdfReader pdf(openedFile(f));
        const QString text = pdf.text(0);
        // All three invoices are listed although the search left one card, and the totals are
        // those of the whole period.
        for (const char* part : {"Kiosk", "Sales Report", "INV-77", "INV-78", "INV-79", "Total 2000.50 1250.50 750",
                                 "Made by Orvella", "Page-1"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);
        // A preset that shows no dates in the row gives a document without a period line.
        QVERIFY(!text.contains(QStringLiteral("Duration")));

        QTest::mouseClick(button(screen, "salesReportExcel"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return f.fakes.fileOpener->opened.size() == 2; }));
        // Only the start of the name is compared.
        QVERIFY(QFileInfo(f.fakes.fileOpener->opened.last()).fileName().startsWith(QStringLiteral("Kiosk_Sales_Report_")));
        // openedFile now gives the sheet, the file opened last, and no longer the PDF.
        QCOMPARE(xlsx::XlsxReader::sheetNames(openedFile(f)), QStringList{"Sales Report"});
        const xlsx::SheetData sheet = xlsx::XlsxReader::readSheet(openedFile(f), 0);
        // Four rows come before the sales, so row 4 is INV-77, the three sales fill 4 to 6 and row
        // 7 holds the totals: 4 + 3 + 1 = 8.
        QCOMPARE(sheet.rows.size(), std::size_t(8));
        QCOMPARE(std::get<QString>(sheet.rows[4][0]), QStringLiteral("INV-77"));
        // The amount is stored as text; std::get would throw if the cell held a number.
        QCOMPARE(std::get<QString>(sheet.rows[7][4]), QStringLiteral("2000.50"));
        QVERIFY(f.documents.events.contains(QStringLiteral("success:Report Generated")));
    }

    void emptyPeriodsAnswerWithToasts()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/sales", FakeResponse::json(kEmpty));
        auto* screen = open(f, new SalesReportScreen(f.context, {}));
        // The export buttons are shown for an empty period too; it is the click that is turned
        // down.
        QVERIFY(waitUntil([&] { return button(screen, "salesReportPdf")->isVisible(); }));
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("salesReportEmpty"))->isVisible());
        QTest::mouseClick(button(screen, "salesReportPdf"), Qt::LeftButton);
        QTest::mouseClick(button(screen, "salesReportExcel"), Qt::LeftButton);
        // In the order of the clicks: the PDF button answers with an error, the Excel button with
        // a notice, whose text also speaks of a pdf. Neither may open a file.
        QCOMPARE(f.notices, (QStringList{"error:List is Empty", "info:No data available for generate pdf"}));
        QVERIFY(f.fakes.fileOpener->opened.isEmpty());
    }

    void failedRequestsShowTheirText()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/sales", FakeResponse::json(500, "{}"));
        auto* screen = open(f, new SalesReportScreen(f.context, {}));
        QVERIFY(waitUntil([&] { return showing(screen, "reportError"); }));
        // The text carries the status code but not the body of the answer.
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("reportErrorText"))->text(),
                 QStringLiteral("Exception: Failed to fetch Sales List. Status code: 500"));
        // After a failed read there is nothing to export, and the buttons are hidden, unlike in an
        // empty period.
        QVERIFY(!button(screen, "salesReportPdf")->isVisible());
    }

    void cardActionsOpenTheInvoice()
    {
        ReportsScreen f;
        answerSales(f);
        ReportHooks hooks;
        QStringList asked;
        // This hook returns the page, which the screen then opens on the navigator. The PDF hook
        // below returns nothing and does its work itself, with a flag that tells sharing from
        // showing.
        hooks.saleInvoice = [&](const sales::SalesTransactionModel& sale, const BusinessInformationModel&) {
            asked << QStringLiteral("details:") + sale.invoiceNumber.value_or(QString());
            return test::standInPage(QStringLiteral("invoicePage"));
        };
        hooks.saleInvoicePdf = [&](QWidget*, const sales::SalesTransactionModel& sale, const BusinessInformationModel&,
                                   bool share) {
            asked << (share ? QStringLiteral("share:") : QStringLiteral("pdf:")) + sale.invoiceNumber.value_or(QString());
        };
        auto* screen = open(f, new SalesReportScreen(f.context, hooks));
        QVERIFY(waitUntil([&] { return screen->cards()->count() == 3; }));
        ReportCardGrid* grid = screen->cards();
        // The rectangles clicked below depend on the width of the grid, so they are read only
        // after it has been laid out.
        QVERIFY(waitUntil([&] { return grid->width() > 600; }));
        QCOMPARE(grid->columnCount(), 3);
        // The clicks go to the grid itself, at the places it reports for its cards. Card 1 is
        // INV-78, counted from zero.
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->actionRect(1, SalesReportScreen::PdfInvoice).center());
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->actionRect(1, SalesReportScreen::Share).center());
        // A point inside the card but away from its actions: 20 to the right of the corner and 60
        // below it. This opens the invoice.
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cardRect(2).topLeft() + QPoint(20, 60));
        QCOMPARE(asked, (QStringList{"pdf:INV-78", "share:INV-78", "details:INV-79"}));
        QVERIFY(waitUntil([&] { return f.nav->currentPage()->objectName() == QStringLiteral("invoicePage"); }));
    }

    void itemSaleStartsAtNowAndNeedsItsRight()
    {
        {
            // Each block has a fixture of its own, so the second starts with other rights and no
            // recorded requests.
            ReportsScreen f;
            answerSales(f);
            auto* screen = open(f, new ItemSaleReport(f.context, {}));
            QVERIFY(waitUntil([&] { return screen->cards()->count() == 3; }));
            // Unlike the sales report, this one shows today's date on both sides from the start.
            QCOMPARE(screen->periodRow()->shownFrom(), QStringLiteral("15 Jan 2024"));
            QCOMPARE(screen->periodRow()->shownTo(), QStringLiteral("15 Jan 2024"));
            // The last figure is the number of pieces, 2 + 5 = 7, although each card shows only
            // its first line.
            QCOMPARE(summaryOf(screen), (QStringList{"$2000.50", "$750", "3", "7"}));
            QCOMPARE(screen->card(0).more, QStringLiteral("+1"));
            // Tea Leaf is the second line of INV-77, so products beyond the one on the card are
            // searched as well.
            screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"))->setText(QStringLiteral("tea"));
            QCOMPARE(screen->cards()->count(), 1);
            screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"))->setText(QStringLiteral("nothing"));
            // A search without a hit sets the summary to zero, but the PDF button stays, since the
            // period itself still has sales.
            QCOMPARE(summaryOf(screen), (QStringList{"$0", "$0", "0", "0"}));
            QVERIFY(screen->findChild<QWidget*>(QStringLiteral("itemSaleEmpty"))->isVisible());
            QVERIFY(button(screen, "itemSaleReportPdf")->isVisible());
            // "Custom Date" first asks at once for today to today.
            screen->periodRow()->choose(QStringLiteral("custom_date"));
            // The business record, today's sales and the custom range.
            QVERIFY(f.server.waitForRequests(3));
            QCOMPARE(f.queries(QStringLiteral("/api/v1/sales")).last(),
                     QStringLiteral("duration=custom_date&from_date=2024-01-15&to_date=2024-01-15"));
        }
        {
            // This right sounds like the report but doesn't open it; the screen asks for another
            // one.
            ReportsScreen f(R"({"product-sales-report":{"read":"1"}})");
            answerSales(f);
            auto* screen = open(f, new ItemSaleReport(f.context, {}));
            QVERIFY(waitUntil([&] { return screen->findChild<QWidget*>(QStringLiteral("reportDenied"))->isVisible(); }));
            // The period row stays when the report is denied; only the search and the export are
            // hidden.
            QVERIFY(screen->periodRow()->isVisible());
            QVERIFY(!screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"))->isVisible());
            QVERIFY(!button(screen, "itemSaleReportPdf")->isVisible());
            // Waits long enough for a stray request to show up: without the right the sales must
            // not even be asked for.
            f.settle();
            QVERIFY(f.queries(QStringLiteral("/api/v1/sales")).isEmpty());
        }
    }

    void lossProfitNeedsItsRight()
    {
        // The right to the sales reports doesn't cover profit and loss.
        ReportsScreen f(R"({"sale-reports":{"read":"1"}})");
        f.server.on("GET", "/api/v1/reports/loss-profit", FakeResponse::json("{}"));
        auto* screen = open(f, new LossProfitScreen(f.context, {}));
        // Here the denial takes the place of the whole screen, period row included, while the item
        // report keeps its row.
        QVERIFY(waitUntil([&] { return screen->findChild<QWidget*>(QStringLiteral("reportDeniedScreen"))->isVisible(); }));
        QVERIFY(!screen->periodRow()->isVisible());
        QVERIFY(!button(screen, "lossProfitPdf")->isVisible());
        f.settle();
        QVERIFY(f.queries(QStringLiteral("/api/v1/reports/loss-profit")).isEmpty());
    }

    // Back from profit and loss leaves Home alone on the navigator.
    void lossProfitGoesBackToHome()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/reports/loss-profit", FakeResponse::json("{}"));
        ReportHooks hooks;
        hooks.home = [](navigation::Navigator*) { return test::standInPage(QStringLiteral("homePage")); };
        // A page below the report, so that going Home can be told from a plain step back.
        f.nav->push(test::standInPage(QStringLiteral("before")));
        open(f, new LossProfitScreen(f.context, hooks));
        QVERIFY(waitUntil([&] { return f.nav->depth() == 2; }));
        // The pop itself is refused. The screen opens the page made by the home hook instead and
        // clears the rest, so the depth falls from 2 to 1 and "before" is gone as well.
        QVERIFY(!f.nav->maybePop());
        QVERIFY(waitUntil([&] { return f.nav->currentPage()->objectName() == QStringLiteral("homePage"); }));
        QCOMPARE(f.nav->depth(), 1);
    }

    void lossProfitShowsAndExports()
    {
        ReportsScreen f;
        // Three kinds of answer by period: figures for today, an empty report for yesterday and a
        // failure for anything else. The net line and the net card read different keys, and -0.5
        // against 820 shows which is which.
        f.server.on("GET", "/api/v1/reports/loss-profit", [](const RecordedRequest& request) {
            if (request.rawQuery == "duration=today")
                return FakeResponse::json(R"({"data":{
                    "mergedIncomeSaleData":[{"type":"Sales","total_incomes":1500.0},{"type":null,"total_incomes":20}],
                    "mergedExpenseData":[{"type":"Salary","total_expenses":700}],
                    "grossIncomeProfit":1520,"totalExpenses":700,"netProfit":-0.5,
                    "cardGrossProfit":1520,"totalCardExpenses":700,"cardNetProfit":820}})");
            if (request.rawQuery == "duration=yesterday")
                return FakeResponse::json(R"({"data":{}})");
            return FakeResponse::json(500, R"({"message":"down"})");
        });
        auto* screen = open(f, new LossProfitScreen(f.context, {}));
        QVERIFY(waitUntil([&] { return showing(screen, "reportData") || screen->shownTexts().size() > 3; }));
        // The net line takes netProfit, with the sign of the amount after the currency.
        QVERIFY(waitUntil([&] { return screen->findChild<QLabel*>("lossProfitNet")->text() == u"=$-0.5"; }));
        const QStringList texts = screen->shownTexts();
        // The screen groups thousands, "$1,500", where the documents don't, and names an income
        // without a type "N/A".
        for (const char* part : {"$1,520", "$700", "$820", "INCOME TYPE", "Sales", "$1,500", "N/A", "$20", "Gross Profit",
                                 "EXPENSES TYPES", "Salary", "Total Expense"})
            QVERIFY2(texts.contains(QString::fromUtf8(part)), part);
        QTest::mouseClick(button(screen, "lossProfitPdf"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !f.fakes.fileOpener->opened.isEmpty(); }));
        QCOMPARE(QFileInfo(f.fakes.fileOpener->opened.last()).fileName(), QStringLiteral("Orvella-Kiosk-report.pdf"));
        // The exported file carries the same net amount as the screen, without the currency sign.
        QVERIFY(test::PdfReader(openedFile(f)).text(0).contains(QStringLiteral("Net Profit (Incomes - Expense) =-0.5")));

        // Nothing to export in an empty report.
        screen->periodRow()->choose(QStringLiteral("yesterday"));
        // An empty report is data, not an error: the net amount is zero. It has no rows, though,
        // so the export below is turned down with a toast.
        QVERIFY(waitUntil([&] { return screen->findChild<QLabel*>("lossProfitNet")->text() == u"=$0"; }));
        QTest::mouseClick(button(screen, "lossProfitPdf"), Qt::LeftButton);
        QCOMPARE(f.notices.last(), QStringLiteral("error:List is Empty"));

        // A refused answer: its text, doubled as the repository raises it.
        f.pass(300);
        // Neither of the two periods the handler knows, so it is answered with status 500.
        screen->periodRow()->choose(QStringLiteral("last_month"));
        QVERIFY(waitUntil([&] { return showing(screen, "reportError"); }));
        // The repository's message already starts with its own prefix and contains "Exception:",
        // and the error page puts another one in front.
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("reportErrorText"))->text(),
                 QStringLiteral(R"(Exception: Error fetching loss profit: Exception: Failed to fetch loss profit: 500 - {"message":"down"})"));
    }

    void menuOpensItsReports()
    {
        ReportsScreen f;
        answerSales(f);
        ReportHooks hooks;
        hooks.screens[ReportTarget::StockReport] = [] { return test::standInPage(QStringLiteral("stockReportPage")); };
        auto* menu = open(f, new Reports(f.context, hooks));
        // The fixture's default rights open the whole menu, the 33 entries the logic tests count
        // for full access.
        QVERIFY(waitUntil([&] { return menu->shownTitles().size() == 33; }));
        QCOMPARE(menu->findChild<QLabel*>(QStringLiteral("reportsCount"))->text(), QStringLiteral("33 Reports"));
        QCOMPARE(menu->findChild<QPushButton*>(QStringLiteral("reportsChip:party"))->text(), QStringLiteral("Party Reports  5"));
        f.shot(QStringLiteral("reports_menu"));
        // The search applies at once, and the line below quotes the query as typed.
        menu->setSearchQuery(QStringLiteral("  SALES "));
        QCOMPARE(menu->shownTitles(), (QStringList{"Sales Report", "Sales Return Report"}));
        QCOMPARE(menu->findChild<QLabel*>(QStringLiteral("reportsFound"))->text(),
                 QStringLiteral("Found 2 reports matching \"  SALES \""));
        // The query must be cleared first, or the cards for stock and due reports would not be
        // there to click.
        menu->setSearchQuery(QString());

        auto clickCard = [&](const QString& title) {
            // Cards are found by their title, so a changed title breaks these clicks. A missing
            // card ends only this lambda, not the test slot around it.
            auto* card = menu->findChild<QWidget*>(QStringLiteral("reportCard:") + title);
            QVERIFY2(card, qPrintable(title));
            QTest::mouseClick(card, Qt::LeftButton);
        };
        clickCard(QStringLiteral("Sales Report"));
        QVERIFY(waitUntil([&] { return qobject_cast<SalesReportScreen*>(f.nav->currentPage()); }));
        f.nav->pop();
        // The menu must be the current page again before its next card is clicked.
        QVERIFY(waitUntil([&] { return f.nav->currentPage() == menu; }));
        clickCard(QStringLiteral("Stock Report"));
        QVERIFY(waitUntil([&] { return f.nav->currentPage()->objectName() == QStringLiteral("stockReportPage"); }));
        f.nav->pop();
        QVERIFY(waitUntil([&] { return f.nav->currentPage() == menu; }));
        clickCard(QStringLiteral("Due Report"));
        QVERIFY(waitUntil([&] { return f.nav->currentPage()->objectName() == QStringLiteral("reportStandIn:Due Report"); }));
    }

    void menuFollowsTheRights()
    {
        // One right opens two reports, both in the product section.
        ReportsScreen f(R"({"stock-reports":{"read":"1"}})");
        auto* menu = open(f, new Reports(f.context, {}));
        QVERIFY(waitUntil([&] { return menu->shownTitles().size() == 2; }));
        QCOMPARE(menu->shownTitles(), (QStringList{"Stock Report", "Low Stock Report"}));
        QVERIFY(menu->findChild<QPushButton*>(QStringLiteral("reportsChip:all")));
        QVERIFY(menu->findChild<QPushButton*>(QStringLiteral("reportsChip:product")));
        // A section without a visible report gets no chip at all, rather than a hidden one or a
        // count of zero.
        QVERIFY(!menu->findChild<QPushButton*>(QStringLiteral("reportsChip:party")));

        // A right that opens no report. The menu then shows its denial, and the count label still
        // exists but stays hidden.
        ReportsScreen none(R"({"sales":{"read":"1"}})");
        auto* denied = open(none, new Reports(none.context, {}));
        QVERIFY(waitUntil([&] { return denied->findChild<QWidget*>(QStringLiteral("reportsDenied"))->isVisible(); }));
        QVERIFY(!denied->findChild<QLabel*>(QStringLiteral("reportsCount"))->isVisible());
    }
};

// These tests build real widgets, so they need the QApplication that this macro creates.
QTEST_MAIN(TestReportsScreens)
#include "test_reports_screens.moc"
