#pragma once

#include <QString>

#include <optional>

namespace orvella::products::labels {

// The date of a server date text as "yyyy-MM-dd", or "N/A" when there is none or it does not
// read as a date. Read: a date alone ("2024-03-05", also "20240305"), or a date and a time
// separated by a space or a "T" (hours, then optional minutes and seconds with colons or
// without, then optional fractions of a second of any length after "." or ","), then an
// optional zone ("Z", or an offset such as "+05:30", "-0800", "+05"). A value with a zone is
// brought to UTC first; one without is taken as written. Blanks around the text are ignored;
// a date or time that does not exist (month 13, 25 o'clock) does not read.
QString formatDateString(const std::optional<QString>& value);

} // namespace orvella::products::labels
