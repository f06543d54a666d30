/*
 * Reads the navigator through a QPointer, so a key whose navigator was destroyed gives null, not a
 * dangling pointer.
 */
#include "core/navigation/navigator_key.h"

#include "core/navigation/navigator.h"

namespace orvella::navigation {

NavigatorKey::NavigatorKey() = default;
NavigatorKey::~NavigatorKey() = default;

Navigator* NavigatorKey::currentState() const
{
    return m_navigator.data();
}

} // namespace orvella::navigation
