/*
 * Prepares what a write or a path is made of: ordered name and value pairs, compact JSON text, and
 * ids brought to a qint64.
 */
#include "core/crud/request_body.h"

#include "core/json/json.h"

#include <cmath>

namespace orvella::crud {

QByteArray urlEncodedForm(const FormFields& fields)
{
    return encodeForm(fields);
}

void appendListFields(FormFields& fields, const QString& key, const QStringList& values)
{
    // An empty list appends nothing, so its key does not appear in the body at all.
    for (qsizetype i = 0; i < values.size(); ++i)
        fields.append({ key + u'[' + QString::number(i) + u']', values.at(i) });
}

FormFields listFields(const QString& key, const QStringList& values)
{
    FormFields fields;
    appendListFields(fields, key, values);
    return fields;
}

QString jsonTextObject(const FormFields& members)
{
    Json object = Json::object();
    // A repeated name keeps its last value here, while a form keeps both pairs.
    for (const auto& [name, value] : members)
        object[fromQString(name)] = fromQString(value);
    return toQString(toJsonText(object));
}

qint64 pathId(const std::optional<JsonNumber>& id)
{
    if (!id)
        return 0;
    // Integers skip the double below, which would lose digits above 2^53.
    if (id->isInteger())
        return id->toInteger();
    const double value = id->toDouble();
    constexpr double limit = 9.2e18;
    // llround needs a value that fits its result: NaN, infinities and magnitudes from 9.2e18 up,
    // just under the 64-bit limit, give 0.
    if (!std::isfinite(value) || value >= limit || value <= -limit)
        return 0;
    return std::llround(value);
}

QString pathIdText(const std::optional<JsonNumber>& id)
{
    return QString::number(pathId(id));
}

} // namespace orvella::crud
