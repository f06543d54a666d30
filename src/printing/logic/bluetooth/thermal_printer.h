#pragma once

#include "core/runtime/core_fwd.h"
#include "core/state/notifier.h"
#include "printing/logic/bluetooth/printer_transport.h"
#include "printing/logic/templates/due_thermal_invoice_template.h"
#include "printing/logic/templates/purchase_thermal_invoice_template.h"
#include "printing/logic/templates/receipt_context.h"
#include "printing/logic/templates/sale_thermal_invoice_template.h"
#include "printing/logic/templates/stock_thermal_invoice_template.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace orvella::printing {

class ImageDownloader;
class PrintFeedback;
class ThermalPrinter;

// What the printer service works with. The composition root gives the real ones; a test its
// fakes. Without a transport the computer counts as one without Bluetooth; without a clock
// the system's is used.
struct PrinterServices {
    PrinterTransport* transport = nullptr;
    Clock* clock = nullptr;
    PrintFeedback* feedback = nullptr; // none: nothing is shown
    ImageDownloader* downloader = nullptr; // none: receipts print without logos
    Preferences* preferences = nullptr; // the document language; none: English
    // Shows the device chooser over context's window and completes when it closes, with true
    // after a connection. None: no printer can be chosen.
    std::function<QCoro::Task<bool>(ThermalPrinter&, QObject* context)> chooser;
};

// The one printer service of the process: it remembers the connected Bluetooth LE printer and
// the characteristic it writes to, shows the device chooser when a print is asked for without
// a printer, connects to the chosen device, and sends ESC/POS bytes in paced chunks. Its print
// entry points run one job at a time, the chooser included.
//
// Replacing the service (the sales list's refresh does) drops the old one: its connection
// listener goes and its device is disconnected.
class ThermalPrinter final : public state::Notifier {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThermalPrinter)
public:
    static constexpr std::chrono::milliseconds kConnectTimeout { 15000 };
    static constexpr std::chrono::milliseconds kChunkGap { 15 };
    static constexpr int kChunkSize = 180;
    static constexpr int kMtu = 512;

    // The characteristic bytes go to, with the service it belongs to.
    struct WriteTarget {
        QString serviceUuid;
        BleCharacteristic characteristic;
    };

    explicit ThermalPrinter(PrinterServices services, QObject* parent = nullptr);
    ~ThermalPrinter() override;

    bool isConnected() const { return m_isConnected; }
    bool isPrinting() const { return m_isPrinting; }
    const std::optional<BleDevice>& connectedDevice() const { return m_connectedDevice; }
    const std::optional<WriteTarget>& writeCharacteristic() const { return m_writeCharacteristic; }
    // Whether the connection state of the connected device is listened to.
    bool hasConnectionSubscription() const { return bool(m_connectionSubscription); }

    // Pieces of service and characteristic UUIDs that mark a printer.
    QStringList serviceUuidFragments { QStringLiteral("ff00"), QStringLiteral("49535343"),
        QStringLiteral("18f0"), QStringLiteral("e781"), QStringLiteral("af0a") };
    QStringList characteristicUuidFragments { QStringLiteral("ff01"), QStringLiteral("ff02"),
        QStringLiteral("49535343"), QStringLiteral("bef8") };

    PrinterTransport& transport() const { return *m_services.transport; }
    Clock& clock() const { return *m_services.clock; }
    PrintFeedback* feedback() const { return m_services.feedback; }

    // No permission prompt is needed on the desktop: always true.
    QCoro::Task<bool> checkAndRequestBluetoothPermissions();
    // Shows the device chooser; true when it closed after a connection.
    QCoro::Task<bool> listOfBluDialog(QObject* context);
    // Connects to device and selects the characteristic to write to: the first writable one
    // whose UUID holds a characteristic fragment within a service whose UUID holds a service
    // fragment, else the first writable one of any service. True when one was found; on any
    // failure (also the 15 s time-out) the connection is dropped and the result is false.
    QCoro::Task<bool> setConnect(BleDevice device);
    // Sends bytes in chunks of 180, 15 ms apart on a precise timer, each without response where
    // the characteristic allows it at that chunk. True when every chunk went; chunks already
    // sent stay sent.
    QCoro::Task<bool> writeBytes(QByteArray bytes);

    // The print entry points. Each refuses a job while another runs ("Please wait while
    // printing..."), shows the device chooser when no printer is connected, and ends quietly
    // when none was chosen. A receipt that fails is logged and shown ("Print error: <error>").
    // context: where the chooser opens (may be null: the active window).
    QCoro::Task<void> printSalesThermalInvoiceNow(QObject* context, PrintSalesTransactionModel job);
    // invoiceSize is taken and not used: the paper comes from the business record.
    QCoro::Task<void> printPurchaseThermalInvoiceNow(QObject* context,
        PrintPurchaseTransactionModel transaction,
        std::optional<QList<purchases::PurchaseDetails>> productList,
        std::optional<QString> invoiceSize = std::nullopt);
    QCoro::Task<void> printDueThermalInvoiceNow(QObject* context, PrintDueTransactionModel job);
    // The stock list leaves the loading overlay as it is, and passes its errors on to the
    // caller (with the busy flag cleared) instead of showing them.
    QCoro::Task<void> printStockInvoiceNow(QObject* context, BusinessInformationModel business,
        QList<products::Product> products, products::ProductListResponse response);

    // A ticket of the user's text under the shop's header (model carries only the business).
    // True when its bytes were sent; a failed write is shown; a failure while building it is
    // logged and passed on to the caller.
    QCoro::Task<bool> printCustomTicket(QObject* context, QString text, PrintPurchaseTransactionModel model);
    // The ticket's printer bytes.
    QByteArray customPrintTicket(const QString& text, const PrintPurchaseTransactionModel& model);

    // Barcode labels from their PDF: every page rasterised at 203 dpi for the print head (a page
    // wider than the head, 384 dots on 58 mm paper and 576 on 80 mm, rendered exactly as wide
    // as the head) and sent as one raster image with a feed of two lines, one cut after the
    // last. paperType "1" is 58 mm paper, anything else 80 mm. Pages wider than 80 mm paper (the
    // A4 sheet) are not sent: kSheetRefused says so, before any printer is asked for. Shows
    // "Printing Barcodes...", then "Barcodes printed successfully" or "Failed to send barcodes
    // to printer"; any error shows "Print error: <error>".
    QCoro::Task<void> printBarcodeDocumentNow(QObject* context, QString paperType, QByteArray document);
    static int headDots(const QString& paperType) { return paperType == QLatin1String("1") ? 384 : 576; }
    static constexpr const char* kSheetRefused = "A4 label sheets cannot be printed on the receipt printer. Choose "
                                                 "the 58 x 30 mm or 80 x 40 mm label size, or download the sheet as a PDF.";

    // The context receipts are built in: logos, the document language, the time, the notices.
    ReceiptContext receiptContext() const;
    // What a receipt routine writes through: writeBytes of this printer while it lives.
    PrintWriter writer();

