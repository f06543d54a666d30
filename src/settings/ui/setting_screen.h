#pragma once

#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "core/widgets/page_navigation_nav_tile.h"
#include "settings/ui/settings_hooks.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace orvella::settings {

class SettingsTile;

// The settings hub: the settings and management screens as tiles in three titled groups,
// looked up by icon key ("ACCOUNT & GENERAL", "SHOP SETTINGS", "FINANCE & BANKING"), and
// "Log Out" at the bottom. A tile opens its screen on the navigator that holds the hub, under
// the tile's title; "Cash & Bank" folds its three tiles open in place. When the hub starts it
// loads the print switch from the preferences. The Currency tile follows the stored currency,
// and the User Role tile the user's rights as they arrive and change.
class SettingScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingScreen)
public:
    SettingScreen(AppContext& context, SettingsHooks hooks, QWidget* parent = nullptr);
    ~SettingScreen() override;

    // The tiles as they are now, in their order (the User Role tile only with "roles.read").
    QList<PageNavigationNavTile> navItems() const;
    // The tiles shown, group by group.
    QList<SettingsTile*> shownTiles() const;
    bool isCashAndBankOpen() const { return m_cashBankOpen; }

private:
    void rebuild();
    bool showsUserRole() const;
    QWidget* buildGroup(
        const QString& heading, const QStringList& keys, const QList<PageNavigationNavTile>& items);
    void addTile(QVBoxLayout* column, QWidget* panel, const PageNavigationNavTile& tile, bool last);
    void open(const PageNavigationNavTile& tile);
    void loadPrintSwitch();
    QCoro::Task<void> logOut();

    AppContext& m_context;
    SettingsHooks m_hooks;
    QWidget* m_groups = nullptr;
    QPushButton* m_logOut = nullptr;
    bool m_cashBankOpen = false;
    bool m_signingOut = false;
    bool m_userRoleShown = false; // what the tiles were last built with
    state::WatchHandle m_rightsWatch;
};

} // namespace orvella::settings
