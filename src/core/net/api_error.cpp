#include "core/net/api_error.h"

#include <utility>

namespace orvella {

ApiError::ApiError(QString message, int status, Kind kind)
    : m_message(std::move(message))
    , m_status(status)
    , m_kind(kind)
    , m_what(m_message.toUtf8())
{
}

} // namespace orvella
