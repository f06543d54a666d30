/*
 * Builds the exception's text from the requested name and keeps the name itself for handlers to
 * read.
 */
#include "core/navigation/unknown_route_error.h"

namespace orvella::navigation {

UnknownRouteError::UnknownRouteError(const QString& name)
    : std::runtime_error(QStringLiteral("No route named \"%1\"").arg(name).toStdString())
    , m_name(name)
{
}

} // namespace orvella::navigation
