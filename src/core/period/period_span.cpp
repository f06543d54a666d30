/*
 * Works out the range shown for a preset key by moving the given moment through the calendar.
 */
#include "core/period/period_span.h"

#include "core/period/period_keys.h"

namespace orvella {

QDateTime startOfDay(const QDateTime& now, QDate day)
{
    // Starting from a copy of now keeps its time zone, which a new QDateTime from the day and time
    // alone would replace with local time.
    QDateTime moment = now;
    moment.setDate(day);
    moment.setTime(QTime(0, 0));
    return moment;
}

std::optional<PeriodSpan> periodSpan(const QString& key, const QDateTime& now, DaySpans spans)
{
    using namespace period_keys;
    const QDate today = now.date();
    const QDate firstOfMonth(today.year(), today.month(), 1);
    // The qualified name is needed because the local date called today hides the key.
    if (key == QLatin1StringView(period_keys::today))
        return PeriodSpan{now, now};
    if (key == QLatin1StringView(yesterday)) {
        const QDateTime day = now.addDays(-1);
        return PeriodSpan{day, day};
    }
    if (key == QLatin1StringView(lastSevenDays))
        return PeriodSpan{now.addDays(-spans.lastSeven), now};
    if (key == QLatin1StringView(lastThirtyDays))
        return PeriodSpan{now.addDays(-spans.lastThirty), now};
    if (key == QLatin1StringView(currentMonth))
        return PeriodSpan{startOfDay(now, firstOfMonth), now};
    // On 15 March 2025 this gives 1 February to 28 February, both at 00:00.
    if (key == QLatin1StringView(lastMonth))
        return PeriodSpan{startOfDay(now, firstOfMonth.addMonths(-1)), startOfDay(now, firstOfMonth.addDays(-1))};
    if (key == QLatin1StringView(currentYear))
        return PeriodSpan{startOfDay(now, QDate(today.year(), 1, 1)), now};
    return std::nullopt;
}

} // namespace orvella
