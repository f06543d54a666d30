/*
 * Sorts an answer by status first and by body second, so a 401 reaches the session even when its
 * body is an HTML page.
 */
#include "core/net/session_answer.h"

#include "core/net/html_error.h"
#include "core/net/request_log.h"

namespace orvella {

HttpResponse sessionAnswer(HttpResponse response, ClientSession& session, UnauthorizedSource source,
                           const QString& authorization, const QUrl& address)
{
    // Any source other than Read logs under the write client's category.
    const QLoggingCategory& category = source == UnauthorizedSource::Read ? lcReadClient() : lcWriteClient();
    if (response.statusCode == 401) {
        logUnauthorized(category, address);
        session.unauthorized(source, authorization);
        return response;
    }
    if (isHtmlServerError(response)) {
        logHtmlServerError(category, address);
        return maintenanceResponse(response);
    }
    return response;
}

} // namespace orvella
