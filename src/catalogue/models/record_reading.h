#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/strict.h"

#include <QList>
#include <QString>

#include <optional>
#include <string_view>

// Helpers shared by the catalogue readers and writers: the strict kinds of the record tables
// and the writers' null for an absent field.
namespace orvella::catalogue::records {

inline std::optional<JsonNumber> number(const Json& o, std::string_view key, std::string_view record)
{
    return strict::jsonNumber(o, key, record);
}

inline std::optional<QString> text(const Json& o, std::string_view key, std::string_view record)
{
    return strict::text(o, key, record);
}

// "any": the value as it came; missing (or null) gives absent.
inline std::optional<Json> any(const Json& o, std::string_view key, std::string_view record)
{
    if (const Json* value = strict::member(o, key, record))
        return *value;
    return std::nullopt;
}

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

// A list answer's "message": a text or absent; another kind fails the reading.
inline std::optional<QString> message(const Json& answer, std::string_view record)
{
    return strict::text(answer, "message", record);
}

// A list answer's "data": absent or null leaves the list absent; a list gives one element per
// entry, in order; another kind fails the reading.
template <typename T> std::optional<QList<T>> dataList(const Json& answer, std::string_view record)
{
    const Json* data = strict::array(answer, "data", record);
    if (!data)
        return std::nullopt;
    QList<T> list;
    list.reserve(qsizetype(data->size()));
    for (const Json& element : *data)
        list.append(T::fromJson(element));
    return list;
}

template <typename T> Json writeList(const QList<T>& list)
{
    Json out = Json::array();
    for (const T& element : list)
        out.push_back(element.toJson());
    return out;
}

} // namespace orvella::catalogue::records
