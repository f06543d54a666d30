/*
 * Creates the desktop implementations of the native services and publishes them, grouped into one
 * routine per plug-in. Each routine passes its new objects through the local publish helper to the
 * registrar, which takes ownership, so nothing here deletes them. The routines with an empty body
 * add no channel. No routine looks up a channel, so they exchange nothing through the registry.
 */
#include "core/platform/plugins.h"

#include <QCoreApplication>

#include "core/platform/application_package_info.h"
#include "core/platform/application_state_lifecycle.h"
#include "core/platform/channels.h"
#include "core/platform/desktop_file_opener.h"
#include "core/platform/desktop_share_service.h"
#include "core/platform/desktop_url_launcher.h"
#include "core/platform/dialog_file_picker.h"
#include "core/platform/dialog_image_picker.h"
#include "core/platform/file_credential_store.h"
#include "core/platform/html_to_pdf_process.h"
#include "core/platform/keychain_credential_store.h"
#include "core/platform/multimedia_camera_frames.h"
#include "core/platform/network_reachability.h"
#include "core/platform/pdf_print_dialog.h"
#include "core/platform/settings_preferences.h"
#include "core/platform/system_clock.h"
#include "core/platform/system_preferred_languages.h"
#include "core/platform/system_standard_paths.h"

// Each routine publishes the real services of its plug-in.
namespace orvella::plugins {

namespace {
// Turns the channel constant into the QString key of the registry. The conversion is Latin-1, so
// channel names must stay within that character set.
void publish(PluginRegistrar& registrar, const char* channel, QObject* service)
{
    registrar.publish(QString::fromLatin1(channel), service);
}
} // namespace

// Bluetooth printing and the Bluetooth LE client are published by their own plug-ins' code.
void registerPrinterBluetooth(PluginRegistrar&) {}

void registerReachability(PluginRegistrar& registrar)
{
    auto* lifecycle = new ApplicationStateLifecycle();
    auto* reachability = new NetworkReachability();
    // The two services are joined while both are still at hand as concrete types; after
    // publishing, they are reached by channel name as plain QObjects or through a cast.
    reachability->followLifecycle(lifecycle);
    publish(registrar, channels::reachability, reachability);
    publish(registrar, channels::appLifecycle, lifecycle);
}

void registerFilePicker(PluginRegistrar& registrar)
{
    publish(registrar, channels::filePicker, new DialogFilePicker());
}

void registerFileSelector(PluginRegistrar& registrar)
{
    // This routine fills the image picker's channel; the file picker's channel belongs to
    // registerFilePicker.
    publish(registrar, channels::imagePicker, new DialogImagePicker());
}

void registerBluetoothLe(PluginRegistrar&) {}

void registerBarcodeCamera(PluginRegistrar& registrar)
{
    publish(registrar, channels::cameraFrames, new MultimediaCameraFrames());
}

void registerPlatformUtils(PluginRegistrar& registrar)
{
    publish(registrar, channels::clock, new SystemClock());
    // The application object should exist by now: the constructor installs an event filter on it,
    // and without that filter a locale change is noticed only through an explicit reload().
    publish(registrar, channels::preferredLanguages, new SystemPreferredLanguages());
}

void registerFileOpener(PluginRegistrar& registrar)
{
    publish(registrar, channels::fileOpener, new DesktopFileOpener());
}

void registerPackageInfo(PluginRegistrar& registrar)
{
    publish(registrar, channels::packageInfo, new ApplicationPackageInfo());
}

void registerStandardPaths(PluginRegistrar& registrar)
{
    publish(registrar, channels::standardPaths, new SystemStandardPaths());
}

// PDF pages are rasterised by the documents library with QtPdf directly.
void registerPdfRaster(PluginRegistrar&) {}

// Receipt printing is published by its own plug-in's code.
void registerPrinterThermal(PluginRegistrar&) {}

void registerPdfPrintShare(PluginRegistrar& registrar)
{
    publish(registrar, channels::printDialog, new PdfPrintDialog());
    // Rendered by the helper program beside this one, started on the first print.
    publish(registrar, channels::htmlToPdf, new HtmlToPdfProcess(HtmlToPdfProcess::besideProgram()));
}

void registerShare(PluginRegistrar& registrar)
{
    publish(registrar, channels::share, new DesktopShareService());
}

void registerPreferences(PluginRegistrar& registrar)
{
    publish(registrar, channels::preferences, new SettingsPreferences());
    // The name is read once, at registration, so the application name has to be set before this
    // routine runs. An empty name falls back to the fixed one below.
    QString service = QCoreApplication::applicationName();
    if (service.isEmpty())
        service = QStringLiteral("Orvella");
    // The keychain store is given the service name and takes over the file store, which is handed
    // to it as a unique_ptr.
    publish(registrar, channels::credentialStore,
            new KeychainCredentialStore(service, std::make_unique<FileCredentialStore>()));
}

void registerUrlLauncher(PluginRegistrar& registrar)
{
    publish(registrar, channels::urlLauncher, new DesktopUrlLauncher());
}

} // namespace orvella::plugins
