/*
 * Sends the repositories' requests and decodes some of their answers. Each request coroutine
 * builds its clients in its own frame, awaits the answer there and hands it back whatever its
 * status; the fetch functions on top call get, judge the status and parse the body. The plain
 * requests first wait for the session's authorization, and may report a 401 to the session
 * afterwards. The session pointer is used without a null check, so callers must pass a live one.
 */
#include "core/crud/session_http.h"

#include "core/crud/error_text.h"
#include "core/crud/write_report.h"
#include "core/json/json_error.h"
#include "core/json/strict.h"
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/client_session.h"
#include "core/net/custom_http_client.h"
#include "core/net/custom_http_client_get.h"
#include "core/net/http_client.h"
#include "core/net/multipart.h"
#include "core/net/plain_http_client.h"

#include <QUrl>

namespace orvella::crud::http {

namespace {
// The two parts are joined with no separator, so the slash between them has to come from one of
// them.
QString address(const QString& path)
{
    return APIConfig::url() + path;
}

void handOver401(ClientSession* session, OnUnauthorized on401, const HttpResponse& response,
    const QString& authorization)
{
    // The session is told which authorization the request carried, since its current one may have
    // changed during the wait.
    if (on401 == OnUnauthorized::SignOut && response.statusCode == 401)
        session->unauthorized(UnauthorizedSource::Write, authorization);
}

// A request of the plain client with the session's "Authorization".
QCoro::Task<HttpResponse> plainRequest(ClientSession* session, OnUnauthorized on401,
    std::function<QCoro::Task<HttpResponse>(PlainHttpClient&, PlainRequestOptions)> send)
{
    auto awaitedAuthorization = session->authorization();
    // Kept in a local because it is needed twice: for the request's options and, once the answer
    // is in, for the 401 report.
    const QString authorization = co_await awaitedAuthorization;
    HttpClient platform;
    PlainHttpClient client(platform);
    PlainRequestOptions options;
    options.authorization = authorization;
    // send receives the client by reference, so the client must stay in this frame until the task
    // it returns has finished.
    auto awaitedSend = send(client, std::move(options));
    HttpResponse response = co_await awaitedSend;
    handOver401(session, on401, response, authorization);
    co_return response;
}
} // namespace

QCoro::Task<HttpResponse> get(ClientSession* session, QString path)
{
    // This has to be a coroutine that awaits: handing back client.get's task directly would
    // destroy both clients on return, with the request still under way. The same holds for the
    // write functions below.
    HttpClient platform;
    CustomHttpClientGet client(platform, *session);
    auto awaited6 = client.get(address(path));
    co_return co_await awaited6;
}

QCoro::Task<HttpResponse> postForm(
    ClientSession* session, QString path, FormFields fields, std::optional<QString> permission)
{
    HttpClient platform;
    CustomHttpClient client(platform, *session);
    WriteOptions options;
    options.permission = std::move(permission);
    auto awaited7 = client.post(address(path), std::move(fields), std::move(options));
    co_return co_await awaited7;
}

QCoro::Task<HttpResponse> postJson(ClientSession* session, QString path, QString json)
{
    HttpClient platform;
    CustomHttpClient client(platform, *session);
    WriteOptions options;
    // The body is passed as plain text, so its JSON type has to be asked for.
    options.addContentTypeInHeader = true;
    auto awaited8 = client.post(address(path), std::move(json), std::move(options));
    co_return co_await awaited8;
}

QCoro::Task<HttpResponse> upload(ClientSession* session, QString path, FormFields fields,
    std::optional<QString> permission, std::optional<MultipartFile> file)
{
    HttpClient platform;
    CustomHttpClient client(platform, *session);
    UploadOptions options;
    options.permission = std::move(permission);
    // Without a file the options keep their defaults and the request carries the fields alone.
    if (file) {
        options.file = file->path;
        options.fileFieldName = file->fieldName;
    }
    auto awaited9 = client.uploadFile(address(path), std::move(fields), std::move(options));
    co_return co_await awaited9;
}

QCoro::Task<HttpResponse> uploadFiles(ClientSession* session, QString path, FormFields fields, QList<MultipartFile> files)
{
    HttpClient platform;
    CustomHttpClient client(platform, *session);
    auto awaited = client.uploadMultipleFiles(address(path), std::move(fields), std::move(files));
    co_return co_await awaited;
}

QCoro::Task<HttpResponse> remove(ClientSession* session, QString path, std::optional<QString> permission)
{
    HttpClient platform;
    CustomHttpClient client(platform, *session);
    WriteOptions options;
    options.permission = std::move(permission);
    auto awaited10 = client.deleteRequest(address(path), std::move(options));
    co_return co_await awaited10;
}

QCoro::Task<HttpResponse> plainMultipart(ClientSession* session, QString path, FormFields fields, OnUnauthorized on401)
{
    // The lambda runs after plainRequest has waited for the authorization, so it holds its own
    // copies of path and fields. The parameters it is given belong to plainRequest's frame.
    auto awaited = plainRequest(session, on401, [path, fields](PlainHttpClient& client, PlainRequestOptions options) {
        return client.postMultipart(address(path), fields, {}, std::move(options));
    });
    co_return co_await awaited;
}

QCoro::Task<HttpResponse> plainPostJson(ClientSession* session, QString path, QString json, OnUnauthorized on401)
{
    auto awaited = plainRequest(session, on401, [path, json](PlainHttpClient& client, PlainRequestOptions options) {
        return client.postJson(address(path), json, std::move(options));
    });
    co_return co_await awaited;
}

QCoro::Task<HttpResponse> plainDelete(ClientSession* session, QString path, OnUnauthorized on401)
{
    // Goes to the platform client with its own headers instead of through plainRequest, so it
    // repeats that function's order: authorization first, then the request, then the 401 report.
    auto awaited13 = session->authorization();
    const QString authorization = co_await awaited13;
    HttpClient platform;
    const HttpHeaders headers { { "Accept", "application/json" }, { "Authorization", authorization.toUtf8() },
        { "Content-Type", "application/json" } };
    auto awaited14 = platform.send("DELETE", QUrl(address(path)), headers);
    HttpResponse response = co_await awaited14;
    handOver401(session, on401, response, authorization);
    co_return response;
}

QCoro::Task<Json> fetchDataList(ClientSession* session, QString path, QString failurePrefix)
{
    auto awaited15 = get(session, path);
    const HttpResponse response = co_await awaited15;
    // The status is judged before the body is parsed, so an error page that is not JSON is still
    // reported by its status: the prefix "Failed: " and a 500 give "Failed: 500".
    if (response.statusCode != 200)
        throw ApiError(failurePrefix + QString::number(response.statusCode), response.statusCode);
    Json body = parseJson(response.bodyBytes);
    // Refuses a top-level array or text before a key is looked up in it.
    strict::requireObject(body, "list answer");
    const auto it = body.find("data");
    // A missing "data" is reported as null, so {} and {"data":null} fail alike, while {"data":[]}
    // passes as an empty list.
    if (it == body.end() || !it->is_array())
        strict::throwWrongKind("data", "an array", it == body.end() ? Json(nullptr) : *it, "list answer");
    // Moves the array out of the body; whatever else the answer held is dropped.
    co_return std::move(*it);
}

QCoro::Task<Json> fetchAnswer(ClientSession* session, QString path, QString failurePrefix)
{
    auto awaited16 = get(session, path);
    const HttpResponse response = co_await awaited16;
    if (response.statusCode != 200)
        throw ApiError(failurePrefix + QString::number(response.statusCode), response.statusCode);
    // The shape is not checked here: {} and [] both pass, and the caller judges them.
    co_return parseJson(response.bodyBytes);
}

QCoro::Task<Json> fetchWithOverlay(ClientSession* session, crud::LoadingOverlayPort* overlay, QString path,
    QString fallback, std::function<void(const Json&)> check, std::optional<QString> raisedFallback)
{
    QString failure;
    // Taken before the first wait, while the caller's pointer is still good. An empty weak_ptr
    // counts as expired, so a null overlay stays null.
    const std::weak_ptr<const bool> overlayAlive = overlay ? overlay->liveness() : std::weak_ptr<const bool>();
    try {
        auto awaited17 = get(session, path);
        const HttpResponse response = co_await awaited17;
        // The overlay may have gone during the wait; from here to the end of the try block nothing
        // suspends, so one check is enough.
        overlay = alivePort(overlay, overlayAlive);
        if (overlay)
            overlay->dismissBusy();
        if (response.statusCode == 200) {
            Json body = parseJson(response.bodyBytes);
            // What check throws is caught below, so a 200 with a body it refuses is told in the
            // overlay like a failed request.
            check(body);
            co_return body;
        }
        // If this body is not JSON, the parse error leaves for the handler below and becomes the
        // failure shown, in place of the fallback.
        const Json body = parseJson(response.bodyBytes);
        const std::optional<QString> message = answerMessage(body);
        if (overlay)
            overlay->showOverlayNotice(false, message.value_or(fallback));
        // Caught just below, so a refused status gives two notices. The message "No access" shows
        // first as it is, then as "Error: Exception: No access", which is also the text finally
        // raised. Without a message, the first notice uses fallback and the second raisedFallback,
        // if given.
        throw ApiError(message.value_or(raisedFallback.value_or(fallback)), response.statusCode);
    } catch (const std::exception& error) {
        failure = crud::overlayErrorText(crud::errorText(error));
    }
    // A request that threw skipped the check after the wait, so the overlay is tested again before
    // use.
    overlay = alivePort(overlay, overlayAlive);
    if (overlay) {
        // Needed when the request itself failed, as the busy state has not been closed yet in that
        // case.
        overlay->dismissBusy();
        overlay->showOverlayNotice(false, failure);
    }
    // Carries the text alone; the status of the answer is not passed on.
    throw ApiError(failure);
}

} // namespace orvella::crud::http
