#pragma once

#include "core/net/http_response.h"

#include <QByteArray>
#include <QCoroTask>
#include <QUrl>

#include <chrono>
#include <memory>

class QHttpMultiPart;
class QNetworkAccessManager;

namespace orvella {

// The platform HTTP client: one object per call or per repository, over the thread's network
// manager. It sends exactly the headers it is given (Qt adds only its transport headers) and
// returns every HTTP status as a response. A transport failure (no connection, refused, name
// not resolved) or a time-out throws ApiError with status 0.
class HttpClient final
{
public:
    static constexpr std::chrono::milliseconds kNoTimeout { -1 };

    // nullptr: the calling thread's manager (threadNetworkManager()).
    explicit HttpClient(QNetworkAccessManager* manager = nullptr);

    // method: "GET", "POST", "DELETE", ... body is sent for any method but GET when not empty,
    // and always for POST. timeout bounds the whole exchange.
    QCoro::Task<HttpResponse> send(QByteArray method, QUrl url, HttpHeaders headers, QByteArray body = {},
                                   std::chrono::milliseconds timeout = kNoTimeout);

    // A multipart POST. Any "Content-Type" among headers is dropped: the request carries
    // "multipart/form-data; boundary=<the encoder's boundary>".
    QCoro::Task<HttpResponse> sendMultipart(QUrl url, HttpHeaders headers, std::unique_ptr<QHttpMultiPart> body,
                                            std::chrono::milliseconds timeout = kNoTimeout);

private:
    QNetworkAccessManager* m_manager;
};

} // namespace orvella
