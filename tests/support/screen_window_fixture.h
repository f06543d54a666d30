#pragma once

#include "core/navigation/frame_scheduler.h"
#include "core/navigation/navigator.h"
#include "core/platform/fakes/fake_clock.h"
#include "core/runtime/app_context.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/loading_overlay_host.h"
#include "core/ui/snack_bar_host.h"
#include "core/l10n/s.h"
#include "support/session_fixture.h"
#include "support/wait.h"

#include <QDir>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace orvella::test {

// A label standing in for a page, named name.
inline QLabel* standInPage(const QString& name)
{
    auto* label = new QLabel(name);
    label->setObjectName(name);
    return label;
}

// A 1440 x 900 window with the root navigator, the overlay and the snack bars over the session
// fixture, in English. fakeClock: the overlay and the snack bars run on the fake clock.
struct ScreenWindowFixture : SessionFixture
{
    navigation::FrameScheduler frames;
    ui::LoadingOverlay overlay;
    QWidget window;
    navigation::Navigator* nav = nullptr;
    ui::SnackBarHost* snacks = nullptr;
    AppContext context;

    explicit ScreenWindowFixture(bool fakeClock)
        : overlay(fakeClock ? fakes.clock : nullptr)
    {
        S::load(QStringLiteral("en"));
        window.resize(1440, 900);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        nav = new navigation::Navigator(&window);
        nav->setFadeDuration(0);
        layout->addWidget(nav);
        context.services = &registry;
        context.container = &container;
        context.rootNavigator = nav;
        context.frames = &frames;
        context.overlay = &overlay;
        context.session = &session;
        context.sessionContext = &sessionContext;
        context.attach(&window);
        new ui::LoadingOverlayHost(overlay, &window);
        snacks = new ui::SnackBarHost(&window, fakeClock ? fakes.clock : nullptr);
        host.navigate = [this](const QString& route) { nav->replaceAll(route); };
    }

    void show()
    {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    template <class T = QWidget>
    T* find(const char* name) const
    {
        return window.findChild<T*>(QString::fromLatin1(name));
    }

    // Saves what the window shows as <name>.png when ORVELLA_SHOTS names a folder.
    void shot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("ORVELLA_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        pump(250);
        window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    QString snackText() const { return snacks->current() ? snacks->current()->message : QString(); }
    QString pageName() const { return nav->currentPage() ? nav->currentPage()->objectName() : QString(); }
};

} // namespace orvella::test
