#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/json/record_io.h"
#include "core/json/strict.h"

#include <QList>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

// Helpers shared by the catalogue readers and writers: the strict kinds of the record tables
// and the writers' null for an absent field.
namespace orvella::catalogue::records {

inline std::optional<JsonNumber> number(JsonView o, std::string_view key, std::string_view record)
{
    return strict::jsonNumber(o, key, record);
}

inline std::optional<QString> text(JsonView o, std::string_view key, std::string_view record)
{
    return strict::text(o, key, record);
}

// "any": the value as it came; missing (or null) gives absent.
inline std::optional<Json> any(JsonView o, std::string_view key, std::string_view record)
{
    const JsonView value = strict::member(o, key, record);
    if (value.isAbsent())
        return std::nullopt;
    return value.toJson();
}

// The writers' null for an empty field, shared with every record writer.
using orvella::records::write;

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

using orvella::records::writeList;

// One member of a record's table: its key and where it is kept. A number member reads by the
// number rule, a text by the text rule, a Json member ("any") takes the value as it came.
template <typename R, typename T> struct Field {
    using Value = T;
    std::string_view key;
    std::optional<T> R::*member;
};

template <typename R, typename T> constexpr Field<R, T> field(std::string_view key, std::optional<T> R::*member)
{
    return { key, member };
}

template <typename T> std::optional<T> read(JsonView o, std::string_view key, std::string_view record)
{
    if constexpr (std::is_same_v<T, JsonNumber>)
        return number(o, key, record);
    else if constexpr (std::is_same_v<T, QString>)
        return text(o, key, record);
    else
        return any(o, key, record);
}

// A record read by its table: the body must be an object, then every member in the table's
// order.
template <typename R, typename... T>
R readFields(JsonView json, std::string_view record, const std::tuple<Field<R, T>...>& fields)
{
    strict::requireObject(json, record);
    R out;
    std::apply(
        [&](const auto&... each) {
            ((out.*each.member = read<typename std::decay_t<decltype(each)>::Value>(json, each.key, record)), ...);
        },
        fields);
    return out;
}

// Every member of the table under its key, in the table's order, null when absent.
template <typename R, typename... T> Json writeFields(const R& record, const std::tuple<Field<R, T>...>& fields)
{
    Json out = Json::object();
    std::apply([&](const auto&... each) { ((out[std::string(each.key)] = write(record.*each.member)), ...); }, fields);
    return out;
}

// The records that are a name only (categories, brands, units): "id", "business_id", the name
// under name, "status", "created_at" and "updated_at"; businessFirst puts "business_id" before
// the name, in reading and in writing.
struct NamedKeys {
    std::string_view record; // "CategoryModel"
    std::string_view name; // "categoryName"
    bool businessFirst = false;
};

template <typename R> R readNamed(const Json& json, std::optional<QString> R::*name, const NamedKeys& keys)
{
    strict::requireObject(json, keys.record);
    R out;
    out.id = number(json, "id", keys.record);
    if (keys.businessFirst)
        out.businessId = number(json, "business_id", keys.record);
    out.*name = text(json, keys.name, keys.record);
    if (!keys.businessFirst)
        out.businessId = number(json, "business_id", keys.record);
    out.status = number(json, "status", keys.record);
    out.createdAt = text(json, "created_at", keys.record);
    out.updatedAt = text(json, "updated_at", keys.record);
    return out;
}

// Every field under its key, in the order readNamed takes them, null when absent.
template <typename R> Json writeNamed(const R& record, std::optional<QString> R::*name, const NamedKeys& keys)
{
    Json out = Json::object();
    out["id"] = write(record.id);
    if (keys.businessFirst)
        out["business_id"] = write(record.businessId);
    out[std::string(keys.name)] = write(record.*name);
    if (!keys.businessFirst)
        out["business_id"] = write(record.businessId);
    out["status"] = write(record.status);
    out["created_at"] = write(record.createdAt);
    out["updated_at"] = write(record.updatedAt);
    return out;
}

// A list answer ({ "message", "data" }, as ShelfListModel): the body must be an object, then
// message() and dataList() of the answer's element type.
template <typename Answer> Answer readListAnswer(const Json& json, std::string_view record)
{
    using Element = typename decltype(Answer::data)::value_type::value_type;
    strict::requireObject(json, record);
    Answer answer;
    answer.message = message(json, record);
    answer.data = dataList<Element>(json, record);
    return answer;
}

// "message", then "data" only when the list is present.
template <typename Answer> Json writeListAnswer(const Answer& answer)
{
    Json out = Json::object();
    out["message"] = write(answer.message);
    if (answer.data)
        out["data"] = writeList(*answer.data);
    return out;
}

} // namespace orvella::catalogue::records
