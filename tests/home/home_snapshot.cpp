// Draws the program's Home and dashboard into PNG files, to look at: the whole program is
// started against a fake server that answers from the development fixture, with a stored
// session, at 1440 x 900, 1024 x 700 and the counter screens' 1024 x 600, 1366 x 768 and
// 1920 x 1080; the point of sale with a cart at each.
//   home_snapshot <output folder> [fixture.json]
#include "app/varnoset_app.h"
#include "core/navigation/instance_registry.h"
#include "core/navigation/main_home_controller.h"
#include "core/navigation/navigator.h"
#include "core/net/api_config.h"
#include "core/platform/fakes/fake_credential_store.h"
#include "core/platform/fakes/fake_services.h"
#include "core/shell/pos_main_shell.h"
#include "home/ui/category_donut.h"
#include "home/ui/dashboard_screen.h"
#include "home/ui/home.h"
#include "home/ui/home_grid_cards.h"
#include "home/ui/home_screen.h"
#include "pos/logic/pos_sale_state.h"
#include "pos/ui/pos_sale_screen.h"
#include "support/dev_fixture.h"
#include "support/fake_server.h"
#include "support/wait.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextStream>

#include <algorithm>


using namespace orvella;

int main(int argc, char** argv)
{
    // Qt takes its own options out of argc and argv here, so the folder and the fixture path have
    // to be read after this line.
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    const QString fixture = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                     : QStringLiteral(ORVELLA_TEST_DATA_DIR "/dev_server.json");
    // The objects of main are destroyed in reverse order: the program's window goes first, while
    // the server and the registry declared before it still exist.
    test::FakeServer server;
    test::serveDevFixture(server, fixture);
    // The address comes from the running server, so it is set before the program object below is
    // built.
    APIConfig::overrideDomain(server.baseUrl().toString());

    navigation::InstanceRegistry::Scope registryScope;
    navigation::InstanceRegistry::global().put(std::make_unique<navigation::MainHomeController>(),
                                               navigation::Registration::Permanent);
    ChannelRegistry registry;
    fakes::FakeServices fakes(registry);
    // The token must be stored before VarnosetApp is built, so that the start finds a session.
    fakes.credentialStore->entries.insert(QStringLiteral("pos_token"), QStringLiteral("dev-token-123"));
    app::VarnosetApp root(registry);

    // Runs the event loop for the given time, then carries out pending deleteLater calls, so that
    // findChild does not return widgets that are already given up.
    auto settle = [&](int ms = 700) {
        test::pump(ms);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Settles for another 700 ms before grabbing, so a settle(1500) just before it gives the
    // picture 2200 ms in all.
    auto save = [&](const QString& name) {
        settle();
        const QString file = out.filePath(name);
        root.grab().save(file);
        QTextStream(stdout) << file << '\n';
    };
    auto home = [&]() { return root.findChild<home::Home*>(); };

    // One window serves all five sizes, so each pass has to end on the home page with the exit
    // question closed.
    for (const QSize size : {QSize(1440, 900), QSize(1024, 700), QSize(1024, 600), QSize(1366, 768), QSize(1920, 1080)}) {
        const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        root.resize(size);
        root.show();
        test::waitUntil([&] { return home() && root.findChild<home::HomeScreen*>(); }, 10000);
        settle(1500);
        save(QStringLiteral("home-%1.png").arg(tag));

        if (auto* body = root.findChild<QScrollArea*>(QStringLiteral("homeBody"))) {
            body->verticalScrollBar()->setValue(body->verticalScrollBar()->maximum());
            save(QStringLiteral("home-%1-bottom.png").arg(tag));
            // Back to the top, so that the later pictures of this size do not start scrolled down.
            body->verticalScrollBar()->setValue(0);
        }
        if (auto* screen = root.findChild<home::HomeScreen*>()) {
            screen->setStatsPeriod(QStringLiteral("last_seven_days"));
            settle(800);
            if (auto* donut = root.findChild<home::CategoryDonut*>()) {
                // A point to the upper right, about 45 pixels from the centre: in a donut of 200 x
                // 200 it is (140, 80).
                const QPointF at(donut->width() / 2.0 + 40, donut->height() / 2.0 - 20);
                QMouseEvent move(QEvent::MouseMove, at, donut->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(donut, &move);
            }
            if (auto* card = root.findChild<home::HomeGridCards*>(QStringLiteral("gridCard:Parties"))) {
                // No real pointer is moved: the event is sent straight to the card, and its hover
                // look is still there when the next picture is taken.
                QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
                QApplication::sendEvent(card, &enter);
            }
            save(QStringLiteral("home-%1-stats-week.png").arg(tag));
        }

        home()->handleNavigation(home::Home::DashboardPage);
        settle(1200);
        save(QStringLiteral("dashboard-%1.png").arg(tag));
        if (auto* dashboard = root.findChild<home::DashboardScreen*>()) {
            dashboard->selectPeriod(QStringLiteral("last_seven_days"));
            settle(1000);
            save(QStringLiteral("dashboard-%1-week.png").arg(tag));
            dashboard->selectPeriod(QStringLiteral("custom_date"));
            settle(1000);
            save(QStringLiteral("dashboard-%1-custom.png").arg(tag));
        }
        home()->handleNavigation(home::Home::PosPage);
        test::waitUntil([&] { return root.findChild<pos::PosSaleScreen*>(); }, 5000);
        if (auto* pos = root.findChild<pos::PosSaleScreen*>()) {
            // The products arrive after the screen does; adding before that would leave the cart
            // empty.
            test::waitUntil([&] { return pos->state().catalogue().size() > 0; }, 8000);
            settle(500);
            // The bound keeps at() inside the list: one product is added if there is just one,
            // none if the catalogue is empty.
            for (int i = 0; i < std::min<qsizetype>(2, pos->state().catalogue().size()); ++i)
                pos->state().directAdd(pos->state().catalogue().products().at(i));
            save(QStringLiteral("pos-%1.png").arg(tag));
        }
        home()->handleNavigation(home::Home::HomePage);
        settle(500);
        // The question has to be open still when this call returns, since the picture is taken
        // next and the button pressed after it.
        home()->confirmExit();
        save(QStringLiteral("home-%1-exit.png").arg(tag));
        // Calling the slot by name needs no button class here. The settle after it lets the
        // question go before the next size begins.
        if (auto* no = root.findChild<QWidget*>(QStringLiteral("exitNo")))
            QMetaObject::invokeMethod(no, "click");
        settle(300);
    }
    return 0;
}
