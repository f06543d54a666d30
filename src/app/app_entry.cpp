#include "app/app_entry.h"

#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

#include "core/platform/plugin_registry.h"

void orvellaAppMain(QMainWindow* window, QWidget* contentView, orvella::PluginRegistry* registry)
{
    Q_UNUSED(window);
    Q_UNUSED(registry);
    auto* layout = qobject_cast<QVBoxLayout*>(contentView->layout());
    if (!layout) {
        layout = new QVBoxLayout(contentView);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    auto* label = new QLabel(QStringLiteral("Varnoset"), contentView);
    label->setObjectName(QStringLiteral("placeholderFirstScreen"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
