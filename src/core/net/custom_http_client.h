#pragma once

#include "core/net/http_response.h"
#include "core/net/multipart.h"
#include "core/net/url_query.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace orvella {

class ClientSession;
class HttpClient;

// Optional parts of a POST or DELETE.
struct WriteOptions
{
    // Given: sent exactly, nothing added (the caller supplies "Authorization" itself).
    // Absent: "Accept: application/json" and the session's "Authorization".
    std::optional<HttpHeaders> headers;
    // With default headers: also "Content-Type: application/json".
    bool addContentTypeInHeader = false;
    // Given and not held by the user: nothing is sent, the answer is 403 {"error": "Permission denied"}.
    std::optional<QString> permission;
};

// Optional parts of uploadFile.
struct UploadOptions
{
    // Local path of the one file part; absent: only the fields are sent.
    std::optional<QString> file;
    QString fileFieldName;
    // Ignored in the end: the encoder always sends "multipart/form-data; boundary=…".
    std::optional<QString> contentType;
    // Refused: throws ApiError("Permission denied", 403); nothing is sent.
    std::optional<QString> permission;
};

// The write client: authenticated creates, updates and deletes. POST and DELETE log
// "🚀 POST: " / "🚀 DELETE: " and the address; a 401 hands the session the expiry notice and
// sign-out (after the next frame; at once for uploads). Only POST rewrites HTML error pages.
class CustomHttpClient final
{
public:
    // client and session are the caller's and must outlive the calls; context is the widget
    // the write was started from, kept with the client.
    CustomHttpClient(HttpClient& client, ClientSession& session, QObject* context = nullptr);

    // A text body goes out as UTF-8; without a "Content-Type" it is labelled
    // "text/plain; charset=utf-8".
    QCoro::Task<HttpResponse> post(QString url, QString body, WriteOptions options = {});
    // Form fields go out form-encoded, labelled "application/x-www-form-urlencoded".
    QCoro::Task<HttpResponse> post(QString url, FormFields body, WriteOptions options = {});
    // DELETE without a body; its answers are never rewritten. addContentTypeInHeader is unused.
    QCoro::Task<HttpResponse> deleteRequest(QString url, WriteOptions options = {});

    // Multipart POST with "Authorization" and "Accept"; no log line, no rewriting.
    QCoro::Task<HttpResponse> uploadFile(QString url, FormFields fields, UploadOptions options = {});
    // One file part per entry, in order, each named by its base name.
    QCoro::Task<HttpResponse> uploadMultipleFiles(QString url, FormFields fields, QList<MultipartFile> files);

    // Full access, or key in the user's permission list; read at the moment of the call.
    bool hasPermission(const QString& key) const;

    QObject* context() const { return m_context; }

    // The refusal answer of post and deleteRequest.
    static HttpResponse permissionDenied();

private:
    QCoro::Task<HttpResponse> sendPost(QString url, QByteArray body, QByteArray contentType, WriteOptions options);
    // The caller's headers, or Accept and the session's Authorization (and the JSON content
    // type when asked for).
    QCoro::Task<HttpHeaders> writeHeaders(const WriteOptions& options, bool jsonContentType);
    // The authorization a 401 to these headers is judged by: their own, else the session's.
    QCoro::Task<QString> authorizationSent(const HttpHeaders& headers);
    QCoro::Task<HttpResponse> sendUpload(QString url, FormFields fields, QList<MultipartFile> files);

    HttpClient& m_client;
    ClientSession& m_session;
    QPointer<QObject> m_context;
};

} // namespace orvella
