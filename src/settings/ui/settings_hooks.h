#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace orvella::settings {

// The screens of other parts that the settings hub opens, filled in by the composition root.
// A hook left empty (or giving no page) opens a stand-in page that names the screen.
struct SettingsHooks {
    std::function<QWidget*()> dashboard;
    std::function<QWidget*()> barcodeGenerator;
    // The staff user list (shown only with "roles.read").
    std::function<QWidget*()> userRoles;
    // The three screens under "Cash & Bank".
    std::function<QWidget*()> bankAccounts;
    std::function<QWidget*()> cashInHand;
    std::function<QWidget*()> cheques;
};

// The hook's page, or a stand-in named title (object name "settingsStandIn:<title>").
QWidget* hookPage(const std::function<QWidget*()>& hook, const QString& title);

} // namespace orvella::settings
