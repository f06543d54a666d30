/*
 * Passes receipts to the shared printer service without waiting for the print to end. Each entry
 * point wraps its job in a lambda, and one helper looks up the service, runs the lambda and
 * reports a failure on the overlay. The lambdas hold the job by reference, which is valid because
 * the helper calls them before it returns.
 */
#include "invoices/screens/invoice_screen_printing.h"

#include "core/crud/error_text.h"
#include "core/runtime/app_context.h"
#include "core/state/provider_container.h"
#include "core/ui/loading_overlay.h"
#include "printing/bluetooth/thermal_printer_provider.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace orvella::invoices {

namespace {

// Starts a print on the printer service; the task runs on after this returns.
void startPrint(AppContext& app, const std::function<QCoro::Task<void>(printing::ThermalPrinter&)>& start)
{
    try {
        printing::ThermalPrinter& printer = app.container->read(printing::thermalPrinterProvider);
        // Dropping the task does not stop the coroutine. An exception inside the coroutine stays
        // in its task, so the catch below covers the lookup and the preparation of the arguments.
        [[maybe_unused]] QCoro::Task<void> running = start(printer);
    } catch (const std::exception& error) {
        if (app.overlay)
            app.overlay->showError(QStringLiteral("Print error: ") + crud::errorText(error));
    }
}

} // namespace

void printSaleReceipt(QWidget* context, AppContext& app, printing::PrintSalesTransactionModel job)
{
    startPrint(app, [context, &job](printing::ThermalPrinter& printer) {
        return printer.printSalesThermalInvoiceNow(context, std::move(job));
    });
}

void printPurchaseReceipt(QWidget* context, AppContext& app, printing::PrintPurchaseTransactionModel job)
{
    startPrint(app, [context, &job](printing::ThermalPrinter& printer) {
        // Lines and paper size are copied out first, because the job is moved away in the call.
        std::optional<QList<purchases::PurchaseDetails>> lines
            = job.transactionModel ? job.transactionModel->details : std::nullopt;
        std::optional<QString> size
            = job.businessInformationModel.data ? job.businessInformationModel.data->invoiceSize : std::nullopt;
        return printer.printPurchaseThermalInvoiceNow(context, std::move(job), std::move(lines), std::move(size));
    });
}

void printDueReceipt(QWidget* context, AppContext& app, printing::PrintDueTransactionModel job)
{
    startPrint(app, [context, &job](printing::ThermalPrinter& printer) {
        return printer.printDueThermalInvoiceNow(context, std::move(job));
    });
}

} // namespace orvella::invoices
