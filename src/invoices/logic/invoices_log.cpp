/*
 * Defines the logging category that the invoice code writes to.
 */
#include "invoices/logic/invoices_log.h"

namespace orvella::invoices {

Q_LOGGING_CATEGORY(lcInvoices, "orvella.invoices")

} // namespace orvella::invoices
