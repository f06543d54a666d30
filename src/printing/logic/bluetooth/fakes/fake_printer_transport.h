#pragma once

#include "core/runtime/core_fwd.h"
#include "printing/logic/bluetooth/printer_transport.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>

#include <chrono>
#include <memory>
#include <optional>

namespace orvella::fakes {

using printing::BleAdapterState;
using printing::BleCharacteristic;
using printing::BleConnectionState;
using printing::BleDevice;
using printing::BleService;
using printing::BluetoothError;

// A Bluetooth LE transport that a test scripts: the adapter state, what scans find, how each
// connection attempt goes, the services a device offers, and how writes go. It records every
// call, and every write with its time on the test's clock and its mode. Delays run on that
// clock, so a test moves time by hand.
class FakePrinterTransport final : public printing::PrinterTransport {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakePrinterTransport)
public:
    // How an attempt to connect to a device goes.
    struct ConnectPlan {
        enum class Kind { succeed, fail, hang };
        Kind kind = Kind::succeed;
        std::chrono::milliseconds delay { 0 }; // before it succeeds or fails
        QString error = QStringLiteral("Connection refused");
    };

    struct Write {
        QDateTime time;
        QString remoteId;
        QString serviceUuid;
        QString characteristicUuid;
        QByteArray data;
        bool withoutResponse = false;
    };

    explicit FakePrinterTransport(Clock& clock, QObject* parent = nullptr);
    ~FakePrinterTransport() override;

    // --- Script --------------------------------------------------------------------------
    // The adapter is on unless told otherwise; a change is announced.
    void setAdapterState(BleAdapterState state);
    // What each scan finds as soon as it starts.
    void setScanDevices(QList<BleDevice> devices) { m_scanDevices = std::move(devices); }
    // A device seen by the running scan now.
    void pushScanResult(const BleDevice& device);
    // Scans fail with this text (none: they run).
    void setScanError(std::optional<QString> error) { m_scanError = std::move(error); }
    void setConnectPlan(const QString& remoteId, ConnectPlan plan) { m_plans.insert(remoteId, plan); }
    // The services a device offers (also a change of their write modes while connected).
    void setServices(const QString& remoteId, QList<BleService> services)
    {
        m_services.insert(remoteId, services);
    }
    void setDiscoveryError(std::optional<QString> error) { m_discoveryError = std::move(error); }
    // Service discovery takes this long on the clock.
    void setDiscoveryDelay(std::chrono::milliseconds delay) { m_discoveryDelay = delay; }
    // The packet size granted; none (the default) refuses every request.
    void setGrantedMtu(std::optional<int> mtu) { m_grantedMtu = mtu; }
    // The k-th write from now on (1 for the next) fails with error.
    void failWrite(int k, QString error = QStringLiteral("Write failed"));
    // Each write with response takes this long on the clock.
    void setWriteDelay(std::chrono::milliseconds delay) { m_writeDelay = delay; }
    // A change of the link to a device, as the device would cause it.
    void pushConnectionState(const QString& remoteId, BleConnectionState state);

    // --- Record --------------------------------------------------------------------------
    int scanCount() const { return m_scans; }
    std::chrono::milliseconds lastScanTimeout() const { return m_lastScanTimeout; }
    QStringList connectAttempts() const { return m_connectAttempts; }
    QStringList disconnects() const { return m_disconnects; }
    int mtuRequests() const { return m_mtuRequests; }
    const QList<Write>& writes() const { return m_writes; }
    void clearWrites() { m_writes.clear(); }
    // Connection attempts that have not ended yet.
    int pendingConnects() const;

    // --- PrinterTransport ----------------------------------------------------------------
    BleAdapterState adapterState() const override { return m_adapter; }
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

private:
    class Pending;
    void setState(const QString& remoteId, BleConnectionState state);

    QPointer<Clock> m_clock;
    BleAdapterState m_adapter = BleAdapterState::on;
    QList<BleDevice> m_scanDevices;
    QList<BleDevice> m_results;
    std::optional<QString> m_scanError;
    QHash<QString, ConnectPlan> m_plans;
    QHash<QString, QList<BleService>> m_services;
    std::optional<QString> m_discoveryError;
    std::chrono::milliseconds m_discoveryDelay { 0 };
    std::optional<int> m_grantedMtu;
    QHash<QString, BleConnectionState> m_states;
    QHash<QString, std::shared_ptr<Pending>> m_pending;
    QHash<int, QString> m_failingWrites; // write number -> error
    std::chrono::milliseconds m_writeDelay { 0 };
    int m_writeNumber = 0;

    int m_scans = 0;
    std::chrono::milliseconds m_lastScanTimeout { 0 };
    QStringList m_connectAttempts;
    QStringList m_disconnects;
    int m_mtuRequests = 0;
    QList<Write> m_writes;
};

} // namespace orvella::fakes
