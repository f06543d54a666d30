#pragma once

#include "core/runtime/core_fwd.h"

#include <memory>

namespace orvella::app {

// What the printer service of the run works with, made by the root view: the host's Bluetooth
// LE transport (none on a computer without it), the clock, the preferences for the document
// language, the loading overlay for its notices, a downloader for receipt logos and the device
// chooser dialog. It must outlive the container it is installed in.
class PrinterSetup final {
public:
    PrinterSetup(state::ProviderContainer& container, PluginRegistry& services, ui::LoadingOverlay& overlay);
    ~PrinterSetup();
    PrinterSetup(const PrinterSetup&) = delete;
    PrinterSetup& operator=(const PrinterSetup&) = delete;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace orvella::app
