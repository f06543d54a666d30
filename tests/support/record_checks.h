#pragma once

#include "core/json/json.h"
#include "core/json/json_error.h"
#include "core/json/json_number.h"
#include "support/json_parsers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// What record reader tests look at: a member's text ("empty" when absent), a writer's JSON
// text, and how each parser's read of a body fails.
namespace orvella::test {

inline QString text(const std::optional<JsonNumber>& number)
{
    return number ? number->toString() : QStringLiteral("empty");
}

inline QString text(const std::optional<QString>& value)
{
    return value.value_or(QStringLiteral("empty"));
}

inline QString written(const Json& json)
{
    return toQString(toJsonText(json));
}

// "member|message" of each parser's failure to read body as a Record, or "decoded".
template <typename Record> QStringList readFailures(const QByteArray& body)
{
    QStringList out;
    forEachParser(body, [&](JsonView root, const char*) {
        try {
            Record::fromJson(root);
            out.append(QStringLiteral("decoded"));
        } catch (const JsonError& e) {
            out.append(QString::fromStdString(e.member()) + u'|' + e.message());
        }
    });
    return out;
}

} // namespace orvella::test
