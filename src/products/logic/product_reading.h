#pragma once

#include "core/json/json_depth.h"
#include "core/json/json_error.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <exception>
#include <memory>
#include <optional>
#include <string_view>

// The reading rules of the product family. They take what the server sends: ids and numbers as
// numbers or as texts that parse, any value as text, a nested object of another kind as absent,
// and a malformed batch or component is dropped from its list rather than costing the product.
// Null reads as absent everywhere. A product holds batches that hold their product again, so
// each nested record is one level of NestingGuard: past kMaxJsonDepth the reading fails with
// JsonError (TooDeep), which no list swallows.
namespace orvella::products::reading {

// Integer rule: an integer as sent; a text that is a whole number ("42", " 42 "); anything else
// is absent (the real 42.0, the text "42.0", letters, true, an integer beyond 64 bits).
std::optional<qint64> toInt(JsonView value);

// Number rule: a number as sent, keeping its kind (12 stays an integer, 12.0 a real); a numeric
// text read the same way ("12.50" gives the real 12.5, "7" the integer 7); anything else is
// absent (the empty text, true, "NaN").
std::optional<JsonNumber> toNum(JsonView value);

// Text rule: a text as is, a number as the server wrote it ("5", "2.5"), true/false as words,
// an object or array as its compact JSON text; null is absent.
std::optional<QString> toText(JsonView value);
// The text rule for fields whose values repeat across a list (kinds, units, names of catalogue
// entries, tax types, dates): the same texts, sharing one string per distinct value.
std::optional<QString> toSharedText(JsonView value);

// Object rule: the nested record when the value is an object; absent for any other value.
template <class R> std::optional<R> toObject(JsonView value)
{
    if (!value.isObject())
        return std::nullopt;
    const NestingGuard level;
    return R::fromJson(value);
}

// The object rule for a nested record kept behind a shared pointer (big or recursive records,
// shared between copies of the record that holds them); null for any other value.
template <class R> std::shared_ptr<const R> toSharedObject(JsonView value)
{
    if (!value.isObject())
        return nullptr;
    const NestingGuard level;
    return std::make_shared<const R>(R::fromJson(value));
}

// A value that must be a list or null; any other kind fails the enclosing record with the
// member's name and both kinds.
[[noreturn]] void throwNotAList(std::string_view key, JsonView value, std::string_view record);

// List rule: absent for null; for a list, one record per element that is an object and reads
// without error, in order (other elements are left out without a trace); any other value fails
// the enclosing record, and so does an element nested too deeply.
template <class R> std::optional<QList<R>> mapList(JsonView value, std::string_view key, std::string_view record)
{
    if (value.isNullish())
        return std::nullopt;
    if (!value.isArray())
        throwNotAList(key, value, record);
    const NestingGuard level;
    QList<R> out;
    out.reserve(qsizetype(value.size()));
    value.forEachElement([&out](JsonView element) {
        if (!element.isObject())
            return;
        try {
            out.append(R::fromJson(element));
        } catch (const JsonError& error) {
            if (error.reason() == JsonError::Reason::TooDeep)
                throw;
            // One malformed element never costs the enclosing record.
        } catch (const std::exception&) {
        }
    });
    return out;
}

} // namespace orvella::products::reading
