#pragma once

#include <QList>
#include <QString>

namespace orvella {

class S;

// The server's period keys ("duration" values), in the order the period choosers list them.
// Only "custom_date" carries dates of its own.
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

// The eight keys in chooser order.
QList<QString> reportPeriodKeys();

// One entry of a period chooser: the key and the label shown for it.
struct PeriodLabel
{
    QString key;
    QString label;

    bool operator==(const PeriodLabel&) const = default;
};

// Which message labels "custom_date": `customDate` or `customerDate` (both "Custom Date" in
// English; the catalogues translate them apart).
enum class CustomDateLabel { CustomDate, CustomerDate };

// The eight labels of a report's period chooser in the language of s: today, yesterday,
// last7Days, last30Days, currentMonth, lastMonth, currentYear and the custom label.
QList<PeriodLabel> periodLabels(const S& s, CustomDateLabel custom = CustomDateLabel::CustomDate);

} // namespace orvella
