// Draws the main shell at 1440 x 900 into PNG files, to look at: expanded on the dashboard,
// a section with a long title and a hovered item (and its list scrolled to the end), collapsed with a tile's bubble, and offline.
//   shell_snapshot <output folder>
#include "core/navigation/frame_scheduler.h"
#include "core/navigation/instance_registry.h"
#include "core/navigation/main_home_controller.h"
#include "core/platform/fakes/fake_reachability.h"
#include "core/platform/fakes/fake_services.h"
#include "core/platform/fakes/fake_url_launcher.h"
#include "core/platform/plugin_registry.h"
#include "core/shell/collapsed_sidebar.h"
#include "core/shell/expanded_sidebar.h"
#include "core/shell/internet_connection_provider.h"
#include "core/navigation/navigator.h"
#include "core/shell/pos_main_shell.h"
#include "core/shell/sidebar_panel.h"
#include "core/state/provider_container.h"
#include "core/ui/app_fonts.h"
#include "core/ui/app_theme.h"
#include "support/wait.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QGraphicsEffect>
#include <QDir>
#include <QEnterEvent>
#include <QTextStream>

using namespace orvella;

// Each picture starts from the state the one before it left behind: the offline picture is taken
// with the sidebar still collapsed and section 8 still chosen. Moving a step changes the pictures
// after it.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    ui::AppFonts::load();
    ui::applyTheme(app, ui::lightTheme());

    // The scope, the services and the container come before the shell because locals are destroyed
    // in reverse order, so they are still alive when the shell goes.
    navigation::InstanceRegistry::Scope registryScope;
    ChannelRegistry registry;
    fakes::FakeServices fakes(registry);
    state::ProviderContainer container;
    installConnectivityServices(container, registry);
    navigation::FrameScheduler frames;

    PosMainShell shell(frames, container, fakes.urlLauncher);
    shell.resize(1440, 900);
    shell.show();
    // Until the pages have faded in and the sidebar has stopped moving.
    auto settle = [&] {
        // The fixed wait comes first because the condition below could already hold before a
        // change has begun to animate, and the picture would then catch it half way.
        test::pump(350);
        test::waitUntil([&] {
            QWidget* page = shell.nestedNavigator()->currentPage();
            // A page that still has a graphics effect counts as fading, so a null effect is the
            // sign that the fade is over.
            return page && !page->graphicsEffect() && !shell.sidebar()->isAnimating();
        });
    };
    auto save = [&](const QString& name) {
        settle();
        const QString file = out.filePath(name);
        shell.grab().save(file);
        QTextStream(stdout) << file << '\n';
    };

    save(QStringLiteral("shell-dashboard.png"));

    shell.onSelectItem(8, QStringLiteral("Customers & Parties"));
    settle();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // The item is looked up after the section was chosen, and the event is sent straight to it, so
    // the hover does not depend on where the real pointer is.
    QApplication::sendEvent(shell.sidebar()->expanded()->itemWidget(10), &enter);
    save(QStringLiteral("shell-section.png"));

    // If no scroll area is found the step is skipped, and the picture shows the same list as the
    // one before.
    if (auto* list = shell.sidebar()->expanded()->findChild<QScrollArea*>())
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    save(QStringLiteral("shell-section-scrolled.png"));

    shell.controller().setSidebarCollapsed(true);
    settle();
    QWidget* tile = shell.sidebar()->collapsed()->itemWidget(4);
    // The bubble needs the collapsed tile, so the event is sent only once the sidebar has settled
    // at its narrow width.
    QEnterEvent tileEnter(QPointF(20, 20), QPointF(20, 20), QPointF(20, 20));
    QApplication::sendEvent(tile, &tileEnter);
    save(QStringLiteral("shell-collapsed.png"));

    fakes.reachability->setOnline(false);
    save(QStringLiteral("shell-offline.png"));
    return 0;
}
