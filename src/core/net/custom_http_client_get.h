#pragma once

#include "core/net/http_response.h"

#include <QCoroTask>
#include <QString>

namespace orvella {

class ClientSession;
class HttpClient;

// The read client: every authenticated GET. It sends "Accept: application/json" and the
// session's "Authorization", logs "🚀 GET: <address>", hands a 401 to the session (which
// returns to sign-in after the next frame) and replaces an HTML error page of status 500 or
// above with {"error": "Server under maintenance. Please try again later."}. Every status
// reaches the caller; a transport failure throws ApiError.
class CustomHttpClientGet final
{
public:
    // Both are the caller's and must outlive the calls.
    CustomHttpClientGet(HttpClient& client, ClientSession& session);

    QCoro::Task<HttpResponse> get(QString url);

private:
    HttpClient& m_client;
    ClientSession& m_session;
};

} // namespace orvella
