/*
 * Drives one device chooser from the first scan to a connection or a cancel. start() and
 * scanAgain() run the same scan, whose failure comes back as text and is stored as the problem,
 * while tap() hands the device to the printer and closes the chooser on success. The work runs in
 * coroutines that nobody awaits, so each one checks after its wait that the model still exists and
 * is not closed before touching it. Listeners redraw on changed() and stop at finished().
 */
#include "printing/logic/bluetooth/device_chooser_model.h"

#include "core/platform/clock.h"
#include "core/platform/signal_or_timeout.h"
#include "core/l10n/s.h"
#include "core/state/provider_error.h"
#include "printing/logic/bluetooth/clock_wait.h"
#include "printing/logic/bluetooth/thermal_printer.h"
#include "printing/logic/engine/printing_log.h"
#include "printing/logic/templates/print_feedback.h"

#include <QCoroTask>

namespace orvella::printing {

namespace {

// Reads the state again after each signal, so passing through turningOn keeps it waiting. It also
// ends normally when the transport is gone.
QCoro::Task<void> adapterOn(QPointer<PrinterTransport> transport)
{
    while (transport && transport->adapterState() != BleAdapterState::on)
        // Bounded by its caller. Not QCoro's signal wait: a state that changes twice in one turn
        // of the event loop would call into the wait the first change ended.
        co_await SignalOrTimeout(transport.data(), &PrinterTransport::adapterStateChanged,
                                 std::chrono::milliseconds(-1));
}

} // namespace

DeviceChooserModel::DeviceChooserModel(ThermalPrinter& printer, QObject* parent)
    : QObject(parent)
    , m_printer(&printer)
{
    connect(&printer.transport(), &PrinterTransport::scanResultsChanged, this, &DeviceChooserModel::changed);
    // A printer that goes away takes its chooser with it.
    connect(&printer, &ThermalPrinter::disposing, this, [this] { close(false); });
}

DeviceChooserModel::~DeviceChooserModel() = default;

QList<BleDevice> DeviceChooserModel::devices() const
{
    QList<BleDevice> named;
    if (!m_printer)
        return named;
    for (const BleDevice& device : m_printer->transport().scanResults())
        if (device.hasName())
            named.append(device);
    return named;
}

void DeviceChooserModel::start()
{
    if (m_hasStarted)
        return;
    // Set before the work begins, so a second start() cannot launch another scan.
    m_hasStarted = true;
    startUp();
}

// Static and fed with guarded pointers, because the model may be destroyed during the adapter wait
// and no member may be used after it.
QCoro::Task<void> DeviceChooserModel::scan(QPointer<ThermalPrinter> printer, bool waitForAdapter)
{
    if (!printer)
        co_return;
    QPointer<PrinterTransport> transport(&printer->transport());
    // A computer without an adapter has nothing to wait for.
    if (transport->adapterState() == BleAdapterState::unavailable)
        throw BluetoothError(noAdapterText());
    if (waitForAdapter) {
        const bool on = co_await finishesWithin(adapterOn(transport), printer->clock(), kAdapterWait);
        if (!on)
            throw BluetoothError(QStringLiteral("The Bluetooth adapter is not on"));
    }
    // The adapter wait also counts as finished when the transport disappears, so a true answer
    // does not prove that it is still there.
    if (!transport)
        co_return;
    co_await transport->startScan(kScanTimeout);
}

void DeviceChooserModel::setProblem(std::optional<QString> problem)
{
    m_problem = std::move(problem);
}

QCoro::Task<std::optional<QString>> DeviceChooserModel::scanFailure(QPointer<ThermalPrinter> printer,
                                                                     bool waitForAdapter)
{
    // Every exception becomes text here, since startUp() and rescan() are not awaited and have no
    // caller to catch one.
    std::optional<QString> problem;
    try {
        co_await scan(printer, waitForAdapter);
    } catch (...) {
        problem = state::describeException(std::current_exception());
        qCWarning(lcPrinting).noquote() << "macOS Bluetooth scan error:" << *problem;
    }
    co_return problem;
}

QCoro::Task<void> DeviceChooserModel::startUp()
{
    QPointer<DeviceChooserModel> self(this);
    const std::optional<QString> problem = co_await scanFailure(m_printer, true);
    if (!self || m_closed)
        co_return;
    m_isLoading = false;
    setProblem(problem);
    Q_EMIT changed();
}

void DeviceChooserModel::scanAgain()
{
    // Cleared before rescan(), which runs at once up to its first suspension. With no adapter it
    // stores its problem before returning, and clearing afterwards would wipe that out.
    setProblem(std::nullopt);
    rescan();
    Q_EMIT changed();
}

QCoro::Task<void> DeviceChooserModel::rescan()
{
    QPointer<DeviceChooserModel> self(this);
    // The list keeps what it has; the reason is shown, and the user may scan again.
    const std::optional<QString> problem = co_await scanFailure(m_printer, false);
    // A scan that ran needs no signal here: scanAgain() has already announced the cleared problem.
    if (!self || m_closed || !problem)
        co_return;
    setProblem(problem);
    Q_EMIT changed();
}

void DeviceChooserModel::tap(const BleDevice& device)
{
    if (m_connectingDeviceId || m_closed || !m_printer)
        return;
    // Marks the attempt before connectTo() begins, so another tap is refused while it runs.
    m_connectingDeviceId = device.remoteId;
    Q_EMIT changed();
    connectTo(device);
}

// Takes the device by value, because the coroutine outlives the tap() call whose reference it came
// from.
QCoro::Task<void> DeviceChooserModel::connectTo(BleDevice device)
{
    QPointer<DeviceChooserModel> self(this);
    QPointer<ThermalPrinter> printer = m_printer;
    const bool connected = co_await printer->setConnect(device);
    if (!self || m_closed || !printer)
        co_return;
    PrintFeedback* feedback = printer->feedback();
    if (connected) {
        if (feedback)
            feedback->showSuccess(QStringLiteral("Successfully connected to ") + device.displayName());
        close(true);
        co_return;
    }
    // Failure frees the chooser for another tap. After success the id stays set, as the chooser is
    // closed.
    m_connectingDeviceId.reset();
    if (feedback)
        feedback->showToast(S::current().tryAgain());
    Q_EMIT changed();
}

void DeviceChooserModel::cancel()
{
    close(false);
}

void DeviceChooserModel::close(bool connected)
{
    if (m_closed)
        return;
    // Set before the signal, so a handler that calls cancel() returns at the check above and
    // finished() is not emitted twice.
    m_closed = true;
    Q_EMIT finished(connected);
}

} // namespace orvella::printing
