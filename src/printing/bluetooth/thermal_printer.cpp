/*
 * Holds the link to one Bluetooth LE receipt printer and runs print jobs over it. A job passes
 * through runJob, which admits one at a time, has a printer chosen if none is connected and gives
 * the receipt template a writer; the template's bytes return through that writer to writeBytes,
 * which sends them in chunks. setConnect fills the connected device and the write characteristic,
 * and the transport's state signal clears them when the link drops. These coroutines suspend
 * often, so after a wait they check that the printer object and its connection still exist.
 */
#include "printing/bluetooth/thermal_printer.h"

#include "core/platform/clock.h"
#include "core/platform/preferences.h"
#include "core/platform/system_clock.h"
#include "l10n/language_tables.h"
#include "printing/bluetooth/clock_wait.h"
#include "printing/bluetooth/unavailable_transport.h"
#include "printing/engine/printing_log.h"
#include "printing/engine/thermer_error.h"
#include "printing/templates/print_feedback.h"

#include <QPointer>

#include <exception>

namespace orvella::printing {

namespace {

const QString kBusy = QStringLiteral("Please wait while printing...");

// The error must not be null, as it is thrown again to find its type. The printing errors come
// first so that their own message() is used; a type unknown here ends as "Unknown error".
QString errorText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ThermerError& e) {
        return e.message();
    } catch (const BluetoothError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}

// Only the uuid is lowered, so the fragments must be lower case: "ff02" is found in
// "0000FF02-0000", but "FF02" would never match.
bool holdsAny(const QString& uuid, const QStringList& fragments)
{
    const QString lower = uuid.toLower();
    for (const QString& fragment : fragments)
        if (lower.contains(fragment))
            return true;
    return false;
}

// The guarded pointer and the bytes live in this coroutine's own frame, so a writer called after
// the printer is gone answers false.
QCoro::Task<bool> writeThrough(QPointer<ThermalPrinter> printer, QByteArray bytes)
{
    if (!printer)
        co_return false;
    const bool written = co_await printer->writeBytes(std::move(bytes));
    co_return written;
}

// Callers do not wait for this task, so no exception may leave it, and its arguments are held by
// value because it can outlast the caller.
QCoro::Task<void> disconnectQuietly(QPointer<PrinterTransport> transport, QString remoteId)
{
    try {
        if (transport)
            co_await transport->disconnectDevice(remoteId);
    } catch (...) {
        // The device is being let go of; a refusal changes nothing.
    }
}

} // namespace

ThermalPrinter::ThermalPrinter(PrinterServices services, QObject* parent)
    : state::Notifier(parent)
    , m_services(std::move(services))
{
    if (!m_services.transport) {
        m_ownTransport = std::make_unique<UnavailableTransport>();
        m_services.transport = m_ownTransport.get();
    }
    if (!m_services.clock) {
        m_ownClock = std::make_unique<SystemClock>();
        m_services.clock = m_ownClock.get();
    }
}

ThermalPrinter::~ThermalPrinter()
{
    // Listeners hear of the end while the members are still intact. The subscription goes before
    // the disconnect, so the resulting event cannot reach a printer being destroyed.
    Q_EMIT disposing();
    stopListening();
    if (m_connectedDevice)
        disconnectQuietly(m_services.transport, m_connectedDevice->remoteId);
}

QCoro::Task<bool> ThermalPrinter::checkAndRequestBluetoothPermissions()
{
    // Nothing is asked for here, so runJob goes straight on to the connection check.
    co_return true;
}

QCoro::Task<bool> ThermalPrinter::listOfBluDialog(QObject* context)
{
    if (!m_services.chooser)
        co_return false;
    // runJob ignores this answer and reads m_isConnected afterwards, so a chooser has to leave the
    // printer connected for the job to go on.
    const bool connected = co_await m_services.chooser(*this, context);
    co_return connected;
}

void ThermalPrinter::listenTo(const QString& remoteId)
{
    stopListening();
    m_subscribedId = remoteId;
    m_connectionSubscription = connect(m_services.transport, &PrinterTransport::connectionStateChanged, this,
        [this](const QString& id, BleConnectionState state) {
            // Late events of a device let go of earlier are not this printer's business.
            if (id != m_subscribedId)
                return;
            // Connected counts only with a characteristic to write to.
            m_isConnected = state == BleConnectionState::connected && m_writeCharacteristic.has_value();
            // Clearing both values also stops a running writeBytes, which looks at them before
            // each chunk.
            if (state != BleConnectionState::connected) {
                m_writeCharacteristic.reset();
                m_connectedDevice.reset();
            }
            notifyListeners();
        });
}

