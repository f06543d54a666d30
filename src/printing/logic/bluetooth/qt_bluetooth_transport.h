#pragma once

#include "printing/logic/bluetooth/printer_transport.h"

#include <QBluetoothDeviceInfo>
#include <QList>

#include <map>
#include <memory>

class QBluetoothDeviceDiscoveryAgent;
class QBluetoothLocalDevice;
class QLowEnergyController;
class QLowEnergyService;

namespace orvella::printing {

// The Bluetooth LE client over Qt Bluetooth: the local adapter, low-energy discovery, one
// central controller per connected device, and the services it discovers. Packet sizes
// cannot be asked for through Qt, so requestMtu always refuses.
//
// Built and started by hand only: the development machines have no Bluetooth adapter.
class QtBluetoothTransport final : public PrinterTransport {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QtBluetoothTransport)
public:
    explicit QtBluetoothTransport(QObject* parent = nullptr);
    ~QtBluetoothTransport() override;

    BleAdapterState adapterState() const override;
    QCoro::Task<void> startScan(std::chrono::milliseconds timeout) override;
    QList<BleDevice> scanResults() const override { return m_results; }
    QCoro::Task<void> connectDevice(const QString& remoteId) override;
    QCoro::Task<void> disconnectDevice(const QString& remoteId) override;
    BleConnectionState connectionState(const QString& remoteId) const override;
    QCoro::Task<int> requestMtu(const QString& remoteId, int mtu) override;
    QCoro::Task<QList<BleService>> discoverServices(const QString& remoteId) override;
    std::optional<BleCharacteristic> characteristic(const QString& remoteId, const QString& serviceUuid,
        const QString& characteristicUuid) const override;
    QCoro::Task<void> writeCharacteristic(const QString& remoteId, const QString& serviceUuid,
        const QString& characteristicUuid, const QByteArray& data, bool withoutResponse) override;

    // The text of a UUID as the printer service compares it: "ff02" for a 16-bit UUID, the
    // lower-case dashed form otherwise.
    static QString uuidText(const QBluetoothUuid& uuid);

private:
    struct Link {
        QLowEnergyController* controller = nullptr;
        std::map<QString, QLowEnergyService*> services;
        BleConnectionState state = BleConnectionState::disconnected;
    };

    void seen(const QBluetoothDeviceInfo& info);
    void setState(const QString& remoteId, BleConnectionState state);
    void dropLink(const QString& remoteId);
    Link& requireLink(const QString& remoteId);

    // Made on first use: no Bluetooth stack is touched before printing is asked for.
    QBluetoothLocalDevice& local() const;
    QBluetoothDeviceDiscoveryAgent& agent();

    mutable std::unique_ptr<QBluetoothLocalDevice> m_local;
    QBluetoothDeviceDiscoveryAgent* m_agent = nullptr;
    QList<QBluetoothDeviceInfo> m_found;
    QList<BleDevice> m_results;
    std::map<QString, Link> m_links;
};

} // namespace orvella::printing
