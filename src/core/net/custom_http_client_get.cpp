/*
 * Performs one authenticated GET: the session supplies the credential, the request goes out, and
 * sessionAnswer() turns the raw response into what the caller gets.
 */
#include "core/net/custom_http_client_get.h"

#include "core/net/client_session.h"
#include "core/net/http_client.h"
#include "core/net/request_log.h"
#include "core/net/session_answer.h"

namespace orvella {

CustomHttpClientGet::CustomHttpClientGet(HttpClient& client, ClientSession& session)
    : m_client(client)
    , m_session(session)
{
}

QCoro::Task<HttpResponse> CustomHttpClientGet::get(QString url)
{
    const QUrl address(url);
    logRequest(lcReadClient(), "GET", address);
    // Kept in a local so that sessionAnswer() is given the very credential this request carried,
    // after the wait for the server.
    const QString authorization = co_await m_session.authorization();
    HttpHeaders headers { { "Accept", "application/json" }, { "Authorization", authorization.toUtf8() } };
    HttpResponse response = co_await m_client.send("GET", address, std::move(headers));
    co_return sessionAnswer(std::move(response), m_session, UnauthorizedSource::Read, authorization, address);
}

} // namespace orvella
