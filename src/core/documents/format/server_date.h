#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace orvella {

// A date or date and time as the server writes it: "2024-01-15", "2024-01-15 15:04:00",
// "2024-01-15T15:04:00.000000Z", "2024-01-15T21:04:00+06:00". Without a zone the fields are
// kept as written; with one ("Z" or an offset) the moment is given in UTC. The result is a UTC
// date-time whose fields are the ones to show, never moved to the computer's own zone. None
// when the text is no such date (or names a day or time that does not exist).
std::optional<QDateTime> parseServerDate(const QString& text);
inline std::optional<QDateTime> parseServerDate(const std::optional<QString>& text)
{
    return text ? parseServerDate(*text) : std::nullopt;
}

} // namespace orvella
