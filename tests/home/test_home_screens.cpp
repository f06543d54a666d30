/*
 * Drives the home and dashboard screens in a window against a fake server and a clock the tests
 * move by hand, checking both what is shown and which requests went out. Fixture holds the shared
 * setup: a test sets its server answers or provider overrides, opens a screen with openHome() or
 * openDashboard() or pushes one itself, then acts through widgets. Screens answer asynchronously,
 * so checks wait for a condition, and a claim that nothing more was sent is made after settle().
 * Request timeouts, the loaded language and the global registry are process-wide, so a change to
 * them reaches beyond the test that makes it.
 */
#include "core/navigation/instance_registry.h"
#include "core/navigation/main_home_controller.h"
#include "core/net/request_timeouts.h"
#include "core/platform/fakes/fake_clock.h"
#include "core/platform/fakes/fake_services.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/shell/internet_connection_provider.h"
#include "core/shell/folder_header.h"
#include "core/shell/pos_main_shell.h"
#include "core/widgets/date_selector.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/permit_deny_widget.h"
#include "core/widgets/pos_date_picker.h"
#include "home/logic/home_providers.h"
#include "home/logic/recent_activity.h"
#include "home/ui/bubble_heading.h"
#include "home/ui/category_donut.h"
#include "home/ui/dashboard_chart.h"
#include "home/ui/dashboard_screen.h"
#include "home/ui/dashboard_tiles.h"
#include "home/ui/folder_card.h"
#include "home/ui/grid_box.h"
#include "home/ui/home.h"
#include "home/ui/home_grid_cards.h"
#include "home/ui/home_header.h"
#include "home/ui/home_screen.h"
#include "home/ui/home_sections.h"
#include "home/ui/period_dropdown.h"
#include "home_fixture.h"
#include "support/request_barrier.h"
#include "support/screen_window_fixture.h"

#include <cmath>
#include <QCalendarWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace orvella;
using namespace orvella::home;
using orvella::test::FakeResponse;

namespace {

using Kind = ActivityRecord::Kind;

// The screen window over the fake server and the fake clock, signed in, with the home answers;
// pages the home screens open are labelled stand-ins named by their route.
struct Fixture : test::ScreenWindowFixture
{
    // As a member of the derived struct it is built after the window fixture and destroyed before
    // it.
    navigation::InstanceRegistry::Scope registry;
    // Handed to HomeScreen and Home when they are built, so a test that wants another hook has to
    // set it before opening them. DashboardScreen takes none.
    HomeHooks hooks;
    // Counts exit requests in place of ending the process, which lets a test tell one exit from
    // none or two.
    int exits = 0;
    // The parties are refreshed through a hook and not by a request of the screen, so the server's
    // request count cannot show it; this counter does.
    int partyRefreshes = 0;

    Fixture()
        : ScreenWindowFixture(true)
    {
        // These are defaults. A test registers its own answer for the same path afterwards and
        // relies on the later one being served.
        home_test::serveHome(*this);
        installConnectivityServices(container, ConnectivityServices{});
        // The page name carries the route behind "page:", so a test can see where a click led, for
        // example "page:/Parties". The settings and profile hooks below give names without a
        // slash, which tells them apart from pages opened by route.
        hooks.routePage = [](const QString& route) { return test::standInPage(QStringLiteral("page:") + route); };
        hooks.settings = [] { return test::standInPage(QStringLiteral("page:settings")); };
        hooks.profile = [] { return test::standInPage(QStringLiteral("page:profile")); };
        hooks.refreshParties = [this] { ++partyRefreshes; };
        hooks.exitApplication = [this] { ++exits; };
    }

    // The sales and purchases Recent Activity reads.
    void activity(QList<ActivityRecord> sales, QList<ActivityRecord> purchases)
    {
        // Replaces the provider, so the rows come from this list and not from the server. The list
        // is captured by value because the provider runs after activity() has returned. Call it
        // before openHome(), so that the first read already finds it.
        container.overrideWith(saleActivityProvider, [sales](state::Ref&) -> QCoro::Task<QList<ActivityRecord>> {
            co_return sales;
        });
        container.overrideWith(purchaseActivityProvider,
                               [purchases](state::Ref&) -> QCoro::Task<QList<ActivityRecord>> { co_return purchases; });
    }

    // Pushes the home screen and returns once its first answers are in. Server answers have to be
    // set before this call, since the screen starts reading when it opens.
    HomeScreen* openHome(QSize size = QSize(1440, 900))
    {
        // The size is set before the screen is built, so its first layout already uses the width
        // under test.
        window.resize(size);
        auto* screen = new HomeScreen(context, hooks);
        nav->push(screen, navigation::RouteSettings{QStringLiteral("home"), {}});
        show();
        // The header and the grid follow the business record, which answers on its own.
        test::waitUntil([&] {
            // Cards or error, either outcome ends the wait, so a period that fails does not hold
            // it up.
            return (find("quickAccessCards") || find("quickAccessError"))
                && !container.read(businessInfoProvider).isLoading();
        });
        settle();
        return screen;
    }

    // The dashboard's counterpart of openHome(): it ends when the loading sign has gone and the
    // business record has answered, then settles, so a request count taken afterwards starts from
    // rest.
    DashboardScreen* openDashboard(QSize size = QSize(1440, 900))
    {
        window.resize(size);
        auto* screen = new DashboardScreen(context);
        nav->push(screen, navigation::RouteSettings{QStringLiteral("dashboard"), {}});
        show();
        test::waitUntil([&] {
            // The loading sign is looked up and used at each poll without a null check, so the
            // screen has to create it when built and later hide it, not delete it.
            return !screen->findChild<QWidget*>(QStringLiteral("dashboardLoading"))->isVisible()
                && !container.read(businessInfoProvider).isLoading();
        });
        settle();
        return screen;
    }

    // Every request sent so far has reached the server and the screen's queued reactions have
    // run (no fixed time): what a "nothing more happens" check stands on.
    void settle() { QVERIFY(test::sentRequestsArrived(server)); }

    // Waits until the server has received count requests in all.
    bool requests(qsizetype count) { return server.waitForRequests(count, test::kWaitBoundMs); }
    // Counts what has arrived up to now and does not wait. Callers settle or wait for a visible
    // effect first, or a request still on its way is missed.
    qsizetype count(const char* path) const { return server.requestsTo("GET", QString::fromLatin1(path)).size(); }

