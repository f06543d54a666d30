/*
 * Fetches a list from a complete address, used as it stands, and decodes the body once the status
 * is known to be 200.
 */
#include "core/crud/record_fetch.h"

#include "core/net/custom_http_client_get.h"
#include "core/net/http_client.h"

namespace orvella::crud::http {

QCoro::Task<ListAnswer> fetchListAnswer(ClientSession* session, QString url, QString failurePrefix)
{
    // Both clients live in the coroutine frame, so they last until the answer is in.
    HttpClient platform;
    CustomHttpClientGet client(platform, *session);
    auto fetched = client.get(url);
    const HttpResponse response = co_await fetched;
    if (response.statusCode != 200)
        throw ApiError(failurePrefix + QString::number(response.statusCode), response.statusCode);
    co_return parseListAnswer(response.bodyBytes);
}

} // namespace orvella::crud::http
