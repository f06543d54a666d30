#pragma once

#include "core/net/http_client.h"
#include "core/net/http_response.h"
#include "core/net/multipart.h"
#include "core/net/url_query.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

namespace orvella {

// Optional parts of a plain request.
struct PlainRequestOptions
{
    // The "Authorization" value to add ("Bearer <token>"); absent: none is sent.
    std::optional<QString> authorization;
    // Bounds the wait for the server's first sign and each gap between two; absent:
    // requestTimeouts() for the request's kind. A time-out throws ApiError with status 0.
    std::optional<std::chrono::milliseconds> timeout;
    // A POST that saves nothing on the server (a sign-in): bounded and reported as a read, and
    // still sent at most once.
    bool savesNothing = false;
};

// The client of calls made before a session exists and of a few session calls (profile
// setup, change password, account deletion, sign-out): "Accept: application/json", plus
// "Authorization" when given. No 401 handling, no rewriting, no permission check, no log:
// the caller judges every status itself.
class PlainHttpClient final
{
public:
    explicit PlainHttpClient(HttpClient& client);

    QCoro::Task<HttpResponse> get(QString url, PlainRequestOptions options = {});
    // Form-encoded body, "application/x-www-form-urlencoded".
    QCoro::Task<HttpResponse> post(QString url, FormFields body, PlainRequestOptions options = {});
    // JSON text body, "Content-Type: application/json".
    QCoro::Task<HttpResponse> postJson(QString url, QString json, PlainRequestOptions options = {});
    // Multipart body: fields, then files named by base name.
    QCoro::Task<HttpResponse> postMultipart(QString url, FormFields fields, QList<MultipartFile> files,
                                            PlainRequestOptions options = {});

private:
    static HttpHeaders headersFor(const PlainRequestOptions& options);
    static HttpClient::Effect effectOf(const PlainRequestOptions& options);

    HttpClient& m_client;
};

} // namespace orvella
