#pragma once

#include "core/net/http_response.h"
#include "core/net/multipart.h"

#include <QByteArray>
#include <QCoroTask>
#include <QUrl>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace orvella {

// The platform HTTP client: one object per call or per repository, over the thread's network
// manager. It sends exactly the headers it is given (Qt adds only its transport headers) and
// returns every HTTP status as a response. A transport failure (no connection, refused, name
// not resolved, an answer that breaks off before its end) or a time-out throws ApiError with
// status 0. Every exchange is bounded in its silence: the wait for the server's first sign and
// every gap between two may last the caller's time-out, else the setting of requestTimeouts()
// for its kind (reads, writes), however long the whole answer takes to arrive; a time-out's
// ApiError says which (ApiError::Kind::ReadTimedOut, ApiError::Kind::WriteTimedOut).
//
// Reads (GET, HEAD, OPTIONS) may be tried again by the network layer on a fresh connection
// when the first one closes early. Every other method is a write and leaves this side at most
// once per call: the network layer cannot send it again (no automatic resend, no pipelining,
// redirects handed back as answers), and a write whose connection fails after it went out is
// reported with kMayHaveReachedServer in its message.
class HttpClient final
{
public:
    // The sentence a failed write's message ends with once the request may have gone out.
    static const QString& mayHaveReachedServer();
    // The one sentence of a write that got no answer in time.
    static const QString& writeTimedOut();
    // The message of a read that got no answer in time; also the first sentence of a failed
    // write's text where the caller says in its own words what may have been saved.
    static const QString& noAnswerInTime();
    // A failed write's message with that sentence (or the time-out's) replaced by one that
    // says the same of the caller's record ("The sale may have been recorded: …").
    static QString unconfirmedWriteText(QString failure, const QString& sentence);
    // The text as a sentence: trimmed, with a full stop when it ends without punctuation.
    static QString asSentence(QString text);

    // How a failure of the exchange is judged: by its method (GET, HEAD and OPTIONS are reads,
    // the rest writes), or, for a POST that saves nothing on the server (a sign-in), as a read:
    // the read's bound and the read's messages. Either way a method other than a read's is
    // sent at most once.
    enum class Effect { ByMethod, SavesNothing };

    // nullptr: the calling thread's manager (threadNetworkManager()).
    explicit HttpClient(QNetworkAccessManager* manager = nullptr);

    // method: "GET", "POST", "DELETE", ... body is sent for any method but GET when not empty,
    // and always for POST. timeout bounds the wait for the first sign of the server and each
    // gap between two; absent: requestTimeouts() for the exchange's kind.
    QCoro::Task<HttpResponse> send(QByteArray method, QUrl url, HttpHeaders headers, QByteArray body = {},
                                   std::optional<std::chrono::milliseconds> timeout = std::nullopt,
                                   Effect effect = Effect::ByMethod);

    // A multipart POST (a write). Any "Content-Type" among headers is dropped: the request
    // carries "multipart/form-data; boundary=<the encoder's boundary>".
    QCoro::Task<HttpResponse> sendMultipart(QUrl url, HttpHeaders headers, MultipartBody body,
                                            std::optional<std::chrono::milliseconds> timeout = std::nullopt,
                                            Effect effect = Effect::ByMethod);

    // The bound of an exchange of method: timeout when given, else the setting for its kind.
    static std::chrono::milliseconds boundFor(QByteArrayView method,
                                              std::optional<std::chrono::milliseconds> timeout,
                                              Effect effect = Effect::ByMethod);

    // Whether the network layer may send method again by itself.
    static bool isRead(QByteArrayView method);
    // Whether a failure of the exchange is told as a write's (may have reached the server).
    static bool isJudgedAsWrite(QByteArrayView method, Effect effect);

private:
    QNetworkAccessManager* m_manager;
};

} // namespace orvella
