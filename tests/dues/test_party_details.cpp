/*
 * Qt Test cases that drive the party details page against a fake server and check what a user
 * would see or set off. A fixture answers the sales and purchase lists, opens the page for a party
 * given as JSON and waits for its transactions; the tests then click, resize, refresh providers or
 * change the server's replies. The page's outward actions are swapped for ones that write a line
 * into a list, so a test can compare what was asked for and in which order. A reply has to be
 * registered before the open, refresh or click that requests it. Two tests build the page
 * themselves: one needs its own long sales list, the other the program's real actions.
 */
#include "support/request_barrier.h"
#include "due_screen_fixture.h"

#include "core/session/business_info_provider.h"
#include "core/session/user_permission_notifier.h"
#include "core/widgets/empty_widget.h"
#include "dues/ui/customer_details.h"
#include "dues/ui/due_screens.h"
#include "core/widgets/elided_label.h"
#include "dues/ui/party_details_parts.h"
#include "dues/ui/party_transaction_grid.h"
#include "dues/ui/party_transactions_section.h"
#include "core/l10n/s.h"
#include "parties/logic/party_providers.h"
#include "printing/logic/bluetooth/fakes/fake_printer_transport.h"
#include "printing/logic/bluetooth/thermal_printer_provider.h"
#include "purchases/logic/purchase_providers.h"
#include "sales/logic/sale_providers.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QtTest>
#include <QToolButton>

using namespace orvella;
using namespace orvella::dues;
using dues_test::DueScreen;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;

namespace {

// Goes through Party::fromJson, so a test can simply leave out keys such as name, type or wallet
// to see how the page shows a party without them.
parties::Party party(const QByteArray& json)
{
    return parties::Party::fromJson(JsonView(parseJson(json)));
}

// Sales of parties 1 and 4 and a purchase of party 4, as the lists of all of them hold them.
const QByteArray kSales = R"({"data":[
  {"id":11,"invoiceNumber":"S-11","saleDate":"2024-03-05","totalAmount":120,"dueAmount":0,"party":{"id":1},
   "details":[{"id":1},{"id":2}]},
  {"id":12,"invoiceNumber":"S-12","saleDate":"05/03/2024 10:00","totalAmount":80.5,"dueAmount":0.01,"party":{"id":4},
   "sale_returns":[{"details":[{"return_qty":1}]}]},
  {"id":13,"invoiceNumber":"S-13","totalAmount":50,"dueAmount":20,"party":{"id":1},
   "sale_returns":[{"details":[{"return_qty":1}]}]},
  {"id":14,"totalAmount":9}
]})";
// P-22 belongs to party 5 and must not turn up for party 4. P-21 carries a purchase return, which
// is what gives the check for a missing returned tag on purchases its meaning.
const QByteArray kPurchases = R"({"data":[
  {"id":21,"invoiceNumber":"P-21","purchaseDate":"2024-04-01","totalAmount":300,"dueAmount":100,"party":{"id":4},
   "details":[{"id":1}],"purchase_returns":[{"id":1}]},
  {"id":22,"invoiceNumber":"P-22","totalAmount":10,"dueAmount":0,"party":{"id":5}}
]})";

// What the page's actions were asked to do, in order.
struct Recorder {
    // One line per call, such as "invoice S-11 of Kiosk" or "print S-13 from its card". Comparing
    // the whole list also catches a call made twice or in the wrong order.
    QStringList jobs;
    // The lambdas capture this recorder by address, so it must stay in place for as long as the
    // page may call an action.
    PartyDetailsActions actions()
    {
        PartyDetailsActions a;
        a.saleInvoice = [this](const sales::SalesTransactionModel& sale, const BusinessInformationModel& business) {
            // The company name is logged to prove that the loaded business record reached the
            // action. It reads through business.data, so the action may run only with a record
            // that holds data.
            jobs << "invoice " + sale.invoiceNumber.value_or(QString()) + " of "
                    + business.data->companyName.value_or(QString());
            return orvella::test::standInPage(QStringLiteral("saleInvoicePage"));
        };
        a.purchaseInvoice = [this](const purchases::PurchaseTransaction& purchase, const BusinessInformationModel&) {
            jobs << "invoice " + purchase.invoiceNumber.value_or(QString());
            return orvella::test::standInPage(QStringLiteral("purchaseInvoicePage"));
        };
        a.printSale = [this](QWidget* card, const sales::SalesTransactionModel& sale, const BusinessInformationModel&) {
            // The suffix tells whether a widget was passed along; the receipt printer later needs
            // that card as the one who asks.
            jobs << "print " + sale.invoiceNumber.value_or(QString()) + (card ? " from its card" : "");
        };
        a.printPurchase = [this](QWidget*, const purchases::PurchaseTransaction& purchase, const BusinessInformationModel&) {
            jobs << "print " + purchase.invoiceNumber.value_or(QString());
        };
        a.salePdf = [this](QWidget*, const sales::SalesTransactionModel& sale, const BusinessInformationModel&,
                        invoices::PdfAction action) {
            // The action is logged as its integer value, so expected lines must be built with the
            // same cast of PdfAction instead of a written number.
            jobs << QStringLiteral("pdf %1 %2").arg(sale.invoiceNumber.value_or(QString())).arg(int(action));
        };
        a.purchasePdf = [this](QWidget*, const purchases::PurchaseTransaction& purchase,
                            const BusinessInformationModel&, invoices::PdfAction action) {
            jobs << QStringLiteral("pdf %1 %2").arg(purchase.invoiceNumber.value_or(QString())).arg(int(action));
        };
        a.editParty = [this](const parties::Party& p) {
            jobs << "edit " + p.name.value_or(QString());
            return orvella::test::standInPage(QStringLiteral("partyForm"));
        };
        return a;
    }
};

