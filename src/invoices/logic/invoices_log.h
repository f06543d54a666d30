#pragma once

#include <QLoggingCategory>
#include <QString>

#include <exception>

namespace orvella::invoices {

// The developer log of the invoices (category "orvella.invoices"): template requests and
// document failures. Never a header or the session token.
Q_DECLARE_LOGGING_CATEGORY(lcInvoices)

} // namespace orvella::invoices