void ThermalPrinter::stopListening()
{
    disconnect(m_connectionSubscription);
    m_connectionSubscription = {};
    m_subscribedId.clear();
}

// Unsubscribing comes first, so the disconnect started at the end does not come back as an event.
// Listeners are not notified here; the caller does that once the state is settled.
void ThermalPrinter::dropConnection(const QString& remoteId)
{
    stopListening();
    m_isConnected = false;
    m_writeCharacteristic.reset();
    m_connectedDevice.reset();
    disconnectQuietly(m_services.transport, remoteId);
}

// The first pass wants a known service and a known characteristic in it; the second takes the
// first writable one anywhere. A printer with unknown uuids is thus still usable, while a known
// match wins even when it is listed last.
std::optional<ThermalPrinter::WriteTarget> ThermalPrinter::chooseCharacteristic(
    const QList<BleService>& services) const
{
    for (const BleService& service : services) {
        if (!holdsAny(service.uuid, serviceUuidFragments))
            continue;
        for (const BleCharacteristic& characteristic : service.characteristics) {
            if (characteristic.canWrite() && holdsAny(characteristic.uuid, characteristicUuidFragments)) {
                qCInfo(lcPrinting).noquote() << "Selected printing characteristic:" << characteristic.uuid;
                return WriteTarget { service.uuid, characteristic };
            }
        }
    }
    for (const BleService& service : services) {
        for (const BleCharacteristic& characteristic : service.characteristics) {
            if (characteristic.canWrite()) {
                qCInfo(lcPrinting).noquote() << "Fallback characteristic selected:" << characteristic.uuid;
                return WriteTarget { service.uuid, characteristic };
            }
        }
    }
    return std::nullopt;
}

// Lets go of the old device, connects in limited time, asks for larger packets, reads the services
// and picks where to write. True comes only with a live link and a characteristic. Failures are
// logged and answered with false and not thrown, unless the printer object is gone, which gives a
// silent false.
QCoro::Task<bool> ThermalPrinter::setConnect(BleDevice device)
{
    QPointer<ThermalPrinter> self(this);
    QPointer<PrinterTransport> transport(m_services.transport);
    const QString remoteId = device.remoteId;
    try {
        if (m_connectedDevice) {
            const QString previous = m_connectedDevice->remoteId;
            // The old device's disconnect is intended, so its event must not be taken for a lost
            // link.
            stopListening();
            co_await transport->disconnectDevice(previous);
            if (!self)
                co_return false;
        }
        const bool inTime
            = co_await finishesWithin(transport->connectDevice(remoteId), *m_services.clock, kConnectTimeout);
        if (!self)
            co_return false;
        // The message spells out its 15 seconds, so a change of kConnectTimeout needs this text
        // changed too.
        if (!inTime)
            throw BluetoothError(
                QStringLiteral("Timed out after 15 seconds connecting to %1").arg(device.displayName()));
        // Set before listening starts: if the link drops while services are read, the listener
        // clears it, and the has_value test below notices.
        m_connectedDevice = device;
        try {
            co_await transport->requestMtu(remoteId, kMtu);
        } catch (...) {
            // Larger packets are granted on some systems only; the default size works.
        }
        if (!self)
            co_return false;
        listenTo(remoteId);
        const QList<BleService> services = co_await transport->discoverServices(remoteId);
        if (!self)
            co_return false;
        m_writeCharacteristic.reset();
        m_writeCharacteristic = chooseCharacteristic(services);
        if (!m_writeCharacteristic)
            throw BluetoothError(
                QStringLiteral("%1 offers no characteristic to write to").arg(device.displayName()));
        // The link may have gone down while the services were read.
        m_isConnected = m_connectedDevice.has_value()
            && transport->connectionState(remoteId) == BleConnectionState::connected;
        if (!m_isConnected)
            throw BluetoothError(QStringLiteral("%1 went away while connecting").arg(device.displayName()));
        notifyListeners();
        co_return true;
    } catch (...) {
        const QString error = errorText(std::current_exception());
        if (!self)
            co_return false;
        qCWarning(lcPrinting).noquote() << "macOS connect error:" << error;
        // Nothing half-connected is kept: the next print asks for the printer again.
        dropConnection(remoteId);
        notifyListeners();
    }
    co_return false;
}

