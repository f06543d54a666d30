/*
 * Checks when the offline cover appears over a wrapped page and when it goes away again.
 * Connection status reaches the notifier from a reachability service and the foreground state from
 * the app lifecycle; the notifier combines the two, and the GlobalPopup wrappers show or hide
 * their panel to match. Most of the tests drive the fakes, which take effect at once, so the
 * result is checked on the next line without waiting. One test uses the real NetworkReachability
 * against a local TCP server and has to wait for its answer.
 */
#include "core/platform/fakes/fake_app_lifecycle.h"
#include "core/platform/fakes/fake_reachability.h"
#include "core/platform/fakes/fake_services.h"
#include "core/platform/network_reachability.h"
#include "core/platform/plugin_registry.h"
#include "core/shell/global_popup.h"
#include "core/shell/internet_connection_provider.h"
#include "core/shell/offline_panel.h"
#include "core/state/provider_container.h"
#include "support/wait.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace orvella;
using State = AppLifecycle::State;

namespace {

// The popups read the container, so a test creates them after its Fixture and they are destroyed
// before it.
struct Fixture
{
    // The registry comes first because the fakes are built with it; the container comes last and
    // is destroyed first, while the services it was given still exist.
    ChannelRegistry registry;
    fakes::FakeServices fakes{registry};
    state::ProviderContainer container;

    Fixture() { installConnectivityServices(container, registry); }

    // The notifier is created by the first read of the provider, whether that comes from here or
    // from a popup. What a test sets on the fakes before that read is what the first check finds.
    InternetConnectionNotifier& notifier() { return container.read(internetConnectionProvider); }

    // A page with a field, wrapped as a screen wraps it.
    std::unique_ptr<GlobalPopup> wrappedPage(QLineEdit** field = nullptr)
    {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QStringLiteral("field"));
        layout->addWidget(edit);
        // Hands out the field so that a test can type into it and later see whether the same
        // widget is still there.
        if (field)
            *field = edit;
        auto popup = std::make_unique<GlobalPopup>(page, container);
        popup->resize(800, 600);
        popup->show();
        return popup;
    }
};

// The shown flag alone would not prove that the page is covered, so the panel must also be visible
// and fill the popup exactly. The flag is tested first, so the panel is not touched while it is
// not shown.
bool coverShown(const GlobalPopup& popup)
{
    return popup.isPanelShown() && popup.panel()->isVisible() && popup.panel()->geometry() == popup.rect();
}

} // namespace

