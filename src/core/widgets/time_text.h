#pragma once

#include <QString>
#include <QTime>

// Reading and writing the times that time fields hold, such as "7:15 PM".
namespace orvella::time_text {

// The time a field's text stands for: the text is split at every blank into the time part
// and the period part ("AM", "PM" or nothing), the time part at ":" into hours and minutes.
// "PM" adds 12 to hours other than 12, "AM" turns 12 into 0. Empty text, or text that is not
// hours and minutes joined by ":" (or out of range), gives `now`.
QTime parse(const QString& text, QTime now);

// The hour of the period without a leading zero (12 for noon and midnight), ":", two-digit
// minutes, a blank and "AM" or "PM": 00:07 gives "12:07 AM", 13:00 gives "1:00 PM".
QString format(QTime time);

} // namespace orvella::time_text
