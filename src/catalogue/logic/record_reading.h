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

// Helpers shared by the catalogue readers and writers: the records that are a name only, the
// list answers, and the writers' null for an absent field. A record of plain members is a
// table (core/records/table_record.h).
namespace orvella::catalogue::records {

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
    out.id = strict::jsonNumber(json, "id", keys.record);
    if (keys.businessFirst)
        out.businessId = strict::jsonNumber(json, "business_id", keys.record);
    out.*name = strict::text(json, keys.name, keys.record);
    if (!keys.businessFirst)
        out.businessId = strict::jsonNumber(json, "business_id", keys.record);
    out.status = strict::jsonNumber(json, "status", keys.record);
    out.createdAt = strict::text(json, "created_at", keys.record);
    out.updatedAt = strict::text(json, "updated_at", keys.record);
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
