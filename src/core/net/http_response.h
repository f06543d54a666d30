#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace orvella {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// One answer of the server as the clients hand it to callers: status, headers in the order
// received and the raw body. Answers are parsed from their bytes; the body is made into text only
// where a caller asks for it, so a big list never gets a UTF-16 copy of its answer.
struct HttpResponse
{
    int statusCode = 0;
    HttpHeaders headers;
    QByteArray bodyBytes;
    // Made on this side (synthetic()): the body is UTF-8 whatever the headers say.
    bool madeHere = false;

    // The first header of that name (case-insensitive), or an empty array.
    QByteArray header(QByteArrayView name) const;

    // The body as text, decoded by the charset rule of decodeBody() from the "Content-Type"
    // header each time it is asked for; maxBytes: only the start of the body (for a log line).
    QString text(qsizetype maxBytes = -1) const;

    static HttpResponse make(int statusCode, HttpHeaders headers, QByteArray bodyBytes);
    // A response made on this side (refusals, rewritten error pages): the text is UTF-8.
    static HttpResponse synthetic(int statusCode, HttpHeaders headers, const QString& body);

    // Body text: UTF-8 for "application/json" without a charset parameter, the named charset
    // when it is one Qt knows, Latin-1 otherwise.
    static QString decodeBody(const QByteArray& bytes, const QByteArray& contentType);
};

} // namespace orvella
