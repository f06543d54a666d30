/*
 * Turns a period key into the two day strings a document prints, answering three keys itself and
 * leaving the rest to periodSpan().
 */
#include "core/period/pdf_date_range.h"

#include "core/period/period_keys.h"
#include "core/period/period_span.h"
#include "core/period/request_date.h"

namespace orvella {

PdfDateRange getPdfDateRangeForSelectedTime(const QString& key, const std::optional<QDateTime>& start,
                                            const std::optional<QDateTime>& end, const QDateTime& now)
{
    using namespace period_keys;
    // periodSpan() matches lower case only, so the key is folded before the first comparison.
    const QString k = key.toLower();
    const QDate today = now.date();
    auto range = [](QDate from, QDate to) { return PdfDateRange{documentDate(from), documentDate(to)}; };
    if (k == QLatin1StringView(currentMonth)) {
        const QDate first(today.year(), today.month(), 1);
        // Going to the next month and one day back fits months of every length: 1 February 2024
        // gives 1 March, then 29 February.
        return range(first, first.addMonths(1).addDays(-1));
    }
    if (k == QLatin1StringView(currentYear))
        return range(QDate(today.year(), 1, 1), QDate(today.year(), 12, 31));
    if (k == QLatin1StringView(customDate))
        return range(start.value_or(now).date(), end.value_or(now).date());
    // The other presets print the chooser's range.
    if (const std::optional<PeriodSpan> span = periodSpan(k, now, DaySpans::inclusive()))
        return range(span->from.date(), span->to.date());
    // An unknown key still prints a valid range.
    return range(today, today);
}

} // namespace orvella
