/*
 * Starts receipt-printer jobs without making the caller wait. Each public function packs its data
 * by value into a lambda, since the caller's references may be gone when the job resumes, and
 * passes it to runPrintJob. That coroutine keeps the lambda in its frame until the job ends and
 * turns an exception into a notice on the overlay.
 */
#include "app/print_actions.h"

#include "core/crud/error_text.h"
#include "core/runtime/app_context.h"
#include "core/state/provider_container.h"
#include "core/ui/loading_overlay.h"
#include "printing/bluetooth/thermal_printer_provider.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>

namespace orvella::app {

namespace {

using PrintJob = std::function<QCoro::Task<void>(printing::ThermalPrinter& printer, QObject* screen)>;

// Runs one job on the run's printer service; the screen may close while it runs.
QCoro::Task<void> runPrintJob(AppContext* context, QPointer<QWidget> screen, PrintJob job)
{
    QPointer<ui::LoadingOverlay> overlay(context->overlay);
    QString failure;
    try {
        // The printer is read inside the try block, so an exception from creating the service is
        // reported like one from the job itself.
        QPointer<printing::ThermalPrinter> printer(&context->container->read(printing::thermalPrinterProvider));
        auto running = job(*printer, screen.data());
        co_await running;
    } catch (...) {
        failure = crud::errorText(std::current_exception());
    }
    // An empty error text shows nothing, so a job that throws one ends without a notice.
    if (!failure.isEmpty() && overlay)
        overlay->showError(QStringLiteral("Print error: ") + failure);
}

} // namespace

void printSaleReceipt(AppContext& context, QWidget* screen, const sales::SalesTransactionModel& sale,
                      const std::optional<BusinessInformationModel>& business)
{
    // Without business information the receipt gets a default-constructed model, because the print
    // model holds one by value.
    printing::PrintSalesTransactionModel model{business.value_or(BusinessInformationModel{}), sale};
    runPrintJob(&context, screen, [model](printing::ThermalPrinter& printer, QObject* target) {
        return printer.printSalesThermalInvoiceNow(target, model);
    });
}

void printStockTicket(AppContext& context, QWidget* screen, const BusinessInformationModel& business,
                      const QList<products::Product>& products, const products::ProductListResponse& answer)
{
    runPrintJob(&context, screen, [business, products, answer](printing::ThermalPrinter& printer, QObject* target) {
        return printer.printStockInvoiceNow(target, business, products, answer);
    });
}

void printLabelDocument(AppContext& context, QWidget* screen, const QString& labelSize, const QByteArray& pdf)
{
    runPrintJob(&context, screen, [labelSize, pdf](printing::ThermalPrinter& printer, QObject* target) {
        return printer.printBarcodeDocumentNow(target, labelSize, pdf);
    });
}

} // namespace orvella::app
