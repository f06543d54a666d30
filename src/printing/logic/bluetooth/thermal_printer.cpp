/*
 * Keeps at most one Bluetooth printer in use and sends it print jobs. setConnect links a device,
 * picks a characteristic to write to and follows the link's state; a lost link clears both, so a
 * later job has to ask for a printer again. Each print method packs its data into a hand-over
 * function and gives it to runJob, which lets one job through at a time, offers the chooser if
 * nothing is connected, then passes on a writer that ends in writeBytes. The object may be
 * destroyed during any co_await, so the coroutines hold a QPointer to it and test that before
 * touching members again.
 */
#include "printing/logic/bluetooth/thermal_printer.h"

#include "core/platform/clock.h"
#include "core/platform/preferences.h"
#include "core/platform/system_clock.h"
#include "core/l10n/language_tables.h"
#include "core/state/provider_error.h"
#include "printing/logic/bluetooth/clock_wait.h"
#include "printing/logic/bluetooth/unavailable_transport.h"
#include "printing/logic/engine/printing_log.h"
#include "printing/logic/engine/thermer_error.h"
#include "printing/logic/escpos/custom_ticket.h"
#include "printing/logic/escpos/escpos_commands.h"
#include "printing/logic/escpos/label_pages.h"
#include "printing/logic/templates/print_feedback.h"
#include "printing/logic/templates/receipt_parts.h"

#include <QPointer>

#include <exception>

