#pragma once

#include "core/state/notifier_provider.h"
#include "printing/logic/bluetooth/thermal_printer.h"

namespace orvella::state {
class ProviderContainer;
}

namespace orvella::printing {

// The one printer service of the run, made on first use and kept, so that the connection
// survives navigation. Reading it before installPrinterServices() throws.
extern const state::NotifierProvider<ThermalPrinter> thermalPrinterProvider;

// Makes services the printer service's in container: every service the provider makes (the
// first, and each after a refresh) works with them. A missing transport stands for a computer
// without Bluetooth. To be called once, before the provider is used; the services outlive
// container.
void installPrinterServices(state::ProviderContainer& container, PrinterServices services);

// Replaces the printer service with a new, unconnected one (the sales list's refresh does
// this); the old one lets its device go.
void refreshThermalPrinter(state::ProviderContainer& container);

} // namespace orvella::printing
