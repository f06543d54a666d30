/*
 * Declares a transport that keeps no state of its own and gives fixed answers. The queries answer
 * inline with an unavailable adapter, no devices and no connection, so callers can ask them
 * without handling errors. The operations are coroutines, and those that would need an adapter
 * report its absence by an exception.
 */
#pragma once

#include "printing/logic/bluetooth/printer_transport.h"

namespace orvella::printing {

// The transport of a computer without Bluetooth (no plug-in published one): the adapter is
// unavailable, scans fail, nothing can be connected.
class UnavailableTransport final : public PrinterTransport {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UnavailableTransport)
public:
    using PrinterTransport::PrinterTransport;

    BleAdapterState adapterState() const override { return BleAdapterState::unavailable; }
    QCoro::Task<void> startScan(std::chrono::milliseconds timeout) override;
    QList<BleDevice> scanResults() const override { return {}; }
    QCoro::Task<void> connectDevice(const QString& remoteId) override;
    QCoro::Task<void> disconnectDevice(const QString& remoteId) override;
    BleConnectionState connectionState(const QString&) const override
    {
        // The same answer for every id, in keeping with connectDevice, which never succeeds.
        return BleConnectionState::disconnected;
    }
    QCoro::Task<int> requestMtu(const QString& remoteId, int mtu) override;
    QCoro::Task<QList<BleService>> discoverServices(const QString& remoteId) override;
    std::optional<BleCharacteristic> characteristic(const QString&, const QString&, const QString&) const override
    {
        // No service is ever discovered here, so no lookup can find a characteristic.
        return std::nullopt;
    }
    QCoro::Task<void> writeCharacteristic(const QString& remoteId, const QString& serviceUuid,
        const QString& characteristicUuid, const QByteArray& data, bool withoutResponse) override;
};

} // namespace orvella::printing
