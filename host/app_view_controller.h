#pragma once

#include <QWidget>

#include "core/platform/plugin_registry.h"

class QMainWindow;

// The view that hosts the application library. It is the plug-in registry, and it starts the
// library's entry routine on the first turn of the event loop, after the window has registered
// every plug-in.
class AppViewController final : public QWidget, public orvella::PluginRegistry
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppViewController)
public:
    explicit AppViewController(QMainWindow* window);
    ~AppViewController() override;

    orvella::PluginRegistrar& registrarForPlugin(const QString& pluginKey) override;
    QObject* channel(const QString& channel) const override;

    const orvella::ChannelRegistry& registry() const { return m_registry; }
    bool started() const { return m_started; }

private:
    void start();

    QMainWindow* m_window;
    orvella::ChannelRegistry m_registry;
    bool m_started = false;
};
