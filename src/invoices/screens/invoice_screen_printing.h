#pragma once

#include "printing/templates/due_thermal_invoice_template.h"
#include "printing/templates/purchase_thermal_invoice_template.h"
#include "printing/templates/sale_thermal_invoice_template.h"

class QWidget;

namespace orvella {
struct AppContext;
}

namespace orvella::invoices {

// Hands a receipt to the one receipt printer service and returns at once: the service shows
// its own device chooser, progress and errors. Without a printer service the loading overlay
// shows "Print error: …".
void printSaleReceipt(QWidget* context, AppContext& app, printing::PrintSalesTransactionModel job);
void printPurchaseReceipt(QWidget* context, AppContext& app, printing::PrintPurchaseTransactionModel job);
void printDueReceipt(QWidget* context, AppContext& app, printing::PrintDueTransactionModel job);

} // namespace orvella::invoices
