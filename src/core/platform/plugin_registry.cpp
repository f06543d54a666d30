/*
 * Keeps services by channel name and gives each plug-in key a registrar to add its own. A
 * registrar only forwards to ChannelRegistry::publish, so services from plug-ins and those
 * published directly share one owning map, which channel() searches.
 */
#include "core/platform/plugin_registry.h"

#include <QLoggingCategory>

namespace orvella {

Q_LOGGING_CATEGORY(lcPlugins, "orvella.plugins")

class ChannelRegistry::Registrar final : public PluginRegistrar
{
public:
    explicit Registrar(ChannelRegistry& registry)
        : m_registry(registry)
    {
    }
    void publish(const QString& channel, QObject* service) override
    {
        m_registry.publish(channel, service);
    }

private:
    ChannelRegistry& m_registry;
};

ChannelRegistry::ChannelRegistry() = default;

ChannelRegistry::~ChannelRegistry()
{
    // Services may refer to each other; drop them in the reverse order of publishing is not
    // tracked, so clear the map explicitly before the registrars go.
    m_channels.clear();
}

PluginRegistrar& ChannelRegistry::registrarForPlugin(const QString& pluginKey)
{
    auto it = m_registrars.find(pluginKey);
    if (it != m_registrars.end()) {
        qCWarning(lcPlugins) << "plug-in registered twice:" << pluginKey;
        // The first registrar is reused, so the key stays listed once.
        return *it->second;
    }
    m_pluginKeys.append(pluginKey);
    auto [inserted, ok] = m_registrars.emplace(pluginKey, std::make_unique<Registrar>(*this));
    Q_UNUSED(ok);
    return *inserted->second;
}

QObject* ChannelRegistry::channel(const QString& channel) const
{
    auto it = m_channels.find(channel);
    return it == m_channels.end() ? nullptr : it->second.get();
}

void ChannelRegistry::publish(const QString& channel, QObject* service)
{
    if (!service)
        return;
    // The map becomes the sole owner; a remaining parent would delete the service a second time.
    service->setParent(nullptr);
    // Publishing another service under a used name deletes the earlier one, and pointers to it
    // obtained from channel() become invalid.
    m_channels[channel] = std::unique_ptr<QObject>(service);
}

QStringList ChannelRegistry::channelNames() const
{
    // The names come out in the map's sorted order, not in the order of publishing.
    QStringList names;
    for (const auto& [name, service] : m_channels)
        names.append(name);
    return names;
}

} // namespace orvella
