#pragma once

#include "printing/logic/bluetooth/printer_transport.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <optional>

namespace orvella::printing {

class ThermalPrinter;

// The state of one showing of the device chooser: it waits for the adapter (at most 5 s),
// scans for 10 s, lists the named devices the scan finds, and connects to the one tapped,
// one attempt at a time. The dialog draws it and passes the user's taps on.
class DeviceChooserModel final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeviceChooserModel)
public:
    static constexpr std::chrono::milliseconds kAdapterWait { 5000 };
    static constexpr std::chrono::milliseconds kScanTimeout { 10000 };

    explicit DeviceChooserModel(ThermalPrinter& printer, QObject* parent = nullptr);
    ~DeviceChooserModel() override;

    bool isLoading() const { return m_isLoading; }
    bool hasStarted() const { return m_hasStarted; }
    const std::optional<QString>& connectingDeviceId() const { return m_connectingDeviceId; }
    bool isOpen() const { return !m_closed; }
    // The devices of the current scan that have a name, in the order they were found.
    QList<BleDevice> devices() const;
    // Why the last scan could not run ("No Bluetooth adapter found", the adapter that stayed
    // off, the scan's own error); none while it runs or ran.
    const std::optional<QString>& problem() const { return m_problem; }
    static QString noAdapterText() { return QStringLiteral("No Bluetooth adapter found"); }

    // The start-up work, once: the adapter wait, then the first scan; then loading ends.
    void start();
    // A new scan; a failure is told as the problem.
    void scanAgain();
    // Connects to the device, unless an attempt runs. Success closes the chooser with true
    // after "Successfully connected to <name>"; failure says "Try Again" and keeps it open.
    void tap(const BleDevice& device);
    // Closes without a connection.
    void cancel();

Q_SIGNALS:
    void changed();
    // Once, when the chooser is done: connected or not.
    void finished(bool connected);

private:
    QCoro::Task<void> startUp();
    QCoro::Task<void> connectTo(BleDevice device);
    QCoro::Task<void> rescan();
    void close(bool connected);
    // Starts a scan once the adapter is there; throws the reason when it cannot.
    static QCoro::Task<void> scan(QPointer<ThermalPrinter> printer, bool waitForAdapter);
    // The same scan; answers why it failed (in the log too), or nothing when it ran.
    static QCoro::Task<std::optional<QString>> scanFailure(QPointer<ThermalPrinter> printer, bool waitForAdapter);
    void setProblem(std::optional<QString> problem);

    QPointer<ThermalPrinter> m_printer;
    bool m_isLoading = true;
    bool m_hasStarted = false;
    bool m_closed = false;
    std::optional<QString> m_connectingDeviceId;
    std::optional<QString> m_problem;
};

} // namespace orvella::printing
