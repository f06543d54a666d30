/*
 * Plays a Bluetooth transport from a script held in memory. Setters store the script, the
 * transport calls read it, and counters and lists record what was asked. A connection attempt is a
 * shared Pending object, which connectDevice waits on and either the plan or disconnectDevice
 * ends. Link states live in one table that discovery, characteristic lookup and writes check, so a
 * device must be connected before they work. Delays are slept on the test's clock.
 */
#include "printing/logic/bluetooth/fakes/fake_printer_transport.h"

#include "core/platform/clock.h"
#include "printing/logic/bluetooth/clock_wait.h"

#include <QCoroSignal>

namespace orvella::fakes {

// One connection attempt in progress: it ends when its delay has passed, or when the test
// (or a disconnect) gives it up.
class FakePrinterTransport::Pending final : public QObject {
    Q_OBJECT
public:
    // The first end wins. If a disconnect gives up an attempt with a 500 ms delay, the plan's own
    // success after those 500 ms changes nothing.
    void end(std::optional<QString> failure)
    {
        if (over)
            return;
        over = true;
        error = std::move(failure);
        Q_EMIT ended();
    }
    bool over = false;
    std::optional<QString> error;

Q_SIGNALS:
    void ended();
};

FakePrinterTransport::FakePrinterTransport(Clock& clock, QObject* parent)
    : printing::PrinterTransport(parent)
    , m_clock(&clock)
{
}

FakePrinterTransport::~FakePrinterTransport() = default;

void FakePrinterTransport::setAdapterState(BleAdapterState state)
{
    if (m_adapter == state)
        return;
    m_adapter = state;
    Q_EMIT adapterStateChanged(state);
}

void FakePrinterTransport::pushScanResult(const BleDevice& device)
{
    m_results.append(device);
    Q_EMIT scanResultsChanged();
}

void FakePrinterTransport::failWrite(int k, QString error)
{
    // Counts from the writes already attempted: after three writes, failWrite(1) marks number 4
    // and failWrite(2) number 5.
    m_failingWrites.insert(m_writeNumber + k, std::move(error));
}

int FakePrinterTransport::pendingConnects() const
{
    int count = 0;
    // An attempt that has ended may stay in the table until its coroutine resumes, so ended ones
    // are skipped.
    for (const auto& pending : m_pending)
        count += pending->over ? 0 : 1;
    return count;
}

void FakePrinterTransport::setState(const QString& remoteId, BleConnectionState state)
{
    // Stored before the signal, so a handler that asks for the state sees the new one. Setting the
    // same state again is announced again.
    m_states.insert(remoteId, state);
    Q_EMIT connectionStateChanged(remoteId, state);
}

void FakePrinterTransport::pushConnectionState(const QString& remoteId, BleConnectionState state)
{
    setState(remoteId, state);
}

BleConnectionState FakePrinterTransport::connectionState(const QString& remoteId) const
{
    return m_states.value(remoteId, BleConnectionState::disconnected);
}

QCoro::Task<void> FakePrinterTransport::startScan(std::chrono::milliseconds timeout)
{
    // Counted and timed before the checks, so refused scans show up in the record too.
    ++m_scans;
    m_lastScanTimeout = timeout;
    if (m_scanError)
        throw BluetoothError(*m_scanError);
    if (m_adapter != BleAdapterState::on)
        throw BluetoothError(QStringLiteral("Bluetooth must be turned on"));
    // Replaces what the previous scan found, including devices added by pushScanResult().
    m_results = m_scanDevices;
    Q_EMIT scanResultsChanged();
    co_return;
}

QCoro::Task<void> FakePrinterTransport::connectDevice(const QString& remoteId)
{
    m_connectAttempts.append(remoteId);
    // A copy, so changing the plan during an attempt affects only later ones. A device without a
    // plan gets the default: success without delay.
    const ConnectPlan plan = m_plans.value(remoteId);
    auto pending = std::make_shared<Pending>();
    m_pending.insert(remoteId, pending);
    setState(remoteId, BleConnectionState::connecting);
    QPointer<FakePrinterTransport> self(this);
    // A hanging attempt skips this block and stays open until disconnectDevice() ends it.
    if (plan.kind != ConnectPlan::Kind::hang) {
        if (plan.delay.count() > 0 && m_clock)
            co_await printing::sleepFor(*m_clock, plan.delay);
        pending->end(
            plan.kind == ConnectPlan::Kind::fail ? std::optional<QString>(plan.error) : std::nullopt);
    }
    // An attempt may already be over, by its plan or by a disconnect made from a handler of the
    // connecting signal. Its signal has then passed and must not be awaited.
    if (!pending->over)
        co_await qCoro(pending.get(), &Pending::ended);
    if (!self)
        co_return;
    // A newer attempt for the same device may have taken this place in the table, and its entry
    // must stay.
    if (m_pending.value(remoteId) == pending)
        m_pending.remove(remoteId);
    if (pending->error) {
        // The link is announced as down before the error reaches the caller.
        setState(remoteId, BleConnectionState::disconnected);
        throw BluetoothError(*pending->error);
    }
    setState(remoteId, BleConnectionState::connected);
}

QCoro::Task<void> FakePrinterTransport::disconnectDevice(const QString& remoteId)
{
    m_disconnects.append(remoteId);
    // Ends an open attempt with an error, so the waiting connectDevice() throws instead of
    // reporting a connection.
    if (const auto pending = m_pending.value(remoteId))
        pending->end(QStringLiteral("The connection was given up"));
    // A link that is already down at this point is not announced again.
    if (connectionState(remoteId) != BleConnectionState::disconnected)
        setState(remoteId, BleConnectionState::disconnected);
    co_return;
}

QCoro::Task<int> FakePrinterTransport::requestMtu(const QString&, int)
{
    ++m_mtuRequests;
    if (!m_grantedMtu)
        throw BluetoothError(QStringLiteral("Packet size requests are not granted on this system"));
    co_return *m_grantedMtu;
}

QCoro::Task<QList<BleService>> FakePrinterTransport::discoverServices(const QString& remoteId)
{
    // The delay comes before the checks, so an error scripted or a link lost during it decides the
    // result.
    if (m_discoveryDelay.count() > 0 && m_clock)
        co_await printing::sleepFor(*m_clock, m_discoveryDelay);
    if (m_discoveryError)
        throw BluetoothError(*m_discoveryError);
    if (connectionState(remoteId) != BleConnectionState::connected)
        throw BluetoothError(QStringLiteral("The device is not connected"));
    co_return m_services.value(remoteId);
}

std::optional<BleCharacteristic> FakePrinterTransport::characteristic(
    const QString& remoteId, const QString& serviceUuid, const QString& characteristicUuid) const
{
    if (connectionState(remoteId) != BleConnectionState::connected)
        return std::nullopt;
    for (const BleService& service : m_services.value(remoteId))
        if (service.uuid == serviceUuid)
            for (const BleCharacteristic& c : service.characteristics)
                if (c.uuid == characteristicUuid)
                    return c;
    return std::nullopt;
}

QCoro::Task<void> FakePrinterTransport::writeCharacteristic(const QString& remoteId,
    const QString& serviceUuid, const QString& characteristicUuid, const QByteArray& data,
    bool withoutResponse)
{
    // Each call takes a number, even one that is then refused, which keeps the count of
    // failWrite() in step with the calls.
    const int number = ++m_writeNumber;
    Write write { m_clock ? m_clock->now() : QDateTime(), remoteId, serviceUuid, characteristicUuid, data,
        withoutResponse };
    if (const auto failing = m_failingWrites.find(number); failing != m_failingWrites.end()) {
        const QString error = failing.value();
        // A scripted failure is used up by one write, so a retry gets a new number and can
        // succeed.
        m_failingWrites.erase(failing);
        throw BluetoothError(error);
    }
    if (connectionState(remoteId) != BleConnectionState::connected)
        throw BluetoothError(QStringLiteral("The device is not connected"));
    // Only accepted writes are recorded, and before the delay, so a test can see a packet whose
    // confirmation is still pending.
    m_writes.append(write);
    if (!withoutResponse && m_writeDelay.count() > 0 && m_clock)
        co_await printing::sleepFor(*m_clock, m_writeDelay);
}

} // namespace orvella::fakes

#include "fake_printer_transport.moc"
