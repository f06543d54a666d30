#pragma once

#include "products/models/product_setting_switches.h"
#include "products/models/product_settings.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace orvella::state {
class ProviderContainer;
}

namespace orvella::products {

// The small on/off switch of a settings row.
class SettingSwitch final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingSwitch)
public:
    explicit SettingSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return { 38, 22 }; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The product page's end drawer: "Product Settings" with a close button, one switch per field
// setting (29 rows, "settingSwitch-<row key>"), and "Save Settings" ("saveSettingsButton").
// The switches start from initialModules each time the drawer opens. Save needs one of Single,
// Variant and Combo on; it sends every switch, refreshes fetchSettingProvider and runs
// onSettingsSaved after a successful save; a refused save keeps the drawer and its switches.
class ProductSettingsDrawer final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductSettingsDrawer)
public:
    ProductSettingsDrawer(state::ProviderContainer& container, const settings::Modules* initialModules,
        std::function<void()> onSettingsSaved, QWidget* parent = nullptr);
    ~ProductSettingsDrawer() override;

    const settings::ProductSettingSwitches& switches() const { return m_switches; }
    SettingSwitch* switchAt(std::size_t row) const { return m_buttons.value(qsizetype(row)); }
    QCoro::Task<void> save();

Q_SIGNALS:
    void closeRequested();

private:
    state::ProviderContainer& m_container;
    std::optional<settings::Modules> m_modules;
    std::function<void()> m_onSettingsSaved;
    settings::ProductSettingSwitches m_switches;
    QList<SettingSwitch*> m_buttons;
};

// Lays the drawer over page at its end side, with a dimmed barrier over the rest: a tap on the
// barrier, Escape and the close button close it. Returns the drawer's cover ("settingsDrawerHost"),
// which deletes itself when closed.
QWidget* openProductSettingsDrawer(QWidget* page, state::ProviderContainer& container,
    const settings::Modules* initialModules, std::function<void()> onSettingsSaved);

} // namespace orvella::products
