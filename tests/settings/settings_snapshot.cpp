// Draws the settings hub and the screens it opens into PNG files, to look at: the whole program
// against a fake server that answers from the development fixture, with a stored session.
//   settings_snapshot <output folder>
#include "app/varnoset_app.h"
#include "core/navigation/instance_registry.h"
#include "core/navigation/main_home_controller.h"
#include "core/navigation/navigator.h"
#include "core/net/api_config.h"
#include "core/platform/fakes/fake_credential_store.h"
#include "core/platform/fakes/fake_reachability.h"
#include "core/platform/fakes/fake_services.h"
#include "support/fake_server.h"
#include "support/fixture_file.h"
#include "support/wait.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextStream>

using namespace orvella;

// Starts the program with a stored token and walks through the settings screens at several window
// sizes, saving a picture at each stop. The steps depend on their order, since a click needs the
// screen that the step before it left open. Pictures go to the folder in the first argument, or to
// the current one without it.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setCursorFlashTime(0); // a steady caret
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    test::FakeServer server;
    const QString failure
        = test::serveFixtureFile(server, QStringLiteral(ORVELLA_TEST_DATA_DIR "/dev_server.json"));
    if (!failure.isEmpty())
        QTextStream(stderr) << failure << '\n';
    // Set before the application object exists, so that its first requests already go to the fake
    // server.
    APIConfig::overrideDomain(server.baseUrl().toString());

    // The controller is registered before the application is built, and back() later finds it in
    // the same registry.
    navigation::InstanceRegistry::Scope registryScope;
    navigation::InstanceRegistry::global().put(
        std::make_unique<navigation::MainHomeController>(), navigation::Registration::Permanent);
    ChannelRegistry registry;
    fakes::FakeServices fakes(registry);
    fakes.reachability->setOnline(true);
    // Has to be in the store before the application is created, so that it starts with a session
    // instead of asking for a sign-in.
    fakes.credentialStore->entries.insert(QStringLiteral("pos_token"), QStringLiteral("dev-token-123"));
    app::VarnosetApp root(registry);

    // Deferred deletes are sent by hand because main() does not enter app.exec(). Widgets still
    // waiting for deletion would stay in the tree, where find() could return them.
    auto settle = [&](int ms = 700) {
        test::pump(ms);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // A grab is taken once the screen has stopped changing, so that two runs draw the same pixels.
    auto save = [&](const QString& name) {
        settle();
        QImage shown = root.grab().toImage();
        // Compares two grabs 250 ms apart and stops at the first equal pair. After 40 rounds,
        // about ten seconds, a screen that keeps changing is saved as it is.
        for (int tries = 0; tries < 40; ++tries) {
            settle(250);
            QImage next = root.grab().toImage();
            const bool still = next == shown;
            // Done after the comparison and before the break, so shown holds the newest grab
            // however the loop ends.
            shown = std::move(next);
            if (still)
                break;
        }
        const QString file = out.filePath(name);
        shown.save(file);
        QTextStream(stdout) << file << '\n';
    };
    auto find = [&](const char* name) { return root.findChild<QWidget*>(QString::fromLatin1(name)); };
    // A null widget is not clicked but the wait still takes place, so a name that find() does not
    // know leaves the screen as it was and the run goes on.
    auto click = [&](QWidget* widget) {
        if (widget)
            QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle(900);
    };
    // Pops the navigator nested in the shell, not the root one, so the sidebar around it stays. If
    // the controller or its navigator is missing, just the wait remains.
    auto back = [&] {
        if (auto* controller
            = navigation::InstanceRegistry::global().find<navigation::MainHomeController>()) {
            if (navigation::Navigator* nested = controller->navigatorKey().currentState())
                nested->maybePop();
        }
        settle(600);
    };

    root.resize(1440, 900);
    root.show();
    // The sidebar appears some time after show(), so the walk waits up to ten seconds for the
    // entry it clicks first.
    test::waitUntil([&] { return find("sidebarItem-12") != nullptr; }, 10000);
    settle(1200);
    // One full pass per size. The tag goes into the file names, so the first pass writes
    // settings-hub-1440x900.png and the second settings-hub-1024x700.png.
    for (const QSize size : { QSize(1440, 900), QSize(1024, 700) }) {
        const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        root.resize(size);
        settle(400);
        click(find("sidebarItem-12"));
        test::waitUntil([&] { return find("settingScreen") != nullptr; }, 5000);
        click(find("settingsTile:assets/cash_bank.svg"));
        save(QStringLiteral("settings-hub-%1.png").arg(tag));
        if (auto* scroll = root.findChild<QScrollArea*>(QStringLiteral("settingsScroll"))) {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            save(QStringLiteral("settings-hub-%1-bottom.png").arg(tag));
            // Back to the top before the next click, because the tile is clicked at its own centre
            // and should be where it was in the first picture.
            scroll->verticalScrollBar()->setValue(0);
        }
        click(find("settingsTile:assets/print.svg"));
        save(QStringLiteral("settings-printing-%1.png").arg(tag));
        // This scroll position is not restored, since back() leaves the screen right after.
        if (auto* scroll = root.findChild<QScrollArea*>(QStringLiteral("printingScroll"))) {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            save(QStringLiteral("settings-printing-%1-bottom.png").arg(tag));
        }
        back();
        click(find("settingsTile:assets/sales.svg"));
        save(QStringLiteral("settings-sales-%1.png").arg(tag));
        back();
        click(find("settingsTile:assets/currency.svg"));
        save(QStringLiteral("settings-currency-%1.png").arg(tag));
        back();
    }
    // Two widths one pixel apart, so the pictures show whether the layout changes between 801 and
    // 800.
    for (const int width : { 801, 800 }) {
        root.resize(width, 900);
        settle(400);
        click(find("sidebarItem-12"));
        click(find("settingsTile:assets/profile.svg"));
        save(QStringLiteral("settings-profile-%1.png").arg(width));
        click(find("profileEdit"));
        save(QStringLiteral("settings-edit-profile-%1.png").arg(width));
        // Two steps back: from the edit form to the profile, and from the profile to the hub,
        // where the next width starts.
        back();
        back();
    }
    root.resize(1440, 900);
    settle(400);
    click(find("sidebarItem-12"));
    click(find("settingsTile:assets/profile.svg"));
    save(QStringLiteral("settings-profile-1440x900.png"));
    click(find("profileEdit"));
    save(QStringLiteral("settings-edit-profile-1440x900.png"));
    return 0;
}
