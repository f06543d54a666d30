#pragma once

#include "core/net/client_session.h"
#include "core/net/http_response.h"

#include <QUrl>

namespace orvella {

// How a session client takes the answer to a read or a write it sent to address with
// authorization: a 401 is logged and reported to the session (which ends it if that is still
// the current authorization), and handed back as it came; an HTML error page is logged and
// reads as the maintenance notice; anything else is handed back as it came.
HttpResponse sessionAnswer(HttpResponse response, ClientSession& session, UnauthorizedSource source,
                           const QString& authorization, const QUrl& address);

} // namespace orvella
