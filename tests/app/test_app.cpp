#include <QScrollBar>
#include <QListWidget>
#include <QTest>

#include "app/placeholder_screen.h"
#include "app/route_table.h"
#include "app/varnoset_app.h"
#include "core/net/api_config.h"
#include "core/platform/fakes/fake_credential_store.h"
#include "core/runtime/app_context.h"
#include "core/state/provider_container.h"
#include "parties/screens/party_list_screen.h"
#include "sales/models/sale_providers.h"
#include "support/fake_server.h"
#include "core/navigation/navigator.h"
#include "core/navigation/unknown_route_error.h"
#include "core/platform/fakes/fake_reachability.h"
#include "core/platform/fakes/fake_services.h"
#include "core/documents/document_feedback.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/loading_overlay_host.h"
#include "core/ui/screen_scale.h"
#include "core/net/api_config.h"
#include "core/platform/fakes/fake_credential_store.h"
#include "core/shell/pos_main_shell.h"
#include "home/ui/home.h"
#include "support/fake_server.h"
#include "l10n/s.h"
#include "support/wait.h"

using namespace orvella;

namespace {

// The root view over fake services.
struct Root
{
    ChannelRegistry registry;
    fakes::FakeServices fakes{registry};
    app::VarnosetApp app{registry};

    // Shows the root view at size and waits until it is on screen.
    bool show(int width = 1440, int height = 900)
    {
        app.resize(width, height);
        app.show();
        return QTest::qWaitForWindowExposed(&app);
    }
};

} // namespace

