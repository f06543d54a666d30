#pragma once

#include "core/runtime/core_fwd.h"
#include "core/session/business_information_model.h"
#include "printing/logic/templates/due_thermal_invoice_template.h"
#include "printing/logic/templates/purchase_thermal_invoice_template.h"
#include "printing/logic/templates/sale_thermal_invoice_template.h"
#include "products/logic/product.h"
#include "products/logic/product_list_response.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QWidget;

namespace orvella::printing {

// The receipt printer's jobs as the screens start them: each hands its job to the run's one
// printer service and returns at once. The service shows its own device chooser, progress and
// errors; an error it passes on, or a run without a printer service, shows "Print error: …" on
// the loading overlay. screen: where the chooser opens; it may close while the job runs.
void printSaleReceipt(QWidget* screen, AppContext& app, PrintSalesTransactionModel job);
void printPurchaseReceipt(QWidget* screen, AppContext& app, PrintPurchaseTransactionModel job);
void printDueReceipt(QWidget* screen, AppContext& app, PrintDueTransactionModel job);
// The stock list's ticket.
void printStockTicket(QWidget* screen, AppContext& app, BusinessInformationModel business,
                      QList<products::Product> products, products::ProductListResponse answer);
// Barcode labels from their PDF: 58 mm paper for the label size "1", 80 mm for any other.
void printLabelDocument(QWidget* screen, AppContext& app, QString labelSize, QByteArray pdf);

} // namespace orvella::printing
