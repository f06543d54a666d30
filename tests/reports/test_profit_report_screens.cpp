/*
 * Drives the product-wise and party-wise profit screens and the party details page with canned
 * answers, and compares the texts they show with figures worked out from those answers. A test
 * serves a JSON list, pushes a screen and waits for its rows or cards, then searches, changes the
 * period, clicks a card or asks for the PDF. Search results are read straight after setText, so
 * filtering has to finish within that call, while fetching and export are awaited. The fixture's
 * recorded queries, notices and opened files show what a screen did beyond its own widgets.
 */
#include "reports_fixture.h"

#include "documents/pdf_reader.h"

#include "core/period/ui/period_filter_row.h"
#include "reports/ui/party_wise_profit_details.h"
#include "reports/ui/party_wise_profit_screen.h"
#include "reports/ui/product_wise_profit_screen.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolButton>

using namespace orvella;
using namespace orvella::reports;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;
using reports_test::ReportsScreen;
using reports_test::openedFile;
using reports_test::button;

namespace {

// The products differ in shape: a positive number, a negative one sent as text, no figure, no name
// or code, and no code. Profits are 30 + 1234.5 = 1264.5, losses 12.5 + 7 = 19.5, and the net is
// 1245.
const QByteArray kProducts = R"({"data":[
  {"id":1,"productName":"Tabs","productCode":"T-9","total_profit_loss":30},
  {"id":2,"productName":"Bulbs","productCode":"ab-01","total_profit_loss":"-12.5"},
  {"id":3,"productName":"Tea bag","productCode":"X"},
  {"id":4,"total_profit_loss":-7},
  {"id":5,"productName":"Oil","total_profit_loss":1234.5}]})";

// Anna and Bob get cards, Sam does not because he is a Supplier. The losses come with both signs,
// -40 and 3, and are shown by size alone. Anna's three sold lines are spread over two sales; Bob
// has no sales at all.
const QByteArray kParties = R"({"data":[
  {"id":1,"name":"Anna","type":"Customer","phone":"0100","total_sale_amount":1500,"total_sale_profit":60,
   "total_sale_loss":-40,"sales":[
     {"id":7,"details":[{"product":{"productName":"Green Tea"},"quantities":2,"productPurchasePrice":10,"price":15,"lossProfit":10},
                        {"product":{"productName":"Sugar"},"quantities":1,"productPurchasePrice":5,"price":3,"lossProfit":-2}]},
     {"id":8,"details":[{"quantities":4}]}]},
  {"id":2,"name":"Bob","type":"DEALER","phone":"017712","total_sale_amount":20,"total_sale_loss":3},
  {"id":3,"name":"Sam","type":"Supplier","phone":"0177","total_sale_profit":99}]})";

// A widget that is not found counts as not visible. isVisible is also false when a parent is
// hidden, so a widget on a hidden page gives false as well.
bool visible(QWidget* screen, const char* name)
{
    auto* widget = screen->findChild<QWidget*>(QString::fromLatin1(name));
    return widget && widget->isVisible();
}

