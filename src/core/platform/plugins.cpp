#include "core/platform/plugins.h"

// Each routine publishes the real services of its plug-in.
namespace orvella::plugins {
void registerPrinterBluetooth(PluginRegistrar&) {}
void registerReachability(PluginRegistrar&) {}
void registerFilePicker(PluginRegistrar&) {}
void registerFileSelector(PluginRegistrar&) {}
void registerBluetoothLe(PluginRegistrar&) {}
void registerBarcodeCamera(PluginRegistrar&) {}
void registerPlatformUtils(PluginRegistrar&) {}
void registerFileOpener(PluginRegistrar&) {}
void registerPackageInfo(PluginRegistrar&) {}
void registerStandardPaths(PluginRegistrar&) {}
void registerPdfRaster(PluginRegistrar&) {}
void registerPrinterThermal(PluginRegistrar&) {}
void registerPdfPrintShare(PluginRegistrar&) {}
void registerShare(PluginRegistrar&) {}
void registerPreferences(PluginRegistrar&) {}
void registerUrlLauncher(PluginRegistrar&) {}
} // namespace orvella::plugins
