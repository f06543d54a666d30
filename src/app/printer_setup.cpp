/*
 * Gathers what the printer service works with and installs it in the provider container. The
 * transport, clock and preferences come from the plug-in registry, while the feedback and the
 * downloader belong to Parts and are handed over as plain pointers. The installed services
 * therefore depend on this object staying alive.
 */
#include "app/printer_setup.h"

#include "core/net/network_manager.h"
#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/platform/plugin_registry.h"
#include "core/platform/preferences.h"
#include "core/ui/loading_overlay.h"
#include "printing/logic/bluetooth/printer_transport.h"
#include "printing/logic/bluetooth/thermal_printer_provider.h"
#include "printing/logic/engine/network_image_downloader.h"
#include "printing/ui/device_chooser_dialog.h"
#include "printing/logic/templates/print_feedback.h"

namespace orvella::app {

namespace {

// The printer's notices in the one loading overlay.
class OverlayPrintFeedback final : public printing::PrintFeedback {
public:
    explicit OverlayPrintFeedback(ui::LoadingOverlay& overlay)
        : m_overlay(overlay)
    {
    }
    void showBusy(const QString& status) override { m_overlay.show(status); }
    void dismiss() override { m_overlay.dismiss(); }
    void showInfo(const QString& text) override { m_overlay.showInfo(text); }
    void showSuccess(const QString& text) override { m_overlay.showSuccess(text); }
    void showError(const QString& text) override { m_overlay.showError(text); }
    void showToast(const QString& text) override { m_overlay.showToast(text); }

private:
    ui::LoadingOverlay& m_overlay;
};

} // namespace

// Keeping these members behind a pointer leaves the printing types out of the header. It also
// gives them fixed addresses, which the installed services hold.
struct PrinterSetup::Parts {
    explicit Parts(ui::LoadingOverlay& overlay)
        : feedback(overlay)
        , downloader(*threadNetworkManager())
    {
    }
    OverlayPrintFeedback feedback;
    printing::NetworkImageDownloader downloader;
};

PrinterSetup::PrinterSetup(
    state::ProviderContainer& container, PluginRegistry& services, ui::LoadingOverlay& overlay)
    : m_parts(std::make_unique<Parts>(overlay))
{
    printing::PrinterServices printer;
    printer.transport
        = services.service<printing::PrinterTransport>(QString::fromLatin1(channels::bluetoothLe));
    printer.clock = services.service<Clock>(QString::fromLatin1(channels::clock));
    printer.preferences = services.service<Preferences>(QString::fromLatin1(channels::preferences));
    // Parts is created in the initialiser list, so both addresses are already valid here.
    printer.feedback = &m_parts->feedback;
    printer.downloader = &m_parts->downloader;
    // The chooser receives the printer and the context with each call and captures nothing, so it
    // adds no lifetime of its own.
    printer.chooser = [](printing::ThermalPrinter& p, QObject* context) {
        return printing::showDeviceChooser(p, context);
    };
    printing::installPrinterServices(container, std::move(printer));
}

// The destructor is defined here because unique_ptr can delete Parts only where that type is
// complete.
PrinterSetup::~PrinterSetup() = default;

} // namespace orvella::app
