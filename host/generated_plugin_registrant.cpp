/*
 * Walks one constant table that pairs each plug-in key with its routine. Registration asks the
 * registry for the registrar of a key and passes it to the paired routine. The key list is read
 * from the same table, so both functions follow one order and a new row reaches both.
 */
#include "generated_plugin_registrant.h"

#include <array>
#include <utility>

#include "core/platform/plugins.h"
#include "printing/logic/bluetooth/bluetooth_plugin.h"

namespace {

using Routine = void (*)(orvella::PluginRegistrar&);

struct Plugin
{
    const char* key;
    // Called without a null check, so the array size must match the number of rows: a spare slot
    // would hold a null key and a null routine.
    Routine routine;
};

// The in-app and system web views, restarting the application and an SQL database are not
// used by the library, so they have no plug-in here.
constexpr std::array<Plugin, 16> kPlugins{{
    {"PrinterBluetoothPlugin", &orvella::plugins::registerPrinterBluetooth},
    {"ReachabilityPlugin", &orvella::plugins::registerReachability},
    {"FilePickerPlugin", &orvella::plugins::registerFilePicker},
    {"FileSelectorPlugin", &orvella::plugins::registerFileSelector},
    {"BluetoothLePlugin", &orvella::printing::registerBluetoothLePlugin},
    {"BarcodeCameraPlugin", &orvella::plugins::registerBarcodeCamera},
    {"PlatformUtilsPlugin", &orvella::plugins::registerPlatformUtils},
    {"FileOpenerPlugin", &orvella::plugins::registerFileOpener},
    {"PackageInfoPlugin", &orvella::plugins::registerPackageInfo},
    {"StandardPathsPlugin", &orvella::plugins::registerStandardPaths},
    {"PdfRasterPlugin", &orvella::plugins::registerPdfRaster},
    {"PrinterThermalPlugin", &orvella::plugins::registerPrinterThermal},
    {"PdfPrintSharePlugin", &orvella::plugins::registerPdfPrintShare},
    {"SharePlugin", &orvella::plugins::registerShare},
    {"PreferencesPlugin", &orvella::plugins::registerPreferences},
    {"UrlLauncherPlugin", &orvella::plugins::registerUrlLauncher},
}};

} // namespace

void RegisterGeneratedPlugins(orvella::PluginRegistry& registry)
{
    // For the first row the registry is asked for "PrinterBluetoothPlugin", and
    // registerPrinterBluetooth gets the registrar that comes back.
    for (const Plugin& plugin : kPlugins)
        plugin.routine(registry.registrarForPlugin(QString::fromLatin1(plugin.key)));
}

QStringList generatedPluginKeys()
{
    QStringList keys;
    for (const Plugin& plugin : kPlugins)
        keys.append(QString::fromLatin1(plugin.key));
    return keys;
}
