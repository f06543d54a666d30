#pragma once

#include "core/runtime/core_fwd.h"
#include "products/logic/product_setting_switches.h"
#include "products/logic/product_settings.h"

#include "core/state/watch_handle.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedWidget;
class QPushButton;

namespace orvella::products {

// The product page's end drawer: "Product Settings" with a close button, one switch per field
// setting (29 rows, "settingSwitch-<row key>"), and "Save Settings" ("saveSettingsButton").
// The switches start from the stored settings (fetchSettingProvider) each time the drawer opens.
// Until they have been read the drawer offers no switches and no Save: it waits while they load
// ("settingsDrawerLoading"), and when they cannot be read it says why with Retry
// ("settingsDrawerError", a RetryPanel), so that a save never sends the defaults over the stored
// settings. Save needs one of Single, Variant and Combo on; it sends every switch, refreshes
// fetchSettingProvider and runs onSettingsSaved after a successful save; a refused save keeps the
// drawer and its switches.
class ProductSettingsDrawer final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductSettingsDrawer)
public:
    ProductSettingsDrawer(
        state::ProviderContainer& container, std::function<void()> onSettingsSaved, QWidget* parent = nullptr);
    ~ProductSettingsDrawer() override;

    // Whether the stored settings have been read and the switches stand on them.
    bool hasSettings() const { return m_modulesRead; }
    const settings::ProductSettingSwitches& switches() const { return m_switches; }
    ui::ToggleSwitch* switchAt(std::size_t row) const { return m_buttons.value(qsizetype(row)); }
    QCoro::Task<void> save();

Q_SIGNALS:
    void closeRequested();

private:
    void settingsChanged();
    void showSwitches(const settings::Modules* modules);

    state::ProviderContainer& m_container;
    bool m_modulesRead = false;
    std::optional<settings::Modules> m_modules;
    std::function<void()> m_onSettingsSaved;
    settings::ProductSettingSwitches m_switches;
    QList<ui::ToggleSwitch*> m_buttons;
    QStackedWidget* m_stack = nullptr;
    RetryPanel* m_error = nullptr;
    QPushButton* m_save = nullptr;
    state::WatchHandle m_settingsWatch;
};

// Lays the drawer over page at its end side, with a dimmed barrier over the rest: a tap on the
// barrier, Escape and the close button close it. Returns the drawer's cover ("settingsDrawerHost"),
// which deletes itself when closed.
QWidget* openProductSettingsDrawer(
    QWidget* page, state::ProviderContainer& container, std::function<void()> onSettingsSaved);

} // namespace orvella::products
