#include "invoices/logic/invoices_log.h"

namespace orvella::invoices {

Q_LOGGING_CATEGORY(lcInvoices, "orvella.invoices")

QString errorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace orvella::invoices
