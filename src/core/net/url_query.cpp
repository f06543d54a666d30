/*
 * Turns pairs into query strings and form bodies through one encoder, so both escape alike.
 */
#include "core/net/url_query.h"

#include <QUrl>

namespace orvella {

QByteArray encodeQueryComponent(const QString& value)
{
    return QUrl::toPercentEncoding(value);
}

QByteArray encodeForm(const FormFields& fields)
{
    QByteArray out;
    for (const auto& [name, value] : fields) {
        // Each pair writes at least its "=", so out is empty only before the first pair, even when
        // that pair is blank.
        if (!out.isEmpty())
            out += '&';
        out += encodeQueryComponent(name);
        out += '=';
        out += encodeQueryComponent(value);
    }
    return out;
}

QString withQuery(const QString& base, const FormFields& query)
{
    if (query.isEmpty())
        return base;
    const QChar joiner = base.contains(u'?') ? u'&' : u'?';
    return base + joiner + QString::fromLatin1(encodeForm(query));
}

} // namespace orvella
