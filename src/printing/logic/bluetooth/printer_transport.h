#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>

namespace orvella::printing {

// The state of the Bluetooth adapter of this computer.
enum class BleAdapterState { unknown, unavailable, unauthorized, turningOn, on, turningOff, off };
// The link to one device.
enum class BleConnectionState { disconnected, connecting, connected, disconnecting };

QString toString(BleAdapterState state);
QString toString(BleConnectionState state);

// A device seen by a scan.
struct BleDevice {
    QString remoteId; // the device's address, or the system's identifier where addresses are hidden
    QString platformName; // the system's name for the device
    QString advertisementName; // the name in the scan result's advertisement
    QString advertisedName; // the device's advertised name

    // The system's name when it has one, else the advertisement's, else the advertised name.
    QString displayName() const;
    // Whether any of the three names is set: unnamed devices are not offered.
    bool hasName() const { return !displayName().isEmpty(); }

    bool operator==(const BleDevice&) const = default;
};

// A characteristic of a discovered service: its UUID in lower case (the short form "ff02" for
// a 16-bit UUID, the full dashed form otherwise) and the writes it supports.
struct BleCharacteristic {
    QString uuid;
    bool write = false; // write with response
    bool writeWithoutResponse = false;

    bool canWrite() const { return write || writeWithoutResponse; }
    bool operator==(const BleCharacteristic&) const = default;
};

// A discovered service, with its UUID in the same text form, and its characteristics in
// discovery order.
struct BleService {
    QString uuid;
    QList<BleCharacteristic> characteristics;

    bool operator==(const BleService&) const = default;
};

// A refusal or failure of the Bluetooth client; the text says what went wrong.
class BluetoothError final : public std::runtime_error {
public:
    explicit BluetoothError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromStdString(what()); }
};

// The Bluetooth LE client the printer service talks to: the adapter state, scans, the link to
// one device at a time, service discovery and characteristic writes. The host's printer
// plug-ins publish the Qt Bluetooth one; tests use a fake that they script.
//
// Every asynchronous call throws BluetoothError when the client fails it. All of it runs on
// the UI thread, and the signals may come at any time, also between the steps of a call.
class PrinterTransport : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual BleAdapterState adapterState() const = 0;

    // Starts a scan that stops by itself after timeout, and completes once it runs. The
    // results of the previous scan are dropped; scanResults() then grows as devices are seen.
    virtual QCoro::Task<void> startScan(std::chrono::milliseconds timeout) = 0;
    virtual QList<BleDevice> scanResults() const = 0;

    // Connects to a device seen by a scan, without reconnecting by itself later. Completes
    // once connected; it may take as long as the device does (callers set their own limit).
    virtual QCoro::Task<void> connectDevice(const QString& remoteId) = 0;
    // Ends the link (nothing when there is none); completes once it is down.
    virtual QCoro::Task<void> disconnectDevice(const QString& remoteId) = 0;
    virtual BleConnectionState connectionState(const QString& remoteId) const = 0;
    // Asks for a larger packet size and completes with the size granted; throws when the
    // client grants no such request.
    virtual QCoro::Task<int> requestMtu(const QString& remoteId, int mtu) = 0;

    // The services of a connected device, each with its characteristics, in discovery order.
    virtual QCoro::Task<QList<BleService>> discoverServices(const QString& remoteId) = 0;
    // The characteristic as the device offers it now (its write modes may change while the link
    // lasts); none when the connected device has no such characteristic.
    virtual std::optional<BleCharacteristic> characteristic(const QString& remoteId, const QString& serviceUuid,
        const QString& characteristicUuid) const = 0;
    // Writes one packet to a characteristic of a discovered service; with response, it
    // completes when the device has confirmed it.
    virtual QCoro::Task<void> writeCharacteristic(const QString& remoteId, const QString& serviceUuid,
        const QString& characteristicUuid, const QByteArray& data, bool withoutResponse)
        = 0;

Q_SIGNALS:
    void adapterStateChanged(orvella::printing::BleAdapterState state);
    void scanResultsChanged();
    // Every change of the link to a device, also one the device started (it went away).
    void connectionStateChanged(const QString& remoteId, orvella::printing::BleConnectionState state);
};

} // namespace orvella::printing
