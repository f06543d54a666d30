/*
 * Sends authenticated writes and uploads and reports 401 answers to the session. Both post()
 * overloads encode their body and meet in sendPost(), while both upload methods meet in
 * sendUpload(). Each path remembers the authorization its request went out with and hands that
 * value to the session with the answer, since the session may have changed while the request was
 * under way. Permission checks come before anything is sent.
 */
#include "core/net/custom_http_client.h"

#include "core/net/api_error.h"
#include "core/net/client_session.h"
#include "core/net/http_client.h"
#include "core/net/request_log.h"
#include "core/net/session_answer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace orvella {

namespace {

// Header names are compared without regard to case, so a caller's "content-type" counts as
// "Content-Type".
bool hasHeader(const HttpHeaders& headers, QByteArrayView name)
{
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

// Returns the first match. An absent header and an empty one both give an empty string, so callers
// that must tell them apart ask hasHeader() first.
QString headerValue(const HttpHeaders& headers, QByteArrayView name)
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(value);
    }
    return {};
}

} // namespace

CustomHttpClient::CustomHttpClient(HttpClient& client, ClientSession& session, QObject* context)
    : m_client(client)
    , m_session(session)
    , m_context(context)
{
}

// Builds the refusal locally as an ordinary response, so callers handle it like a 403 from the
// server.
HttpResponse CustomHttpClient::permissionDenied()
{
    nlohmann::ordered_json body = { { "error", "Permission denied" } };
    return HttpResponse::synthetic(403, {}, QString::fromStdString(body.dump()));
}

bool CustomHttpClient::hasPermission(const QString& key) const
{
    return m_session.hasPermission(key);
}

QCoro::Task<HttpResponse> CustomHttpClient::post(QString url, QString body, WriteOptions options)
{
    // sendPost() is a coroutine that takes its arguments by value, so the encoded body lives in
    // its frame and outlasts this call.
    return sendPost(std::move(url), body.toUtf8(), "text/plain; charset=utf-8", std::move(options));
}

QCoro::Task<HttpResponse> CustomHttpClient::post(QString url, FormFields body, WriteOptions options)
{
    return sendPost(std::move(url), encodeForm(body), "application/x-www-form-urlencoded", std::move(options));
}

QCoro::Task<HttpResponse> CustomHttpClient::sendPost(QString url, QByteArray body, QByteArray contentType,
                                                     WriteOptions options)
{
    if (options.permission && !hasPermission(*options.permission))
        co_return permissionDenied();
    const QUrl address(url);
    logRequest(lcWriteClient(), "POST", address);
    auto headersTask = writeHeaders(options, options.addContentTypeInHeader);
    HttpHeaders headers = co_await headersTask;
    // A label already present wins, whether it came from the caller's headers or from
    // addContentTypeInHeader. The body's default label is added only when there is none, so the
    // header never goes out twice.
    if (!hasHeader(headers, "Content-Type"))
        headers.emplaceBack("Content-Type", contentType);
    // Worked out before sending, so that a 401 is judged by the session this request belonged to
    // and not by one that began while waiting.
    auto authorizationTask = authorizationSent(headers);
    const QString authorization = co_await authorizationTask;
    HttpResponse response = co_await m_client.send("POST", address, headers, std::move(body));
    co_return sessionAnswer(std::move(response), m_session, UnauthorizedSource::Write, authorization, address);
}

// options is held by reference across the co_await, so it must outlive the task. sendPost() and
// deleteRequest() ensure this by awaiting the task while options sits in their own frames.
QCoro::Task<HttpHeaders> CustomHttpClient::writeHeaders(const WriteOptions& options, bool jsonContentType)
{
    HttpHeaders headers;
    if (options.headers) {
        // The caller's list replaces the defaults as a whole. A list with just "Accept" therefore
        // goes out without "Authorization", and the session is not asked here.
        headers = *options.headers;
        co_return headers;
    }
    const QString sessionAuthorization = co_await m_session.authorization();
    headers.emplaceBack("Accept", "application/json");
    headers.emplaceBack("Authorization", sessionAuthorization.toUtf8());
    if (jsonContentType)
        headers.emplaceBack("Content-Type", "application/json");
    co_return headers;
}

// With default headers this finds the value writeHeaders() put in and does not ask the session
// again. An empty "Authorization" from the caller also counts as its own and is returned as it is.
QCoro::Task<QString> CustomHttpClient::authorizationSent(const HttpHeaders& headers)
{
    if (hasHeader(headers, "Authorization"))
        co_return headerValue(headers, "Authorization");
    // A request without authorization of its own belongs to the session signed in now, so a
    // 401 to it ends that session as any other write's would.
    const QString current = co_await m_session.authorization();
    co_return current;
}

QCoro::Task<HttpResponse> CustomHttpClient::deleteRequest(QString url, WriteOptions options)
{
    if (options.permission && !hasPermission(*options.permission))
        co_return permissionDenied();
    const QUrl address(url);
    logRequest(lcWriteClient(), "DELETE", address);
    // A DELETE has no body to label, so the JSON content type is never asked for.
    auto headersTask = writeHeaders(options, false);
    HttpHeaders headers = co_await headersTask;
    auto authorizationTask = authorizationSent(headers);
    const QString authorization = co_await authorizationTask;
    HttpResponse response = co_await m_client.send("DELETE", address, headers);
    // The 401 is reported here directly, and the response still goes back to the caller unchanged.
    if (response.statusCode == 401) {
        logUnauthorized(lcWriteClient(), address);
        m_session.unauthorized(UnauthorizedSource::Write, authorization);
    }
    co_return response;
}

QCoro::Task<HttpResponse> CustomHttpClient::uploadFile(QString url, FormFields fields, UploadOptions options)
{
    // Unlike post() and deleteRequest(), a refusal here is an exception. As this is a coroutine,
    // the caller meets it when awaiting the task.
    if (options.permission && !hasPermission(*options.permission))
        throw ApiError(QStringLiteral("Permission denied"), 403);
    QList<MultipartFile> files;
    // Without a file the list stays empty and the multipart body carries the fields alone.
    if (options.file)
        files.append({ options.fileFieldName, *options.file });
    co_return co_await sendUpload(std::move(url), std::move(fields), std::move(files));
}

QCoro::Task<HttpResponse> CustomHttpClient::uploadMultipleFiles(QString url, FormFields fields,
                                                                QList<MultipartFile> files)
{
    return sendUpload(std::move(url), std::move(fields), std::move(files));
}

QCoro::Task<HttpResponse> CustomHttpClient::sendUpload(QString url, FormFields fields, QList<MultipartFile> files)
{
    // The same value goes into the header and into a later 401 report, so the session can tell
    // whether it is still current.
    const QString authorization = co_await m_session.authorization();
    MultipartBody body = buildMultipart(fields, files);
    HttpHeaders headers { { "Authorization", authorization.toUtf8() }, { "Accept", "application/json" } };
    // Each upload goes through a client of its own.
    HttpClient own;
    // The client is a local of this coroutine, so it lives in the frame until the answer has
    // arrived.
    HttpResponse response = co_await own.sendMultipart(QUrl(url), std::move(headers), std::move(body));
    if (response.statusCode == 401)
        m_session.unauthorized(UnauthorizedSource::Upload, authorization);
    co_return response;
}

} // namespace orvella