class TestOfflineOverlay final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsConnectedAndAsksOnce()
    {
        Fixture f;
        // Set before the first read of the notifier, and silently, so the check made at creation
        // is the only way it can learn of being offline.
        f.fakes.reachability->setOnlineSilently(false);
        InternetConnectionNotifier& notifier = f.notifier();
        // The first answer arrives from the check started at creation.
        QCOMPARE(f.fakes.reachability->checkCount(), 1);
        QVERIFY(!notifier.isConnected());
        QCOMPARE(notifier.appLifecycleState(), State::Resumed);
        QVERIFY(notifier.showsOfflinePanel());
    }

    void coverFollowsTheConnectionAndKeepsThePage()
    {
        Fixture f;
        QLineEdit* field = nullptr;
        auto popup = f.wrappedPage(&field);
        QTest::keyClicks(field, QStringLiteral("half-typed"));
        QVERIFY(!popup->isPanelShown());

        f.fakes.reachability->setOnline(false);
        QVERIFY(coverShown(*popup));
        auto* message = popup->panel()->findChild<QLabel*>(QStringLiteral("offlineMessage"));
        QVERIFY(message);
        QCOMPARE(message->text(), QStringLiteral("No Internet Connection"));
        QCOMPARE(popup->panel()->tryAgainButton()->text(), QStringLiteral("Try Again"));

        f.fakes.reachability->setOnline(true);
        QVERIFY(!popup->isPanelShown());
        QCOMPARE(field->text(), QStringLiteral("half-typed"));
        // The page must be the same object as before, not a rebuilt one, or the half-typed text
        // would be lost.
        QCOMPARE(popup->child(), field->parentWidget());
    }

    void offlineWhilePausedShowsNothingUntilResumeRechecks()
    {
        Fixture f;
        auto popup = f.wrappedPage();
        // Counted after the popup exists, so the check made when the notifier was created is not
        // taken for the one made on resume.
        const int checksBefore = f.fakes.reachability->checkCount();

        f.fakes.appLifecycle->setState(State::Paused);
        f.fakes.reachability->setOnline(false); // dropped while paused
        QVERIFY(!popup->isPanelShown());
        // A status that arrives while paused is not taken over: the notifier still says connected
        // although the service is offline.
        QVERIFY(f.notifier().isConnected());

        f.fakes.appLifecycle->setState(State::Resumed);
        // Resuming asks exactly once more, and that answer brings in the drop that was missed.
        QCOMPARE(f.fakes.reachability->checkCount(), checksBefore + 1);
        QVERIFY(!f.notifier().isConnected());
        QVERIFY(coverShown(*popup));
    }

    void coverHidesWhileNotInTheForeground()
    {
        Fixture f;
        auto popup = f.wrappedPage();
        f.fakes.reachability->setOnline(false);
        QVERIFY(popup->isPanelShown());
        // The connection stays down throughout, so the foreground state alone hides the cover and
        // brings it back.
        f.fakes.appLifecycle->setState(State::Paused);
        QVERIFY(!popup->isPanelShown());
        f.fakes.appLifecycle->setState(State::Resumed);
        QVERIFY(popup->isPanelShown());
    }

    void tryAgainWhileStillOfflineKeepsTheCoverSilently()
    {
        Fixture f;
        auto popup = f.wrappedPage();
        f.fakes.reachability->setOnline(false);
        QVERIFY(popup->isPanelShown());
        // The spy is attached after the drop, so the notification for going offline is not in its
        // count.
        QSignalSpy notified(&f.notifier(), &state::Notifier::changed);
        const int checksBefore = f.fakes.reachability->checkCount();

        QTest::mouseClick(popup->panel()->tryAgainButton(), Qt::LeftButton);
        QCOMPARE(f.fakes.reachability->checkCount(), checksBefore + 1);
        // A check that confirms the known status stays silent, unlike a status sent by the stream,
        // which repeatedStatusStillNotifies expects to be announced each time.
        QCOMPARE(notified.count(), 0);
        QVERIFY(popup->isPanelShown());
    }

    void tryAgainAfterTheConnectionCameBackRemovesTheCover()
    {
        Fixture f;
        auto popup = f.wrappedPage();
        f.fakes.reachability->setOnline(false);
        f.fakes.reachability->setOnlineSilently(true); // back, but the stream has not said so
        QVERIFY(popup->isPanelShown());

        // Since the stream stays silent, the check made by the button is the only way the notifier
        // can find out.
        QTest::mouseClick(popup->panel()->tryAgainButton(), Qt::LeftButton);
        QVERIFY(f.notifier().isConnected());
        QVERIFY(!popup->isPanelShown());
    }

    void repeatedStatusStillNotifies()
    {
        Fixture f;
        f.notifier();
        QSignalSpy notified(&f.notifier(), &state::Notifier::changed);
        // The notifier is already connected, so neither status changes anything, and still both
        // must be announced: two statuses, two signals.
        f.fakes.reachability->emitStatus(true);
        f.fakes.reachability->emitStatus(true);
        QCOMPARE(notified.count(), 2);
    }

    void nestedWrappersShowAndHideTogether()
    {
        Fixture f;
        auto* inner = new GlobalPopup(new QWidget, f.container);
        auto* frame = new QWidget;
        auto* layout = new QVBoxLayout(frame);
        // The uneven margins make the two wrappers differ in size. With the frame filling 1000 by
        // 700, the inner one gets 1000 - 120 = 880 by 700 - 80 = 620, so a panel sized from the
        // wrong wrapper fails below.
        layout->setContentsMargins(100, 60, 20, 20);
        layout->addWidget(inner);
        GlobalPopup outer(frame, f.container);
        outer.resize(1000, 700);
        outer.show();
        // The sizes compared below are final only after the layout has run, so the window has to
        // be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&outer));

        f.fakes.reachability->setOnline(false);
        QVERIFY(outer.isPanelShown());
        QVERIFY(inner->isPanelShown());
        QCOMPARE(inner->panel()->size(), inner->size());
        QCOMPARE(outer.panel()->size(), outer.size());

        f.fakes.reachability->setOnline(true);
        QVERIFY(!outer.isPanelShown());
        QVERIFY(!inner->isPanelShown());
    }

    // The system monitor reports the network as down (a shop's LAN with a static address and no
    // gateway, the server on it): the configured server decides. Answering, it keeps the cover
    // away; not answering either, the cover shows.
    void aNetworkTheSystemCallsDownIsAskedOfTheServer_data()
    {
        QTest::addColumn<bool>("serverUp");
        QTest::newRow("server answers") << true;
        QTest::newRow("server does not answer") << false;
    }
    void aNetworkTheSystemCallsDownIsAskedOfTheServer()
    {
        QFETCH(bool, serverUp);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // Read while the server is listening, because a closed server reports port 0. In the
        // second row the port is then one where the server no longer listens.
        const quint16 port = server.serverPort();
        if (!serverUp)
            server.close();
        ChannelRegistry registry;
        fakes::FakeServices fakes{registry};
        // The system state is fixed at disconnected, so an online result can only come from asking
        // the server.
        NetworkReachability reachability(NetworkReachability::SystemState([] { return QNetworkInformation::Reachability::Disconnected; }));
        reachability.setProbeTimeout(std::chrono::seconds(3));
        // Answering means no more than accepting the connection here: nothing in the test writes a
        // reply. Timeout and target are set before the container is given the service, so the
        // first check already uses them.
        reachability.setProbeTarget(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
        QSignalSpy changes(&reachability, &Reachability::onlineChanged);
        state::ProviderContainer container;
        installConnectivityServices(container, ConnectivityServices{&reachability, fakes.appLifecycle});
        GlobalPopup popup(new QWidget, container);
        popup.resize(800, 600);
        popup.show();
        InternetConnectionNotifier& notifier = container.read(internetConnectionProvider);
        // No cover is also what a test would see before any answer came, so this row waits for the
        // signal first. The other row can wait for the cover itself.
        if (serverUp) {
            QVERIFY(QTest::qWaitFor([&] { return !changes.isEmpty(); }, test::kWaitBoundMs));
            QCOMPARE(changes.last().at(0).toBool(), true);
            QVERIFY(notifier.isConnected());
            QVERIFY(!popup.isPanelShown());
        } else {
            QVERIFY(QTest::qWaitFor([&] { return coverShown(popup); }, test::kWaitBoundMs));
            QVERIFY(!notifier.isConnected());
        }
    }

    void withoutServicesNoCoverEverShows()
    {
        // No services are installed in this container, and the notifier then has to count as
        // connected.
        state::ProviderContainer container;
        GlobalPopup popup(new QWidget, container);
        QVERIFY(container.read(internetConnectionProvider).isConnected());
        QVERIFY(!popup.isPanelShown());
    }

    void theWatchOutlivesItsWatchers()
    {
        Fixture f;
        f.fakes.reachability->setOnline(false);
        {
            auto popup = f.wrappedPage();
            QVERIFY(popup->isPanelShown());
        }
        // Nobody watches now; the watch keeps its state, and a new screen is covered at once.
        QVERIFY(f.container.contains(internetConnectionProvider));
        auto again = f.wrappedPage();
        QVERIFY(again->isPanelShown());
        // One check in all: the second popup took the state that was kept and did not ask again.
        QCOMPARE(f.fakes.reachability->checkCount(), 1);
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so its moc file has to be included below it.
QTEST_MAIN(TestOfflineOverlay)
#include "test_offline_overlay.moc"
