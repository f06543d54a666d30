#pragma once

#include "core/runtime/core_fwd.h"

namespace orvella::printing {

// The Bluetooth LE plug-in of the host: publishes the Qt Bluetooth transport of the receipt
// printers under the channel "orvella.bluetooth_le".
void registerBluetoothLePlugin(PluginRegistrar& registrar);

} // namespace orvella::printing
