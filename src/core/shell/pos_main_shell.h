#pragma once

#include "core/navigation/frame_scheduler.h"
#include "core/navigation/main_home_controller.h"
#include "core/navigation/pop_guard.h"
#include "core/platform/url_launcher.h"
#include "core/shell/shell_screens.h"

#include <QPointer>
#include <QWidget>

namespace orvella {

class ContentArea;
class FolderHeader;
class GlobalPopup;
class ShellBody;
class SidebarPanel;

namespace navigation {
class Navigator;
} // namespace navigation

namespace state {
class ProviderContainer;
} // namespace state

// The frame of the signed-in application: the sidebar with the thirteen sections, and beside it
// the folder-tab header over the nested navigator that every section's screens live in. The
// navigation state lives in the registered MainHomeController (taken from the instance
// registry, or made and registered permanently), so it outlives the shell. The whole page is
// wrapped in the offline cover. As a page of the root navigator it never lets itself be popped:
// a back request goes back inside the shell instead.
//
//   auto* shell = new PosMainShell(frames, container, urlLauncher, appShellScreens(context));
//   rootNavigator.replaceAll(shell, {"/posHome"});
class PosMainShell final : public QWidget, public navigation::PopGuard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PosMainShell)
public:
    // frames: the after-frame queue of the title updates. container: holds the connectivity
    // watch. urlLauncher: opens the social links (none: they do nothing). screens: the
    // sections' screens (empty: placeholder pages).
    PosMainShell(navigation::FrameScheduler& frames, state::ProviderContainer& container,
                 UrlLauncher* urlLauncher, ShellScreens screens = {}, QWidget* parent = nullptr);
    ~PosMainShell() override;

    static int sidebarWidth(bool collapsed);

    navigation::MainHomeController& controller() const { return *m_controller; }
    navigation::Navigator* nestedNavigator() const;
    GlobalPopup* popup() const { return m_popup; }
    SidebarPanel* sidebar() const;
    FolderHeader* header() const;
    ContentArea* contentArea() const;
    // The expanded item under the mouse, or -1.
    int hoveredIndex() const { return m_hoveredIndex; }

    // A new screen for a section; any index outside 0-12 gives the dashboard.
    QWidget* screenForIndex(int index) const;

    // The one way a section is chosen (sidebar items, the logos, "Back" at a section's root,
    // back requests): selects it, titles it `label`, and makes its fresh screen the only page
    // of the nested navigator.
    void onSelectItem(int index, const QString& label);
    // A back request to the shell: back inside the nested navigator, else to the dashboard,
    // else the dashboard's page decides (a PopGuard page asks before the program is left).
    void handleBackRequest();
    // Back requests from the root navigator: handled here, the shell itself stays.
    bool allowPop() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The keys that no page took: Ctrl+F puts the focus in the page's search; Escape closes an
    // open search, else goes back from a pushed page (a dialog keeps its own Escape).
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool handleKey(QKeyEvent* event);
    void onBack();
    void setHoveredIndex(int index);
    void refresh();
    void installObserver();
    void openSocialLink(const QUrl& url);

    QPointer<navigation::MainHomeController> m_controller;
    QPointer<navigation::FrameScheduler> m_frames;
    QPointer<UrlLauncher> m_launcher;
    ShellScreens m_screens;
    GlobalPopup* m_popup;
    ShellBody* m_body;
    int m_hoveredIndex = -1;
};

} // namespace orvella
