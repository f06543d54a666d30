/*
 * Posts account requests for the signed-in user, either form-encoded or as multipart. Both wait
 * for the session's token first and then send through a client that lives only for that one call.
 */
#include "account/logic/signed_post.h"

#include "core/net/api_config.h"
#include "core/net/http_client.h"
#include "core/net/plain_http_client.h"
#include "core/session/session.h"

namespace orvella::signed_post {

QCoro::Task<HttpResponse> form(Session& session, QString path, FormFields fields)
{
    PlainRequestOptions options;
    options.authorization = co_await session.getAuthToken();
    // Both clients live in the coroutine's frame, so the post is awaited here rather than handing
    // its task on.
    HttpClient http;
    PlainHttpClient client(http);
    co_return co_await client.post(APIConfig::url() + path, std::move(fields), std::move(options));
}

QCoro::Task<HttpResponse> multipart(Session& session, QString path, FormFields fields, QList<MultipartFile> files)
{
    PlainRequestOptions options;
    options.authorization = co_await session.getAuthToken();
    HttpClient http;
    PlainHttpClient client(http);
    co_return co_await client.postMultipart(APIConfig::url() + path, std::move(fields), std::move(files),
                                            std::move(options));
}

} // namespace orvella::signed_post
