/*
 * Runs a session, navigator, frame scheduler and overlay against a fake HTTP server and checks
 * what the user sees when a request answers 401 or an action needs a branch. A test builds its own
 * Fixture, scripts the server's answers, blocks on the request with QCoro::waitFor and then looks
 * at the route stack, the overlay notice or the topmost dialog. Frame work is held back until the
 * test flushes the scheduler, so the state before and after a frame can be checked apart.
 */
#include "core/net/api_config.h"
#include "core/net/custom_http_client.h"
#include "core/net/custom_http_client_get.h"
#include "core/net/http_client.h"
#include "core/navigation/frame_scheduler.h"
#include "core/navigation/instance_registry.h"
#include "core/navigation/main_home_controller.h"
#include "core/navigation/navigator.h"
#include "core/platform/fakes/fake_credential_store.h"
#include "core/platform/fakes/fake_preferences.h"
#include "core/session/session.h"
#include "core/session/session_context.h"
#include "core/session/session_providers.h"
#include "core/session/ui/app_session_host.h"
#include "core/session/ui/branch_prompt.h"
#include "core/session/ui/branch_prompt_sheet.h"
#include "core/state/provider_container.h"
#include "core/ui/loading_overlay.h"
#include "core/widgets/overlay_dialog.h"
#include "support/request_barrier.h"
#include "support/fake_server.h"
#include "support/wait.h"

#include <QApplication>
#include <QCoroTask>
#include <QLabel>
#include <QTest>

using namespace orvella;
using orvella::test::FakeResponse;
using orvella::test::FakeServer;

namespace {

// Maps the three routes to plain labels whose object name is the route name. The inner lambda
// captures name by value because the navigator calls it long after page() has returned.
navigation::RouteTable routes()
{
    auto page = [](const QString& name) {
        return [name](const navigation::RouteSettings&) -> QWidget* {
            auto* label = new QLabel(name);
            label->setObjectName(name);
            return label;
        };
    };
    return { { "/loginForm", page("/loginForm") }, { "/posHome", page("/posHome") }, { "/Sales", page("/Sales") } };
}

struct Fixture
{
    // Members are built from top to bottom and destroyed in reverse. The host refers to frames,
    // root and overlay, and the context to session and host, so a member has to stay below the
    // ones it refers to.
    navigation::InstanceRegistry::Scope registryScope;
    FakeServer server;
    fakes::FakeCredentialStore store;
    fakes::FakePreferences prefs;
    Session session { store, prefs };
    QWidget window;
    // Not deleted here: the window it gets as parent owns it.
    navigation::Navigator* root = new navigation::Navigator(routes(), &window);
    navigation::FrameScheduler frames;
    ui::LoadingOverlay overlay;
    AppSessionHost host { frames, *root, overlay };
    SessionContext context { session, host };
    state::ProviderContainer container;
    // Points at the controller handed to the registry in the constructor, so it is valid as long
    // as registryScope keeps that registration.
    navigation::MainHomeController* shell = nullptr;

    Fixture()
    {
        // Must come before the first request, because the tests build their addresses from
        // APIConfig::url().
        APIConfig::overrideDomain(server.baseUrl().toString());
        installSessionContext(container, context);
        // From here on, scheduled frame work waits for flush(). The checks that nothing has
        // happened before the frame depend on it.
        frames.setAutoRun(false);
        root->setFadeDuration(0);
        window.resize(800, 600);
        window.show();
        shell = &registryScope.registry().put(std::make_unique<navigation::MainHomeController>(),
                                              navigation::Registration::Permanent);
        // Two routes deep, so that a cleared stack (depth 1) differs from a replaced top page (2)
        // and from a pushed one (3).
        root->push(QStringLiteral("/posHome"));
        root->push(QStringLiteral("/Sales"));
        // Blocks until the token is saved, so a test starts with a signed-in user.
        QCoro::waitFor(session.saveUserData(QStringLiteral("tok")));
    }
};

} // namespace

