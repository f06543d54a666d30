#pragma once

#include "core/platform/plugin_registry.h"

// Registration routines of the native plug-ins. Each publishes its services with the registrar
// it is given. The host calls them in the order of RegisterGeneratedPlugins.
namespace orvella::plugins {
void registerPrinterBluetooth(PluginRegistrar& registrar);
void registerReachability(PluginRegistrar& registrar);
void registerFilePicker(PluginRegistrar& registrar);
void registerFileSelector(PluginRegistrar& registrar);
void registerBluetoothLe(PluginRegistrar& registrar);
void registerBarcodeCamera(PluginRegistrar& registrar);
void registerPlatformUtils(PluginRegistrar& registrar);
void registerFileOpener(PluginRegistrar& registrar);
void registerPackageInfo(PluginRegistrar& registrar);
void registerStandardPaths(PluginRegistrar& registrar);
void registerPdfRaster(PluginRegistrar& registrar);
void registerPrinterThermal(PluginRegistrar& registrar);
void registerPdfPrintShare(PluginRegistrar& registrar);
void registerShare(PluginRegistrar& registrar);
void registerPreferences(PluginRegistrar& registrar);
void registerUrlLauncher(PluginRegistrar& registrar);
} // namespace orvella::plugins
