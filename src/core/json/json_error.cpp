/*
 * Stores a JSON failure's reason and member key beside the runtime_error message text.
 */
#include "core/json/json_error.h"

#include <utility>

namespace orvella {

JsonError::JsonError(Reason reason, const std::string& message, std::string member)
    : std::runtime_error(message)
    , m_reason(reason)
    , m_member(std::move(member))
{
}

} // namespace orvella
