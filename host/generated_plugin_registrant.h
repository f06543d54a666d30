#pragma once

#include <QStringList>

namespace orvella {
class PluginRegistry;
}

// Registers every native plug-in with the registry, each once, in a fixed order.
void RegisterGeneratedPlugins(orvella::PluginRegistry& registry);

// The plug-in keys in registration order.
QStringList generatedPluginKeys();
