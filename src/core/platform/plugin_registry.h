#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace orvella {

// What one plug-in is handed to publish its services. Each service is published under a
// channel name; the library finds it by that name only.
class PluginRegistrar
{
public:
    virtual ~PluginRegistrar() = default;
    // The registry takes ownership of the service.
    virtual void publish(const QString& channel, QObject* service) = 0;
};

// The plug-in registry: the only way between the library and the native services.
class PluginRegistry
{
public:
    virtual ~PluginRegistry() = default;
    // A registrar for the plug-in registered under pluginKey. Each key is asked for once.
    virtual PluginRegistrar& registrarForPlugin(const QString& pluginKey) = 0;
    // The service published under channel, or nullptr.
    virtual QObject* channel(const QString& channel) const = 0;

    template <class T>
    T* service(const QString& name) const
    {
        return qobject_cast<T*>(channel(name));
    }
};

// The registry the host's view controller owns, and the one tests fill with fakes.
class ChannelRegistry final : public PluginRegistry
{
public:
    ChannelRegistry();
    ~ChannelRegistry() override;
    ChannelRegistry(const ChannelRegistry&) = delete;
    ChannelRegistry& operator=(const ChannelRegistry&) = delete;

    PluginRegistrar& registrarForPlugin(const QString& pluginKey) override;
    QObject* channel(const QString& channel) const override;

    // Publishes a service outside any plug-in (tests put their fakes in this way).
    void publish(const QString& channel, QObject* service);

    // The plug-in keys in the order they were registered.
    QStringList pluginKeys() const { return m_pluginKeys; }
    QStringList channelNames() const;

private:
    class Registrar;
    QStringList m_pluginKeys;
    std::map<QString, std::unique_ptr<Registrar>> m_registrars;
    std::map<QString, std::unique_ptr<QObject>> m_channels;
};

} // namespace orvella