// Opens the page over the fake server with recorded actions. When the constructor returns the
// transactions have finished loading, but a business reply given with a delay can still be on its
// way, and buttonsWaitForTheBusinessRecord relies on that.
struct Details : DueScreen {
    Recorder recorder;
    CustomerDetails* page = nullptr;

    // The party list holds nobody, so the party handed over is the one shown.
    explicit Details(const QByteArray& partyJson = R"({"id":1,"name":"Asha Stores","type":"Retailer"})",
        const QByteArray& visibility = {}, const QByteArray& businessExtras = {},
        std::optional<FakeResponse> business = std::nullopt)
        : DueScreen(visibility, businessExtras, R"({"data":[]})", business, !business)
    {
        // Both lists get a reply before the page opens, since the party's type decides which of
        // them is shown: purchases for "Supplier", sales otherwise.
        server.on("GET", "/api/v1/sales", FakeResponse::json(kSales));
        server.on("GET", "/api/v1/purchase", FakeResponse::json(kPurchases));
        page = open(new CustomerDetails(context, party(partyJson), recorder.actions()));
        // The result is not checked here, so a load that never ends shows up as a failure in the
        // test's own comparisons. Draining events afterwards lets pending work such as layout
        // finish.
        waitUntil([&] { return !child("transactionsLoading")->isVisible(); });
        orvella::test::drainEvents();
    }

    PartyTransactionGrid* grid() const { return page->transactions()->grid(); }
    // Null when the grid has no card made for that index, which happens for records scrolled out
    // of view.
    QWidget* card(int index) const { return grid()->cardAt(index); }
    QString cardText(int index, const char* name) const
    {
        QWidget* c = card(index);
        auto* label = c ? c->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
        return label ? label->text() : QStringLiteral("<none>");
    }
    // Needs the card to exist already; a test that cannot be sure of it waits for cardAt() first.
    void clickIn(int index, const char* name) { click(card(index)->findChild<QWidget*>(QString::fromLatin1(name))); }
};

} // namespace

