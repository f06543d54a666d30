/*
 * Runs the sales list screen against a fake server and checks which page it shows, what its cards
 * say and where its actions lead. ListScreen sets up the sales answer, pushes a placeholder page
 * and then the list, and waits for the list to settle, so most tests can assert as soon as it is
 * built. Tests that need a failing first read build on the plain SalesScreen fixture instead.
 * Widgets are found by object name, and actions that leave the list are observed through
 * SalesScreenHooks callbacks or the page on top of the navigator. Server answers and hooks must be
 * in place before the screen or click that uses them.
 */
#include "sales_screen_fixture.h"

#include "core/session/business_info_provider.h"
#include "core/widgets/circle_avatar_widget.h"
#include "core/widgets/empty_widget.h"
#include "core/widgets/permit_deny_widget.h"
#include "core/widgets/retry_panel.h"
#include "core/l10n/s.h"
#include "sales/logic/cart_provider.h"
#include "sales/returns/ui/invoice_return_screen.h"
#include "sales/ui/add_sales_screen.h"
#include "sales/ui/sale_row.h"
#include "sales/ui/sales_list_screen.h"
#include "support/request_barrier.h"
#include "support/wait.h"

#include <QAction>
#include <QPushButton>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

using namespace orvella;
using namespace orvella::sales;
using namespace sales_test;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;

namespace {

// Tests pick cards by position, so the order matters: 1 is fully paid, 2 is partly paid with a
// blank party name and a return, 3 is wholly due with no party at all, and 4 has a fractional due
// and is the only one with a sale line.
const QByteArray kFourSales = R"({"data":[
  {"id":1,"invoiceNumber":"S-1","saleDate":"2025-03-01 10:15:00","totalAmount":120,"dueAmount":0,
   "party":{"id":12,"name":"rahim","phone":"01710000000"}},
  {"id":2,"invoiceNumber":"S-2","saleDate":"2025-03-02 11:00:00","totalAmount":120,"dueAmount":50,
   "party":{"name":""},"sale_returns":[{"return_date":"2025-03-03","details":[]}]},
  {"id":3,"invoiceNumber":"S-3","saleDate":"2025-03-03 12:00:00","totalAmount":120,"dueAmount":120},
  {"id":4,"invoiceNumber":"S-4","saleDate":"2025-03-04 13:00:00","totalAmount":100,"dueAmount":0.5,
   "details":[{"id":9,"product_id":5,"price":100,"quantities":1,"stock":{"id":50,"productStock":3},
               "product":{"id":5,"productName":"Kettle","product_type":"single"}}]}
]})";

// Fixture with the list already on screen. The sales route gives the same answer to every read, so
// a test that needs the answer to change between reads registers its own handler on SalesScreen.
struct ListScreen : SalesScreen {
    SalesListScreen* list = nullptr;
    // Goes up with each read of the sales route, the first load included, so tests compare against
    // a value taken just before the action.
    int salesRequests = 0;

    explicit ListScreen(const QByteArray& sales = kFourSales, const QByteArray& user = kOwner,
        SalesScreenHooks hooks = {}, const QByteArray& businessExtras = {})
        : SalesScreen(user, businessExtras)
    {
        // The answer is captured by copy because the parameter may refer to a temporary made from
        // a literal, while later refreshes still call this handler.
        server.on("GET", "/api/v1/sales", [this, sales](const orvella::test::RecordedRequest&) {
            ++salesRequests;
            return FakeResponse::json(sales);
        });
        // A page beneath the list makes the stack two deep, which lets the back test tell
        // replacing the whole stack from popping one page.
        nav->push(orvella::test::standInPage(QStringLiteral("before")));
        list = new SalesListScreen(context, std::move(hooks));
        nav->push(list);
        // Waits for the stacked widget to leave its first two pages. The result is not checked
        // here, so a page that never settles shows up as a failed comparison in the test itself.
        waitUntil([&] {
            const int page = area();
            return page >= 2;
        });
        // Cards are shown and laid out after the next turn of the event loop.
        waitUntil([&] {
            // An x above 0 on the second card means the layout has moved it to the right of the
            // first. An empty list passes at once, as there is nothing to lay out.
            const QList<SaleRow*> cards = list->cards();
            return cards.isEmpty() || (cards.last()->isVisible() && (cards.size() < 2 || cards[1]->x() > 0));
        });
    }

