/*
 * Adds two readers to the strict ones: a text that has to parse as a server date, and a text one
 * object deeper. Absence passes through as no value, while an unreadable date is an error.
 */
#include "reports/logic/report_json.h"

#include "core/documents/format/server_date.h"
#include "core/json/json_error.h"

#include <string>

namespace orvella::reports {

std::optional<QDateTime> serverDateMember(JsonView json, std::string_view key, std::string_view record)
{
    const std::optional<QString> text = strict::text(json, key, record);
    if (!text)
        return std::nullopt;
    // Absence is settled above, so a failed parse means bad data and must not pass as a missing
    // date.
    std::optional<QDateTime> date = parseServerDate(*text);
    if (!date)
        throw JsonError(JsonError::Reason::WrongKind,
                        "Member \"" + std::string(key) + "\" of " + std::string(record) + ": not a date: "
                            + text->toStdString(),
                        std::string(key));
    return date;
}

std::optional<QString> nestedText(JsonView json, std::string_view owner, std::string_view key, std::string_view record)
{
    const JsonView inner = strict::object(json, owner, record);
    if (inner.isAbsent())
        return std::nullopt;
    return strict::text(inner, key, record);
}

} // namespace orvella::reports
