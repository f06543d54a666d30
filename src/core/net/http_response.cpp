/*
 * Builds responses and turns their raw bytes into text. Both factories store bytes, and text()
 * decodes them anew on each call: a response from synthetic() as UTF-8, one from make() by its
 * Content-Type through decodeBody().
 */
#include "core/net/http_response.h"

#include <QStringDecoder>

#include <utility>

namespace orvella {

QByteArray HttpResponse::header(QByteArrayView name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

HttpResponse HttpResponse::make(int statusCode, HttpHeaders headers, QByteArray bodyBytes)
{
    HttpResponse r;
    r.statusCode = statusCode;
    r.headers = std::move(headers);
    r.bodyBytes = std::move(bodyBytes);
    return r;
}

HttpResponse HttpResponse::synthetic(int statusCode, HttpHeaders headers, const QString& body)
{
    HttpResponse r;
    r.statusCode = statusCode;
    r.headers = std::move(headers);
    r.bodyBytes = body.toUtf8();
    r.madeHere = true;
    return r;
}

QString HttpResponse::text(qsizetype maxBytes) const
{
    // A negative limit or one not below the body's size takes the whole body. The cut counts
    // bytes, so it can split a multi-byte character at the end.
    const QByteArray bytes = maxBytes >= 0 && maxBytes < bodyBytes.size() ? bodyBytes.left(maxBytes) : bodyBytes;
    return madeHere ? QString::fromUtf8(bytes) : decodeBody(bytes, header("Content-Type"));
}

QString HttpResponse::decodeBody(const QByteArray& bytes, const QByteArray& contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    const QByteArray mediaType = parts.value(0).trimmed().toLower();
    std::optional<QByteArray> charset;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray param = parts[i].trimmed();
        const qsizetype eq = param.indexOf('=');
        if (eq < 0 || param.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray value = param.mid(eq + 1).trimmed();
        // Strips one pair of quotes: "utf-8" with its quotes is 7 bytes, and mid(1, 5) leaves
        // utf-8. The size check keeps a lone quote from counting as both ends.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        charset = value;
        break;
    }
    // A charset parameter outranks the media type, so this JSON default applies only without one.
    if (!charset) {
        if (mediaType == "application/json")
            return QString::fromUtf8(bytes);
        return QString::fromLatin1(bytes);
    }
    QStringDecoder decoder(charset->constData());
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    QString text = decoder.decode(bytes);
    return text;
}

} // namespace orvella
