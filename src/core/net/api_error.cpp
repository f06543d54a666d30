/*
 * Carries a failure's text both as a QString and as UTF-8 bytes.
 */
#include "core/net/api_error.h"

#include <utility>

namespace orvella {

// m_what is built from the member m_message, as the parameter has already been moved from. This
// relies on m_message being declared before m_what.
ApiError::ApiError(QString message, int status, Kind kind)
    : m_message(std::move(message))
    , m_status(status)
    , m_kind(kind)
    , m_what(m_message.toUtf8())
{
}

QString failureMessage(const std::exception& error)
{
    if (const auto* api = dynamic_cast<const ApiError*>(&error))
        return api->message();
    return QString::fromUtf8(error.what());
}

} // namespace orvella
