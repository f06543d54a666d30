/*
 * Starts the receipt printer's jobs for the screens. Each public function moves its data into a
 * closure and hands that to runPrintJob, a coroutine that reads the printer service from the app's
 * container, calls the closure with it and awaits the task it returns. The callers do not keep the
 * coroutine's task: a QCoro task starts at once and runs on after its handle is dropped. Failures
 * therefore end in runPrintJob, which turns them into text on the overlay.
 */
#include "printing/ui/print_jobs.h"

#include "core/crud/error_text.h"
#include "core/runtime/app_context.h"
#include "core/state/provider_container.h"
#include "core/ui/loading_overlay.h"
#include "printing/logic/bluetooth/thermal_printer_provider.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>

namespace orvella::printing {

namespace {

using PrintJob = std::function<QCoro::Task<void>(ThermalPrinter& printer, QObject* screen)>;

// Runs one job on the run's printer service; the screen may close while it runs.
QCoro::Task<void> runPrintJob(AppContext* app, QPointer<QWidget> screen, PrintJob job)
{
    // Taken before the await, after which app is not touched again; an overlay destroyed in the
    // meantime reads as null below.
    QPointer<ui::LoadingOverlay> overlay(app->overlay);
    QString failure;
    try {
        // Read inside the try, so that a throw here is shown like a failed job.
        QPointer<ThermalPrinter> printer(&app->container->read(thermalPrinterProvider));
        // job is a parameter and lives in the coroutine's frame until the await ends, so what its
        // closure captured stays valid for a printer call that holds it by reference.
        auto running = job(*printer, screen.data());
        co_await running;
    } catch (...) {
        failure = crud::errorText(std::current_exception());
    }
    if (!failure.isEmpty() && overlay)
        overlay->showError(QStringLiteral("Print error: ") + failure);
}

} // namespace

void printSaleReceipt(QWidget* screen, AppContext& app, PrintSalesTransactionModel job)
{
    runPrintJob(&app, screen, [job = std::move(job)](ThermalPrinter& printer, QObject* target) {
        return printer.printSalesThermalInvoiceNow(target, job);
    });
}

void printPurchaseReceipt(QWidget* screen, AppContext& app, PrintPurchaseTransactionModel job)
{
    runPrintJob(&app, screen, [job = std::move(job)](ThermalPrinter& printer, QObject* target) {
        // Without a transaction or business data these stay empty. Being locals they can be moved
        // on, while job is const inside the closure.
        std::optional<QList<purchases::PurchaseDetails>> lines
            = job.transactionModel ? job.transactionModel->details : std::nullopt;
        std::optional<QString> size
            = job.businessInformationModel.data ? job.businessInformationModel.data->invoiceSize : std::nullopt;
        return printer.printPurchaseThermalInvoiceNow(target, job, std::move(lines), std::move(size));
    });
}

void printDueReceipt(QWidget* screen, AppContext& app, PrintDueTransactionModel job)
{
    runPrintJob(&app, screen, [job = std::move(job)](ThermalPrinter& printer, QObject* target) {
        return printer.printDueThermalInvoiceNow(target, job);
    });
}

void printStockTicket(QWidget* screen, AppContext& app, BusinessInformationModel business,
                      QList<products::Product> products, products::ProductListResponse answer)
{
    runPrintJob(&app, screen,
                [business = std::move(business), products = std::move(products),
                 answer = std::move(answer)](ThermalPrinter& printer, QObject* target) {
                    return printer.printStockInvoiceNow(target, business, products, answer);
                });
}

void printLabelDocument(QWidget* screen, AppContext& app, QString labelSize, QByteArray pdf)
{
    runPrintJob(&app, screen, [labelSize = std::move(labelSize), pdf = std::move(pdf)](ThermalPrinter& printer,
                                                                                       QObject* target) {
        return printer.printBarcodeDocumentNow(target, labelSize, pdf);
    });
}

} // namespace orvella::printing
