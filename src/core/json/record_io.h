#pragma once

#include "core/json/json.h"
#include "core/json/json_depth.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/json/strict.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <optional>
#include <string_view>

// The pieces every strict record reader and writer repeats: nested records and lists that are
// built only when their key holds a value, members that are checked for their kind and then
// dropped, and the writers' null for an empty field. Readers take a JsonView, so one reader
// serves the ordered_json tree of a small answer and the fast parser's document of a big list.
// Each nested record or list is one level of NestingGuard, so no chain of records can be read
// deeper than kMaxJsonDepth.
namespace orvella::records {

// A nested record: absent or null gives no record; an object is read with read (T::fromJson
// when not given); any other kind throws JsonError (WrongKind) naming the member.
template <typename T, typename Read>
std::optional<T> nested(JsonView object, std::string_view key, std::string_view record, Read read)
{
    const JsonView value = strict::object(object, key, record);
    if (value.isAbsent())
        return std::nullopt;
    const NestingGuard level;
    return read(value);
}
template <typename T> std::optional<T> nested(JsonView object, std::string_view key, std::string_view record)
{
    return nested<T>(object, key, record, [](JsonView value) { return T::fromJson(value); });
}

// A list of records: absent or null gives no list (not an empty one); an array gives one
// record per element, in order, each read with read (T::fromJson when not given); any other
// kind throws.
template <typename T, typename Read>
std::optional<QList<T>> list(JsonView object, std::string_view key, std::string_view record, Read read)
{
    const JsonView value = strict::array(object, key, record);
    if (value.isAbsent())
        return std::nullopt;
    const NestingGuard level;
    QList<T> out;
    out.reserve(qsizetype(value.size()));
    value.forEachElement([&](JsonView element) { out.append(read(element)); });
    return out;
}
template <typename T>
std::optional<QList<T>> list(JsonView object, std::string_view key, std::string_view record)
{
    return list<T>(object, key, record, [](JsonView element) { return T::fromJson(element); });
}

// The rows of a list answer ({"message": a text, "data": [records]}): throws unless json is an
// object (named record) whose "message" is a text or null or absent, then reads "data" as list
// does (absent or null: no list).
template <typename T, typename Read>
std::optional<QList<T>> answerRows(JsonView json, std::string_view record, Read read);
template <typename T> std::optional<QList<T>> answerRows(JsonView json, std::string_view record);

// Members a record reads for their kind only: each must be a number (or text) or null.
inline void checkNumbers(
    JsonView object, std::initializer_list<std::string_view> keys, std::string_view record)
{
    for (const std::string_view key : keys)
        (void)strict::jsonNumber(object, key, record);
}

inline void checkTexts(JsonView object, std::initializer_list<std::string_view> keys, std::string_view record)
{
    for (const std::string_view key : keys)
        (void)strict::text(object, key, record);
}

template <typename T, typename Read>
std::optional<QList<T>> answerRows(JsonView json, std::string_view record, Read read)
{
    strict::requireObject(json, record);
    checkTexts(json, { "message" }, record);
    return list<T>(json, "data", record, read);
}
template <typename T> std::optional<QList<T>> answerRows(JsonView json, std::string_view record)
{
    return answerRows<T>(json, record, [](JsonView element) { return T::fromJson(element); });
}

// A field as a writer puts it: its value, or null when it is empty.
inline Json write(const std::optional<JsonNumber>& value)
{
    return value ? value->toJson() : Json(nullptr);
}

inline Json write(const std::optional<QString>& value)
{
    return value ? Json(fromQString(*value)) : Json(nullptr);
}

inline Json write(const std::optional<Json>& value)
{
    return value ? *value : Json(nullptr);
}

// The records of a list, each by its toJson(), in order.
template <typename T> Json writeList(const QList<T>& list)
{
    Json out = Json::array();
    for (const T& element : list)
        out.push_back(element.toJson());
    return out;
}

} // namespace orvella::records