    // Hidden widgets are included, unlike in headings(). The tests read the result by position,
    // taking index 0 as the topmost row.
    template<class T = QWidget>
    QList<T*> all(const char* name) const
    {
        return window.findChildren<T*>(QString::fromLatin1(name));
    }
    // Titles of the headings a user could see, in tree order, which the tests compare with the
    // reading order. isVisibleTo() asks about the chain of parents up to the window, so a heading
    // inside a hidden section is left out even if it was not hidden itself.
    QStringList headings() const
    {
        QStringList titles;
        for (auto* heading : window.findChildren<BubbleHeading*>()) {
            if (heading->isVisibleTo(&window))
                titles.append(heading->title());
        }
        return titles;
    }
};

// A pull at the top of a page: the wheel turned up by two notches.
void pull(QWidget* scrollArea)
{
    // A failing QVERIFY returns from this helper only. The test is marked as failed, yet the
    // caller goes on with its next line.
    QVERIFY(scrollArea);
    // The cast is unchecked: callers must pass the scroll area itself, as with homeBody and
    // dashboardPage. The events go to its viewport, which is where a scroll area receives the
    // wheel.
    QWidget* viewport = static_cast<QScrollArea*>(scrollArea)->viewport();
    // Qt counts the wheel in eighths of a degree, so 120 is one notch of 15 degrees, and a
    // positive y turns it up. Two rounds make 240.
    for (int i = 0; i < 2; ++i) {
        const QPointF at(20, 20);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
    }
}

// The event is delivered to this very widget, whatever lies on top of it. A test that cares which
// widget is under the pointer has to click through the window instead, as
// theDateHalvesOpenTheirPicker does.
void click(QWidget* widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Looks through the folder to the content it holds, which carries title, value and subtitle. Null
// when no folder of that name exists, so a polling condition can test for it before reading; the
// cast assumes the child is a QuickAccessContent.
QuickAccessContent* card(const Fixture& f, const char* name)
{
    auto* folder = f.find<FolderCard>(name);
    return folder ? static_cast<QuickAccessContent*>(folder->child()) : nullptr;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. The class has no members, so tests share nothing through it.
class TestHomeScreens final : public QObject
{
    Q_OBJECT

private slots:
    // --- Home screen ----------------------------------------------------------------------

    void homeShowsThePeriodFigures()
    {
        Fixture f;
        // The arguments are sales, purchases, income and expense. The last two are 0 here to bring
        // out how a card without a share is labelled.
        f.server.on("GET", "/api/v1/dashboard", FakeResponse::json(home_test::dashboardBody(300, 100, 0, 0)));
        auto* screen = f.openHome();
        // In the wide layout the statistics and the activity share one heading;
        // narrowWindowStacksTheBlock expects two in its place.
        QCOMPARE(f.headings(), (QStringList{"Quick Access", "Business Overview", "Business Stats & Activity",
                                            "Quick Actions"}));
        QCOMPARE(card(f, "salesCard")->value(), QStringLiteral("$300"));
        // The share is taken of sales and purchases together: 300 / (300 + 100) = 75.0%, which
        // leaves 25.0% for the purchase card.
        QCOMPARE(card(f, "salesCard")->subtitle(), QStringLiteral("75.0% of trade volume"));
        QCOMPARE(card(f, "purchaseCard")->subtitle(), QStringLiteral("25.0% of trade volume"));
        // Income and expense are both 0, so there is no total to take a share of, and the card
        // names the period instead.
        QCOMPARE(card(f, "incomeCard")->subtitle(), QStringLiteral("In Today"));
        QCOMPARE(card(f, "expenseCard")->title(), QStringLiteral("Expense"));
        QCOMPARE(f.find<QLabel>("overviewSales")->text(), QStringLiteral("Sales: $300"));
        QCOMPARE(f.find<QLabel>("overviewPurchase")->text(), QStringLiteral("Purchase: $100"));
        // The default window is 1440 wide. The tests fix this width as wide and 600 as narrow, not
        // the exact point between them.
        QVERIFY(screen->isWide());
        QVERIFY(f.find("overviewWide"));
        // One period for both: one request.
        QCOMPARE(home_test::dashboardQueries(f.server), QStringList{"duration=today"});
        QCOMPARE(f.count("/api/v1/summary"), 1);
        // The header greets the user.
        QCOMPARE(f.find<QLabel>("homeUserName")->text(), QStringLiteral("Owner"));
    }

    void periodChoosersAreIndependent()
    {
        Fixture f;
        // Only the seven-day query gets this answer, with income 50; today keeps the fixture's
        // answer, whose four figures are 0.
        f.server.on("GET", "/api/v1/dashboard?duration=last_seven_days",
                    FakeResponse::json(home_test::dashboardBody(0, 0, 50, 0)));
        auto* screen = f.openHome();
        f.find<PeriodDropdown>("statsPeriod")->choose(QStringLiteral("last_seven_days"));
        // With figures of 0 the donut is absent and categoriesEmpty stands in its place. Its
        // appearance therefore proves that the seven-day figures have arrived.
        QVERIFY(test::waitUntil([&] { return f.find<CategoryDonut>("categoryDonut"); }));
        QCOMPARE(screen->statsPeriod(), QStringLiteral("last_seven_days"));
        // The cards and the chart keep the overview period.
        QCOMPARE(card(f, "incomeCard")->subtitle(), QStringLiteral("In Today"));
        // Income is the only figure that is not 0, so it is the largest slice and takes 50 / 50 =
        // 100.0%.
        QCOMPARE(f.find<CategoryDonut>("categoryDonut")->centreLabel(), QStringLiteral("Income"));
        QCOMPARE(f.find<CategoryDonut>("categoryDonut")->centreShare(), QStringLiteral("100.0%"));

        f.find<PeriodDropdown>("overviewPeriod")->choose(QStringLiteral("last_seven_days"));
        // The card is looked up at each poll, not kept, since it may be missing while the period
        // changes. Its share is 50 / (50 + 0) = 100.0%.
        QVERIFY(test::waitUntil([&] { return card(f, "incomeCard") && card(f, "incomeCard")->subtitle() == u"100.0% of cash flow"; }));
        // Sales and purchases are 0 in this period too, so the card falls back to the period's
        // name.
        QCOMPARE(card(f, "salesCard")->subtitle(), QStringLiteral("In Last 7 Days"));
        // The second key was fetched once and shared.
        QCOMPARE(home_test::dashboardQueries(f.server), (QStringList{"duration=today", "duration=last_seven_days"}));
    }

    void refreshIsGuardedForThreeSeconds()
    {
        Fixture f;
        auto* screen = f.openHome();
        // A second period gives the screen two different keys to refresh, which the counts below
        // rely on.
        f.find<PeriodDropdown>("statsPeriod")->choose(QStringLiteral("last_month"));
        QVERIFY(test::waitUntil([&] { return home_test::dashboardQueries(f.server).size() == 2; }));
        f.settle();
        // Taken after settle(), so a late request from opening the screen cannot be counted as
        // part of the refresh.
        const qsizetype before = f.server.requestCount();

        // One summary, two periods, one banner read and one business record make the 5 requests.
        // The call also starts the pause, which runs on the fake clock.
        screen->refreshAllProviders();
        // Summary, both periods, banners and the business record; the parties by their hook.
        QVERIFY(f.requests(before + 5));
        QCOMPARE(f.partyRefreshes, 1);
        QVERIFY(screen->isRefreshing());
        QVERIFY(f.find("homeRefreshing")->isVisible());

        // Pulls within the pause do nothing.
        screen->refreshAllProviders();
        pull(f.find("homeBody"));
        f.settle();
        // requests() ends as soon as its count is reached and cannot show one too many. The exact
        // comparison after settle() is what proves that neither the call nor the pull sent
        // anything.
        QCOMPARE(f.server.requestCount(), before + 5);
        QCOMPARE(f.partyRefreshes, 1);

        // The two steps pin the limit: at 2999 ms a refresh is still refused, and 1 ms later, at
        // 3000, the pause is over.
        f.fakes.clock->advance(std::chrono::milliseconds(2999));
        screen->refreshAllProviders();
        f.settle();
        QCOMPARE(f.server.requestCount(), before + 5);
        f.fakes.clock->advance(std::chrono::milliseconds(1));
        QVERIFY(!screen->isRefreshing());
        pull(f.find("homeBody"));
        QVERIFY(f.requests(before + 10));
        QCOMPARE(f.partyRefreshes, 2);
        // One read when the period was chosen and one for each of the two refreshes that got
        // through: 1 + 2 = 3.
        QCOMPARE(home_test::dashboardQueries(f.server).count(QStringLiteral("duration=last_month")), 3);

        // One period for both: refreshed once.
        f.find<PeriodDropdown>("statsPeriod")->choose(QStringLiteral("today"));
        // The pull above started a new pause. Unless the clock passes it, the next refresh would
        // be ignored.
        f.fakes.clock->advance(std::chrono::seconds(3));
        const qsizetype todayBefore = home_test::dashboardQueries(f.server).count(QStringLiteral("duration=today"));
        // Both choosers now share one key, so a refresh sends summary, one period, banners and
        // business record: 4 requests where two periods made 5.
        const qsizetype all = f.server.requestCount();
        screen->refreshAllProviders();
        QVERIFY(f.requests(all + 4));
        f.settle();
        QCOMPARE(home_test::dashboardQueries(f.server).count(QStringLiteral("duration=today")), todayBefore + 1);
    }

    void withoutTheDashboardRightOnlyTheGridShows()
    {
        Fixture f;
        // This record grants sales.read and no dashboard right, which is the case under test.
        f.server.on("GET", "/api/v1/business",
                    FakeResponse::json(home_test::businessBody("Clerk", true, 0, R"({"sales":{"read":"1"}})")));
        f.openHome();
        // The part is hidden and stays in the tree, so the check asks for visibility; find() has
        // to keep returning it.
        QVERIFY(test::waitUntil([&] { return !f.find("homeDashboardPart")->isVisibleTo(&f.window); }));
        // The Quick Actions heading goes as well, although its grid stays.
        QVERIFY(f.headings().isEmpty());
        QVERIFY(f.find("quickActionGrid")->isVisibleTo(&f.window));
    }

    // A read of the business record that times out after a good one takes no right away: the
    // staff keeps the keys it had, and Home shows the read's error with Retry where its figures
    // were (Quick Access, Business Overview, Stats) until a read answers again.
    void aFailedBusinessReadKeepsTheRightsAndShowsRetry()
    {
        Fixture f;
        // Kept in a variable because the same answer is served twice: once for the first good read
        // and again for Retry.
        const QByteArray staff = home_test::businessBody(
            "Clerk", false, 0, R"({"dashboard":{"read":"1"},"sales":{"read":"1"},"roles":{"read":"1"}})");
        f.server.on("GET", "/api/v1/business", FakeResponse::json(staff));
        f.server.on("GET", "/api/v1/dashboard", FakeResponse::json(home_test::dashboardBody(300, 100, 0, 0)));
        f.openHome();
        QVERIFY(test::waitUntil([&] { return f.find("quickAccessCards"); }));
        QVERIFY(f.find("homeDashboardPart")->isVisibleTo(&f.window));
        // The error panel is built with the screen and starts hidden. The later waits use it
        // without a null check and depend on that.
        QVERIFY(f.find("homeBusinessRead"));
        QVERIFY(!f.find("homeBusinessRead")->isVisibleTo(&f.window));

        // Shortened only after the first read has succeeded, so that read runs under the normal
        // limits. The wait for the failure happens in real time, not on the fake clock.
        setRequestTimeouts({ std::chrono::milliseconds(300), std::chrono::milliseconds(300) });
        // This answer never comes, so the read ends by its timeout and not by an error status. The
        // refresh button triggers it, since a refresh includes the business record.
        f.server.on("GET", "/api/v1/business", FakeResponse::hanging());
        click(f.find("homeRefresh"));
        // The result is stored and checked only after the timeouts are reset. A failing QVERIFY
        // leaves the test at once and would otherwise leave the 300 ms limit in force for the
        // tests that follow.
        const bool failed = test::waitUntil([&] { return f.find("homeBusinessRead")->isVisibleTo(&f.window); });
        setRequestTimeouts({});
        QVERIFY(failed);
        QVERIFY(f.container.read(businessInfoProvider).hasError());
        QCOMPARE(f.find<QLabel>("homeBusinessReadTitle")->text(), QStringLiteral("The business details could not be loaded."));
        QCOMPARE(f.find<QLabel>("homeBusinessReadText")->text(), QStringLiteral("The server did not answer in time."));
        QVERIFY(f.find("homeBusinessReadRetry")->isVisibleTo(&f.window));
        // The figures are not shown as current; the header and the quick actions stay.
        QVERIFY(!f.find("homeDashboardPart")->isVisibleTo(&f.window));
        QCOMPARE(f.headings(), QStringList {});
        QVERIFY(f.find("quickActionGrid")->isVisibleTo(&f.window));
        QCOMPARE(f.find<QLabel>("homeUserName")->text(), QStringLiteral("Clerk"));
        // The rights are those of the last answer.
        for (const char* key : { "dashboard.read", "sales.read", "roles.read" })
            QVERIFY2(PermissionService(f.container).hasPermission(QString::fromLatin1(key)), key);
        // The counter-check: a right the record never granted is still refused, so the three above
        // do not pass merely because a failed read allows everything.
        QVERIFY(!PermissionService(f.container).hasPermission(QStringLiteral("sales.delete")));
        f.shot(QStringLiteral("home_business_read_failed"));

        // Retry reads the record again; its answer brings the figures back.
        f.server.on("GET", "/api/v1/business", FakeResponse::json(staff));
        // Only the difference matters, as the opening, the refresh and the timeout have already
        // added to the total.
        const qsizetype before = f.count("/api/v1/business");
        click(f.find("homeBusinessReadRetry"));
        QVERIFY(test::waitUntil([&] { return f.find("homeDashboardPart")->isVisibleTo(&f.window); }));
        QCOMPARE(f.count("/api/v1/business"), before + 1);
        QVERIFY(!f.find("homeBusinessRead")->isVisibleTo(&f.window));
        QVERIFY(f.find("quickAccessCards"));
        QVERIFY(f.headings().contains(QStringLiteral("Business Overview")));
    }

    // The branch card is the only difference between the rows: 17 cards with a branch, 17 + 1 = 18
    // without.
    void gridOffersBranchOnlyWithoutABranch_data()
    {
        QTest::addColumn<bool>("branchId");
        QTest::addColumn<int>("cards");
        QTest::newRow("bound to a branch") << true << 17;
        QTest::newRow("no branch") << false << 18;
    }
    void gridOffersBranchOnlyWithoutABranch()
    {
        QFETCH(bool, branchId);
        QFETCH(int, cards);
        Fixture f;
        f.server.on("GET", "/api/v1/business", FakeResponse::json(home_test::businessBody("Owner", branchId)));
        f.openHome();
        const auto all = f.find("quickActionGrid")->findChildren<HomeGridCards*>();
        QCOMPARE(all.size(), cards);
        // The hrm card comes last in both rows, so the extra card must be inserted before it, not
        // appended.
        QCOMPARE(all.last()->item().route, QStringLiteral("hrm"));
        QCOMPARE(bool(f.find("gridCard:branch")), !branchId);
        // Of 18 cards the indexes run from 0 to 17. Branch at 16 is therefore the last but one,
        // right before hrm.
        if (!branchId)
            QCOMPARE(all[16]->item().route, QStringLiteral("branch"));
    }

    void gridCardsRunTheBranchPromptThenOpen()
    {
        Fixture f;
        // No branch is bound in this record, which is what makes the Sales card ask before it
        // opens.
        f.server.on("GET", "/api/v1/business", FakeResponse::json(home_test::businessBody("Owner", false, 2)));
        f.openHome();
        // A branch-bound action: the prompt, nothing opened.
        click(f.find("gridCard:Sales"));
        QVERIFY(test::waitUntil([&] { return f.window.findChild<QWidget*>(QStringLiteral("branchPromptSheet")); }));
        // The prompt lies over the page and is not pushed on the navigator, so Home remains the
        // only entry.
        QCOMPARE(f.nav->depth(), 1);
        // Closes the prompt, so that it is not still the topmost overlay when the next card is
        // tried.
        if (auto* dialog = OverlayDialog::topmost(&f.window))
            dialog->done();
        f.settle();
        // Parties opens at once, through its route.
        click(f.find("gridCard:Parties"));
        QVERIFY(test::waitUntil([&] { return f.pageName() == u"page:/Parties"; }));
        f.nav->pop();
        // The hover look.
        auto* reports = f.find<HomeGridCards>("gridCard:Reports");
        // The enter event is made by hand, so the hover does not depend on where the real pointer
        // happens to be.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(reports, &enter);
        QVERIFY(reports->isHovered());
        // The hover state flips at once while its progress runs up to 1.0 over time, hence the
        // wait here and none for isHovered().
        QVERIFY(test::waitUntil([&] { return reports->hoverProgress() == 1.0; }));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(reports, &leave);
        QVERIFY(!reports->isHovered());
        click(reports);
        QVERIFY(test::waitUntil([&] { return f.pageName() == u"page:/Reports"; }));
    }

    void headerOpensBranchesAndProfile()
    {
        Fixture f;
        f.server.on("GET", "/api/v1/business",
                    FakeResponse::json(R"({"data":{"id":1,"pictureUrl":"uploads/logo.png","user":{"name":"Mina",)"
                                       R"("active_branch":{"id":2,"name":"Dhanmondi"}}}})"));
        f.openHome();
        // User and active branch are joined by a dot. Without a branch the name stands alone, as
        // "Clerk" does in aFailedBusinessReadKeepsTheRightsAndShowsRetry.
        QCOMPARE(f.find<QLabel>("homeUserName")->text(), QStringLiteral("Mina • Dhanmondi"));
        // The record holds the relative path "uploads/logo.png". The avatar has to resolve it
        // against the server's address, with one slash between the two.
        QCOMPARE(f.find<BusinessAvatar>("homeAvatar")->address(), f.server.url("/uploads/logo.png").toString());
        click(f.find("homeBranches"));
        QVERIFY(test::waitUntil([&] { return f.pageName() == u"page:/branch"; }));
        f.nav->pop();
        // The profile opens through its own hook and not by route, hence the name without a slash.
        click(f.find("homeAvatar"));
        QVERIFY(test::waitUntil([&] { return f.pageName() == u"page:profile"; }));
    }

    void recentActivityMergesSalesAndPurchases()
    {
        Fixture f;
        // The times differ by day and are not given in order: the sales are of 3 and 1 May, the
        // purchase of 4 May. One time is a bare date, so both forms have to be sortable together.
        f.activity({{Kind::Sale, QStringLiteral("Guest"), QStringLiteral("S-1"), std::nullopt,
                     QStringLiteral("2024-05-03T10:00:00Z")},
                    {Kind::Sale, std::nullopt, QStringLiteral("S-2"), std::nullopt, QStringLiteral("2024-05-01")}},
                   {{Kind::Purchase, std::nullopt, QStringLiteral("P-7"), QStringLiteral("2024-05-04"),
                     QStringLiteral("2024-05-04T08:00:00Z")}});
        f.openHome();
        QVERIFY(test::waitUntil([&] { return f.all("activityRow").size() == 3; }));
        QStringList titles;
        for (auto* title : f.all("activityTitle"))
            titles.append(title->accessibleName());
        // Newest first across both lists: 4, 3, then 1 May. Records without a name get one by
        // kind, "Supplier" for the purchase and "Walk-in Customer" for the sale.
        QCOMPARE(titles, (QStringList{"Supplier", "Guest", "Walk-in Customer"}));
        // Day before month: 2024-05-04 becomes 04/05/2024.
        QCOMPARE(f.all<QLabel>("activityTime")[0]->text(), QStringLiteral("04/05/2024"));
        // Row 0 is the purchase and leads to the purchase list; row 1, a sale, leads to the sales
        // list. The rows are looked up again after each return, not kept across it.
        click(f.all("activityRow")[0]);
        QVERIFY(test::waitUntil([&] { return f.pageName() == u"page:/Purchase List"; }));
        f.nav->pop();
        f.settle();
        click(f.all("activityRow")[1]);
        QVERIFY(test::waitUntil([&] { return f.pageName() == u"page:/Sales List"; }));
        f.nav->pop();
        f.settle();
        // The list mixes both kinds, yet the link below it leads to the sales list.
        click(f.find("viewAll"));
        QVERIFY(test::waitUntil([&] { return f.pageName() == u"page:/Sales List"; }));
    }

    void emptyFiguresAndFailures()
    {
        Fixture f;
        f.openHome();
        QVERIFY(f.find("activityEmpty"));
        QVERIFY(f.find("categoriesEmpty")); // all four 0: "No Data Available"
        // A failing period replaces the cards by its error and drops the block.
        f.server.on("GET", "/api/v1/dashboard?duration=yesterday", FakeResponse::json(500, "{}"));
        f.find<PeriodDropdown>("overviewPeriod")->choose(QStringLiteral("yesterday"));
        QVERIFY(test::waitUntil([&] { return f.find("quickAccessError"); }));
        // The server's status code ends the message, so it is part of what the user reads.
        QCOMPARE(f.find<QLabel>("quickAccessError")->text(),
                 QStringLiteral("Exception: Failed to fetch business data 500"));
        QVERIFY(!f.find("overviewBlock")->isVisibleTo(&f.window));
        // Retry reads the period again; its figures and the block come back.
        f.server.on("GET", "/api/v1/dashboard?duration=yesterday",
                    FakeResponse::json(home_test::dashboardBody(10, 10, 0, 0)));
        // Compares the full target with its query, since the same path also served today's
        // figures.
        const auto asked = [&] {
            return std::count_if(f.server.requests().cbegin(), f.server.requests().cend(), [](const auto& r) {
                return r.method == "GET" && r.target == "/api/v1/dashboard?duration=yesterday";
            });
        };
        // Taken before the click, so the reads that led to the error do not count.
        const auto before = asked();
        click(f.find("quickAccessRetry"));
        // Both conditions are needed: the cards must be back and the error must be gone, not the
        // one beside the other.
        QVERIFY(test::waitUntil([&] { return f.find("quickAccessCards") && !f.find("quickAccessError"); }));
        QCOMPARE(asked(), before + 1);
        QVERIFY(f.find("overviewBlock")->isVisibleTo(&f.window));
    }

    void donutNamesTheSliceUnderThePointer()
    {
        Fixture f;
        f.server.on("GET", "/api/v1/dashboard", FakeResponse::json(home_test::dashboardBody(10, 10, 0, 0)));
        f.openHome();
        auto* donut = f.find<CategoryDonut>("categoryDonut");
        QVERIFY(donut);
        // A tie goes to sales.
        QCOMPARE(donut->centreLabel(), QStringLiteral("Sales"));
        // 10 / (10 + 10) = 50.0%; income and expense of 0 add nothing to the whole.
        QCOMPARE(donut->centreShare(), QStringLiteral("50.0%"));
        // Sales take the right half (clockwise from 3 o'clock), purchases the left.
        const QPointF centre = QRectF(donut->rect()).center();
        // In widget coordinates y grows downwards, so this point lies above the centre. Clockwise
        // from 3 o'clock the first 180 degrees pass through 6 o'clock: sales, index 0, fill the
        // lower half and purchases, index 1, the upper one. The distance of 45 has to fall inside
        // the ring.
        const QPointF left = centre + QPointF(0, -45); // clockwise from 3 o'clock: purchases take the top half
        QCOMPARE(donut->sliceAt(left), 1);
        QCOMPARE(donut->sliceAt(centre + QPointF(0, 45)), 0);
        // A move with no button held, sent straight to the donut: hovering is enough to select a
        // slice.
        QMouseEvent move(QEvent::MouseMove, left, donut->mapToGlobal(left), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(donut, &move);
        QCOMPARE(donut->touchedIndex(), 1);
        QCOMPARE(donut->centreLabel(), QStringLiteral("Purchase"));
        // The hole gives -1, the same value touchedIndex() has when no slice is touched.
        QCOMPARE(donut->sliceAt(centre), -1); // the hole
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(donut, &leave);
        QCOMPARE(donut->touchedIndex(), -1);
        // With no slice touched the centre returns to the largest one, which in a tie is sales.
        QCOMPARE(donut->centreLabel(), QStringLiteral("Sales"));
    }

    void narrowWindowStacksTheBlock()
    {
        Fixture f;
        f.server.on("GET", "/api/v1/dashboard", FakeResponse::json(home_test::dashboardBody(1, 1, 1, 1)));
        auto* screen = f.openHome(QSize(600, 900));
        QVERIFY(test::waitUntil([&] { return f.find("overviewNarrow"); }));
        QVERIFY(!screen->isWide());
        // Stacked, the statistics and the activity are separate sections with a heading each, so
        // there are five headings where the wide layout has four.
        QCOMPARE(f.headings(), (QStringList{"Quick Access", "Business Overview", "Top Categories", "Recent Activity",
                                            "Quick Actions"}));
        // Each grid has its own column count: 2 for the figures, 3 for the actions at this width.
        QCOMPARE(f.find<GridBox>("quickAccessCards")->shape().columns, 2);
        QCOMPARE(f.find<GridBox>("quickActionGrid")->shape().columns, 3);
        // The stats chooser sits inside the categories card.
        QVERIFY(f.find("categoriesCard")->findChild<PeriodDropdown*>(QStringLiteral("statsPeriod")));
    }

    // --- Dashboard chart and decorations ----------------------------------------------------

    void chartScrollsToTheCurrentHour()
    {
        Fixture f;
        f.window.resize(400, 300);
        // The chart lives on the stack with the window as its parent. Declared after the fixture,
        // it is destroyed first and leaves the window's children before the window would delete
        // them.
        DashboardChart chart(f.fakes.clock, &f.window); // 09:30 on the fake clock
        chart.setGeometry(0, 0, 400, 280);
        // Only hours 9 and 14 have amounts. The chart still has to show the full day, so it fills
        // up to 24 points.
        chart.setModel(DashboardOverviewModel::fromJson(parseJson(
            R"({"data":{"sales":[{"date":"9","amount":120},{"date":"14","amount":80}]}})")));
        f.show();
        // A value of 0 or more is taken as the sign that the chart has worked out where to scroll.
        QVERIFY(test::waitUntil([&] { return chart.lastAutoScroll() >= 0; }));
        QCOMPARE(chart.points().size(), 24);
        // The largest amount is 120 and the axis ends at 200, which gives the four steps of 50
        // checked below.
        QCOMPARE(chart.top(), 200.0);
        QCOMPARE(chart.reservedWidth(), 32.0);
        QCOMPARE(chart.barArea()->width(), 24 * 55);
        const double viewport = chart.scrollArea()->viewport()->width();
        // About the middle, the first visible bar starting at the axis: a whole slot.
        const double centred = 9 * 55 - viewport / 2 + 27.5;
        // For a viewport of 400 - 32 = 368: 9 * 55 - 184 + 27.5 = 338.5, and 338.5 / 55 is about
        // 6.2, so the scroll stops at 6 * 55 = 330. Hour 9 then spans 165 to 220, around the
        // middle at 184. Without the rounding down, the first visible bar would be cut at the
        // axis.
        QCOMPARE(chart.lastAutoScroll(), std::floor(centred / 55) * 55);
        QCOMPARE(std::fmod(chart.lastAutoScroll(), 55.0), 0.0);
        // The scroll bar may arrive later than the target is set, so its value is waited for. It
        // holds whole pixels, hence the rounding.
        QVERIFY(test::waitUntil([&] {
            return chart.scrollArea()->horizontalScrollBar()->value() == int(std::round(chart.lastAutoScroll()));
        }));
        QCOMPARE(chart.valueAxis()->labels(), (QStringList{"0", "50", "100", "150", "200"}));

        // Five points fill the width and nothing scrolls.
        chart.setModel(DashboardOverviewModel::fromJson(parseJson(
            R"({"data":{"sales":[{"date":"Mon","amount":5},{"date":"Tue"},{"date":"Wed"},{"date":"Thu"},{"date":"Fri"}]}})")));
        // Five slots of 55 would need only 275 of the 368 pixels, so the bars are spread over the
        // full width. Days without an amount still count as points.
        QTRY_COMPARE_WITH_TIMEOUT(chart.barArea()->width(), 400 - 32, test::kWaitBoundMs);
        QCOMPARE(chart.scrollArea()->horizontalScrollBar()->maximum(), 0);
    }

    void decorationsFollowTheirGeometry()
    {
        // A folder 200 wide: the tab's curve ends at (104, 22), the back sheet starts at x = 30.
        const QPainterPath front = FolderPainter::front(QSizeF(200, 100));
        QVERIFY(front.elementCount() > 0);
        // Looks for the curve's end among the path's elements, wherever it stands in their order.
        // qFuzzyCompare is unsuited to comparing with 0, but 104 and 22 are well away from it.
        bool tabEnd = false;
        for (int i = 0; i < front.elementCount(); ++i)
            tabEnd = tabEnd || (qFuzzyCompare(front.elementAt(i).x, 104.0) && qFuzzyCompare(front.elementAt(i).y, 22.0));
        QVERIFY(tabEnd);
        QCOMPARE(FolderPainter::backSheet(QSizeF(200, 100)).boundingRect().left(), 30.0);
        QCOMPARE(FolderPainter::backSheet(QSizeF(200, 100)).boundingRect().top(), 8.8);
        // The four channels are mixed alike, alpha included: halfway from 1 to 0 is 0.5. A mix
        // weighted by alpha would have kept the colour white.
        QCOMPARE(FolderPainter::blend(Qt::white, QColor(0, 0, 0, 0), 0.5), QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.5f));
        const FolderPainter violet{QColor(0x8B, 0x5C, 0xF6)};
        // The back sheet is the darker of the two; red stands for the whole colour here.
        QVERIFY(violet.backColor().red() < violet.frontColor().red());

        const QPainterPath pointer = TrianglePainter::path(QSizeF(12, 8));
        QCOMPARE(pointer.boundingRect(), QRectF(0, 0, 12, 8));
        // The triangle points down. With its tip at (6, 8), it spans x from 4.5 to 7.5 at y = 6,
        // which holds 6, and 5.25 to 6.75 at y = 7, which leaves out 1. One pointing up would
        // contain (1, 7).
        QVERIFY(pointer.contains(QPointF(6, 6)));
        QVERIFY(!pointer.contains(QPointF(1, 7)));
        BubbleHeading heading(QStringLiteral("Quick Access"));
        QCOMPARE(heading.sizeHint().height(),
                 int(std::ceil(heading.boxRect().bottom() + BubbleHeading::kPointerBelow)) + 20);

        const DashedBarPainter dashes{1, Qt::gray, 4, 4};
        // Dash and gap of 4 each make a step of 8, so a length of 20 has starts at 0, 8 and 16.
        QCOMPARE(dashes.dashStarts(20), (QList<qreal>{0, 8, 16}));
        // A start equal to the length is left out: at 16 nothing would remain to draw.
        QCOMPARE(dashes.dashStarts(16), (QList<qreal>{0, 8}));
    }

    // --- Dashboard screen -------------------------------------------------------------------

    void dashboardStartsTodayWithoutTheRangeRow()
    {
        Fixture f;
        // The extra fields feed the small tiles. Categories and profit are left out on purpose to
        // show what a missing field gives, and the stock value is written with an exponent.
        f.server.on("GET", "/api/v1/dashboard",
                    FakeResponse::json(home_test::dashboardBody(
                        1500, 250, 1234567, 90, R"(,"total_due":30,"total_items":999,"total_loss":-250,"stock_value":2e6)")));
        auto* screen = f.openDashboard();
        QCOMPARE(screen->rangeKey(), QStringLiteral("today"));
        QVERIFY(!f.find("dashboardDateRow")->isVisible());
        const auto headlines = f.window.findChildren<FigureCard*>(QStringLiteral("headlineCard"));
        QCOMPARE(headlines.size(), 4);
        // Large amounts are shortened, here 1500 to 1.5K and 1234567 to 1.23M.
        QCOMPARE(headlines[0]->value(), QStringLiteral("$1.5K"));
        QCOMPARE(headlines[2]->title(), QStringLiteral("Income"));
        QCOMPARE(headlines[2]->value(), QStringLiteral("$1.23M"));
        QStringList tiles;
        for (auto* tile : f.window.findChildren<FigureCard*>(QStringLiteral("statTile")))
            tiles.append(tile->title() + u'=' + tile->value());
        // Missing fields read as 0, and the loss of -250 is shown without its sign. Shortened
        // amounts follow the currency sign directly, while small ones have a space after it, as
        // "$2M" and "$ 30" show.
        QCOMPARE(tiles, (QStringList{"Total Due=$ 30", "Stock Value=$2M", "Item=999", "Categories=0",
                                     "Total Profit=$ 0", "Loss=$ 250"}));
        QCOMPARE(f.find<QLabel>("dashboardSalesLegend")->text(), QStringLiteral("Sales: $1.5K"));
        QCOMPARE(f.find<QLabel>("dashboardPurchaseLegend")->text(), QStringLiteral("Purchase: $250"));
        QCOMPARE(home_test::dashboardQueries(f.server), QStringList{"duration=today"});
    }

    // Columns and heights change independently: 700 and 1200 both have four cards in a row, but
    // the cards are 110 and 120 high, and the tiles go from 4 to 6 columns.
    void dashboardWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("shape"); // card columns, card height, tile columns, tile height
        QTest::newRow("700") << 700 << QList<int>{4, 110, 4, 110};
        QTest::newRow("500") << 500 << QList<int>{2, 105, 3, 105};
        QTest::newRow("1200") << 1200 << QList<int>{4, 120, 6, 110};
    }
    // The row gives the width of the content, so the window is opened wider by the margins: 700 +
    // 32 = 732 stays within 800, whereas 1200 + 32 exceeds it and takes 100, giving 1300.
    void dashboardWidths()
    {
        QFETCH(int, width);
        QFETCH(QList<int>, shape);
        Fixture f;
        // The content is the window less its margins (16 up to 800, then 50).
        f.openDashboard(QSize(width + (width + 32 > 800 ? 100 : 32), 800));
        auto* cards = f.find<GridBox>("headlineCards");
        auto* tiles = f.find<GridBox>("statTiles");
        // The boxes take their shape once the window's layout has run.
        QTRY_COMPARE_WITH_TIMEOUT(cards->width(), width, test::kWaitBoundMs);
        QCOMPARE((QList<int>{cards->shape().columns, cards->shape().rowHeight, tiles->shape().columns,
                             tiles->shape().rowHeight}),
                 shape);
        // shape[1] is the row height; this checks that the cards really take it and that it is not
        // merely stored in the box.
        QTRY_COMPARE_WITH_TIMEOUT(
            f.window.findChildren<FigureCard*>(QStringLiteral("headlineCard"))[0]->height(), shape[1], test::kWaitBoundMs);
    }

    void customRangeDefaultsToTheLastSevenDays()
    {
        Fixture f;
        auto* screen = f.openDashboard();
        const qsizetype before = f.server.requestCount();
        f.find<PeriodDropdown>("dashboardPeriod")->choose(QStringLiteral("custom_date"));
        QVERIFY(screen->isCustomDate());
        QVERIFY(test::waitUntil([&] { return f.find("dashboardDateRow")->isVisible(); }));
        // 2024-01-15 09:30 on the fake clock: from the 8th to the 15th, one request, no refresh.
        QCOMPARE(screen->rangeKey(), QStringLiteral("custom_date&from_date=2024-01-08&to_date=2024-01-15"));
        // Each half shows its own end of the range, with the month as a word and not in the form
        // used for the request.
        QCOMPARE(f.find<DateSelector>("dashboardFrom")->shownText(), QStringLiteral("From: 08 Jan 2024"));
        QCOMPARE(f.find<DateSelector>("dashboardTo")->shownText(), QStringLiteral("To: 15 Jan 2024"));
        QVERIFY(f.requests(before + 1));
        f.settle();
        QCOMPARE(f.server.requestCount(), before + 1);
        // The range key goes into the query as it stands, behind "duration=", so its own
        // separators split it into three parameters.
        QCOMPARE(home_test::dashboardQueries(f.server).last(),
                 QStringLiteral("duration=custom_date&from_date=2024-01-08&to_date=2024-01-15"));

        // The From picker: the calendar day of the default start still counts as a change.
        f.fakes.clock->advance(std::chrono::seconds(2));
        // The call returns while the dialog is still open, which lets the test answer the dialog
        // as the user would.
        auto picking = screen->selectFromDate();
        auto* dialog = OverlayDialog::topmost(&f.window);
        QVERIFY(dialog);
        auto* picker = dialog->findChild<PosDatePickerDialog*>();
        QCOMPARE(picker->calendar()->minimumDate(), QDate(2021, 1, 1));
        // The latest selectable day is today by the fake clock, not by the computer's date.
        QCOMPARE(picker->calendar()->maximumDate(), QDate(2024, 1, 15));
        picker->calendar()->setSelectedDate(QDate(2024, 1, 8));
        click(dialog->findChild<QPushButton*>(QStringLiteral("datePickerOk")));
        // A second request goes out although its text equals the first one's.
        QVERIFY(f.requests(before + 2));
        QCOMPARE(home_test::dashboardQueries(f.server).last(),
                 QStringLiteral("duration=custom_date&from_date=2024-01-08&to_date=2024-01-15"));
        // Picking that date again changes nothing and sends nothing.
        f.fakes.clock->advance(std::chrono::seconds(2));
        screen->pickFromDate(QDate(2024, 1, 8));
        // A From date after To is taken as it is.
        screen->pickFromDate(QDate(2024, 1, 20));
        // The 3 requests since the start are the default range, the 8th picked in the dialog and
        // the 20th. The repeated 8th adds none.
        QVERIFY(f.requests(before + 3));
        f.settle();
        QCOMPARE(f.server.requestCount(), before + 3);
        QCOMPARE(home_test::dashboardQueries(f.server).last(),
                 QStringLiteral("duration=custom_date&from_date=2024-01-20&to_date=2024-01-15"));

        // Choosing it again resets the range.
        f.find<PeriodDropdown>("dashboardPeriod")->choose(QStringLiteral("custom_date"));
        // The start was the 20th a moment ago; choosing the entry already selected still puts it
        // back to the 8th.
        QCOMPARE(screen->rangeKey(), QStringLiteral("custom_date&from_date=2024-01-08&to_date=2024-01-15"));
    }

    void dashboardRefreshIsGuardedForOneSecond()
    {
        Fixture f;
        auto* screen = f.openDashboard();
        qsizetype before = home_test::dashboardQueries(f.server).size();
        // A period chosen: refreshed at once.
        f.find<PeriodDropdown>("dashboardPeriod")->choose(QStringLiteral("last_month"));
        QVERIFY(test::waitUntil([&] { return home_test::dashboardQueries(f.server).size() == before + 1; }));
        // The pull needs the page itself, so the test waits until it has replaced the loading
        // state.
        QVERIFY(test::waitUntil([&] { return f.find("dashboardPage")->isVisible(); }));
        // Pulls within the second are ignored.
        pull(f.find("dashboardPage"));
        // A direct call and a pull go through the same guard; both are tried to show that neither
        // gets round it.
        screen->refreshData();
        f.settle();
        QCOMPARE(home_test::dashboardQueries(f.server).size(), before + 1);
        // Exactly one second is enough for the pause to end.
        f.fakes.clock->advance(std::chrono::seconds(1));
        pull(f.find("dashboardPage"));
        QVERIFY(test::waitUntil([&] { return home_test::dashboardQueries(f.server).size() == before + 2; }));
        QCOMPARE(home_test::dashboardQueries(f.server).last(), QStringLiteral("duration=last_month"));
        // Coming back to a cached period within the pause shows its figures without a request.
        f.find<PeriodDropdown>("dashboardPeriod")->choose(QStringLiteral("today"));
        f.settle();
        // The pull above has started a new pause and today was read when the screen opened. The
        // figures must therefore come from the cache, and the count stays at before + 2.
        QCOMPARE(home_test::dashboardQueries(f.server).size(), before + 2);
        QVERIFY(f.find("dashboardPage")->isVisible());
    }

    void dashboardErrorOffersAWayOut()
    {
        Fixture f;
        f.server.on("GET", "/api/v1/dashboard", FakeResponse::json(500, "{}"));
        // Pushed directly, since this test waits for the error and not for figures.
        auto* screen = new DashboardScreen(f.context);
        f.nav->push(screen, {});
        f.show();
        QVERIFY(test::waitUntil([&] { return f.find("dashboardError")->isVisible(); }));
        // The screen puts "No Data Found" in front of the same message that Home shows for a
        // failing period.
        QCOMPARE(f.find<QLabel>("dashboardErrorText")->text(),
                 QStringLiteral("No Data Found Exception: Failed to fetch business data 500"));
        // Retry asks again.
        f.server.on("GET", "/api/v1/dashboard", FakeResponse::json(home_test::dashboardBody(5, 0, 0, 0)));
        click(f.find("dashboardRetry"));
        QVERIFY(test::waitUntil([&] { return f.find("dashboardPage")->isVisible(); }));
        // Another failing period: the selector on the error page leads back to a good one.
        f.server.on("GET", "/api/v1/dashboard?duration=yesterday", FakeResponse::json(404, "{}"));
        // The failing answer is tied to this one query, so today's good answer remains available
        // to return to.
        f.find<PeriodDropdown>("dashboardPeriod")->choose(QStringLiteral("yesterday"));
        QVERIFY(test::waitUntil([&] { return f.find("dashboardError")->isVisible(); }));
        // The error page has a selector of its own, and a choice made there has to reach the
        // screen's selected period as well.
        f.find<PeriodDropdown>("dashboardErrorPeriod")->choose(QStringLiteral("today"));
        QVERIFY(test::waitUntil([&] { return f.find("dashboardPage")->isVisible(); }));
        QCOMPARE(screen->selectedPeriod(), QStringLiteral("today"));
    }

    // The right decides what is shown, not what is fetched: the figures give way to the denial,
    // the title stays, and today's period is requested all the same.
    void dashboardWithoutTheRightStillAsks()
    {
        Fixture f;
        f.server.on("GET", "/api/v1/business",
                    FakeResponse::json(home_test::businessBody("Clerk", true, 0, R"({"sales":{"read":"1"}})")));
        f.openDashboard();
        QVERIFY(test::waitUntil([&] { return f.window.findChild<PermitDenyWidget*>()->isVisibleTo(&f.window); }));
        QVERIFY(f.find("dashboardTitle")->isVisible());
        QVERIFY(!f.find("dashboardFigures")->isVisibleTo(&f.window));
        QCOMPARE(home_test::dashboardQueries(f.server), QStringList{"duration=today"});
    }


    // A language change reaches the open Home view: the bottom bar, the home page and the
    // dashboard (which keeps its period).
    void aLanguageChangeReachesHome()
    {
        Fixture f;
        auto* view = new Home(f.context, f.hooks);
        f.nav->push(view, {});
        f.show();
        QVERIFY(test::waitUntil([&] { return f.find("quickActionGrid") != nullptr; }));
        // A QPointer becomes null when the grid is deleted. A plain pointer could equal the new
        // grid if that were created at the same address, and the wait below would then never end
        // well.
        QPointer<QWidget> grid = f.find("quickActionGrid");
        auto* homeItem = static_cast<QToolButton*>(view->bottomBar()->item(0));
        // A marker text proves that the label was written again, even if the word were the same in
        // both languages.
        homeItem->setText(QStringLiteral("stale"));
        S::load(QStringLiteral("de"));
        f.settle();
        // Compared with the loaded language's own text, so the test does not depend on the wording
        // of the translation.
        QCOMPARE(homeItem->text(), S().home());
        QVERIFY(test::waitUntil([&] { return f.find("quickActionGrid") && f.find("quickActionGrid") != grid; }));

        click(view->bottomBar()->item(2));
        auto* dashboard = qobject_cast<DashboardScreen*>(view->currentPage());
        QVERIFY(dashboard);
        // A period other than the starting one, so that a dashboard reset by the language change
        // would be noticed.
        dashboard->selectPeriod(QStringLiteral("last_seven_days"));
        QVERIFY(test::waitUntil([&] { return f.find("dashboardTitle") && f.find("dashboardTitle")->isVisible(); }));
        f.find<QLabel>("dashboardTitle")->setText(QStringLiteral("stale"));
        // Going back to English gives a known title to check and also restores the language in
        // which the other tests expect their texts.
        S::load(QStringLiteral("en"));
        f.settle();
        QVERIFY(test::waitUntil([&] {
            auto* title = f.find<QLabel>("dashboardTitle");
            return title && title->text() == QStringLiteral("Dashboard");
        }));
        // The same screen object is asked as before: a language change renews the dashboard's
        // texts and must not replace the page, or this pointer would be left hanging.
        QCOMPARE(dashboard->selectedPeriod(), QStringLiteral("last_seven_days"));
        QCOMPARE(f.find<PeriodDropdown>("dashboardPeriod")->selectedKey(), QStringLiteral("last_seven_days"));
    }

    // The custom range's halves open their picker from anywhere on them: a click on the date
    // text, and Space or Return once Tab has brought the focus there.
    void theDateHalvesOpenTheirPicker_data()
    {
        // The first two rows go by pointer and the last two by keyboard; the test branches on this
        // word.
        QTest::addColumn<QString>("how");
        QTest::newRow("click on the text") << "text";
        QTest::newRow("click on the icon") << "icon";
        QTest::newRow("space") << "space";
        QTest::newRow("return") << "return";
    }
    void theDateHalvesOpenTheirPicker()
    {
        QFETCH(QString, how);
        Fixture f;
        auto* screen = f.openDashboard();
        screen->selectPeriod(QStringLiteral("custom_date"));
        // The range is read anew: the halves show with its answer.
        DateSelector* to = nullptr;
        QVERIFY(test::waitUntil([&] {
            to = f.find<DateSelector>("dashboardTo");
            return to && to->isVisible();
        }));
        if (how == u"text" || how == u"icon") {
            QWidget* part = to->findChild<QWidget*>(how == u"text" ? QStringLiteral("dateSelectorText")
                                                                    : QStringLiteral("dateSelectorIcon"));
            // Once the row is laid out, the pointer over the part is over this half.
            QVERIFY(test::waitUntil([&] {
                // childAt() returns the innermost widget at the point. A hit on the half or on
                // anything inside it will do, since a click there has to open the same picker.
                QWidget* under = f.window.childAt(part->mapTo(&f.window, part->rect().center()));
                return under && (under == to || to->isAncestorOf(under));
            }));
            // Through the window, as a real click: the widget under the pointer gets it.
            QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, part->mapTo(&f.window, part->rect().center()));
        } else {
            // Focus starts on the From half, so a single Tab must land on the To half; this fixes
            // the order of the two.
            f.find("dashboardFrom")->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), to);
            QVERIFY(to->findChild<QWidget*>(QStringLiteral("focusRing"))->isVisible());
            QTest::keyClick(to, how == u"space" ? Qt::Key_Space : Qt::Key_Return);
        }
        QVERIFY(test::waitUntil([&] { return f.window.findChild<QWidget*>(QStringLiteral("datePickerCalendar")); }));
        // Opening the picker alone leaves the chosen half's text in place.
        QVERIFY(to->shownText().startsWith(QStringLiteral("To: ")));
    }


    // From the keyboard alone: Tab walks the quick actions (with their ring) and Return opens
    // one; F5 refreshes with no focus in the page.
    void homeWorksFromTheKeyboard()
    {
        Fixture f;
        HomeScreen* screen = f.openHome();
        auto* parties = f.find<HomeGridCards>("gridCard:Parties");
        QVERIFY(parties);
        QVERIFY(parties->focusPolicy() & Qt::TabFocus);
        // The reason matters: focus given as if by Tab is what has to show the ring.
        parties->setFocus(Qt::TabFocusReason);
        QVERIFY(parties->findChild<QWidget*>(QStringLiteral("focusRing"))->isVisible());
        // Keyboard focus gives a card the same look as the pointer does.
        QVERIFY(parties->isHovered());
        QTest::keyClick(parties, Qt::Key_Tab);
        auto* next = qobject_cast<HomeGridCards*>(QApplication::focusWidget());
        QVERIFY(next && next != parties);
        QTest::keyClick(next, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), parties);
        QTest::keyClick(parties, Qt::Key_Return);
        QVERIFY(test::waitUntil([&] { return f.pageName() == u"page:/Parties"; }));
        f.nav->pop();
        f.settle();

        const qsizetype before = f.count("/api/v1/summary");
        // Returning from the page can leave focus on a card. It is removed so that F5 has to work
        // for the window as a whole and not through a focused widget.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        QVERIFY(!QApplication::focusWidget() || !screen->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(&f.window, Qt::Key_F5);
        // The refresh begins with the key press itself; only its request needs a wait.
        QVERIFY(screen->isRefreshing());
        QVERIFY(test::waitUntil([&] { return f.count("/api/v1/summary") > before; }));
    }

    // --- Home view ------------------------------------------------------------------------

    void bottomBarSwitchesPages()
    {
        Fixture f;
        auto* view = new Home(f.context, f.hooks);
        f.nav->push(view, {});
        f.show();
        QCOMPARE(view->bottomBar()->labels(), (QStringList{"Home", "Pos", "Dashboard", "Reports", "Setting"}));
        QVERIFY(qobject_cast<HomeScreen*>(view->currentPage()));
        click(view->bottomBar()->item(2));
        QCOMPARE(view->selectedIndex(), 2);
        QVERIFY(qobject_cast<DashboardScreen*>(view->currentPage()));
        QCOMPARE(view->bottomBar()->item(2)->property("selected").toBool(), true);
        // The selected entry has the larger icon, 28 against 24.
        QCOMPARE(static_cast<QToolButton*>(view->bottomBar()->item(2))->iconSize(), QSize(28, 28));
        QCOMPARE(static_cast<QToolButton*>(view->bottomBar()->item(0))->iconSize(), QSize(24, 24));
        click(view->bottomBar()->item(1));
        // The second entry is not built by Home: it comes from the routePage hook, as Reports
        // does, while Setting comes from its own hook.
        QCOMPARE(view->currentPage()->objectName(), QStringLiteral("page:/Pos Sale"));
        // The point of sale's foot (its checkout) stays clear of the floating bar, once laid out.
        QRect pos;
        QRect bar;
        // Page and bar are mapped into the view's coordinates so that they can be compared, and
        // measured again at each poll until the layout has run. The page may reach less than
        // kShadowRoom into the bar's rectangle, no further.
        const bool clear = test::waitUntil([&] {
            pos = QRect(view->currentPage()->mapTo(view, QPoint(0, 0)), view->currentPage()->size());
            bar = QRect(view->bottomBar()->mapTo(view, QPoint(0, 0)), view->bottomBar()->size());
            return pos.bottom() < bar.top() + home::HomeCard::kShadowRoom;
        });
        QVERIFY2(clear, qPrintable(QStringLiteral("page ends at %1, bar starts at %2").arg(pos.bottom()).arg(bar.top())));
        click(view->bottomBar()->item(3));
        QCOMPARE(view->currentPage()->objectName(), QStringLiteral("page:/Reports"));
        click(view->bottomBar()->item(4));
        QCOMPARE(view->currentPage()->objectName(), QStringLiteral("page:settings"));
        // Only the shown page lives; Home starts afresh.
        click(view->bottomBar()->item(0));
        // The page left behind may be deleted a little later, so its absence is waited for.
        QTRY_COMPARE_WITH_TIMEOUT(view->findChildren<DashboardScreen*>().size(), 0, test::kWaitBoundMs);
        QCOMPARE(view->findChildren<HomeScreen*>().size(), 1);
        QCOMPARE(view->selectedIndex(), 0);
    }

    // The three ways to answer. Only the Yes button leaves; dismissing the question counts as No.
    void backAsksBeforeLeaving_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("no") << "exitNo" << false;
        QTest::newRow("dismissed") << "" << false;
        QTest::newRow("yes") << "exitYes" << true;
    }
    void backAsksBeforeLeaving()
    {
        QFETCH(QString, answer);
        QFETCH(bool, leaves);
        Fixture f;
        // The registry takes ownership of the controller. It is put there before the shell and
        // Home are built.
        navigation::InstanceRegistry::global().put(std::make_unique<navigation::MainHomeController>(),
                                                   navigation::Registration::Permanent);
        // Inside the shell: a back request at the dashboard's root asks first.
        auto* shell = new PosMainShell(f.frames, f.container, nullptr, [&f](int index) -> QWidget* {
            // Only the first page is supplied; the other indexes give null. The fixture is
            // captured by reference, so it has to outlive the shell.
            return index == 0 ? new Home(f.context, f.hooks) : nullptr;
        });
        f.nav->push(shell, {});
        f.show();
        auto* view = shell->findChild<Home*>();
        QVERIFY(view);
        // Moves away from the first page, so the check at the end can tell whether a back request
        // changed the page.
        click(view->bottomBar()->item(2));
        shell->handleBackRequest();
        auto* dialog = OverlayDialog::topmost(&f.window);
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("exitTitle"))->text(), QStringLiteral("Are you sure?"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("exitText"))->text(),
                 QStringLiteral("Do you want to exit the app?"));
        // Without a button to press, Escape dismisses the question.
        if (answer.isEmpty())
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            click(dialog->findChild<QPushButton*>(answer));
        // The answer is handled once the question has gone.
        QVERIFY(test::waitUntil([&] { return !OverlayDialog::topmost(&f.window) && (!leaves || f.exits > 0); }));
        // Leaves time for a second exit to show up, so the comparison with 1 means exactly one.
        f.settle();
        QCOMPARE(f.exits, leaves ? 1 : 0);
        // Whatever the answer, the back request itself neither switches the page nor removes
        // anything from the shell's navigator.
        QCOMPARE(view->selectedIndex(), 2);
        QCOMPARE(shell->nestedNavigator()->depth(), 1);
    }

    // The back keys at the dashboard's root reach the exit question, which the keyboard
    // answers.
    void theExitQuestionIsReachedFromTheKeyboard()
    {
        Fixture f;
        navigation::InstanceRegistry::global().put(std::make_unique<navigation::MainHomeController>(),
                                                   navigation::Registration::Permanent);
        auto* shell = new PosMainShell(f.frames, f.container, nullptr, [&f](int index) -> QWidget* {
            return index == 0 ? new Home(f.context, f.hooks) : nullptr;
        });
        f.nav->push(shell, {});
        f.show();
        f.frames.flush();
        // At the root the header offers no way back, so the key press is what has to raise the
        // question.
        QVERIFY(!shell->header()->showsBack());
        // The key goes to the focused widget, as real typing would, or to the shell if nothing has
        // focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shell, Qt::Key_Left, Qt::AltModifier);
        auto* dialog = OverlayDialog::topmost(&f.window);
        QVERIFY(dialog);
        // The question has to take the focus when it opens, otherwise the Tab presses below would
        // walk the page beneath it.
        QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == dialog);
        auto* yes = dialog->findChild<QPushButton*>(QStringLiteral("exitYes"));
        // The number of Tab presses is limited, so a button that cannot be reached fails the
        // comparison below and does not keep the loop running.
        for (int i = 0; i < 4 && QApplication::focusWidget() != yes; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), yes);
        QTest::keyClick(yes, Qt::Key_Space);
        QVERIFY(test::waitUntil([&] { return f.exits > 0; }));
        f.settle();
        QCOMPARE(f.exits, 1);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestHomeScreens)
#include "test_home_screens.moc"
