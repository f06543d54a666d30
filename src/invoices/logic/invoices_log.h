#pragma once

#include <QLoggingCategory>
#include <QString>

#include <exception>

namespace orvella::invoices {

// The developer log of the invoices (category "orvella.invoices"): template requests and
// document failures. Never a header or the session token.
Q_DECLARE_LOGGING_CATEGORY(lcInvoices)

// The text of a caught error, as the notices and the log show it ("Unknown error" for one
// that is no std::exception).
QString errorText(std::exception_ptr error);

} // namespace orvella::invoices
