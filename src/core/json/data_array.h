#pragma once

#include "core/json/json.h"
#include "core/json/strict.h"

#include <QList>

#include <string_view>

namespace orvella::strict {

// The records of an answer's "data" array, each read by T::fromJson(const Json&), in order.
// Throws unless body is an object (named record) whose "data" is an array (the error says
// it expected `expected`, as "a list"), or when a record does not read.
template <class T>
QList<T> dataArray(const Json& body, std::string_view record, std::string_view expected)
{
    requireObject(body, record);
    const Json* data = member(body, "data", record);
    if (!data || !data->is_array())
        throwWrongKind("data", expected, data ? *data : Json(nullptr), record);
    QList<T> list;
    list.reserve(qsizetype(data->size()));
    for (const Json& element : *data)
        list.append(T::fromJson(element));
    return list;
}

} // namespace orvella::strict