// visualRect answers in viewport coordinates, so the click is sent to the viewport and not to the
// list itself. QVERIFY returns from this helper only, which is why the helper returns void.
void clickCard(QWidget* screen, int row)
{
    auto* list = screen->findChild<QListView*>(QStringLiteral("partyWiseCards"));
    QVERIFY(list);
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

class TestProfitReportScreens final : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this slot once, before the first test function.
    void initTestCase() { S::load(QStringLiteral("en")); }

    void productWiseFiguresFollowTheSearch()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/products", FakeResponse::json(kProducts));
        auto* screen = new ProductWiseProfitScreen(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return screen->tableRows().size() == 5; }));
        // In order: the sum of profits, the sum of losses, the net and the number of products. The
        // loss card has no minus; the net carries its sign.
        QCOMPARE(screen->cardValues(), (QStringList{"$1,264.5", "$19.5", "+$1,245", "5"}));
        const QList<QStringList> rows = screen->tableRows();
        // A product fills either the profit or the loss column, and the other one shows "$ 0" with
        // a space. A missing figure gives "+$0" as net, a missing name "N/A" and a missing code
        // "-".
        QCOMPARE(rows.at(0), (QStringList{"Tabs", "T-9", "+$30", "$ 0", "+$30"}));
        QCOMPARE(rows.at(1), (QStringList{"Bulbs", "ab-01", "$ 0", "-$12.5", "-$12.5"}));
        QCOMPARE(rows.at(2), (QStringList{"Tea bag", "X", "$ 0", "$ 0", "+$0"}));
        QCOMPARE(rows.at(3), (QStringList{"N/A", "-", "$ 0", "-$7", "-$7"}));
        f.shot(QStringLiteral("product-wise-profit"));
        // Four cards in a row from a width of 850, else two rows of two.
        const auto top = [&](int card) {
            // The position is mapped to the screen, so boxes can be compared even if they sit in
            // different parent widgets.
            auto* box = screen->findChild<QWidget*>(QStringLiteral("productWiseCard%1Box").arg(card));
            return box->mapTo(screen, QPoint(0, 0)).y();
        };
        QCOMPARE(top(3), top(0));
        f.window.resize(760, 900);
        // 760 is below the limit of 850. The layout may follow the resize later, so the new
        // position is awaited before the pairs 0 and 1, 2 and 3 are compared.
        QVERIFY(waitUntil([&] { return top(2) > top(0); }));
        QCOMPARE(top(1), top(0));
        QCOMPARE(top(3), top(2));
        f.shot(QStringLiteral("product-wise-profit-narrow"));
        f.window.resize(1440, 900);
        QVERIFY(waitUntil([&] { return top(3) == top(0); }));

        auto* search = screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"));
        search->setText(QStringLiteral("AB"));
        // Case is ignored, and either the name or the code may match: "AB" finds Tabs by its name
        // and Bulbs by its code ab-01. The cards then count these two only, 30 - 12.5 = 17.5.
        QCOMPARE(screen->tableRows().size(), 2);
        QCOMPARE(screen->cardValues(), (QStringList{"$30", "$12.5", "+$17.5", "2"}));
        search->setText(QStringLiteral("bulbs"));
        QCOMPARE(screen->cardValues(), (QStringList{"$0", "$12.5", "-$12.5", "1"}));

        // Nothing passes: the empty state alone, and the PDF still holds every product.
        search->setText(QStringLiteral("AB "));
        // The trailing space is part of the search text. "AB " is not trimmed, or it would find
        // the same two products as "AB".
        QVERIFY(screen->tableRows().isEmpty());
        QVERIFY(visible(screen, "productWiseEmpty"));
        QVERIFY(!visible(screen, "productWiseTable"));
        QVERIFY(!visible(screen, "productWiseCard0"));
        QTest::mouseClick(button(screen, "productWisePdf"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !f.fakes.fileOpener->opened.isEmpty(); }));
        QVERIFY(f.fakes.fileOpener->opened.last().endsWith(QStringLiteral("Orvella-Kiosk-report.pdf")));
        const QString page = test::PdfReader(openedFile(f)).text(0);
        // A copy is kept only when ORVELLA_SHOTS names a folder. QFile::copy does not overwrite,
        // so an earlier copy of the same name stays in place.
        if (const QString folder = qEnvironmentVariable("ORVELLA_SHOTS"); !folder.isEmpty())
            QFile::copy(f.fakes.fileOpener->opened.last(), folder + QStringLiteral("/product-wise-profit.pdf"));
        // 1264.50 and 19.50 are the totals of all five products, although the table is empty at
        // this point. The document writes two decimals without grouping, and "n/a" in small
        // letters.
        for (const char* part : {"Product Wise Loss & Profit", "Kiosk", "Tabs", "Oil", "n/a", "1264.50", "19.50", "Page-1"})
            QVERIFY2(page.contains(QString::fromLatin1(part)), part);
        QVERIFY(!page.contains(QStringLiteral("Duration")));
    }

    void productWisePeriodOnlyReloadsTheList()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/products", FakeResponse::json(kProducts));
        auto* screen = new ProductWiseProfitScreen(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return screen->tableRows().size() == 5; }));
        QVERIFY(visible(screen, "productWisePeriodNote"));
        // Both dates start at now.
        QCOMPARE(screen->periodRow()->shownFrom(), QStringLiteral("15 Jan 2024"));
        // The first load makes one request; the counts of 2 and 3 further down build on it.
        QCOMPARE(f.queries(QStringLiteral("/api/v1/products")).size(), 1);

        // Seven whole calendar days back; the list is fetched again, without any period.
        screen->periodRow()->choose(QStringLiteral("last_seven_days"));
        QCOMPARE(screen->periodRow()->shownFrom(), QStringLiteral("08 Jan 2024"));
        QVERIFY(waitUntil([&] { return f.queries(QStringLiteral("/api/v1/products")).size() == 2; }));
        QCOMPARE(f.queries(QStringLiteral("/api/v1/products")).last(), QString());
        // Within 600 ms a further change only moves the dates.
        screen->periodRow()->choose(QStringLiteral("last_thirty_days"));
        // 30 days before 15 Jan 2024 is 16 Dec 2023. The date moves at once even though no fetch
        // goes with it.
        QCOMPARE(screen->periodRow()->shownFrom(), QStringLiteral("16 Dec 2023"));
        QVERIFY(!screen->refreshData());
        // Gives an unwanted request time to be recorded, so that a count still at 2 shows none was
        // sent.
        f.settle();
        QCOMPARE(f.queries(QStringLiteral("/api/v1/products")).size(), 2);
        // Once the full 600 ms have passed, refreshData returns true again and the third request
        // goes out.
        f.pass(600);
        QVERIFY(screen->refreshData());
        QVERIFY(waitUntil([&] { return f.queries(QStringLiteral("/api/v1/products")).size() == 3; }));
        QCOMPARE(screen->tableRows().size(), 5);
    }

    void withoutTheRightsTheAreaIsDenied_data()
    {
        QTest::addColumn<bool>("products");
        QTest::newRow("product-wise") << true;
        QTest::newRow("party-wise") << false;
    }
    void withoutTheRightsTheAreaIsDenied()
    {
        QFETCH(bool, products);
        // This user may read sales only. Both lists are still served, so a table that stays away
        // is due to the missing right and not to a missing answer.
        ReportsScreen f(R"({"sales":{"read":"1"}})");
        f.server.on("GET", "/api/v1/products", FakeResponse::json(kProducts));
        f.server.on("GET", "/api/v1/parties", FakeResponse::json(kParties));
        QWidget* screen = products ? static_cast<QWidget*>(new ProductWiseProfitScreen(f.context, {}))
                                   : new PartyWiseProfitScreen(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return visible(screen, products ? "productWiseDenied" : "partyWiseDenied"); }));
        // Leaves time for a late answer to fill the table before its absence is checked.
        f.settle();
        QVERIFY(!visible(screen, products ? "productWiseTable" : "partyWiseCards"));
        QVERIFY(!visible(screen, products ? "productWisePdf" : "partyWisePdf"));
        // The denial replaces the figures and the PDF button only; the search field stays, and on
        // the product-wise screen the period row does too.
        QVERIFY(visible(screen, "reportSearch"));
        if (products)
            QVERIFY(visible(screen, "periodFilterRow"));
    }

    void partyWiseCardsSearchAndDocument()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/parties", FakeResponse::json(kParties));
        auto* screen = new PartyWiseProfitScreen(f.context, {});
        f.nav->push(screen);
        // Three parties are served and two cards appear, because the Supplier is left out. Bob's
        // type DEALER passes in capitals.
        QVERIFY(waitUntil([&] { return screen->cardTexts().size() == 2; }));
        QCOMPARE(screen->cardTexts().at(0), (QStringList{"Anna", "Profit: $60", "Sale: 1,500", "Loss: $40"}));
        QCOMPARE(screen->cardTexts().at(1), (QStringList{"Bob", "Profit: $0", "Sale: 20", "Loss: $3"}));
        f.shot(QStringLiteral("party-wise-profit"));

        // By a part of the phone; the PDF lists only what the search shows.
        auto* search = screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"));
        search->setText(QStringLiteral("0177"));
        // Sam's phone 0177 would match as well, so a single card shows that the party type still
        // counts during a search.
        QCOMPARE(screen->cardTexts().size(), 1);
        QTest::mouseClick(button(screen, "partyWisePdf"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !f.fakes.fileOpener->opened.isEmpty(); }));
        QString page = test::PdfReader(openedFile(f)).text(0);
        QVERIFY(page.contains(QStringLiteral("Bob")));
        QVERIFY(!page.contains(QStringLiteral("Anna")));
        QVERIFY(!page.contains(QStringLiteral("Sam")));

        // The loss is printed and summed as the card shows it.
        search->clear();
        // Emptied so that the wait below is met by the new document and not by the one opened
        // before.
        f.fakes.fileOpener->opened.clear();
        QTest::mouseClick(button(screen, "partyWisePdf"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !f.fakes.fileOpener->opened.isEmpty(); }));
        QVERIFY(f.fakes.fileOpener->opened.last().endsWith(QStringLiteral("Orvella-Kiosk-report.pdf")));
        if (const QString folder = qEnvironmentVariable("ORVELLA_SHOTS"); !folder.isEmpty())
            QFile::copy(f.fakes.fileOpener->opened.last(), folder + QStringLiteral("/party-wise-profit.pdf"));
        page = test::PdfReader(openedFile(f)).text(0);
        // 1520 is 1500 + 20, and 43 is 40 + 3; with the signs as sent, the losses would add up to
        // -37. The document prints 1500 where the card shows 1,500.
        for (const char* part : {"Party Wise Loss & Profit", "Anna", "1500", "1520", "43", "Total"})
            QVERIFY2(page.contains(QString::fromLatin1(part)), part);
        QVERIFY(!page.contains(QStringLiteral("-40")));

        // Nothing shown: the empty state, and the PDF says so instead of running.
        search->setText(QStringLiteral("zzz"));
        QVERIFY(visible(screen, "partyWiseEmpty"));
        // Emptied again, so that the last check speaks for this click alone.
        f.fakes.fileOpener->opened.clear();
        QTest::mouseClick(button(screen, "partyWisePdf"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return f.notices.contains(QStringLiteral("error:No data available")); }));
        QVERIFY(f.fakes.fileOpener->opened.isEmpty());
    }

    void partyWiseCardOpensTheSoldLines()
    {
        ReportsScreen f;
        f.server.on("GET", "/api/v1/parties", FakeResponse::json(kParties));
        auto* screen = new PartyWiseProfitScreen(f.context, {});
        f.nav->push(screen);
        QVERIFY(waitUntil([&] { return screen->cardTexts().size() == 2; }));

        // A customer without sales opens nothing.
        clickCard(screen, 1);
        QVERIFY(waitUntil([&] { return f.notices.contains(QStringLiteral("error:No Data Found")); }));
        QCOMPARE(f.nav->currentPage(), screen);

        clickCard(screen, 0);
        QVERIFY(waitUntil([&] { return f.pageName() == QStringLiteral("partyWiseDetails"); }));
        // qobject_cast gives null for a page of another class, so the pointer is checked before
        // use.
        auto* details = qobject_cast<PartyWiseLossProfitDetails*>(f.nav->currentPage());
        QVERIFY(details);
        // The lines of all of Anna's sales form one list: two from sale 7 and one from sale 8.
        QCOMPARE(details->lineTexts().size(), 3);
        QCOMPARE(details->lineTexts().at(0), (QStringList{"Green Tea | Qty: 2", "Purchase Price: $10 | Sale Price: $15",
                                                          "Loss: $0 | Profit: $10"}));
        // The sign of lossProfit decides the side: Sugar's -2, which is 1 x (3 - 5), becomes a
        // loss of $2 with a profit of $0.
        QCOMPARE(details->lineTexts().at(1).at(2), QStringLiteral("Loss: $2 | Profit: $0"));
        // A sold line with nothing but a quantity is still listed, with an empty name and zero
        // prices.
        QCOMPARE(details->lineTexts().at(2), (QStringList{" | Qty: 4", "Purchase Price: $0 | Sale Price: $0",
                                                          "Loss: $0 | Profit: $0"}));
        f.shot(QStringLiteral("party-wise-details"));

        auto* search = details->findChild<QLineEdit*>(QStringLiteral("reportSearch"));
        search->setText(QStringLiteral("SUG"));
        // The details search ignores case too: "SUG" finds Sugar.
        QCOMPARE(details->lineTexts().size(), 1);
        QCOMPARE(details->lineTexts().at(0).at(0), QStringLiteral("Sugar | Qty: 1"));
        search->setText(QStringLiteral("milk"));
        QVERIFY(details->lineTexts().isEmpty());
        QVERIFY(visible(details, "partyWiseNoProduct"));

        // Its reload renews the party list beneath, once a second at most.
        const qsizetype before = f.queries(QStringLiteral("/api/v1/parties")).size();
        // true means the reload was accepted. The second call follows at once and is turned down
        // with false.
        QVERIFY(details->refreshData());
        QVERIFY(!details->refreshData());
        QVERIFY(waitUntil([&] { return f.queries(QStringLiteral("/api/v1/parties")).size() == before + 1; }));
        // After a full second the next reload is accepted again; with less it would still fall
        // under the limit.
        f.pass(1000);
        QVERIFY(details->refreshData());
    }
};

// Defines main(). The .moc include below it supplies the meta-object code for the Q_OBJECT class
// in this .cpp.
QTEST_MAIN(TestProfitReportScreens)
#include "test_profit_report_screens.moc"