class TestApp final : public QObject
{
    Q_OBJECT
private slots:
    void routeNamesMatchExactly_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("known");
        QTest::newRow("products") << "/Products" << true;
        QTest::newRow("lower case") << "/products" << false;
        QTest::newRow("with space") << "/Due List" << true;
        QTest::newRow("space dropped") << "/DueList" << false;
        QTest::newRow("slashes") << "/Loss/Profit" << true;
        QTest::newRow("trailing blank") << "/tax " << false;
        QTest::newRow("pos sale") << "/Pos Sale" << true;
    }
    void routeNamesMatchExactly()
    {
        QFETCH(QString, route);
        QFETCH(bool, known);
        Root fixture;
        app::VarnosetApp& root = fixture.app;
        navigation::Navigator& nav = root.rootNavigator();
        QCOMPARE(nav.hasRoute(route), known);
        const int depth = nav.depth();
        if (known) {
            nav.push(route);
            QCOMPARE(nav.depth(), depth + 1);
            QCOMPARE(nav.currentRoute()->name(), route);
        } else {
            QVERIFY_THROWS_EXCEPTION(navigation::UnknownRouteError, nav.push(route));
            QCOMPARE(nav.depth(), depth);
        }
    }

    void builtRoutesOpenTheirScreens_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("built");
        QTest::newRow("sign in") << "/loginForm" << true;
        QTest::newRow("onboarding") << "/onBoard" << true;
        QTest::newRow("sign up") << "/signup" << true;
        QTest::newRow("forgot password") << "/forgotPassword" << true;
        QTest::newRow("shell") << "/posHome" << true;
        QTest::newRow("tax") << "/tax" << true;
        QTest::newRow("parties") << "/Parties" << true;
        QTest::newRow("sale customer") << "/salesCustomer" << true;
        QTest::newRow("sales") << "/Sales" << true;
        QTest::newRow("products") << "/Products" << true;
        QTest::newRow("stock") << "/Stock" << true;
        QTest::newRow("add product, later") << "/AddProducts" << false;
    }
    void builtRoutesOpenTheirScreens()
    {
        QFETCH(QString, route);
        QFETCH(bool, built);
        Root fixture;
        app::VarnosetApp& root = fixture.app;
        root.rootNavigator().push(route);
        QWidget* page = root.rootNavigator().currentPage();
        QVERIFY(page);
        QCOMPARE(qobject_cast<app::PlaceholderScreen*>(page) == nullptr, built);
    }

    void tableHasTheTwentyFiveRoutes()
    {
        QCOMPARE(app::appRouteNames().size(), 25);
        QCOMPARE(app::appRouteNames().removeDuplicates(), 0);
    }

    void aStoredSessionLandsOnHome()
    {
        test::FakeServer server;
        server.on("GET", "/api/v1/business", test::FakeResponse::json(R"({"data":{"id":1,"user":{"name":"Owner"}}})"));
        APIConfig::overrideDomain(server.baseUrl().toString());
        Root fixture;
        fixture.fakes.reachability->setOnline(true);
        fixture.fakes.credentialStore->entries.insert(QStringLiteral("pos_token"), QStringLiteral("tok"));
        app::VarnosetApp& root = fixture.app;
        navigation::Navigator& nav = root.rootNavigator();
        QVERIFY(fixture.show());
        // At start: the splash confirms the session and opens the shell on Home.
        const auto homeInShell = [&] {
            auto* shell = qobject_cast<PosMainShell*>(nav.currentPage());
            return shell && nav.depth() == 1 && shell->nestedNavigator()->depth() == 1
                && shell->controller().selectedIndex() == 0 && shell->findChild<home::Home*>() != nullptr;
        };
        QVERIFY(test::waitUntil(homeInShell, 10000));
        // The onboarding slides with a stored session: Home inside the frame again, alone.
        QWidget* first = nav.currentPage();
        nav.replaceAll(QStringLiteral("/onBoard"));
        QVERIFY(test::waitUntil([&] { return nav.currentPage() != first && homeInShell(); }, 10000));
        APIConfig::overrideDomain(QString());
    }

    void withoutATokenTheSplashLeadsToSignIn()
    {
        Root fixture;
        fixture.fakes.reachability->setOnline(true);
        app::VarnosetApp& root = fixture.app;
        fixture.show();
        QVERIFY(test::waitUntil([&] {
            return root.rootNavigator().currentRoute()
                && root.rootNavigator().currentRoute()->name() == QStringLiteral("/loginForm");
        }, 10000));
        QCOMPARE(root.rootNavigator().depth(), 1);
        QVERIFY(root.findChild<QWidget*>(QStringLiteral("signInEmail")));
    }

    void startsOnTheFirstScreenWithOverlayAndEnglish()
    {
        Root fixture;
        app::VarnosetApp& root = fixture.app;
        QVERIFY(fixture.show());
        QCOMPARE(root.rootNavigator().depth(), 1);
        QVERIFY(root.findChild<ui::LoadingOverlayHost*>());
        QCOMPARE(root.windowTitle(), QStringLiteral("Varnoset"));
        QCOMPARE(AppContext::of(root.rootNavigator().currentPage()), &root.context());
        QVERIFY(root.context().session && root.context().sessionContext);
        // The message class is loaded before the first screen.
        QVERIFY(S::maybeCurrent() != nullptr);
    }

    void documentFlowsDriveTheOverlay()
    {
        Root fixture;
        app::VarnosetApp& root = fixture.app;
        DocumentFeedback* feedback = root.context().documentFeedback;
        QVERIFY(feedback);
        QVERIFY(root.context().imageFetcher);
        feedback->showStatus(QStringLiteral("Generating PDF..."));
        QVERIFY(root.overlay().isBusy());
        QCOMPARE(root.overlay().status(), QStringLiteral("Generating PDF..."));
        feedback->dismiss();
        feedback->showError(QStringLiteral("Error generating PDF: disk full"));
        QVERIFY(!root.overlay().isBusy());
        QVERIFY(root.overlay().notice().has_value());
        QCOMPARE(root.overlay().notice()->text, QStringLiteral("Error generating PDF: disk full"));
        QCOMPARE(root.overlay().notice()->kind, ui::LoadingOverlay::NoticeKind::Error);
    }

    void designSizeFollowsTheWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QSizeF>("design");
        QTest::newRow("1024") << 1024 << QSizeF(1440, 900);
        QTest::newRow("1023") << 1023 << QSizeF(800, 1200);
        QTest::newRow("600") << 600 << QSizeF(800, 1200);
        QTest::newRow("599") << 599 << QSizeF(375, 812);
    }
    void designSizeFollowsTheWindow()
    {
        QFETCH(int, width);
        QFETCH(QSizeF, design);
        Root fixture;
        app::VarnosetApp& root = fixture.app;
        QVERIFY(fixture.show());
        root.resize(width, 800);
        QVERIFY(test::waitUntil([&] { return root.scale().designSize() == design; }));
    }

    void signedInSidebarOpensTheParties()
    {
        test::FakeServer server;
        APIConfig::overrideDomain(server.baseUrl().toString());
        server.on("GET", "/api/v1/business",
                  test::FakeResponse::json(R"({"message":"ok","data":{"companyName":"Kiosk","user":{"id":1}}})"));
        server.on("GET", "/api/v1/parties",
                  test::FakeResponse::json(R"({"data":[{"id":1,"name":"Asha Stores","type":"Retailer","due":20},
                      {"id":2,"name":"Metro Supply","type":"Supplier","phone":"5552220000"}]})"));
        Root fixture;
        fixture.fakes.reachability->setOnline(true);
        fixture.fakes.credentialStore->entries.insert(QStringLiteral("pos_token"), QStringLiteral("tok"));
        app::VarnosetApp& root = fixture.app;
        QVERIFY(fixture.show());
        QVERIFY(test::waitUntil([&] { return root.findChild<QWidget*>(QStringLiteral("sidebarItem-8")) != nullptr; },
                                10000));
        QWidget* item = root.findChild<QWidget*>(QStringLiteral("sidebarItem-8"));
        QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
        QVERIFY(test::waitUntil([&] {
            auto* list = root.findChild<parties::PartyListScreen*>();
            return list && list->isVisible() && list->shownParties().size() == 2;
        }));
        if (const QString shots = qEnvironmentVariable("ORVELLA_SHOTS"); !shots.isEmpty()) {
            test::pump(300);
            root.grab().save(shots + QStringLiteral("/shell_parties.png"));
        }
        // A sale write refreshes the parties.
        const qsizetype fetched = server.requestsTo("GET", "/api/v1/parties").size();
        const auto hooks = root.context().container->read(sales::saleRefreshHooksProvider).state();
        QVERIFY(hooks.parties);
        hooks.parties(*root.context().container);
        QVERIFY(test::waitUntil([&] { return server.requestsTo("GET", "/api/v1/parties").size() > fetched; }));
        APIConfig::overrideDomain({});
    }

    void listsDragWithoutScrollBars()
    {
        Root fixture;
        app::VarnosetApp& root = fixture.app;
        auto* list = new QListWidget(&root);
        for (int i = 0; i < 100; ++i)
            list->addItem(QString::number(i));
        QVERIFY(fixture.show(800, 600));
        list->show();
        QCoreApplication::processEvents();
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
};

QTEST_MAIN(TestApp)
#include "test_app.moc"
