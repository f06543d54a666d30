/*
 * Drives the report list screens through Qt Test against a fake HTTP server and checks what each
 * one draws and which queries it sends. A test builds its own fixture, registers canned JSON for
 * the paths the screen reads, and then pushes the screen, so the reply is in place before the
 * first request. Replies arrive through the event loop, so the tests wait on a condition before
 * they compare rows, summary tiles, error texts or the recorded query strings. The later steps
 * change the search, the period, a filter or the server's reply on the same screen and check it
 * again.
 */
#include "reports_fixture.h"

#include "core/period/ui/period_filter_row.h"
#include "core/report/ui/report_summary_cards.h"
#include "core/l10n/s.h"
#include "reports/ui/all_transaction_report.h"
#include "reports/ui/day_book_report.h"
#include "reports/ui/item_purchase_report.h"
#include "reports/ui/item_sale_report.h"
#include "reports/ui/purchase_report_screen.h"
#include "reports/ui/return_report_screen.h"
#include "reports/ui/sales_report_screen.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QWheelEvent>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using namespace orvella;
using namespace orvella::reports;
using orvella::test::FakeResponse;
using orvella::test::RecordedRequest;
using orvella::test::waitUntil;
using reports_test::ReportsScreen;
using reports_test::button;

namespace {

// The two records differ on purpose. P-1 has a party, a time in its date and two lines; P-2 has no
// party, no details and a date alone, so it exercises the fallbacks. Totals to expect: 1500 +
// 250.5 = 1750.5, and 0 + 50.5 = 50.5 due.
const QByteArray kPurchases = R"({"data":[
  {"id":1,"invoiceNumber":"P-1","purchaseDate":"2024-01-15 10:00:00","totalAmount":1500,"paidAmount":1500,
   "dueAmount":0,"isPaid":true,"user":{"name":"Ana"},"party":{"name":"Rice Co"},
   "details":[{"quantities":3,"product":{"productName":"Rice"}},{"quantities":1,"product":{"productName":"Oil"}}]},
  {"id":2,"invoiceNumber":"P-2","purchaseDate":"2024-01-15","totalAmount":250.5,"paidAmount":200,"dueAmount":50.5,
   "isPaid":false,"user":{"name":"Bo"}}
]})";

// Hands back the pointer with its concrete type, so that a test can create and push a screen in
// one expression and still call that screen's own methods.
template<typename Screen>
Screen* open(ReportsScreen& f, Screen* screen)
{
    f.nav->push(screen);
    return screen;
}

// With ORVELLA_SHOTS set, the screen as drawn goes into that folder.
void shot(QWidget* screen, const QString& name)
{
    // Without the variable nothing is grabbed. The result of save is not read, so a picture that
    // can't be written leaves the test's outcome unchanged.
    if (const QString folder = qEnvironmentVariable("ORVELLA_SHOTS"); !folder.isEmpty())
        screen->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

// The screen must contain a ReportSummaryCards somewhere below it: findChild gives null otherwise,
// and the result is used directly. The values come back as displayed text, so comparisons cover
// the money format as well as the figure.
QStringList summaryOf(QWidget* screen)
{
    return screen->findChild<ReportSummaryCards*>()->values();
}

// The six list reports over sales and purchases.
enum class ListReport { Sales, ItemSale, SalesReturn, Purchase, ItemPurchase, PurchaseReturn };

// Returns the common frame type, which lets one data-driven test treat the six reports alike. A
// new enumerator needs its own case here, or a null pointer would be pushed. The two return
// reports share a class and differ by Kind.
ReportScreenFrame* openList(ReportsScreen& f, ListReport report)
{
    ReportScreenFrame* screen = nullptr;
    switch (report) {
    case ListReport::Sales: screen = new SalesReportScreen(f.context, {}); break;
    case ListReport::ItemSale: screen = new ItemSaleReport(f.context, {}); break;
    case ListReport::SalesReturn: screen = new ReturnReportScreen(f.context, ReturnReportScreen::Kind::Sales, {}); break;
    case ListReport::Purchase: screen = new PurchaseReportScreen(f.context, {}); break;
    case ListReport::ItemPurchase: screen = new ItemPurchaseReport(f.context, {}); break;
    case ListReport::PurchaseReturn:
        screen = new ReturnReportScreen(f.context, ReturnReportScreen::Kind::Purchases, {});
        break;
    }
    return open(f, screen);
}

// The body's page: 0 loading, 1 the error, 2 the data.
int bodyPage(QWidget* screen)
{
    return screen->findChild<QStackedWidget*>(QStringLiteral("reportBody"))->currentIndex();
}

// Here and in kTwoPurchases the text "totalAmount":150 occurs exactly once, in the second record.
// The failure rows rely on that to damage one record by a text replacement, so keep the two totals
// different and the spacing as it is.
const QByteArray kTwoSales = R"({"data":[
  {"id":1,"invoiceNumber":"S-1","saleDate":"2024-01-15","totalAmount":100,"paidAmount":100,"dueAmount":0,"isPaid":true},
  {"id":2,"invoiceNumber":"S-2","saleDate":"2024-01-15","totalAmount":150,"paidAmount":150,"dueAmount":0,"isPaid":true}]})";
