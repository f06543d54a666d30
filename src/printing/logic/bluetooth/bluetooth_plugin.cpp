/*
 * Each call creates a new transport without a parent and hands its pointer to the registrar,
 * keeping none here.
 */
#include "printing/logic/bluetooth/bluetooth_plugin.h"

#include "core/platform/channels.h"
#include "core/platform/plugin_registry.h"
#include "printing/logic/bluetooth/qt_bluetooth_transport.h"

namespace orvella::printing {

void registerBluetoothLePlugin(PluginRegistrar& registrar)
{
    registrar.publish(QString::fromLatin1(channels::bluetoothLe), new QtBluetoothTransport());
}

} // namespace orvella::printing
