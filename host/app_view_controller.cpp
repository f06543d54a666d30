/*
 * Hosts the application library in a widget without margins. Plug-in and channel lookups go
 * straight to one registry member, and the entry routine receives the window and this object.
 */
#include "app_view_controller.h"

#include <QMainWindow>
#include <QTimer>
#include <QVBoxLayout>

#include "app/app_entry.h"

AppViewController::AppViewController(QMainWindow* window)
    : QWidget(nullptr)
    , m_window(window)
{
    setObjectName(QStringLiteral("appViewController"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Only queued here: the constructor returns first, and MainWindow::awakeFromNib() fills the
    // registry before the event loop runs start().
    QTimer::singleShot(0, this, &AppViewController::start);
}

AppViewController::~AppViewController()
{
    // The library's widgets may use services; they go before the registry does.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

orvella::PluginRegistrar& AppViewController::registrarForPlugin(const QString& pluginKey)
{
    return m_registry.registrarForPlugin(pluginKey);
}

QObject* AppViewController::channel(const QString& name) const
{
    return m_registry.channel(name);
}

void AppViewController::start()
{
    if (m_started)
        return;
    m_started = true;
    orvellaAppMain(m_window, this, this);
}