const QByteArray kTwoPurchases = R"({"data":[
  {"id":1,"invoiceNumber":"P-1","purchaseDate":"2024-01-15","totalAmount":100,"paidAmount":100,"dueAmount":0},
  {"id":2,"invoiceNumber":"P-2","purchaseDate":"2024-01-15","totalAmount":150,"paidAmount":150,"dueAmount":0}]})";

} // namespace

// Qt Test runs the private slots as tests in the order they are declared; a slot ending in _data
// fills the table for the slot of the same name, which then runs once per row. Each test makes a
// new fixture, so the recorded queries it counts are its own.
class TestReportListsScreens final : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. The expected texts below are English, so the language has to be
    // loaded before a screen is built.
    void initTestCase() { S::load(QStringLiteral("en")); }

    void purchaseReportsShareOneRequest()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/purchase", FakeResponse::json(kPurchases));
        auto* report = open(f, new PurchaseReportScreen(f.context, {}));
        QVERIFY(waitUntil([&] { return report->shownPurchases().size() == 2; }));
        f.settle();
        shot(report, QStringLiteral("purchase_report"));
        auto* items = open(f, new ItemPurchaseReport(f.context, {}));
        // Both screens are checked: the second must fill, and the first must still hold its two
        // purchases after the second has opened.
        QVERIFY(waitUntil([&] { return items->shownCount() == 2 && report->shownPurchases().size() == 2; }));
        f.settle();
        // The whole list of queries is compared, so a second request for the same period would
        // fail here even if its query were identical.
        QCOMPARE(f.queries(QStringLiteral("/api/v1/purchase")), QStringList{"duration=today"});
        // The purchase report's tiles follow the search; the item report shows the first line.
        QCOMPARE(summaryOf(report), (QStringList{"$1750.50", "$50.50"}));

        // One row per purchase: Rice with quantity 3 comes from the first line, and the Oil line
        // is left out. The amount is the purchase's total, 1500, not a figure for that line.
        QCOMPARE(items->rowCells(0), (QStringList{"Rice", "#P-1", "Rice Co", "15 Jan 2024", "3", "$1500"}));
        // P-2 has no details and no party, so the product falls back to "n/a", the quantity to 0
        // and the supplier to an empty text.
        QCOMPARE(items->rowCells(1), (QStringList{"n/a", "#P-2", "", "15 Jan 2024", "0", "$250.5"}));
        QCOMPARE(items->periodRow()->shownFrom(), QStringLiteral("15 Jan 2024"));
        QVERIFY(button(items, "itemPurchaseReportPdf")->isVisible());
        shot(items, QStringLiteral("item_purchase"));
    }

    void itemPurchaseExportNeedsTheRight()
    {
        // This JSON takes the place of the fixture's default. With it the screen shows its denied
        // panel instead of the list.
        ReportsScreen f(R"({"product-purchase-report":{"read":"1"}})");
        f.server.on("GET", "/api/v1/purchase", FakeResponse::json(kPurchases));
        auto* items = open(f, new ItemPurchaseReport(f.context, {}));
        QVERIFY(waitUntil([&] { return items->findChild<QWidget*>(QStringLiteral("reportDenied"))->isVisible(); }));
        f.settle();
        QVERIFY(!button(items, "itemPurchaseReportPdf")->isVisible());
        // The server would have answered with a good list, so an empty query log shows that the
        // screen refused before asking, not because of a reply.
        QVERIFY(f.queries(QStringLiteral("/api/v1/purchase")).isEmpty());
    }

    void purchaseReportSearchAndFailure()
    {
        ReportsScreen f;
        // The reply depends on the query: today's period gets the list, and other queries get a
        // 500. Choosing another period later is therefore enough to cause the failure, with no new
        // handler.
        f.server.on("GET", "/api/v1/purchase", [](const RecordedRequest& request) {
            return request.rawQuery == "duration=today" ? FakeResponse::json(kPurchases) : FakeResponse::json(500, "{}");
        });
        auto* report = open(f, new PurchaseReportScreen(f.context, {}));
        QVERIFY(waitUntil([&] { return report->shownPurchases().size() == 2; }));
        // Matches the user "Bo" of P-2, so the search ignores case and the spaces around the text.
        // The tiles then count that purchase alone: 250.50 in total and 50.50 due.
        report->setSearchText(QStringLiteral("  BO "));
        QCOMPARE(report->shownPurchases().size(), 1);
        QCOMPARE(summaryOf(report), (QStringList{"$250.50", "$50.50"}));
        report->setSearchText(QStringLiteral("rice co")); // the supplier is not searched
        QVERIFY(report->findChild<QWidget*>(QStringLiteral("purchaseReportEmpty"))->isVisible());
        // Sends a query other than duration=today, which takes the handler's 500 branch.
        report->periodRow()->choose(QStringLiteral("yesterday"));
        QVERIFY(waitUntil([&] {
            return report->findChild<QLabel*>(QStringLiteral("reportErrorText"))->text()
                   == u"Exception: Failed to fetch Purchase List. Status code: 500";
        }));
        QVERIFY(!button(report, "purchaseReportPdf")->isVisible());
    }

    void returnReportsAskForReturns()
    {
        ReportsScreen f;
        // One return with two detail lines: 100 + 50.5 = 150.5. The purchase reply below splits
        // its amounts over two returns with one line each, 100 + 50 = 150, so between them the
        // sums across lines and across returns are both covered.
        f.server.on("GET", "/api/v1/sales", FakeResponse::json(R"({"data":[{"invoiceNumber":"S-1","saleDate":"2024-01-15",
            "totalAmount":1500,"sale_returns":[{"details":[{"return_amount":100},{"return_amount":50.5}]}]}]})"));
        f.server.on("GET", "/api/v1/purchase", FakeResponse::json(R"({"data":[{"invoiceNumber":"P-9","totalAmount":1500,
            "dueAmount":300,"purchase_returns":[{"details":[{"return_amount":100}]},{"details":[{"return_amount":50}]}]}]})"));
        auto* sales = open(f, new ReturnReportScreen(f.context, ReturnReportScreen::Kind::Sales, {}));
        auto* purchases = open(f, new ReturnReportScreen(f.context, ReturnReportScreen::Kind::Purchases, {}));
        QVERIFY(waitUntil([&] { return sales->shownCount() == 1 && purchases->shownCount() == 1; }));
        // The query string is compared as a whole, so the order matters too: the returns flag
        // comes first, then the period.
        QCOMPARE(f.queries(QStringLiteral("/api/v1/sales")), QStringList{"returned-sales=true&duration=today"});
        QCOMPARE(f.queries(QStringLiteral("/api/v1/purchase")), QStringList{"returned-purchase=true&duration=today"});
        QCOMPARE(summaryOf(sales), (QStringList{"$1500", "$150.50"}));
        QCOMPARE(sales->shownLines(0).last(), QStringLiteral("Returned Amount: $150.50"));
        shot(purchases, QStringLiteral("purchase_return"));
        const QStringList row = purchases->shownLines(0);
        // The record has neither isPaid nor paidAmount, only a total of 1500 and a due of 300. The
        // paid figure is worked out as 1500 - 300 = 1200, and it is printed with one decimal,
        // unlike the total and the returned amount.
        QCOMPARE(row.at(2), QStringLiteral("UnPaid"));
        QCOMPARE(row.at(4), QStringLiteral("Total : $1500"));
        QCOMPARE(row.at(5), QStringLiteral("Paid : $1200.0"));
        QCOMPARE(row.at(6), QStringLiteral("Return Amount: $150"));
        // A search that leaves nothing keeps the purchase twin's figures, at zero.
        purchases->setSearchText(QStringLiteral("nobody"));
        QCOMPARE(summaryOf(purchases), (QStringList{"$0", "$0"}));
        QVERIFY(purchases->summary()->isVisible());
        sales->setSearchText(QStringLiteral("nobody"));
        QVERIFY(!sales->summary()->isVisible());
    }

    void allTransactionsFilters()
    {
        ReportsScreen f;
        // The second party has no id. It is still listed in the box, and is used further down to
        // check that choosing it adds no party_id to the query.
        f.server.on("GET", "/api/v1/parties", FakeResponse::json(R"({"data":[{"id":12,"name":"Karim"},{"name":"No Id"}]})"));
        // The first record has a full set of fields with a sale's party nested inside; the second
        // has an amount alone, so its other three columns must read "N/A".
        f.server.on("GET", "/api/v1/transactions", FakeResponse::json(R"({"total_amount":1234567.5,"money_in":2000,
            "money_out":0,"data":[{"platform":"due_collect","type":"CREDIT ","amount":1234567.5,
            "sale":{"party":{"name":"Karim"}},"date":"2024-01-15T10:00:00"},{"amount":2000}]})"));
        auto* screen = open(f, new AllTransactionReport(f.context, {}));
        QVERIFY(waitUntil([&] { return screen->rowCount() == 2; }));
        QCOMPARE(screen->periodRow()->shownFrom(), QStringLiteral("15 Jan 2024"));
        // The figures are the reply's own totals, not a sum of the rows: the rows add up to
        // 1234567.5 + 2000 = 1236567.5, while the tile shows 1234567.50. The tiles also use no
        // thousands separators, whereas the rows and the total bar do.
        QCOMPARE(summaryOf(screen), (QStringList{"$1234567.50", "$2000", "$0"}));
        QCOMPARE(screen->rowTexts(0), (QStringList{"Karim", "15 Jan 2024", "Due Collect", "$1,234,567.5"}));
        QCOMPARE(screen->rowTexts(1), (QStringList{"N/A", "N/A", "N/A", "$2,000"}));
        QVERIFY(waitUntil([&] { return screen->partyBox()->isVisible(); }));
        shot(screen, QStringLiteral("all_transactions"));
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("transactionsTotal"))->text(), QStringLiteral("$1,234,567.5"));
        // The kind and the party narrow the request; "All ..." sends neither again.
        QCOMPARE(screen->kindBox()->currentText(), QStringLiteral("All Transaction"));
        // Three entries: "All Parties" first, then the two parties of the reply. Index 1 is
        // therefore Karim and index 2 the party without an id.
        QVERIFY(waitUntil([&] { return screen->partyBox()->count() == 3; }));
        QCOMPARE(screen->partyBox()->currentText(), QStringLiteral("All Parties"));
        f.pass(400); // past the refresh hold
        // QComboBox sends activated for a user's choice, not for setCurrentIndex, so the signal is
        // emitted here to stand for that choice. Emitting it does not move the box's current
        // index; the new index reaches the screen as the signal's argument.
        emit screen->kindBox()->activated(1);
        QVERIFY(waitUntil([&] { return f.queries(QStringLiteral("/api/v1/transactions")).contains("duration=today&platform=sale"); }));
        f.pass(400);
        emit screen->partyBox()->activated(1);
        QVERIFY(waitUntil([&] {
            // The kind chosen before must still be in the query, so the two filters add up instead
            // of replacing each other.
            return f.queries(QStringLiteral("/api/v1/transactions")).contains("duration=today&platform=sale&party_id=12");
        }));
        f.pass(400);
        emit screen->partyBox()->activated(2); // a party without an id
        emit screen->kindBox()->activated(0);
        // The first request had this same query, but filtered ones have been recorded since.
        // Looking at the last entry therefore waits for a new request that carries neither filter.
        QVERIFY(waitUntil([&] { return f.queries(QStringLiteral("/api/v1/transactions")).last() == u"duration=today"; }));
        // While a preset is chosen, tapping a date opens no picker: the tap is done at once.
        QCoro::Task<void> tap = screen->periodRow()->selectDate(PeriodFilter::End::Start);
        // A QCoro coroutine starts running when it is called, so one that never suspends is
        // already finished when the call returns. One waiting for a picker would not be ready yet.
        QVERIFY(tap.isReady());
        QCOMPARE(screen->periodRow()->shownFrom(), QStringLiteral("15 Jan 2024"));
        // "Custom Date" clears both ends and asks without dates.
        screen->periodRow()->choose(QStringLiteral("custom_date"));
        QVERIFY(waitUntil([&] { return f.queries(QStringLiteral("/api/v1/transactions")).last() == u"duration=custom_date"; }));
        QCOMPARE(screen->periodRow()->shownFrom(), QStringLiteral("From"));
    }

    void allTransactionsFailures()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/parties", FakeResponse::json(R"({"data":[]})"));
        f.server.on("GET", "/api/v1/transactions", FakeResponse::json(500, R"({"message":"down"})"));
        auto* screen = open(f, new AllTransactionReport(f.context, {}));
        // The label exists before the reply arrives, because findChild also finds hidden children.
        // The same pointer serves both failures below.
        auto* error = screen->findChild<QLabel*>(QStringLiteral("transactionsErrorText"));
        QVERIFY(waitUntil([&] { return error->isVisible(); }));
        // The failure is wrapped twice, so the prefix appears twice before the status code. The
        // "down" message from the reply's body is not part of the text.
        QCOMPARE(error->text(),
                 QStringLiteral("Error: Exception: Failed to fetch transactions: Exception: Failed to fetch transactions: 500"));
        QVERIFY(!button(screen, "allTransactionReportPdf")->isVisible());
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("transactionsTotalBar"))->isVisible());
        // A number sent as text fails the whole list; Retry asks again.
        f.server.on("GET", "/api/v1/transactions", FakeResponse::json(R"({"data":[{"amount":"12"},{"amount":1}]})"));
        // Lets the refresh hold pass, so that the click on Retry leads to a request.
        f.pass(400);
        screen->findChild<QPushButton*>(QStringLiteral("transactionsRetry"))->click();
        // The error label is already visible from the first failure, so its visibility can't show
        // that Retry worked. The second recorded query does, and settling afterwards gives the
        // reply time to be handled.
        QVERIFY(waitUntil([&] { return f.queries(QStringLiteral("/api/v1/transactions")).size() == 2; }));
        f.settle();
        QVERIFY(error->isVisible());
        // The first error text does not contain "amount", so this also proves that the text was
        // replaced by the new failure.
        QVERIFY(error->text().contains(QStringLiteral("amount")));
        // The second record is well formed, yet it isn't shown either: one unreadable amount
        // rejects the whole reply rather than dropping a row.
        QCOMPARE(screen->rowCount(), 0);
    }

    // After a good read, a read that fails (the server refuses, or one record of the period does
    // not read) replaces the list with its error and Retry; no export is offered for the period,
    // and Retry shows the period again.
    void failedReadReplacesTheList_data()
    {
        // The report travels as an int and is cast back to ListReport in the test. The status and
        // the failing body are separate columns, so a refusal (500) and a successful reply with a
        // bad record (200) take the same steps.
        QTest::addColumn<int>("report");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("good");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("failing");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("pdf");
        // replace edits in place, so it works on a copy and the good reply stays usable. The
        // second record's total changes from the number 150 to the text "250"; the first record
        // still reads.
        const QByteArray badSale = QByteArray(kTwoSales).replace(R"("totalAmount":150)", R"("totalAmount":"250")");
        const QByteArray badPurchase
            = QByteArray(kTwoPurchases).replace(R"("totalAmount":150)", R"("totalAmount":"250")");
        // The count in the message is the number of damaged records, here one, which is also why
        // the noun is singular.
        const QString saleError = QStringLiteral("1 sale of this period could not be read");
        const QString purchaseError = QStringLiteral("1 purchase of this period could not be read");
        QTest::newRow("sales, refused") << int(ListReport::Sales) << "/api/v1/sales" << kTwoSales << 500 << QByteArray("{}")
                                        << "Exception: Failed to fetch Sales List. Status code: 500" << "salesReportPdf";
        QTest::newRow("sales, a sale unread") << int(ListReport::Sales) << "/api/v1/sales" << kTwoSales << 200 << badSale
                                              << saleError << "salesReportPdf";
        QTest::newRow("item sale") << int(ListReport::ItemSale) << "/api/v1/sales" << kTwoSales << 200 << badSale << saleError
                                   << "itemSaleReportPdf";
        QTest::newRow("sales return") << int(ListReport::SalesReturn) << "/api/v1/sales" << kTwoSales << 200 << badSale
                                      << saleError << "salesReturnReportPdf";
        QTest::newRow("purchase, refused") << int(ListReport::Purchase) << "/api/v1/purchase" << kTwoPurchases << 500
                                           << QByteArray("{}")
                                           << "Exception: Failed to fetch Purchase List. Status code: 500"
                                           << "purchaseReportPdf";
        QTest::newRow("purchase, a purchase unread") << int(ListReport::Purchase) << "/api/v1/purchase" << kTwoPurchases
                                                     << 200 << badPurchase << purchaseError << "purchaseReportPdf";
        QTest::newRow("item purchase") << int(ListReport::ItemPurchase) << "/api/v1/purchase" << kTwoPurchases << 200
                                       << badPurchase << purchaseError << "itemPurchaseReportPdf";
        QTest::newRow("purchase return") << int(ListReport::PurchaseReturn) << "/api/v1/purchase" << kTwoPurchases << 200
                                         << badPurchase << purchaseError << "purchaseReturnReportPdf";
    }
    void failedReadReplacesTheList()
    {
        QFETCH(int, report);
        QFETCH(QString, path);
        QFETCH(QByteArray, good);
        QFETCH(int, status);
        QFETCH(QByteArray, failing);
        QFETCH(QString, error);
        QFETCH(QString, pdf);
        ReportsScreen f;
        f.server.on("GET", path, FakeResponse::json(good));
        ReportScreenFrame* screen = openList(f, ListReport(report));
        QVERIFY(waitUntil([&] { return bodyPage(screen) == 2; }));
        // Found once and kept for the whole test: the button is hidden and shown again by the
        // screen, so the same pointer is checked before, during and after the failure.
        QToolButton* exportPdf = screen->findChild<QToolButton*>(pdf);
        QVERIFY(waitUntil([&] { return exportPdf->isVisible(); }));

        // Registers the path again, so the next read of the same period gets the failing reply
        // while the good list is still on screen.
        f.server.on("GET", path, FakeResponse::json(status, failing));
        QVERIFY(screen->refreshPeriod());
        QVERIFY(waitUntil([&] { return bodyPage(screen) == 1; }));
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("reportErrorText"))->text(), error);
        QVERIFY(!exportPdf->isVisible());
        // The click goes straight to the hidden button, to check that no file is opened even if
        // the press reaches it.
        QTest::mouseClick(exportPdf, Qt::LeftButton);
        QVERIFY(f.fakes.fileOpener->opened.isEmpty());

        f.server.on("GET", path, FakeResponse::json(good));
        f.pass(400); // past the refresh hold
        auto* retry = screen->findChild<QToolButton*>(QStringLiteral("reportErrorRetry"));
        // The pointer is tested first because findChild gives null when nothing has that name.
        // Retry has to be visible before it is clicked.
        QVERIFY(retry && retry->isVisible());
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return bodyPage(screen) == 2; }));
        QVERIFY(waitUntil([&] { return exportPdf->isVisible(); }));
    }

    // However the tab becomes current (a click, the arrow keys, the wheel), the list follows it.
    void dayBookTabsFollowTheHeldType_data()
    {
        QTest::addColumn<QString>("move");
        QTest::newRow("click") << "click";
        QTest::newRow("arrow key") << "key";
        QTest::newRow("wheel") << "wheel";
    }
    void dayBookTabsFollowTheHeldType()
    {
        QFETCH(QString, move);
        ReportsScreen f;
        // The type is matched exactly: " credit" with its leading space is left out, so the first
        // tab shows one row instead of two. The tiles take money_in and money_out from the reply,
        // 1250 and 1000, and do not add up the rows.
        f.server.on("GET", "/api/v1/transactions", FakeResponse::json(R"({"money_in":1250,"money_out":1000,"data":[
            {"type":"credit","platform":"sale","amount":1250},{"type":" credit","platform":"sale","amount":5},
            {"type":"debit","platform":"due_pay","amount":1000}]})"));
        auto* screen = open(f, new DayBookReport(f.context, {}));
        QVERIFY(waitUntil([&] { return screen->shownCount() == 1; }));
        QCOMPARE(screen->rowTexts(0).at(2), QStringLiteral("Sale"));
        QCOMPARE(summaryOf(screen), (QStringList{"$1,250", "$1,000"}));
        shot(screen, QStringLiteral("day_book"));
        QTabBar* tabs = screen->tabs();
        if (move == u"click") {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        } else if (move == u"key") {
            // Key events act on the tab bar as they would for a user who has moved the focus
            // there; the right arrow goes from tab 0 to tab 1.
            tabs->setFocus();
            QTest::keyClick(tabs, Qt::Key_Right);
        } else {
            // An angle delta of -120 is one notch of a usual wheel, turned towards the user, which
            // moves the tab bar one tab forward. sendEvent delivers the event before it returns,
            // so the checks below need no wait.
            const QPointF at = tabs->tabRect(0).center();
            QWheelEvent wheel(at, tabs->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(tabs, &wheel);
        }
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(screen->selectedType(), QStringLiteral("debit"));
        // Only the first letter of the platform is raised and the underscore stays, unlike the
        // all-transactions report, which shows due_collect as "Due Collect".
        QCOMPARE(screen->rowTexts(0).at(2), QStringLiteral("Due_pay"));
        // A new period: the list keeps money out, and so does the tab bar.
        screen->periodRow()->choose(QStringLiteral("yesterday"));
        // The second query shows that the period change was sent. Settling follows because the row
        // count and the tab should be read after the new reply has been applied.
        QVERIFY(waitUntil([&] { return f.queries(QStringLiteral("/api/v1/transactions")).size() == 2; }));
        f.settle();
        QCOMPARE(f.queries(QStringLiteral("/api/v1/transactions")).last(), QStringLiteral("duration=yesterday"));
        QCOMPARE(screen->shownCount(), 1);
        QCOMPARE(screen->tabs()->currentIndex(), 1);
    }
};

// Supplies main with the application object that widgets need. The class with Q_OBJECT is defined
// in this .cpp, so its generated moc code has to be included after it.
QTEST_MAIN(TestReportListsScreens)
#include "test_report_lists_screens.moc"
