#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace orvella {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// One answer of the server as the clients hand it to callers: status, headers in the order
// received, the raw body and its text.
struct HttpResponse
{
    int statusCode = 0;
    HttpHeaders headers;
    QByteArray bodyBytes;
    // The body decoded by the charset rule of decodeBody().
    QString body;

    // The first header of that name (case-insensitive), or an empty array.
    QByteArray header(QByteArrayView name) const;

    // Builds a response and decodes its body from the "Content-Type" header.
    static HttpResponse make(int statusCode, HttpHeaders headers, QByteArray bodyBytes);
    // A response made on this side (refusals, rewritten error pages): the text is UTF-8.
    static HttpResponse synthetic(int statusCode, HttpHeaders headers, const QString& body);

    // Body text: UTF-8 for "application/json" without a charset parameter, the named charset
    // when it is one Qt knows, Latin-1 otherwise.
    static QString decodeBody(const QByteArray& bytes, const QByteArray& contentType);
};

} // namespace orvella
