#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/json/record_io.h"
#include "core/json/strict.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

// A record's plain members written down once, as a table of keys and the members that hold
// them, for its reader and (when it writes the same members) its writer:
//
//   constexpr auto kBranchFields = std::tuple{
//       records::field("id", &BranchRecord::id), records::field("name", &BranchRecord::name)};
//   BranchRecord BranchRecord::fromJson(JsonView json)
//   {
//       return records::readRecord<BranchRecord>(json, kBranch, kBranchFields);
//   }
//
// Each member is read by the strict reader of its kind (JsonNumber: jsonNumber, QString:
// text, bool: boolean, qint64: integer, Json: the value as it came; a record with its own
// fromJson(JsonView): nested, a QList of such records: list), in the order of the table, so the
// first member of another kind is the one the error names; the writer puts the plain ones in the
// same order, an empty member as null (or, where its field says so, not at all).
namespace orvella::records {

// When the writer puts a member: always (an empty one as null), only while it holds a value,
// or (a list) only while it holds at least one element.
enum class Written { Always, WhenPresent, WhenNotEmpty };

// One member: its key, the std::optional member of Record that holds it, and when it is written.
template <typename Record, typename Value> struct Field {
    std::string_view key;
    std::optional<Value> Record::*member;
    Written written = Written::Always;
};

template <typename Record, typename Value>
constexpr Field<Record, Value> field(std::string_view key, std::optional<Value> Record::*member)
{
    return { key, member };
}

// A member (a nested record or a list) that the writer leaves out while it is empty, never null.
template <typename Record, typename Value>
constexpr Field<Record, Value> fieldWhenPresent(std::string_view key, std::optional<Value> Record::*member)
{
    return { key, member, Written::WhenPresent };
}

// A list that the writer puts only while it holds at least one element.
template <typename Record, typename Value>
constexpr Field<Record, QList<Value>> fieldWhenNotEmpty(
    std::string_view key, std::optional<QList<Value>> Record::*member)
{
    return { key, member, Written::WhenNotEmpty };
}

inline void readMember(
    JsonView json, std::string_view key, std::string_view record, std::optional<JsonNumber>& out)
{
    out = strict::jsonNumber(json, key, record);
}

inline void readMember(
    JsonView json, std::string_view key, std::string_view record, std::optional<QString>& out)
{
    out = strict::text(json, key, record);
}

inline void readMember(JsonView json, std::string_view key, std::string_view record, std::optional<bool>& out)
{
    out = strict::boolean(json, key, record);
}

inline void readMember(
    JsonView json, std::string_view key, std::string_view record, std::optional<qint64>& out)
{
    out = strict::integer(json, key, record);
}

// Any value, kept as it came; absent or null leaves the member empty.
inline void readMember(JsonView json, std::string_view key, std::string_view record, std::optional<Json>& out)
{
    const JsonView value = strict::member(json, key, record);
    out = value.isAbsent() ? std::nullopt : std::optional<Json>(value.toJson());
}

// A record that reads itself from a JSON object.
template <typename T>
concept JsonRecord = requires(JsonView json) {
    { T::fromJson(json) } -> std::same_as<T>;
};

template <JsonRecord T>
void readMember(JsonView json, std::string_view key, std::string_view record, std::optional<T>& out)
{
    out = nested<T>(json, key, record);
}

template <JsonRecord T>
void readMember(JsonView json, std::string_view key, std::string_view record, std::optional<QList<T>>& out)
{
    out = list<T>(json, key, record);
}

inline Json writeMember(const std::optional<bool>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

inline Json writeMember(const std::optional<qint64>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

template <typename Value> Json writeMember(const std::optional<Value>& value)
{
    return write(value);
}

// A record that reads itself and writes itself back.
template <typename T>
concept WrittenRecord = JsonRecord<T> && requires(const T& record) {
    { record.toJson() } -> std::same_as<Json>;
};

template <WrittenRecord T> Json writeMember(const std::optional<T>& value)
{
    return value ? value->toJson() : Json(nullptr);
}

template <WrittenRecord T> Json writeMember(const std::optional<QList<T>>& value)
{
    return value ? writeList(*value) : Json(nullptr);
}

// Puts one member of in into json under its key, unless the field leaves it out while empty.
template <typename In, typename Record, typename Value>
void writeField(Json& json, const In& in, const Field<Record, Value>& field)
{
    const std::optional<Value>& value = in.*(field.member);
    if (field.written != Written::Always && !value)
        return;
    if constexpr (requires { value->isEmpty(); }) {
        if (field.written == Written::WhenNotEmpty && value->isEmpty())
            return;
    }
    json[std::string(field.key)] = writeMember(value);
}

// Reads the table's members of json into out, in order. json must be an object.
template <typename Record, typename... Fields>
void readFields(JsonView json, std::string_view record, Record& out, const std::tuple<Fields...>& fields)
{
    std::apply(
        [&](const auto&... each) { (readMember(json, each.key, record, out.*(each.member)), ...); }, fields);
}

// A record of the table's members: throws unless json is an object (named record), then
// reads each member.
template <typename Record, typename... Fields>
Record readRecord(JsonView json, std::string_view record, const std::tuple<Fields...>& fields)
{
    strict::requireObject(json, record);
    Record out;
    readFields(json, record, out, fields);
    return out;
}

// Puts the table's members of in into json, in order.
template <typename Record, typename... Fields>
void writeFields(Json& json, const Record& in, const std::tuple<Fields...>& fields)
{
    std::apply([&](const auto&... each) { (writeField(json, in, each), ...); }, fields);
}

// An object of the table's members of in.
template <typename Record, typename... Fields>
Json writeRecord(const Record& in, const std::tuple<Fields...>& fields)
{
    Json json = Json::object();
    writeFields(json, in, fields);
    return json;
}

} // namespace orvella::records
