#pragma once

#include "core/session/business_information_model.h"
#include "products/models/product.h"
#include "products/models/product_list_response.h"
#include "sales/models/sales_transaction_model.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace orvella {
struct AppContext;
}

namespace orvella::app {

// The receipt printer's jobs as the screens start them. Each runs on its own; a failure the
// printer service passes on is shown as "Print error: <error>" on the loading overlay.

// The sale's receipt (the point of sale's "Print (POS)").
void printSaleReceipt(AppContext& context, QWidget* screen, const sales::SalesTransactionModel& sale,
                      const std::optional<BusinessInformationModel>& business);
// The stock list's ticket.
void printStockTicket(AppContext& context, QWidget* screen, const BusinessInformationModel& business,
                      const QList<products::Product>& products, const products::ProductListResponse& answer);
// Barcode labels from their PDF: 58 mm paper for the label size "1", 80 mm for any other.
void printLabelDocument(AppContext& context, QWidget* screen, const QString& labelSize, const QByteArray& pdf);

} // namespace orvella::app
