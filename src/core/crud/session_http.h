#pragma once

#include "core/crud/loading_overlay_port.h"
#include "core/json/json.h"
#include "core/net/http_response.h"
#include "core/net/multipart.h"
#include "core/net/url_query.h"
#include "core/runtime/core_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The requests of the setup repositories. Each makes its own platform client for the one
// call; session is the caller's and outlives the call. Paths are appended to APIConfig::url().
namespace orvella::crud::http {

// The read client's GET.
QCoro::Task<HttpResponse> get(ClientSession* session, QString path);
// The write client: a form-encoded POST, a JSON POST (with the JSON content type), a
// multipart POST (with one file part when file is given), a DELETE; permission as the write
// client takes it.
QCoro::Task<HttpResponse> postForm(ClientSession* session, QString path, FormFields fields,
    std::optional<QString> permission = std::nullopt);
QCoro::Task<HttpResponse> postJson(ClientSession* session, QString path, QString json);
QCoro::Task<HttpResponse> upload(ClientSession* session, QString path, FormFields fields,
    std::optional<QString> permission = std::nullopt, std::optional<MultipartFile> file = std::nullopt);
QCoro::Task<HttpResponse> remove(
    ClientSession* session, QString path, std::optional<QString> permission = std::nullopt);
// The write client's multipart POST with one file part per entry of files (none may be given).
QCoro::Task<HttpResponse> uploadFiles(ClientSession* session, QString path, FormFields fields, QList<MultipartFile> files);
// The platform client directly, with "Accept" and the session's "Authorization": a multipart
// POST, a JSON POST ("Content-Type: application/json") and a DELETE that also says
// "Content-Type: application/json". No permission check and no rewriting; a 401 is handed to
// the session as a write's (expiry notice and sign-out) only with OnUnauthorized::SignOut.
enum class OnUnauthorized { Ignore, SignOut };
QCoro::Task<HttpResponse> plainMultipart(
    ClientSession* session, QString path, FormFields fields, OnUnauthorized on401 = OnUnauthorized::Ignore);
QCoro::Task<HttpResponse> plainPostJson(
    ClientSession* session, QString path, QString json, OnUnauthorized on401 = OnUnauthorized::Ignore);
QCoro::Task<HttpResponse> plainDelete(
    ClientSession* session, QString path, OnUnauthorized on401 = OnUnauthorized::Ignore);

// Plain list fetch: status 200, a JSON object whose "data" is a list (absent or null fails),
// each element read with read. Another status throws ApiError(failurePrefix + status).
QCoro::Task<Json> fetchDataList(ClientSession* session, QString path, QString failurePrefix);

// A list-model fetch: the decoded body on 200; another status throws ApiError(failure +
// status).
QCoro::Task<Json> fetchAnswer(ClientSession* session, QString path, QString failurePrefix);

// A fetch that reports in the loading overlay: the overlay is closed when the answer arrives;
// on another status than 200 the answer's "message" (or fallback) is shown as an error and
// raised (with raisedFallback, when given, in place of a missing message); any failure is then
// shown as "Error: " + its text and raised as ApiError with that same text. check looks at the
// decoded body of a 200 and may throw.
QCoro::Task<Json> fetchWithOverlay(ClientSession* session, crud::LoadingOverlayPort* overlay, QString path,
    QString fallback, std::function<void(const Json&)> check, std::optional<QString> raisedFallback = std::nullopt);

} // namespace orvella::crud::http
