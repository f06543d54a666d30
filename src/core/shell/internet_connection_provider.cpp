/*
 * Hands the platform's reachability and lifecycle services to the connectivity notifier through a
 * container. An install call stores the pair in connectivityServicesProvider, and the notifier's
 * factory reads it when the notifier is made, so installing has to come first.
 */
#include "core/shell/internet_connection_provider.h"

#include "core/platform/app_lifecycle.h"
#include "core/platform/channels.h"
#include "core/platform/plugin_registry.h"
#include "core/platform/reachability.h"
#include "core/state/provider_container.h"

#include <QLoggingCategory>

namespace orvella {

namespace {
Q_LOGGING_CATEGORY(lcConnectivityProvider, "orvella.connectivity")
}

const state::StateProvider<ConnectivityServices> connectivityServicesProvider{
    [](state::Ref&) { return ConnectivityServices{}; }, state::Lifetime::KeepAlive, state::Scope::App};

const state::NotifierProvider<InternetConnectionNotifier> internetConnectionProvider{
    [](state::Ref& ref) {
        // The pointers are taken here, at creation; a null lifecycle passes without a warning, and
        // the notifier then stays resumed.
        const ConnectivityServices services = ref.read(connectivityServicesProvider).state();
        if (!services.reachability)
            qCWarning(lcConnectivityProvider) << "no reachability service: the offline cover stays hidden";
        return std::make_unique<InternetConnectionNotifier>(services.reachability, services.lifecycle);
    },
    state::Lifetime::KeepAlive, state::Scope::App};

void installConnectivityServices(state::ProviderContainer& container, const PluginRegistry& registry)
{
    // Looks both services up by channel name and leaves the storing to the overload below.
    installConnectivityServices(
        container, ConnectivityServices{registry.service<Reachability>(QString::fromLatin1(channels::reachability)),
                                        registry.service<AppLifecycle>(QString::fromLatin1(channels::appLifecycle))});
}

void installConnectivityServices(state::ProviderContainer& container, ConnectivityServices services)
{
    container.read(connectivityServicesProvider).setState(services);
}

} // namespace orvella