namespace orvella::printing {

namespace {

// Shown by runJob when a job arrives while another is running; the new job is dropped, not queued.
const QString kBusy = QStringLiteral("Please wait while printing...");
// The widest receipt paper, with room for rounding of the page size.
constexpr double kWidestRollMm = 81;

// Only the UUID is lower-cased, so the fragments must already be lower case. A fragment may match
// anywhere in the text: "ff02" is found in "FF02" and also inside a long dashed UUID. An empty
// list matches nothing.
bool holdsAny(const QString& uuid, const QStringList& fragments)
{
    const QString lower = uuid.toLower();
    for (const QString& fragment : fragments)
        if (lower.contains(fragment))
            return true;
    return false;
}

// Takes its arguments by value because the coroutine may outlive the writer that started it. A
// printer that is gone counts as a failed write, not as an exception.
QCoro::Task<bool> writeThrough(QPointer<ThermalPrinter> printer, QByteArray bytes)
{
    if (!printer)
        co_return false;
    const bool written = co_await printer->writeBytes(std::move(bytes));
    co_return written;
}

// Called without co_await from the destructor and dropConnection, so nobody is there to receive an
// exception and the id has to be the coroutine's own copy.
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

// Fills in an own transport and clock where none are given, so the other methods use these two
// without a null test. Feedback, chooser and preferences may stay null and are tested at each use.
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
    // A transport passed in is not owned and may be destroyed first; the destructor asks this
    // guard instead of the raw pointer.
    m_transportGuard = m_services.transport;
}

// Listeners hear disposing while the members are still intact. The subscription ends before the
// disconnect is started, so the resulting state change cannot call back into a half-destroyed
// printer.
ThermalPrinter::~ThermalPrinter()
{
    Q_EMIT disposing();
    stopListening();
    if (m_connectedDevice && m_transportGuard)
        disconnectQuietly(m_transportGuard, m_connectedDevice->remoteId);
}

// Grants at once without asking, so the permission test in runJob passes on every job.
QCoro::Task<bool> ThermalPrinter::checkAndRequestBluetoothPermissions()
{
    co_return true;
}

// Without a chooser the answer is false and a disconnected printer stays so. No member is touched
// after the wait, because the printer may be gone by then.
QCoro::Task<bool> ThermalPrinter::listOfBluDialog(QObject* context)
{
    if (!m_services.chooser)
        co_return false;
    const bool connected = co_await m_services.chooser(*this, context);
    co_return connected;
}

// Replaces any earlier subscription, so one device is followed at a time. The id must not be a
// reference to m_subscribedId, which stopListening empties before it is assigned here.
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
            // Any state but connected, a passing one included, makes the printer unusable. With
            // the characteristic gone, a later connected event cannot set m_isConnected again;
            // that takes a new setConnect.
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

// Unsubscribes first, so the disconnect started below does not come back through the listener. It
// does not notify; the caller does that once its own state is settled.
void ThermalPrinter::dropConnection(const QString& remoteId)
{
    stopListening();
    m_isConnected = false;
    m_writeCharacteristic.reset();
    m_connectedDevice.reset();
    disconnectQuietly(m_services.transport, remoteId);
}

// Searches twice. The first pass wants a known fragment in both the service and the characteristic
// UUID; the second takes the first writable characteristic of any service. A writable but unknown
// characteristic listed first therefore loses to a known one further down. Nothing writable gives
// nullopt, which setConnect turns into a failed connection.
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

// Failures are logged and reported as false, never thrown. Listeners are notified once the outcome
// is known, both on success and on failure, but not if the printer was destroyed on the way.
QCoro::Task<bool> ThermalPrinter::setConnect(BleDevice device)
{
    QPointer<ThermalPrinter> self(this);
    QPointer<PrinterTransport> transport(m_services.transport);
    const QString remoteId = device.remoteId;
    try {
        if (m_connectedDevice) {
            const QString previous = m_connectedDevice->remoteId;
            // The old printer is let go of first: until the new one is ready, none is usable.
            stopListening();
            m_isConnected = false;
            m_writeCharacteristic.reset();
            m_connectedDevice.reset();
            co_await transport->disconnectDevice(previous);
            if (!self)
                co_return false;
        }
        // A false result means the time ran out; a refusal by the transport arrives as an
        // exception. Both end in the catch below, which also disconnects this device.
        const bool inTime
            = co_await finishesWithin(transport->connectDevice(remoteId), *m_services.clock, kConnectTimeout);
        if (!self)
            co_return false;
        if (!inTime)
            throw BluetoothError(
                QStringLiteral("Timed out after 15 seconds connecting to %1").arg(device.displayName()));
        // Set before listenTo, because the listener clears it when the link drops. That is how a
        // loss during service discovery is noticed further down.
        m_connectedDevice = device;
        try {
            co_await transport->requestMtu(remoteId, kMtu);
        } catch (...) {
            // Larger packets are granted on some systems only; the default size works.
        }
        if (!self)
            co_return false;
        // Must come before discoverServices; otherwise a link lost during discovery would go
        // unseen by the listener. A connected event in that time leaves m_isConnected false, as
        // there is no characteristic yet.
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
        const QString error = state::describeException(std::current_exception());
        // Tested before dropConnection, which works on members.
        if (!self)
            co_return false;
        qCWarning(lcPrinting).noquote() << "macOS connect error:" << error;
        // Nothing half-connected is kept: the next print asks for the printer again.
        dropConnection(remoteId);
        notifyListeners();
    }
    co_return false;
}

// Sends the bytes in pieces of kChunkSize with a pause between them: 2 * kChunkSize + 1 bytes go
// out as three chunks, the last holding one byte, with two pauses. False may come after some
// chunks were already sent, so a repeated call can print the beginning twice. Empty input gives
// false without touching the transport.
QCoro::Task<bool> ThermalPrinter::writeBytes(QByteArray bytes)
{
    if (bytes.isEmpty())
        co_return false;
    QPointer<ThermalPrinter> self(this);
    QPointer<PrinterTransport> transport(m_services.transport);
    try {
        for (qsizetype offset = 0; offset < bytes.size(); offset += kChunkSize) {
            // Checked on each turn because the write before it was a wait, during which the link
            // may have dropped or the printer been destroyed.
            if (!self || !m_writeCharacteristic || !m_connectedDevice) {
                qCWarning(lcPrinting) << "No write characteristic found for macOS printer!";
                co_return false;
            }
            if (offset > 0) {
                co_await sleepFor(*m_services.clock, kChunkGap, true);
                // The pause is another wait, so the same conditions are checked again before the
                // optionals are read.
                if (!self || !m_writeCharacteristic || !m_connectedDevice) {
                    qCWarning(lcPrinting) << "No write characteristic found for macOS printer!";
                    co_return false;
                }
            }
            // Copies, because the listener may reset both optionals while the write is pending.
            const WriteTarget target = *m_writeCharacteristic;
            const QString remoteId = m_connectedDevice->remoteId;
            const QByteArray chunk = bytes.mid(offset, kChunkSize);
            // The write mode as the characteristic offers it at this chunk.
            const std::optional<BleCharacteristic> now
                = transport->characteristic(remoteId, target.serviceUuid, target.characteristic.uuid);
            // If the transport no longer finds the characteristic, the properties stored at
            // connection time decide.
            const bool withoutResponse = (now ? *now : target.characteristic).writeWithoutResponse;
            co_await transport->writeCharacteristic(remoteId, target.serviceUuid, target.characteristic.uuid,
                chunk, withoutResponse);
        }
    } catch (...) {
        qCWarning(lcPrinting).noquote() << "Global write error:" << state::describeException(std::current_exception());
        co_return false;
    }
    qCInfo(lcPrinting).noquote()
        << QStringLiteral("Successfully sent %1 bytes to thermal printer").arg(bytes.size());
    co_return true;
}

// A snapshot taken before the job starts: the time on the receipt is that of the request, not of
// the moment a printer was finally chosen. Without preferences the document language keeps its
// default.
ReceiptContext ThermalPrinter::receiptContext() const
{
    ReceiptContext context;
    context.downloader = m_services.downloader;
    context.feedback = m_services.feedback;
    context.now = m_services.clock->now();
    if (m_services.preferences)
        context.documentLanguage = getLanguageName(*m_services.preferences);
    return context;
}

// The writer holds only a QPointer, so it may be kept longer than the printer; it then answers
// false.
PrintWriter ThermalPrinter::writer()
{
    QPointer<ThermalPrinter> self(this);
    return [self](QByteArray bytes) { return writeThrough(self, std::move(bytes)); };
}

void ThermalPrinter::setPrinting(bool printing)
{
    m_isPrinting = printing;
    notifyListeners();
}

// Runs handOver once a printer is ready and lets its exceptions through to the caller. A job
// refused as busy, or left without a printer after the chooser, returns normally, so a normal
// return does not prove that anything was printed. handOver stays in this coroutine's frame until
// its task ends, which keeps the captured job data alive.
QCoro::Task<void> ThermalPrinter::runJob(
    QObject* context, bool closeOverlay, std::function<QCoro::Task<void>(PrintWriter)> handOver)
{
    if (m_isPrinting) {
        if (m_services.feedback)
            m_services.feedback->showInfo(kBusy);
        co_return;
    }
    // No co_await stands between the test above and this line, so two jobs cannot both get past
    // it.
    setPrinting(true);
    QPointer<ThermalPrinter> self(this);
    if (closeOverlay && m_services.feedback)
        m_services.feedback->dismiss();
    std::exception_ptr failure;
    try {
        const bool allowed = co_await checkAndRequestBluetoothPermissions();
        // The order matters: self is tested before m_isConnected is read, since the printer may
        // have gone during the wait.
        bool ready = allowed && self && m_isConnected;
        if (allowed && self && !ready) {
            // The chooser's answer is ignored; m_isConnected, read afterwards, decides.
            co_await listOfBluDialog(context);
            ready = self && m_isConnected;
        }
        if (ready)
            co_await handOver(writer());
    } catch (...) {
        // Kept and rethrown at the end, so that the printing flag is cleared on failure too. Left
        // set, it would have every later job refused as busy.
        failure = std::current_exception();
    }
    if (self)
        setPrinting(false);
    if (failure)
        std::rethrow_exception(failure);
}

// Wraps runJob for callers that expect no exception: a failure is logged, shown to the user and
// ends here. The overlay is dismissed once the job is accepted.
QCoro::Task<void> ThermalPrinter::runReceiptJob(
    QObject* context, std::function<QCoro::Task<void>(PrintWriter)> handOver, const char* logLabel)
{
    QPointer<ThermalPrinter> self(this);
    PrintFeedback* feedback = m_services.feedback;
    try {
        co_await runJob(context, true, std::move(handOver));
    } catch (...) {
        const QString error = state::describeException(std::current_exception());
        qCWarning(lcPrinting).noquote() << logLabel << error;
        if (self && feedback)
            feedback->showError(QStringLiteral("Print error: ") + error);
    }
}

// The job data is moved into the function object, because the caller's copy may be gone while the
// chooser is open.
QCoro::Task<void> ThermalPrinter::printSalesThermalInvoiceNow(
    QObject* context, PrintSalesTransactionModel job)
{
    const ReceiptContext receipt = receiptContext();
    std::function<QCoro::Task<void>(PrintWriter)> handOver
        = [receipt, job = std::move(job)](PrintWriter write) {
              return SalesThermalPrinterInvoice::printSalesTicket(receipt, std::move(write), job);
          };
    co_await runReceiptJob(context, std::move(handOver));
}

QCoro::Task<void> ThermalPrinter::printPurchaseThermalInvoiceNow(QObject* context,
    PrintPurchaseTransactionModel transaction, std::optional<QList<purchases::PurchaseDetails>> productList,
    std::optional<QString> invoiceSize)
{
    Q_UNUSED(invoiceSize); // the paper comes from the business record
    const ReceiptContext receipt = receiptContext();
    // A missing product list is handed on as nullopt, not as an empty list.
    std::function<QCoro::Task<void>(PrintWriter)> handOver
        = [receipt, transaction = std::move(transaction), productList = std::move(productList)](
              PrintWriter write) {
              return PurchaseThermalPrinterInvoice::printPurchaseThermalInvoice(
                  receipt, std::move(write), transaction, productList);
          };
    co_await runReceiptJob(context, std::move(handOver));
}

QCoro::Task<void> ThermalPrinter::printDueThermalInvoiceNow(QObject* context, PrintDueTransactionModel job)
{
    const ReceiptContext receipt = receiptContext();
    std::function<QCoro::Task<void>(PrintWriter)> handOver
        = [receipt, job = std::move(job)](PrintWriter write) {
              return DueThermalPrinterInvoice::printDueTicket(receipt, std::move(write), job);
          };
    co_await runReceiptJob(context, std::move(handOver));
}

QCoro::Task<void> ThermalPrinter::printStockInvoiceNow(QObject* context, BusinessInformationModel business,
    QList<products::Product> products, products::ProductListResponse response)
{
    const ReceiptContext receipt = receiptContext();
    std::function<QCoro::Task<void>(PrintWriter)> handOver
        = [receipt, business = std::move(business), products = std::move(products),
              response = std::move(response)](PrintWriter write) {
              return StockThermalPrinterInvoice::printStockTicket(
                  business, receipt, std::move(write), products, response);
          };
    // Goes to runJob directly, so the overlay stays open and a failure reaches the caller instead
    // of being shown here.
    co_await runJob(context, false, std::move(handOver));
}

// Missing business data gives empty header texts rather than an error. The VAT line is asked for
// only if meta is present and its showVat is on.
QByteArray ThermalPrinter::customPrintTicket(const QString& text, const PrintPurchaseTransactionModel& model)
{
    try {
        const BusinessInfoData business = model.businessInformationModel.data.value_or(BusinessInfoData {});
        escpos::CustomTicketHeader header;
        header.companyName = business.companyName.value_or(QString());
        header.address = business.address.value_or(QString());
        header.phoneNumber = business.phoneNumber.value_or(QString());
        header.vatNo = business.vatNo;
        header.vatName = business.vatName;
        header.showVat = business.meta && receipt::isOn(business.meta->showVat);
        return escpos::CustomTicket::customPrintTicket(text, header);
    } catch (...) {
        qCWarning(lcPrinting).noquote()
            << "Error generating print ticket:" << state::describeException(std::current_exception());
        // Rethrown so that sendTicket stops before anything is written.
        throw;
    }
}

namespace {

// The outcome goes into the shared flag, because a hand-over function returns nothing. It stays
// false if building the ticket throws.
QCoro::Task<void> sendTicket(QPointer<ThermalPrinter> printer, PrintWriter write, QString text,
    PrintPurchaseTransactionModel model, std::shared_ptr<bool> sent)
{
    if (!printer)
        co_return;
    const QByteArray bytes = printer->customPrintTicket(text, model);
    *sent = co_await write(bytes);
    if (!*sent && printer && printer->feedback())
        printer->feedback()->showError(QStringLiteral("Failed to send ticket to printer"));
}

// A document that cannot be rendered throws before the write, and runReceiptJob shows the error. A
// failed write does not throw and is reported here.
QCoro::Task<void> sendLabels(
    QPointer<ThermalPrinter> printer, PrintWriter write, QString paperType, QByteArray pdf)
{
    // Label paper: "1" is 58 mm, anything else 80 mm; each page is rendered for its head.
    PrintFeedback* feedback = printer ? printer->feedback() : nullptr;
    if (feedback)
        feedback->showBusy(QStringLiteral("Printing Barcodes..."));
    const QList<QImage> pages = escpos::rasterizePdfPages(pdf, ThermerLayout::kDpi, ThermalPrinter::headDots(paperType));
    const QByteArray bytes = escpos::labelPageCommands(pages);
    const bool sent = co_await write(bytes);
    // The printer is tested again after the write; if it is gone, no result is shown.
    if (!printer || !feedback)
        co_return;
    if (sent)
        feedback->showSuccess(QStringLiteral("Barcodes printed successfully"));
    else
        feedback->showError(QStringLiteral("Failed to send barcodes to printer"));
}

} // namespace

// False covers a busy printer, no printer chosen and a failed write alike; an exception while
// building the ticket goes to the caller.
QCoro::Task<bool> ThermalPrinter::printCustomTicket(
    QObject* context, QString text, PrintPurchaseTransactionModel model)
{
    auto sent = std::make_shared<bool>(false);
    QPointer<ThermalPrinter> self(this);
    std::function<QCoro::Task<void>(PrintWriter)> handOver
        = [self, text = std::move(text), model = std::move(model), sent](
              PrintWriter write) { return sendTicket(self, std::move(write), text, model, sent); };
    co_await runJob(context, false, std::move(handOver));
    co_return *sent;
}

QCoro::Task<void> ThermalPrinter::printBarcodeDocumentNow(
    QObject* context, QString paperType, QByteArray document)
{
    QPointer<ThermalPrinter> self(this);
    PrintFeedback* feedback = m_services.feedback;
    // A sheet wider than the widest roll has no place on a receipt printer: said at once, and
    // no printer is asked for. (A document that cannot be read fails in the job as before.)
    if (!m_isPrinting) {
        double widest = 0;
        try {
            widest = escpos::widestPageMm(document);
        } catch (...) {
        }
        // A page 210 mm wide is over 81 and refused; one of 80 mm passes. An unreadable document
        // leaves widest at 0 and passes too.
        if (widest > kWidestRollMm) {
            qCWarning(lcPrinting).noquote() << "Barcode print refused: pages" << widest << "mm wide";
            if (feedback)
                feedback->showError(QString::fromLatin1(kSheetRefused));
            co_return;
        }
    }
    std::function<QCoro::Task<void>(PrintWriter)> handOver
        = [self, paperType = std::move(paperType), document = std::move(document)](
              PrintWriter write) { return sendLabels(self, std::move(write), paperType, document); };
    co_await runReceiptJob(context, std::move(handOver), "Barcode print error:");
}

} // namespace orvella::printing
