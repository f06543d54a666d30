#pragma once

#include "core/shell/internet_connection_notifier.h"
#include "core/state/notifier_provider.h"
#include "core/state/state_provider.h"

namespace orvella {

class AppLifecycle;
class PluginRegistry;
class Reachability;

namespace state {
class ProviderContainer;
} // namespace state

// The native services the connectivity watch follows.
struct ConnectivityServices
{
    Reachability* reachability = nullptr;
    AppLifecycle* lifecycle = nullptr;
};

// Set once by the composition root (or a test) before the watch is first used; see
// installConnectivityServices.
extern const state::StateProvider<ConnectivityServices> connectivityServicesProvider;

// The one connectivity watch of the run: made on the first read or watch, kept until the
// container goes (also while nobody watches it). Without services it stays connected, so no
// cover ever shows.
extern const state::NotifierProvider<InternetConnectionNotifier> internetConnectionProvider;

// Takes the reachability and lifecycle services published in registry.
void installConnectivityServices(state::ProviderContainer& container, const PluginRegistry& registry);
void installConnectivityServices(state::ProviderContainer& container, ConnectivityServices services);

} // namespace orvella