class TestPartyDetails final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Loaded once before the tests because they compare with the English texts.
    void initTestCase() { S::load(QStringLiteral("en")); }

    void partyTexts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<bool>("contact"); // phone and e-mail rows shown
        QTest::addColumn<QString>("billing");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("wallet");
        // Amounts with a fraction get two decimals, so 2500.5 becomes "$2500.50", while the rows
        // below show whole amounts without any. The initials of the one-word name "Bo" are its two
        // letters in capitals.
        QTest::newRow("a supplier") << QByteArray(R"({"id":4,"name":"Bo","type":"Supplier","phone":"0181",)"
                                                  R"("email":"bo@example.com","due":2500.5,"wallet":12.5,)"
                                                  R"("billing_address":{"city":"Pune","country":"India"}})")
                                    << "Supplier Details" << "BO" << "Supplier" << true << "Pune, India" << "$2500.50"
                                    << "$12.50";
        // The type is compared with its case: "supplier" gets the customer title, yet the chip
        // shows the word as it came. An empty phone hides its row just like a missing e-mail, and
        // an address whose city is empty reads "N/A".
        QTest::newRow("a lower-case supplier is a customer")
            << QByteArray(R"({"id":4,"name":"a","type":"supplier","phone":"","billing_address":{"city":""}})")
            << "Customer Details" << "A" << "supplier" << false << "N/A" << "$0" << "$0";
        // A missing type shows as "Customer" in the chip. A negative due keeps its sign after the
        // currency, "$-20", and a missing wallet counts as zero.
        QTest::newRow("no name, no type") << QByteArray(R"({"id":9,"due":-20})") << "Customer Details" << ""
                                          << "Customer" << false << "N/A" << "$-20" << "$0";
    }
    void partyTexts()
    {
        QFETCH(QByteArray, json);
        Details f(json);
        QTEST(f.child<ElidedLabel>("customerDetailsTitle")->fullText(), "title");
        QTEST(f.child<PartyPicture>("partyPicture")->initials(), "initials");
        QTEST(f.text("partyTypeChip"), "chip");
        QFETCH(bool, contact);
        QCOMPARE(f.child("partyPhone")->isVisible(), contact);
        QCOMPARE(f.child("partyEmail")->isVisible(), contact);
        QTEST(f.text("partyBillingAddress"), "billing");
        // None of the rows has a shipping address, so the fallback text is the same for all of
        // them.
        QCOMPARE(f.text("partyShippingAddress"), QStringLiteral("N/A"));
        QTEST(f.text("partyDueBalance"), "due");
        QTEST(f.text("partyWalletBalance"), "wallet");
        if (QTest::currentDataTag() == QByteArray("a supplier"))
            f.shot(QStringLiteral("party_page_supplier_1440x900"));
    }

    // The rows sit on different sides of several breakpoints that do not coincide. At 599 the
    // margin has already dropped from 50 to 16 while the balances still stand side by side and the
    // grid keeps two columns; at 480 both of those collapse as well.
    void layoutFollowsTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("sideBySide");
        QTest::addColumn<bool>("balancesBeside");
        QTest::addColumn<int>("columns");
        QTest::newRow("1440") << 1440 << 50 << true << true << 4;
        QTest::newRow("800") << 800 << 50 << false << true << 2;
        QTest::newRow("599") << 599 << 16 << false << true << 2;
        QTest::newRow("480") << 480 << 16 << false << false << 1;
    }
    void layoutFollowsTheWidth()
    {
        QFETCH(int, width);
        Details f;
        f.window.resize(width, width == 800 ? 1200 : 900);
        orvella::test::drainEvents();
        // Makes sure the window really took the width. If something held it wider, the
        // expectations below would be checked against another layout.
        QCOMPARE(f.window.width(), width);
        QTEST(f.page->sideMargin(), "margin");
        QTEST(f.page->cardsSideBySide(), "sideBySide");
        QTEST(f.page->balancesBeside(), "balancesBeside");
        QTEST(f.grid()->columns(), "columns");
        if (width == 800)
            f.shot(QStringLiteral("party_page_customer_800x1200"));
        if (width == 1440)
            f.shot(QStringLiteral("party_page_customer_1440x900"));
    }

    // Party 1 owns S-11 and S-13; S-12 is party 4's, and S-14 names no party, so it belongs to
    // nobody's page. Party 4 has both a sale and a purchase, which shows that the exact type
    // "Supplier" picks the list: P-21 with it, S-12 with the lower-case spelling.
    void transactionsOfTheParty_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("invoices");
        QTest::newRow("a customer's sales in the list's order")
            << QByteArray(R"({"id":1,"type":"Retailer"})") << QStringList { "#S-11", "#S-13" };
        QTest::newRow("a supplier's purchases, not its sales")
            << QByteArray(R"({"id":4,"type":"Supplier"})") << QStringList { "#P-21" };
        QTest::newRow("a lower-case supplier's sales") << QByteArray(R"({"id":4,"type":"supplier"})")
                                                       << QStringList { "#S-12" };
        QTest::newRow("nothing") << QByteArray(R"({"id":8})") << QStringList {};
    }
    void transactionsOfTheParty()
    {
        QFETCH(QByteArray, json);
        Details f(json);
        QFETCH(QStringList, invoices);
        QStringList shown;
        for (int i = 0; i < f.grid()->count(); ++i)
            shown << f.cardText(i, "transactionInvoice");
        QCOMPARE(shown, invoices);
        // Checked in both directions: the empty notice must be there without records and must be
        // gone with them.
        QCOMPARE(f.child("transactionsEmpty")->isVisible(), invoices.isEmpty());
        if (invoices.isEmpty())
            QCOMPARE(f.child<EmptyWidget>("transactionsEmpty")->captionLabel()->text(), QStringLiteral("No Transaction"));
        QCOMPARE(f.text("transactionsTitle"), QStringLiteral("Recent Transactions"));
    }

    // A list read again that fails shows its error with Retry in place of the cards, never the
    // cards of the earlier read.
    void transactionsFailingLaterOfferRetry_data()
    {
        QTest::addColumn<QByteArray>("json");
        // How many records the page must hold after Retry: two sales for party 1, one purchase for
        // party 4.
        QTest::addColumn<int>("records");
        QTest::newRow("sales") << QByteArray(R"({"id":1,"type":"Retailer"})") << 2;
        QTest::newRow("purchases") << QByteArray(R"({"id":4,"type":"Supplier"})") << 1;
    }
    void transactionsFailingLaterOfferRetry()
    {
        QFETCH(QByteArray, json);
        // Looks for the capitalised word in the raw JSON, the same spelling that makes the page
        // show purchases.
        const bool supplier = json.contains("Supplier");
        const QString path = supplier ? QStringLiteral("/api/v1/purchase") : QStringLiteral("/api/v1/sales");
        Details f(json);
        // The cards have to be seen first; otherwise their absence further down would not prove
        // that the failed read removed them.
        QVERIFY(waitUntil([&] { return f.grid()->isVisible(); }));
        // The new reply takes effect only with the refresh below, which must be for the provider
        // behind the list this party shows.
        f.server.on("GET", path, FakeResponse::json(500, R"({"message":"down"})"));
        if (supplier)
            f.container.refresh(purchases::purchaseTransactionProvider);
        else
            f.container.refresh(sales::salesTransactionProvider);
        // The pointer is tested before its visibility because the error view may not exist until a
        // read has failed.
        QVERIFY(waitUntil([&] { return f.child("transactionsFailed") && f.child("transactionsFailed")->isVisible(); }));
        QVERIFY(!f.grid()->isVisible());
        QVERIFY(!f.text("transactionsError").isEmpty());
        // The good reply has to be back before Retry is clicked, or the second read would fail
        // like the first.
        f.server.on("GET", path, FakeResponse::json(supplier ? kPurchases : kSales));
        f.click("transactionsRetry");
        QVERIFY(waitUntil([&] { return f.grid()->isVisible(); }));
        QTEST(f.page->transactions()->recordCount(), "records");
    }

    void cardTexts()
    {
        {
            // Card 0 is S-11: due 0 makes it paid, and its two detail entries give "Total
            // Products: 2". Card 1 is S-13: due 20 makes it unpaid, so the right-hand figure is
            // the due amount and not the total of 50, and with no saleDate its date stays empty.
            Details f;
            // A paid sale: the total twice, in green.
            QCOMPARE(f.cardText(0, "transactionDate"), QStringLiteral("05 Mar, 2024"));
            QCOMPARE(f.cardText(0, "transactionStatus"), QStringLiteral("Paid"));
            QCOMPARE(f.cardText(0, "transactionLines"), QStringLiteral("Total Products: 2"));
            QCOMPARE(f.cardText(0, "transactionTotal"), QStringLiteral("$120"));
            QCOMPARE(f.cardText(0, "transactionRightLabel"), QStringLiteral("Paid"));
            QCOMPARE(f.cardText(0, "transactionRight"), QStringLiteral("$120"));
            QVERIFY(!f.card(0)->findChild<QLabel*>("returnedTag"));
            // An unpaid sale with a return.
            QCOMPARE(f.cardText(1, "transactionStatus"), QStringLiteral("UnPaid"));
            QCOMPARE(f.cardText(1, "transactionRightLabel"), QStringLiteral("Due"));
            QCOMPARE(f.cardText(1, "transactionRight"), QStringLiteral("$20"));
            QCOMPARE(f.cardText(1, "transactionDate"), QString());
            QVERIFY(f.card(1)->findChild<QLabel*>("returnedTag")->isVisible());
            // The card height is fixed, and manyRecordsAreMadeAsTheyScrollIntoView works out the
            // grid's height from the same 188. Change both together.
            QCOMPARE(f.card(1)->height(), 188);
        }
        {
            // A purchase never shows a returned tag.
            Details f(R"({"id":4,"type":"Supplier"})");
            QVERIFY(!f.card(0)->findChild<QLabel*>("returnedTag"));
            QCOMPARE(f.cardText(0, "transactionRight"), QStringLiteral("$100"));
        }
    }

    void cardActionsReachTheirServices()
    {
        Details f;
        f.clickIn(1, "transactionPrint");
        f.clickIn(0, "transactionPdf");
        f.clickIn(0, "transactionDownload");
        f.clickIn(0, "transactionShare");
        // Nothing waits between the clicks and this comparison: with the business record loaded,
        // the actions must have run by the time the clicks return.
        QCOMPARE(f.recorder.jobs,
            (QStringList { "print S-13 from its card", QStringLiteral("pdf S-11 %1").arg(int(invoices::PdfAction::Open)),
                QStringLiteral("pdf S-11 %1").arg(int(invoices::PdfAction::Download)),
                QStringLiteral("pdf S-11 %1").arg(int(invoices::PdfAction::Share)) }));
        // The card opens its invoice, by click or by Return.
        f.click(f.card(0));
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("saleInvoicePage"); }));
        QCOMPARE(f.recorder.jobs.last(), QStringLiteral("invoice S-11 of Kiosk"));
        f.nav->pop();
        // The page must be current again before the key press; otherwise the next wait could be
        // met by the invoice page that is still closing.
        QVERIFY(waitUntil([&] { return f.nav->currentPage() == f.page; }));
        f.card(1)->setFocus();
        QTest::keyClick(f.card(1), Qt::Key_Return);
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("saleInvoicePage"); }));
        QCOMPARE(f.recorder.jobs.last(), QStringLiteral("invoice S-13 of Kiosk"));
    }

    void buttonsWaitForTheBusinessRecord()
    {
        {
            // Still loading, with the rights known from before: the buttons wait under
            // "Loading...", a tap does nothing.
            Details f(R"({"id":1,"type":"Retailer"})", {}, {},
                FakeResponse::json(R"({"data":{"companyName":"Later","user":{"id":1}}})").withDelay(400));
            // The rights are set by hand because the business reply is still out. Without
            // parties.read the page hides its body, and there would be no cards to tap.
            f.container.read(userPermissionProvider).setState({ QStringLiteral("parties.read") });
            QVERIFY(waitUntil([&] { return f.grid()->cardAt(1) != nullptr; }));
            // Guards the test itself: had the delayed reply already come, the taps below would run
            // at once and prove nothing about waiting.
            QVERIFY(!f.container.read(businessInfoProvider).hasValue());
            QVERIFY(!f.child("customerDetailsButtons")->isVisible());
            f.clickIn(0, "transactionPdf");
            QCOMPARE(f.overlay.status(), QStringLiteral("Loading..."));
            // A second tap while the first is waiting must be dropped. The list therefore ends
            // with the PDF job alone, and no invoice page has been pushed.
            f.click(f.card(1));
            QVERIFY(waitUntil([&] { return f.recorder.jobs.size() == 1; }));
            QCOMPARE(f.recorder.jobs, QStringList { QStringLiteral("pdf S-11 %1").arg(int(invoices::PdfAction::Open)) });
            QVERIFY(!f.overlay.isVisible());
            QCOMPARE(f.nav->currentPage(), f.page);
            QVERIFY(f.child("customerDetailsButtons")->isVisible());
        }
        {
            // A record that cannot be had: the overlay closes and nothing else happens; the header
            // shows why.
            Details f(R"({"id":1,"type":"Retailer"})", {}, {},
                FakeResponse::json(500, R"({"message":"down"})").withDelay(300));
            f.container.read(userPermissionProvider).setState({ QStringLiteral("parties.read") });
            QVERIFY(waitUntil([&] { return f.grid()->cardAt(0) != nullptr; }));
            f.clickIn(0, "transactionPrint");
            QCOMPARE(f.overlay.status(), QStringLiteral("Loading..."));
            // The provider's error can be set before the page has reacted to it, so events are
            // drained before the overlay and header are checked.
            QVERIFY(waitUntil([&] { return f.container.read(businessInfoProvider).hasError(); }));
            orvella::test::drainEvents();
            QVERIFY(!f.overlay.isVisible());
            QVERIFY(f.child("customerDetailsBusinessError")->isVisible());
            QVERIFY(!f.text("customerDetailsBusinessError").isEmpty());
            // A failed read is not "no permission": the rights known before stay, and without a
            // record a button does nothing at once.
            QVERIFY(!f.child("customerDetailsDenied")->isVisible());
            QVERIFY(waitUntil([&] { return f.grid()->isVisible(); }));
            f.clickIn(0, "transactionShare");
            orvella::test::drainEvents();
            QVERIFY(!f.overlay.isVisible());
            // Covers both taps: the print that was waiting when the read failed and the share made
            // after it.
            QVERIFY(f.recorder.jobs.isEmpty());
        }
    }

    // The business record read again fails: the header shows why, not the buttons of the
    // earlier record.
    void aBusinessRecordFailingLaterShowsItsError()
    {
        Details f;
        // The buttons must be showing from a good record first, so that their disappearance can
        // only come from the failed second read.
        QVERIFY(waitUntil([&] { return f.child("customerDetailsButtons")->isVisible(); }));
        f.server.on("GET", "/api/v1/business", FakeResponse::json(500, R"({"message":"down"})"));
        f.container.refresh(businessInfoProvider);
        QVERIFY(waitUntil([&] { return f.child("customerDetailsBusinessError")->isVisible(); }));
        QVERIFY(!f.child("customerDetailsButtons")->isVisible());
        QVERIFY(!f.text("customerDetailsBusinessError").isEmpty());
    }

    void manyRecordsAreMadeAsTheyScrollIntoView()
    {
        QByteArray sales = R"({"data":[)";
        // Both %1 places take the same number, giving ids 1 to 600 with invoices S-1 to S-600, all
        // for party 1.
        for (int i = 0; i < 600; ++i)
            sales += (i ? "," : "") + QStringLiteral(R"({"id":%1,"invoiceNumber":"S-%1","totalAmount":10,"party":{"id":1}})")
                                          .arg(i + 1)
                                          .toUtf8();
        sales += "]}";
        // Uses the plain screen because the Details constructor would answer the sales request
        // with its own short list.
        DueScreen f;
        f.server.on("GET", "/api/v1/sales", FakeResponse::json(sales));
        Recorder recorder;
        auto* page = f.open(new CustomerDetails(f.context, party(R"({"id":1,"type":"Retailer"})"), recorder.actions()));
        PartyTransactionGrid* grid = page->transactions()->grid();
        QVERIFY(waitUntil([&] { return grid->count() == 600 && !grid->madeCards().isEmpty(); }));
        const qsizetype made = grid->madeCards().size();
        // The grid knows all 600 records but makes cards only around the visible part. 40 is a
        // generous ceiling, not an exact count, so small layout changes do not break the test.
        QVERIFY2(made > 0 && made <= 40, qPrintable(QString::number(made)));
        // Four columns put 600 cards into 150 rows of 188 with 149 gaps of 10, which is 28200 +
        // 1490 = 29690. The grid takes its full height although few cards exist, so the scroll bar
        // covers all the records.
        QCOMPARE(grid->height(), 150 * 188 + 149 * 10);
        auto* scroll = f.child<QScrollArea>("customerDetailsBody");
        // To the end, once the page has been laid out for the whole grid.
        QScrollBar* bar = scroll->verticalScrollBar();
        // The bar is moved again on every try because its maximum can still grow while the page is
        // being laid out; a single jump might stop short of the last row.
        QVERIFY(waitUntil([&] {
            bar->setValue(bar->maximum());
            return grid->cardAt(599) != nullptr;
        }));
        // Cards that leave the view are let go again, so the number of made cards stays bounded
        // after scrolling too.
        QVERIFY(!grid->cardAt(0));
        QVERIFY(grid->madeCards().size() <= 40);
        auto* last = grid->cardAt(599)->findChild<QLabel*>("transactionInvoice");
        QCOMPARE(last->text(), QStringLiteral("#S-600"));
    }

    void editAndDeleteAskTheBranchThenTheRight_data()
    {
        QTest::addColumn<QByteArray>("visibility");
        QTest::addColumn<QByteArray>("business");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("sheet"); // the branch prompt
        QTest::addColumn<QString>("snack");
        QTest::addColumn<QString>("opened"); // the page pushed, or "dialog"
        // Can read parties but neither update nor delete them. Rows with an empty visibility stand
        // for the owner, who needs no listed right.
        const QByteArray reader = R"({"parties":{"read":"1"}})";
        const QByteArray branches = R"("branch_count":2,)";
        QTest::newRow("the owner edits") << QByteArray() << QByteArray() << "customerDetailsEdit" << false << ""
                                         << "partyForm";
        QTest::newRow("edit without the right") << reader << QByteArray() << "customerDetailsEdit" << false
                                                << "You do not have permission to update party." << "";
        // With two branches the prompt comes up and the missing right is reported as well, so this
        // row expects both the sheet and the message.
        QTest::newRow("delete without the right, branch first")
            << reader << branches << "customerDetailsDelete" << true << "You do not have permission to delete party."
            << "";
        QTest::newRow("the owner deletes after confirming") << QByteArray() << QByteArray() << "customerDetailsDelete"
                                                            << false << "" << "dialog";
        // Having the right does not skip the branch prompt: the sheet opens and the form does not.
        QTest::newRow("a branch first, even with the right")
            << QByteArray(R"({"parties":{"read":"1","update":"1"}})") << branches << "customerDetailsEdit" << true
            << "" << "";
    }
    void editAndDeleteAskTheBranchThenTheRight()
    {
        QFETCH(QByteArray, visibility);
        QFETCH(QByteArray, business);
        Details f(R"({"id":5,"name":"Asha Stores","type":"Retailer"})", visibility, business);
        QFETCH(QString, button);
        f.click(f.child(button.toLatin1().constData()));
        orvella::test::drainEvents();
        QFETCH(bool, sheet);
        OverlayDialog* d = f.dialog();
        // Reads as "there is a dialog and it holds the prompt"; without a dialog the result is
        // false, which matches the rows that expect no sheet.
        QCOMPARE(d && d->findChild<QWidget*>("branchPromptSheet") != nullptr, sheet);
        QFETCH(QString, snack);
        QCOMPARE(f.snackText(), snack);
        QFETCH(QString, opened);
        if (opened == QLatin1String("dialog")) {
            QVERIFY(d && d->findChild<QPushButton*>("partyDeleteCancel"));
        } else if (!opened.isEmpty()) {
            QVERIFY(waitUntil([&] { return f.pageName() == opened; }));
            QCOMPARE(f.recorder.jobs, QStringList { "edit Asha Stores" });
        } else {
            QCOMPARE(f.nav->currentPage(), f.page);
            // A dialog may still be open here, namely the branch prompt, so only the delete
            // confirmation is ruled out.
            QVERIFY(!d || !d->findChild<QPushButton*>("partyDeleteCancel"));
            QVERIFY(f.recorder.jobs.isEmpty());
        }
        // Holds for all rows: pressing Delete may at most open the confirmation, and the request
        // waits for the answer there.
        QVERIFY(f.server.requestsTo("DELETE", "/api/v1/parties/5").isEmpty());
    }

    void deleteOutcomes()
    {
        {
            // Cancel sends nothing.
            Details f(R"({"id":5,"name":"Asha Stores"})");
            f.click("customerDetailsDelete");
            QVERIFY(waitUntil([&] { return f.dialog() != nullptr; }));
            f.click(f.dialog()->findChild<QPushButton*>("partyDeleteCancel"));
            // Requests travel asynchronously, so an empty list right after the click would prove
            // little. The barrier first makes sure that whatever was sent has reached the server.
            QVERIFY(orvella::test::sentRequestsArrived(f.server));
            QVERIFY(f.server.requestsTo("DELETE", "/api/v1/parties/5").isEmpty());
            QCOMPARE(f.nav->currentPage(), f.page);
        }
        {
            // A refusal keeps the page with the server's message.
            Details f(R"({"id":5,"name":"Asha Stores"})");
            f.server.on("DELETE", "/api/v1/parties/5", FakeResponse::json(422, R"({"message":"Has sales"})"));
            f.click("customerDetailsDelete");
            QVERIFY(waitUntil([&] { return f.dialog() != nullptr; }));
            f.click(f.dialog()->findChild<QPushButton*>("partyDeleteConfirm"));
            // The message joins a fixed beginning with the text from the server's 422 reply.
            QVERIFY(waitUntil([&] { return f.snackText() == QLatin1String("Failed to delete party: Has sales"); }));
            QCOMPARE(f.nav->currentPage(), f.page);
        }
        {
            // Deleted: the page closes onto the refreshed list beneath.
            Details f(R"({"id":5,"name":"Asha Stores"})");
            f.server.on("DELETE", "/api/v1/parties/5", FakeResponse::json(R"({"message":"Deleted"})"));
            // The list may have been requested before, so the refresh is recognised by the count
            // rising above this number.
            const qsizetype before = f.server.requestsTo("GET", "/api/v1/parties").size();
            f.click("customerDetailsDelete");
            QVERIFY(waitUntil([&] { return f.dialog() != nullptr; }));
            f.click(f.dialog()->findChild<QPushButton*>("partyDeleteConfirm"));
            QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("opener"); }));
            QCOMPARE(f.snackText(), QStringLiteral("Party deleted successfully"));
            QVERIFY(waitUntil([&] { return f.server.requestsTo("GET", "/api/v1/parties").size() > before; }));
        }
    }

    void withoutTheReadRightTheButtonsStay()
    {
        // The update right without the read right: the body gives way to the denied notice, but
        // the header keeps its buttons. Delete is shown as well although that right is missing,
        // since rights are asked for on the press.
        Details f(R"({"id":5,"name":"Asha Stores"})", R"({"parties":{"update":"1"}})");
        QVERIFY(f.child("customerDetailsDenied")->isVisible());
        QVERIFY(!f.child("customerDetailsBody")->isVisible());
        QVERIFY(f.child("customerDetailsEdit")->isVisible());
        QVERIFY(f.child("customerDetailsDelete")->isVisible());
        QVERIFY(f.child("customerDetailsClose")->isVisible());
        // Escape closes the page.
        f.page->setFocus();
        QTest::keyClick(f.page, Qt::Key_Escape);
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("opener"); }));
    }

    void anEditShowsTheRefreshedParty()
    {
        Details f(R"({"id":1,"name":"Asha Stores","type":"Retailer","due":150.5})");
        f.server.on("GET", "/api/v1/parties", FakeResponse::json(dues_test::kParties));
        f.container.refresh(parties::partiesProvider);
        f.container.read(parties::partiesProvider);
        // Waits for a list that holds the party before the name is checked, so the later change
        // can be put down to the second refresh.
        QVERIFY(waitUntil([&] { return f.container.read(parties::partiesProvider).hasValue(); }));
        orvella::test::drainEvents();
        QCOMPARE(f.child<ElidedLabel>("partyName")->fullText(), QStringLiteral("Asha Stores"));
        f.server.on("GET", "/api/v1/parties",
            FakeResponse::json(R"({"data":[{"id":1,"name":"Asha Traders","type":"Supplier","due":99}]})"));
        f.container.refresh(parties::partiesProvider);
        // The name is the sign that the new record has arrived. The due amount and the title are
        // then compared without a further wait, so the page has to update them together with it.
        QVERIFY(waitUntil([&] { return f.child<ElidedLabel>("partyName")->fullText() == QLatin1String("Asha Traders"); }));
        QCOMPARE(f.text("partyDueBalance"), QStringLiteral("$99"));
        QCOMPARE(f.child<ElidedLabel>("customerDetailsTitle")->fullText(), QStringLiteral("Supplier Details"));
        // Gone from the list: the party as it was handed over.
        f.server.on("GET", "/api/v1/parties", FakeResponse::json(R"({"data":[]})"));
        f.container.refresh(parties::partiesProvider);
        QVERIFY(waitUntil([&] { return f.child<ElidedLabel>("partyName")->fullText() == QLatin1String("Asha Stores"); }));
    }

    // Opens the page through makeCustomerDetails, without a recorder, to check that the program's
    // own actions lead to the printer service and to the invoice page.
    void theProgramsPagePrintsThroughTheReceiptPrinter()
    {
        DueScreen f;
        f.server.on("GET", "/api/v1/sales", FakeResponse::json(kSales));
        fakes::FakePrinterTransport transport { *f.fakes.clock };
        QList<QObject*> asked;
        printing::PrinterServices printer;
        printer.transport = &transport;
        printer.clock = f.fakes.clock;
        printer.preferences = f.fakes.preferences;
        // Notes who asked and answers false, so no printer gets chosen and the test needs no
        // device.
        printer.chooser = [&asked](printing::ThermalPrinter&, QObject* asker) -> QCoro::Task<bool> {
            asked.append(asker);
            co_return false;
        };
        // Installed before the page is opened, so the print click already finds the fake transport
        // and this chooser.
        printing::installPrinterServices(f.container, std::move(printer));
        auto* page = f.open(makeCustomerDetails(f.context, party(R"({"id":1,"type":"Retailer"})")));
        auto* grid = page->findChild<PartyTransactionGrid*>();
        QVERIFY(waitUntil([&] { return grid->count() == 2 && grid->cardAt(0); }));
        QWidget* card = grid->cardAt(0);
        f.click(card->findChild<QWidget*>("transactionPrint"));
        // No printer is connected: the printer service asks for one over the card.
        QVERIFY(waitUntil([&] { return !asked.isEmpty(); }));
        // The asker must be the card that was clicked, not its print button or the page.
        QCOMPARE(asked.first(), card);
        f.click(card);
        QVERIFY(waitUntil([&] { return f.pageName() == QLatin1String("saleInvoice"); }));
    }
};

// The test class has Q_OBJECT and is defined in a .cpp, so its generated moc code must be included
// below; without it the program does not link.
QTEST_MAIN(TestPartyDetails)
#include "test_party_details.moc"
