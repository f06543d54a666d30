#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace orvella::home {

// The server's period keys ("duration" values). Only "custom_date" carries two dates.
namespace period_keys {
inline constexpr char today[] = "today";
inline constexpr char yesterday[] = "yesterday";
inline constexpr char lastSevenDays[] = "last_seven_days";
inline constexpr char lastThirtyDays[] = "last_thirty_days";
inline constexpr char currentMonth[] = "current_month";
inline constexpr char lastMonth[] = "last_month";
inline constexpr char currentYear[] = "current_year";
inline constexpr char customDate[] = "custom_date";
} // namespace period_keys

// A date as requests carry it: "yyyy-MM-dd" in ASCII digits, whatever the locale.
QString requestDate(QDate date);

// The dashboard key of a selection: any period but "custom_date" in lower case; "custom_date"
// alone while either date is missing; else "custom_date&from_date=<from>&to_date=<to>" with
// both dates as requestDate() writes them, in the order given.
QString dashboardRangeKey(const QString& period, const std::optional<QDateTime>& from,
                          const std::optional<QDateTime>& to);

// The query of GET "/dashboard" for a key: a range key asks for
// "duration=custom_date&from_date=<from>&to_date=<to>" with the dates it carries; any other key
// for "duration=<key>" (so "custom_date" alone asks for the period without dates). Values are
// percent-encoded.
QString dashboardQuery(const QString& key);

} // namespace orvella::home