Q_SIGNALS:
    // The printer is going away (the chooser closes with it).
    void disposing();

private:
    // One job under the busy flag, from the request to the last byte, the chooser included:
    // hands over once a printer is connected. Errors are passed on, the flag cleared.
    QCoro::Task<void> runJob(
        QObject* context, bool closeOverlay, std::function<QCoro::Task<void>(PrintWriter)> handOver);
    // A printing job whose errors are logged (after logLabel) and shown as "Print error: <why>".
    QCoro::Task<void> runReceiptJob(QObject* context, std::function<QCoro::Task<void>(PrintWriter)> handOver,
        const char* logLabel = "Print error:");
    void setPrinting(bool printing);
    void listenTo(const QString& remoteId);
    void stopListening();
    void dropConnection(const QString& remoteId);
    std::optional<WriteTarget> chooseCharacteristic(const QList<BleService>& services) const;

    std::unique_ptr<PrinterTransport> m_ownTransport;
    std::unique_ptr<Clock> m_ownClock;
    PrinterServices m_services;
    // The transport as it is seen from the destructor, which may run after it went.
    QPointer<PrinterTransport> m_transportGuard;
    bool m_isConnected = false;
    bool m_isPrinting = false;
    std::optional<BleDevice> m_connectedDevice;
    std::optional<WriteTarget> m_writeCharacteristic;
    QMetaObject::Connection m_connectionSubscription;
    QString m_subscribedId;
};

} // namespace orvella::printing
