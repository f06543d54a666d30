/*
 * Builds a locale's message table from JSON and looks texts up by key. Parsing is all or nothing:
 * each check either passes or ends in an empty catalogue that still carries the expected locale
 * name, with the reason written to the caller's error text if one was given.
 */
#include "core/l10n/catalogue.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace orvella::l10n {

Catalogue::Catalogue(QString localeName, QHash<QString, QString> messages)
    : m_localeName(std::move(localeName))
    , m_messages(std::move(messages))
{
}

Catalogue Catalogue::fromJson(const QByteArray& json, const QString& expectedLocale, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return Catalogue(expectedLocale, {});
    };
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(QStringLiteral("not valid JSON: %1").arg(parseError.errorString()));
    const QJsonObject root = doc.object();
    // For a root that is not an object, such as an array, object() gives an empty one, so reading
    // it above is harmless and this test refuses it.
    if (!doc.isObject() || root.value(u"locale").toString() != expectedLocale)
        return fail(QStringLiteral("not the catalogue of \"%1\"").arg(expectedLocale));
    const QJsonValue messages = root.value(u"messages");
    if (!messages.isObject())
        return fail(QStringLiteral("\"messages\" is not an object"));
    QHash<QString, QString> map;
    const QJsonObject obj = messages.toObject();
    map.reserve(obj.size());
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        // One message that is not a text discards those already gathered.
        if (!it.value().isString())
            return fail(QStringLiteral("the message \"%1\" is not a text").arg(it.key()));
        map.insert(it.key(), it.value().toString());
    }
    if (error)
        error->clear();
    return Catalogue(expectedLocale, std::move(map));
}

const QString* Catalogue::message(QStringView key) const
{
    // The raw-data string borrows the key's characters for the lookup, avoiding a copy.
    const auto it = m_messages.constFind(QString::fromRawData(key.data(), key.size()));
    // The pointer refers into the table, so it must not outlive this catalogue.
    return it == m_messages.constEnd() ? nullptr : &it.value();
}

} // namespace orvella::l10n
