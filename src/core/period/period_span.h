#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace orvella {

// How far back the two "last" periods reach: the start lies lastSeven (lastThirty) calendar
// days before now. Most report screens count 6 and 29 days (the end day included); the
// product-wise profit and loss screen counts 7 and 30.
struct DaySpans
{
    int lastSeven = 6;
    int lastThirty = 29;

    static constexpr DaySpans inclusive() { return {6, 29}; }
    static constexpr DaySpans whole() { return {7, 30}; }
    bool operator==(const DaySpans&) const = default;
};

// The range a period chooser shows for a preset key.
struct PeriodSpan
{
    QDateTime from;
    QDateTime to;
};

// The shown range of a preset key at the moment now, counted in calendar days (so a
// daylight-saving change never moves a shown day):
//   today             now .. now
//   yesterday         one day before now, at both ends
//   last_seven_days   spans.lastSeven days before now .. now
//   last_thirty_days  spans.lastThirty days before now .. now
//   current_month     the 1st of the month, 00:00 .. now
//   last_month        the 1st of the previous month, 00:00 .. its last day, 00:00
//   current_year      1 January, 00:00 .. now
// Nothing for "custom_date" and for any other text (the key is matched as given, lower case).
std::optional<PeriodSpan> periodSpan(const QString& key, const QDateTime& now, DaySpans spans = {});

// now on another day, at 00:00 of it in now's time zone.
QDateTime startOfDay(const QDateTime& now, QDate day);

} // namespace orvella
