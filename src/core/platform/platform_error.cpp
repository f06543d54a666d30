/*
 * Converts the message to the UTF-8 text that std::runtime_error stores.
 */
#include "core/platform/platform_error.h"

namespace orvella {

PlatformError::PlatformError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

} // namespace orvella
