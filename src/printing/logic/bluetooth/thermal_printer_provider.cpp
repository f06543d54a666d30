/*
 * The provider's own factory only throws; installPrinterServices puts a working one in its place
 * for a container, and refreshThermalPrinter has the container build the service anew.
 */
#include "printing/logic/bluetooth/thermal_printer_provider.h"

#include "core/state/provider_container.h"

#include <memory>
#include <stdexcept>

namespace orvella::printing {

const state::NotifierProvider<ThermalPrinter> thermalPrinterProvider {
    [](state::Ref&) -> std::unique_ptr<ThermalPrinter> {
        throw std::logic_error("No printer services are installed in this container");
    },
    state::Lifetime::KeepAlive, state::Scope::App
};

void installPrinterServices(state::ProviderContainer& container, PrinterServices services)
{
    // The factory keeps its own copy of services, so a service built after a refresh gets the same
    // pointers.
    container.overrideWith(thermalPrinterProvider,
        [services](state::Ref&) { return std::make_unique<ThermalPrinter>(services); });
}

void refreshThermalPrinter(state::ProviderContainer& container)
{
    container.refresh(thermalPrinterProvider);
}

} // namespace orvella::printing