// Sends the bytes in order, each chunk waiting for the one before. False means that nothing or
// only a first part went out, so a repeat may print that part twice. Empty input also gives false,
// without touching the link.
QCoro::Task<bool> ThermalPrinter::writeBytes(QByteArray bytes)
{
    if (bytes.isEmpty())
        co_return false;
    QPointer<ThermalPrinter> self(this);
    QPointer<PrinterTransport> transport(m_services.transport);
    try {
        // If kChunkSize were 100, 250 bytes would go out as 100, 100 and 50, with a pause before
        // the second and third.
        for (qsizetype offset = 0; offset < bytes.size(); offset += kChunkSize) {
            if (!self || !m_writeCharacteristic || !m_connectedDevice) {
                qCWarning(lcPrinting) << "No write characteristic found for macOS printer!";
                co_return false;
            }
            if (offset > 0) {
                co_await sleepFor(*m_services.clock, kChunkGap);
                // The check is repeated because the link can drop during the pause, and the
                // optionals are read right after it.
                if (!self || !m_writeCharacteristic || !m_connectedDevice) {
                    qCWarning(lcPrinting) << "No write characteristic found for macOS printer!";
                    co_return false;
                }
            }
            // Target and id are copied, since a disconnect event may clear the members while the
            // write is suspended.
            const WriteTarget target = *m_writeCharacteristic;
            const QString remoteId = m_connectedDevice->remoteId;
            const QByteArray chunk = bytes.mid(offset, kChunkSize);
            co_await transport->writeCharacteristic(remoteId, target.serviceUuid, target.characteristic.uuid,
                chunk, target.characteristic.writeWithoutResponse);
        }
    } catch (...) {
        qCWarning(lcPrinting).noquote() << "Global write error:" << errorText(std::current_exception());
        co_return false;
    }
    qCInfo(lcPrinting).noquote()
        << QStringLiteral("Successfully sent %1 bytes to thermal printer").arg(bytes.size());
    co_return true;
}

ReceiptContext ThermalPrinter::receiptContext() const
{
    ReceiptContext context;
    context.downloader = m_services.downloader;
    context.feedback = m_services.feedback;
    context.now = m_services.clock->now();
    // Without preferences the context keeps its default document language.
    if (m_services.preferences)
        context.documentLanguage = getLanguageName(*m_services.preferences);
    return context;
}

PrintWriter ThermalPrinter::writer()
{
    QPointer<ThermalPrinter> self(this);
    return [self](QByteArray bytes) { return writeThrough(self, std::move(bytes)); };
}

// Listeners are notified on both edges of a job, so a view can follow the busy state.
void ThermalPrinter::setPrinting(bool printing)
{
    m_isPrinting = printing;
    notifyListeners();
}

// Frames every job: busy check, overlay, connection, then handOver with a writer. If no printer is
// connected after the chooser, the job ends quietly without calling handOver. Errors are thrown on
// to the caller when passErrorsOn is set, otherwise logged and shown.
QCoro::Task<void> ThermalPrinter::runJob(QObject* context, bool closeOverlay, bool passErrorsOn,
    std::function<QCoro::Task<void>(PrintWriter)> handOver)
{
    if (m_isPrinting) {
        if (m_services.feedback)
            m_services.feedback->showInfo(kBusy);
        co_return;
    }
    // The flag is set before the first wait, so a second job started while this one is suspended
    // meets the busy notice.
    setPrinting(true);
    QPointer<ThermalPrinter> self(this);
    PrintFeedback* feedback = m_services.feedback;
    if (closeOverlay && feedback)
        feedback->dismiss();
    // The error is kept until after the try block, so the busy flag is cleared before the error is
    // rethrown or shown.
    std::exception_ptr failure;
    try {
        const bool allowed = co_await checkAndRequestBluetoothPermissions();
        bool ready = allowed && self && m_isConnected;
        if (allowed && self && !ready) {
            co_await listOfBluDialog(context);
            ready = self && m_isConnected;
        }
        if (ready)
            co_await handOver(writer());
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        setPrinting(false);
    if (!failure)
        co_return;
    if (passErrorsOn)
        std::rethrow_exception(failure);
    const QString error = errorText(failure);
    qCWarning(lcPrinting).noquote() << "Print error:" << error;
    if (self && feedback)
        feedback->showError(QStringLiteral("Print error: ") + error);
}

QCoro::Task<void> ThermalPrinter::printSalesThermalInvoiceNow(
    QObject* context, PrintSalesTransactionModel job)
{
    // The context is taken at the call, so its time and language are those of the request, even if
    // choosing a printer takes a while.
    const ReceiptContext receipt = receiptContext();
    // The closure owns the receipt context and the job, and runJob's frame keeps it alive while
    // the ticket coroutine uses them.
    std::function<QCoro::Task<void>(PrintWriter)> handOver
        = [receipt, job = std::move(job)](PrintWriter write) {
              return SalesThermalPrinterInvoice::printSalesTicket(receipt, std::move(write), job);
          };
    co_await runJob(context, true, false, std::move(handOver));
}

} // namespace orvella::printing
