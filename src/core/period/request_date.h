#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace orvella {

// A date as requests carry it: "yyyy-MM-dd" in ASCII digits, whatever the locale.
QString requestDate(QDate date);
// The day of a moment as requestDate() writes it; nothing for no moment.
std::optional<QString> requestDateOf(const std::optional<QDateTime>& moment);

// A date as report documents print it: "dd-MM-yyyy" in ASCII digits (5 March 2025 gives
// "05-03-2025").
QString documentDate(QDate date);

} // namespace orvella
