/*
 * Registers the shell's navigation controller, then puts the application widget into the host's
 * view; in this order a lookup made while the widget is being built already finds the controller.
 */
#include "app/app_entry.h"

#include <QMainWindow>
#include <QVBoxLayout>

#include "app/varnoset_app.h"
#include "core/navigation/instance_registry.h"
#include "core/navigation/main_home_controller.h"
#include "core/platform/plugin_registry.h"
#include "core/ui/layout_kit.h"

void orvellaAppMain(QMainWindow* window, QWidget* contentView, orvella::PluginRegistry* registry)
{
    Q_UNUSED(window);
    using namespace orvella;
    // The shell's navigation state lives for the whole run.
    navigation::InstanceRegistry::global().findOrPut<navigation::MainHomeController>(
        [] { return std::make_unique<navigation::MainHomeController>(); },
        navigation::Registration::Permanent);

    auto* layout = contentView->layout();
    // A widget can have only one layout, so one the host has set is used as it is.
    if (!layout) {
        layout = ui::column(contentView, {0, 0, 0, 0});
    }
    layout->addWidget(new app::VarnosetApp(*registry, contentView));
}