class TestSessionUi final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Three reads fail with 401 before any frame runs, yet the flush leaves a single sign-in route
    // in place of the two pages.
    void readUnauthorizedLeavesSignInAlone()
    {
        Fixture f;
        f.server.on("GET", "/api/v1/products", FakeResponse::json(401, R"({"message":"Unauthenticated."})"));
        HttpClient http;
        CustomHttpClientGet client(http, f.context);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(QCoro::waitFor(client.get(APIConfig::url() + "/products")).statusCode, 401);
        QCOMPARE(f.root->depth(), 2); // nothing before the frame
        f.frames.flush();
        QVERIFY(orvella::test::waitUntil([&] { return f.root->depth() == 1; }));
        QCOMPARE(f.root->routeNames(), QStringList { "/loginForm" });
        QVERIFY(!f.store.entries.contains("pos_token"));
        QVERIFY(!f.root->maybePop()); // back does not leave sign-in
        // Lets leftover events run before looking again, so a late navigation caused by one of the
        // other failures would show up here.
        orvella::test::drainEvents();
        QCOMPARE(f.root->routeNames(), QStringList { "/loginForm" });
    }

    // A 401 on a write is followed by two notices, one frame apart, and by a reset of the shell:
    // index, title and back button go back to their defaults while the collapsed sidebar stays as
    // the user left it.
    void writeUnauthorizedShowsNoticeAndSignsOut()
    {
        Fixture f;
        // All four values are moved away from what a reset shell has; otherwise the checks below
        // could pass without any reset.
        f.shell->setSelectedIndex(4);
        f.shell->setCurrentTitle(QStringLiteral("Sales"));
        f.shell->setShowBackButton(true);
        f.shell->setSidebarCollapsed(true);
        f.server.on("DELETE", "/api/v1/sales/1", FakeResponse::json(401, R"({})"));
        f.server.on("GET", "/api/v1/sign-out", FakeResponse::json(R"({})"));
        HttpClient http;
        CustomHttpClient client(http, f.context);
        QCOMPARE(QCoro::waitFor(client.deleteRequest(APIConfig::url() + "/sales/1")).statusCode, 401);
        QVERIFY(!f.overlay.notice());
        f.frames.flush();
        QVERIFY(f.overlay.notice());
        QCOMPARE(f.overlay.notice()->text, QStringLiteral("Token expire, You have to login again!"));
        QVERIFY(orvella::test::waitUntil([&] { return f.root->depth() == 1; }));
        QCOMPARE(f.root->routeNames(), QStringList { "/loginForm" });
        QCOMPARE(f.shell->selectedIndex(), 0);
        QCOMPARE(f.shell->currentTitle(), QStringLiteral("Orvella"));
        QVERIFY(!f.shell->showBackButton());
        QVERIFY(f.shell->isSidebarCollapsed());
        // The logged-out notice takes a further frame, so it needs this second flush to replace
        // the expiry text.
        f.frames.flush();
        QCOMPARE(f.overlay.notice()->text, QStringLiteral("Successfully Logged Out"));
        QCOMPARE(f.overlay.notice()->kind, ui::LoadingOverlay::NoticeKind::Success);
    }

    // The record counts three branches and its user has an id but no branch, so the check answers
    // false and opens the sheet. No list factory is set in this test, hence the placeholder.
    void branchPromptOpensSheet()
    {
        Fixture f;
        f.server.on("GET", "/api/v1/business",
                    FakeResponse::json(R"({"data":{"branch_count":3,"user":{"id":2}}})"));
        QWidget* page = f.root->currentPage();
        QVERIFY(!QCoro::waitFor(checkActionWhenNoBranch(page, f.container)));
        OverlayDialog* sheet = OverlayDialog::topmost(&f.window);
        QVERIFY(sheet);
        auto* text = sheet->findChild<QLabel*>("branchPromptText");
        QVERIFY(text);
        QCOMPARE(text->text(), QStringLiteral("You have to switch a branch for this action."));
        QVERIFY(sheet->findChild<QWidget*>("branchListPlaceholder"));
        QVERIFY(sheet->findChild<QWidget*>("dragHandle"));
        sheet->done();
        // Quick actions that are not branch-bound pass.
        QVERIFY(QCoro::waitFor(checkActionWhenNoBranch(page, f.container, QStringLiteral("Parties"))));
    }

    void branchListComesFromItsFeature()
    {
        Fixture f;
        f.server.on("GET", "/api/v1/business",
                    FakeResponse::json(R"({"data":{"branch_count":3,"user":{"id":2}}})"));
        // Keeps a copy of the host passed to the factory, so that the test can call close() after
        // the sheet is open.
        BranchPromptHost given;
        // The label is created with the sheet's parent widget, which gives it an owner and lets
        // findChild reach it below.
        BranchPromptSheet::setBranchListFactory([&given](const BranchPromptHost& host, QWidget* parent) -> QWidget* {
            given = host;
            auto* list = new QLabel(QStringLiteral("branches"), parent);
            list->setObjectName(QStringLiteral("branchList"));
            return list;
        });
        QWidget* page = f.root->currentPage();
        QVERIFY(!QCoro::waitFor(checkActionWhenNoBranch(page, f.container)));
        OverlayDialog* sheet = OverlayDialog::topmost(&f.window);
        QVERIFY(sheet);
        QVERIFY(sheet->findChild<QLabel*>("branchList"));
        QCOMPARE(given.container, &f.container);
        // The list ends the prompt once the user has switched.
        QVERIFY(given.close);
        given.close();
        QVERIFY(sheet->isFinished());
        // The factory is static and captures the local given by reference, so it has to be cleared
        // before this test returns and later prompts use it.
        BranchPromptSheet::setBranchListFactory({});
    }
};

// The tests create widgets, so this main has to be the one that sets up a QApplication.
QTEST_MAIN(TestSessionUi)
#include "test_session_ui.moc"
