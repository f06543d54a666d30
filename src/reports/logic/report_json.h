#pragma once

#include "core/json/json_view.h"
#include "core/json/strict.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <string_view>

// How the report answers of this folder read their members beyond the strict readers.
namespace orvella::reports {

// Member key of json as a server date: none when absent or null; a text that is no date throws
// JsonError (WrongKind) "Member "<key>" of <record>: not a date: <text>".
std::optional<QDateTime> serverDateMember(JsonView json, std::string_view key, std::string_view record);

// Member key of the object member owner: none when owner is absent or null.
std::optional<QString> nestedText(JsonView json, std::string_view owner, std::string_view key, std::string_view record);

// The elements of array member key, each read by Row::fromJson (none when absent or null).
template<typename Row>
QList<Row> recordList(JsonView json, std::string_view key, std::string_view record)
{
    QList<Row> list;
    const JsonView array = strict::array(json, key, record);
    if (!array.isAbsent())
        array.forEachElement([&](JsonView element) { list.append(Row::fromJson(element)); });
    return list;
}

} // namespace orvella::reports
