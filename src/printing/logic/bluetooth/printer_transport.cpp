/*
 * Gives the adapter and link states their text forms and picks the one name under which a device
 * is shown. It holds no state of its own.
 */
#include "printing/logic/bluetooth/printer_transport.h"

namespace orvella::printing {

QString toString(BleAdapterState state)
{
    switch (state) {
    case BleAdapterState::unknown:
        return QStringLiteral("unknown");
    case BleAdapterState::unavailable:
        return QStringLiteral("unavailable");
    case BleAdapterState::unauthorized:
        return QStringLiteral("unauthorized");
    case BleAdapterState::turningOn:
        return QStringLiteral("turningOn");
    case BleAdapterState::on:
        return QStringLiteral("on");
    case BleAdapterState::turningOff:
        return QStringLiteral("turningOff");
    case BleAdapterState::off:
        return QStringLiteral("off");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so compilers can
    // warn when a new state is left out.
    return QStringLiteral("unknown");
}

QString toString(BleConnectionState state)
{
    switch (state) {
    case BleConnectionState::disconnected:
        return QStringLiteral("disconnected");
    case BleConnectionState::connecting:
        return QStringLiteral("connecting");
    case BleConnectionState::connected:
        return QStringLiteral("connected");
    case BleConnectionState::disconnecting:
        return QStringLiteral("disconnecting");
    }
    return QStringLiteral("disconnected");
}

QString BleDevice::displayName() const
{
    // The first non-empty name wins: with "", "" and "P58" the result is "P58". Three empty names
    // give an empty text, which hasName() takes as unnamed.
    if (!platformName.isEmpty())
        return platformName;
    if (!advertisementName.isEmpty())
        return advertisementName;
    return advertisedName;
}

} // namespace orvella::printing