    int area() const { return list->findChild<QStackedWidget*>("salesListArea")->currentIndex(); }
    QWidget* shownPage() const { return list->findChild<QStackedWidget*>("salesListArea")->currentWidget(); }
    // Gives "-" when no label has that name, so a missing label fails a comparison with a readable
    // value instead of crashing on a null pointer.
    static QString text(QWidget* root, const char* name)
    {
        auto* label = root->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("-");
    }
};

} // namespace

class TestSalesListScreens final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this once before the first test; the captions compared below are the English
    // ones.
    void initTestCase() { S::load(QStringLiteral("en")); }

    void cardsThreeToARow()
    {
        ListScreen s;
        QCOMPARE(s.shownPage()->objectName(), QStringLiteral("salesListCards"));
        QCOMPARE(ListScreen::text(s.list, "salesListTitle"), QStringLiteral("Sales List"));
        const QList<SaleRow*> cards = s.list->cards();
        QCOMPARE(cards.size(), 4);
        // Widths are compared only after the cards have grown to a real size, since the equalities
        // below could hold trivially before that.
        QVERIFY(waitUntil([&] { return cards[0]->width() > 100; }));
        // Three a row, equal widths, 16 apart; the fourth starts the next row.
        QCOMPARE(cards[1]->width(), cards[0]->width());
        QCOMPARE(cards[1]->x() - cards[0]->x(), cards[0]->width() + 16);
        QCOMPARE(cards[2]->y(), cards[0]->y());
        QCOMPARE(cards[3]->x(), cards[0]->x());
        QCOMPARE(cards[3]->y(), cards[0]->y() + cards[0]->height());
        // Three cards leave two gaps of 16, hence the 32. With 1000 available, each card is (1000
        // - 32) / 3 = 322 wide; the tolerance of 1 absorbs the rounding.
        const int available = s.list->findChild<QWidget*>("salesListGrid")->contentsRect().width() - 4;
        QVERIFY(qAbs(cards[0]->width() - (available - 32) / 3) <= 1);

        // What each card says.
        QCOMPARE(ListScreen::text(cards[0], "saleRowName"), QStringLiteral("rahim"));
        QCOMPARE(ListScreen::text(cards[0], "saleRowPhone"), QStringLiteral("01710000000"));
        QCOMPARE(cards[0]->findChild<CircleAvatarWidget*>("saleRowAvatar")->shownText(), QStringLiteral("R"));
        QCOMPARE(ListScreen::text(cards[0], "saleRowInvoice"), QStringLiteral("#S-1"));
        QCOMPARE(ListScreen::text(cards[0], "saleRowDate"), QStringLiteral("01 Mar, 2025"));
        QCOMPARE(ListScreen::text(cards[0], "paymentStatusBadge"), QStringLiteral("Paid"));
        QCOMPARE(ListScreen::text(cards[0], "saleRowTotal"), QStringLiteral("Total : $120"));
        // The "-" is what text() returns for a missing label: with nothing due, the paid amount
        // stands on the bottom line instead.
        QCOMPARE(ListScreen::text(cards[0], "saleRowPaid"), QStringLiteral("-"));
        QCOMPARE(ListScreen::text(cards[0], "saleRowBottom"), QStringLiteral("Paid : $120"));
        QVERIFY(!cards[0]->findChild<QLabel*>("returnedTag")->isVisible());
        // 50 of 120 is due, which is neither nothing nor everything, so the sale is partial: 120 -
        // 50 = 70 paid, with the due on the bottom line.
        QCOMPARE(ListScreen::text(cards[1], "paymentStatusBadge"), QStringLiteral("Partial Paid"));
        QCOMPARE(ListScreen::text(cards[1], "saleRowPaid"), QStringLiteral("Paid : $70"));
        QCOMPARE(ListScreen::text(cards[1], "saleRowBottom"), QStringLiteral("Due: $50"));
        // A party with a blank name still gets an avatar letter, C, whereas the sale without a
        // party is named Guest below.
        QCOMPARE(cards[1]->findChild<CircleAvatarWidget*>("saleRowAvatar")->shownText(), QStringLiteral("C"));
        QVERIFY(cards[1]->findChild<QLabel*>("returnedTag")->isVisible());
        // The due equals the total, so nothing has been paid.
        QCOMPARE(ListScreen::text(cards[2], "paymentStatusBadge"), QStringLiteral("UnPaid"));
        QCOMPARE(ListScreen::text(cards[2], "saleRowName"), QStringLiteral("Guest"));
        // A due of 0.5 still counts as partial, but here the bottom line gives the paid amount,
        // 100 - 0.5 = 99.50, where the card with 50 due gives the due.
        QCOMPARE(ListScreen::text(cards[3], "paymentStatusBadge"), QStringLiteral("Partial Paid"));
        QCOMPARE(ListScreen::text(cards[3], "saleRowBottom"), QStringLiteral("Paid : $99.50"));
        // Without the invoices screens their actions are not offered.
        for (const char* name : { "saleRowPdf", "saleRowPrint", "saleRowExcel", "saleRowDownload", "saleRowShare" })
            QVERIFY(!cards[0]->findChild<QToolButton*>(QString::fromLatin1(name))->isVisible());
        QVERIFY(cards[0]->findChild<QToolButton*>("saleRowMenu")->isVisible());
        s.shot(QStringLiteral("sales_list"));
    }

    // Each block builds its own screen and destroys it at the closing brace, so no answers or user
    // rights carry over to the next.
    void emptyDeniedAndFailed()
    {
        {
            // No sales: the empty state, also for a user who may not read them.
            ListScreen s(R"({"data":[]})", R"({"id":3,"visibility":{"parties":{"read":"1"}}})");
            // This user has rights on parties only, yet an empty list wins over the denial.
            QCOMPARE(s.shownPage()->objectName(), QStringLiteral("salesListEmpty"));
            QCOMPARE(s.shownPage()->findChild<EmptyWidget*>()->captionLabel()->text(), QStringLiteral("Please Add A Sale"));
        }
        {
            // Same user as above but with sales in the answer: now the denial shows and no cards
            // are built. The page is waited for again because the constructor accepts any settled
            // page.
            ListScreen s(kFourSales, R"({"id":3,"visibility":{"parties":{"read":"1"}}})");
            QVERIFY(waitUntil([&] { return s.shownPage()->objectName() == QStringLiteral("salesListDenied"); }));
            QVERIFY(s.shownPage()->findChild<PermitDenyWidget*>());
            QVERIFY(s.list->cards().isEmpty());
        }
        {
            // The plain fixture is used because ListScreen would register a successful answer for
            // this route.
            SalesScreen s;
            s.server.on("GET", "/api/v1/sales", FakeResponse::json(500, R"({"message":"down"})"));
            auto* list = new SalesListScreen(s.context);
            s.nav->push(list);
            auto* area = list->findChild<QStackedWidget*>("salesListArea");
            QVERIFY(waitUntil([&] { return area->currentWidget()->objectName() == QStringLiteral("salesListError"); }));
            // The message carries the status code, not the "down" from the body.
            QCOMPARE(ListScreen::text(list, "salesListErrorText"), QStringLiteral("Failed to fetch Sales List. Status code: 500"));
        }
    }

    // A read of the business record that fails after a good one is its error with Retry, never
    // "no permission"; an answer brings the cards back.
    void aFailedBusinessReadIsNotADenial()
    {
        // The right to read sales comes from the business record itself, so losing that record
        // could be mistaken for losing the right.
        const QByteArray staff = R"({"id":3,"visibility":{"sales":{"read":"1"}}})";
        ListScreen s(kFourSales, staff);
        QCOMPARE(s.shownPage()->objectName(), QStringLiteral("salesListCards"));
        // Registered only after the first good read, so the failure hits the refresh and not the
        // initial load.
        s.server.on("GET", "/api/v1/business", FakeResponse::json(503, R"({"message":"down"})"));
        s.container.refresh(businessInfoProvider);
        QVERIFY(waitUntil([&] { return s.container.read(businessInfoProvider).hasError(); }));
        QVERIFY(waitUntil([&] { return s.shownPage()->objectName() == QStringLiteral("salesListError"); }));
        QVERIFY2(ListScreen::text(s.list, "salesListErrorText").contains(QStringLiteral("503")),
                 qPrintable(ListScreen::text(s.list, "salesListErrorText")));
        // The new answer must carry the same user, or the list would come back without the right
        // to read sales.
        s.server.on("GET", "/api/v1/business",
                    FakeResponse::json(R"({"message":"ok","data":{"companyName":"Kiosk","user":)" + staff + "}}"));
        // The sales route answers well throughout, so the cards return because Retry reads the
        // business record again.
        QTest::mouseClick(s.list->findChild<QPushButton*>("salesListErrorRetry"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return s.shownPage()->objectName() == QStringLiteral("salesListCards"); }));
        QCOMPARE(s.list->cards().size(), 4);
    }

    // One sale that does not read costs that sale only: the others show, with how many were
    // left out and Retry.
    void aSaleThatDoesNotReadIsCountedAndTheOthersShow()
    {
        // The second sale has an object where its total should be a number, so two of three sales
        // become cards and the banner counts one.
        const QByteArray oneBad = R"({"data":[
          {"id":1,"invoiceNumber":"S-1","totalAmount":120,"dueAmount":0},
          {"id":2,"invoiceNumber":"S-2","totalAmount":{"value":120},"dueAmount":0},
          {"id":3,"invoiceNumber":"S-3","totalAmount":100,"dueAmount":0}]})";
        ListScreen s(oneBad);
        QVERIFY(waitUntil([&] { return s.list->cards().size() == 2; }));
        auto* banner = s.list->findChild<RetryPanel*>("salesListUnreadable");
        QVERIFY(banner && banner->isVisible());
        QCOMPARE(banner->text(), QStringLiteral("1 sale could not be read"));
        const int before = s.salesRequests;
        QTest::mouseClick(banner->retryButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return s.salesRequests == before + 1; }));
        s.shot(QStringLiteral("sales_list_one_unreadable"));
    }

    // QtTest runs the test of the same name once per row; the column names must match those given
    // to QFETCH.
    void aListThatCannotBeReadSaysSoWithRetry_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("reason");
        QTest::newRow("an html page") << FakeResponse::html(200, "<html><body>Maintenance</body></html>")
                                      << "The server's answer could not be read.";
        QTest::newRow("a list that is no list") << FakeResponse::json(R"({"data":{"id":1}})")
                                                << "The server's answer could not be read.";
        // When no sale at all can be read, the count moves from the banner to the error page.
        QTest::newRow("every sale unreadable") << FakeResponse::json(R"({"data":[{"id":"one"},{"id":[2]}]})")
                                               << "2 sales could not be read";
        // The long body must stay out of the message, which holds the status code only.
        QTest::newRow("a refused read") << FakeResponse::json(500, QByteArray(5000, 'x'))
                                        << "Failed to fetch Sales List. Status code: 500";
    }
    void aListThatCannotBeReadSaysSoWithRetry()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, reason);
        SalesScreen s(kOwner);
        int reads = 0;
        // Only the first read gets the row's bad answer; later ones get the four sales, so Retry
        // has something to recover to.
        s.server.on("GET", "/api/v1/sales", [&](const orvella::test::RecordedRequest&) {
            ++reads;
            return reads == 1 ? answer : FakeResponse::json(kFourSales);
        });
        auto* list = new SalesListScreen(s.context);
        s.nav->push(list);
        auto* area = list->findChild<QStackedWidget*>("salesListArea");
        QVERIFY(waitUntil([&] { return area->currentWidget()->objectName() == QStringLiteral("salesListError"); }));
        auto* panel = list->findChild<RetryPanel*>("salesListError");
        QCOMPARE(panel->title(), QStringLiteral("The sales could not be loaded."));
        QCOMPARE(panel->text(), reason);
        // The banner is for lists that are partly readable, so it stays hidden while the error
        // page explains the failure.
        QVERIFY(!list->findChild<RetryPanel*>("salesListUnreadable")->isVisible());
        // The row tag becomes part of the picture's name with its spaces replaced, for example
        // sales_list_failed_an_html_page.
        s.shot(QStringLiteral("sales_list_failed_") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
        QTest::mouseClick(panel->retryButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return list->cards().size() == 4; }));
    }

    void refreshRunsOnceASecondAndResetsThePrinter()
    {
        int printerResets = 0;
        SalesScreenHooks hooks;
        hooks.resetPrinter = [&](state::ProviderContainer&) { ++printerResets; };
        ListScreen s(kFourSales, kOwner, hooks);
        QVERIFY(waitUntil([&] { return s.list->cards().size() == 4; }));
        const int before = s.salesRequests;
        // Two clicks in a row must lead to one read: the second falls while the first refresh
        // still holds.
        click(s.list->findChild<QToolButton*>("salesListRefresh"));
        click(s.list->findChild<QToolButton*>("salesListRefresh"));
        QVERIFY(waitUntil([&] { return s.salesRequests == before + 1; }));
        // Lets any request already sent reach the server before counting. Without it, a second
        // read still on its way would be missed and the comparison would pass too early.
        QVERIFY(orvella::test::sentRequestsArrived(s.server));
        QCOMPARE(s.salesRequests, before + 1);
        // The printer is reset once per accepted refresh, not per click: 1 here, and 2 after
        // refreshData below.
        QCOMPARE(printerResets, 1);
        // The cards stay while the list reloads.
        QCOMPARE(s.list->cards().size(), 4);
        // The next refresh must wait for this one to end, or it could be dropped like the second
        // click.
        QVERIFY(waitUntil([&] { return !s.list->isRefreshing(); }));
        s.list->refreshData();
        QVERIFY(waitUntil([&] { return s.salesRequests == before + 2; }));
        QCOMPARE(printerResets, 2);
    }

    void backOpensHomeAlone()
    {
        SalesScreenHooks hooks;
        hooks.home = [](navigation::Navigator*) { return orvella::test::standInPage(QStringLiteral("home")); };
        ListScreen s(kFourSales, kOwner, hooks);
        QCOMPARE(s.nav->depth(), 2);
        // maybePop reports false because the list handles going back itself: it opens home in
        // place of the whole stack, so the depth goes from 2 to 1.
        QVERIFY(!s.nav->maybePop());
        QVERIFY(waitUntil([&] { return s.pageName() == QStringLiteral("home"); }));
        QCOMPARE(s.nav->depth(), 1);
    }

    void rowActionsCallTheInvoices()
    {
        // Hooks append to this log, so one comparison checks both which hook ran and in what
        // order.
        QStringList calls;
        SalesScreenHooks hooks;
        hooks.invoiceDetails = [&](const SalesTransactionModel& sale, const BusinessInformationModel&) {
            calls << QStringLiteral("details ") + sale.invoiceNumber.value_or(QString());
            return orvella::test::standInPage(QStringLiteral("invoice"));
        };
        // The action is logged as its number, which tells apart three buttons sharing this hook: 0
        // for PDF, 1 for download, 2 for share.
        hooks.pdfInvoice = [&](QWidget*, const SalesTransactionModel& sale, const BusinessInformationModel& business,
                               SalePdfAction action) {
            calls << QStringLiteral("pdf %1 %2 %3")
                         .arg(sale.invoiceNumber.value_or(QString()))
                         .arg(int(action))
                         .arg(business.data->companyName.value_or(QString()));
        };
        hooks.excelInvoice = [&](QWidget*, const SalesTransactionModel&, const BusinessInformationModel&) {
            calls << QStringLiteral("excel");
        };
        ListScreen s(kFourSales, kOwner, hooks);
        // value() gives null when there are too few cards, so the check below fails cleanly
        // instead of reading past the end.
        SaleRow* row = s.list->cards().value(1);
        QVERIFY(row);
        for (const char* name : { "saleRowPdf", "saleRowDownload", "saleRowShare", "saleRowExcel" })
            click(row->findChild<QToolButton*>(QString::fromLatin1(name)));
        QCOMPARE(calls, (QStringList { "pdf S-2 0 Kiosk", "pdf S-2 1 Kiosk", "pdf S-2 2 Kiosk", "excel" }));
        // Print opens the page made by invoiceDetails rather than calling the PDF hook.
        click(row->findChild<QToolButton*>("saleRowPrint"));
        QCOMPARE(s.pageName(), QStringLiteral("invoice"));
        // The first invoice page has to go, or the page name checked after the tap would match it
        // without a new one being opened.
        s.nav->pop();
        // A tap on the card itself opens the invoice too.
        QTest::mouseClick(row->findChild<QLabel*>("saleRowTotal"), Qt::LeftButton);
        QCOMPARE(calls.last(), QStringLiteral("details S-2"));
        QCOMPARE(s.pageName(), QStringLiteral("invoice"));
    }

    void editStartsFromANewCart()
    {
        ListScreen s;
        CartNotifier* old = &s.container.read(cartNotifier);
        // A stray line is put in the cart first; if editing reused that cart, it would end with 2
        // lines instead of 1.
        old->cartItemList.append(SaleCartModel {});
        // The fourth sale is the only one in the data with a line to load.
        SaleRow* row = s.list->cards().value(3);
        row->findChild<QAction*>("saleEditAction")->trigger();
        auto* edit = s.top<AddSalesScreen>();
        QVERIFY(edit);
        // The cart holds the sale's line only.
        const CartNotifier& cart = s.container.read(cartNotifier);
        // The notifier is read from the container again, because the pointer taken before editing
        // may no longer be the current one.
        QCOMPARE(cart.cartItemList.size(), 1);
        QCOMPARE(cart.cartItemList[0].productName, std::optional<QString>(QStringLiteral("Kettle")));
    }

    void returnPassesTheBranchPrompt()
    {
        {
            ListScreen s;
            // The action is triggered directly, without opening the card's menu.
            s.list->cards().value(0)->findChild<QAction*>("saleReturnAction")->trigger();
            QVERIFY(waitUntil([&] { return s.top<InvoiceReturnScreen>() != nullptr; }));
            QVERIFY(s.top<InvoiceReturnScreen>()->isSale());
        }
        {
            // Branches, and the user in none: the prompt, and no return screen.
            ListScreen s(kFourSales, R"({"id":2})", {}, R"("branch_count":2,)");
            // The extra business text ends in a comma because it is spliced in among the record's
            // other members.
            s.list->cards().value(0)->findChild<QAction*>("saleReturnAction")->trigger();
            QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
            // A return screen opened just after the prompt would appear only once pending events
            // have run, so they are drained before checking that there is none.
            orvella::test::drainEvents();
            QVERIFY(!s.top<InvoiceReturnScreen>());
            QVERIFY(s.top<SalesListScreen>());
        }
    }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestSalesListScreens)
#include "test_sales_list_screens.moc"
