/*
 * Turns a stored exception into display text by rethrowing it and matching its type.
 */
#include "core/state/provider_error.h"

namespace orvella::state {

ProviderDisposedError::ProviderDisposedError()
    : std::runtime_error("The provider was disposed before its value was ready")
{
}

QString describeException(const std::exception_ptr& error)
{
    // std::rethrow_exception requires a non-null pointer, so null has to be answered before the
    // try.
    if (!error)
        return QStringLiteral("Unknown error");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (const QString& message) {
        return message;
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}

} // namespace orvella::state
