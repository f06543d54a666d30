/*
 * Builds the period fields of a request and, through withQuery(), the full address.
 */
#include "core/period/period_query.h"

#include "core/period/period_keys.h"

namespace orvella {

namespace {

bool given(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

} // namespace

FormFields periodQuery(const std::optional<QString>& duration, const std::optional<QString>& fromDate,
                       const std::optional<QString>& toDate, CustomDates rule)
{
    // Each early return hands back what has been gathered so far, so a missing duration gives no
    // fields and a preset gives only the duration.
    FormFields query;
    if (!given(duration))
        return query;
    query.append({QStringLiteral("duration"), *duration});
    if (*duration != QLatin1StringView(period_keys::customDate))
        return query;
    // With only a first day given, BothOrNone sends "custom_date" alone, while EachGiven adds
    // from_date.
    if (rule == CustomDates::BothOrNone && !(given(fromDate) && given(toDate)))
        return query;
    if (given(fromDate))
        query.append({QStringLiteral("from_date"), *fromDate});
    if (given(toDate))
        query.append({QStringLiteral("to_date"), *toDate});
    return query;
}

FormFields periodQuery(const FilterModel& filter, CustomDates rule)
{
    return periodQuery(filter.duration, filter.fromDate, filter.toDate, rule);
}

QString periodUrl(const QString& base, const FilterModel& filter, const FormFields& leading, CustomDates rule)
{
    // The leading fields stay ahead of the period fields.
    return withQuery(base, leading + periodQuery(filter, rule));
}

} // namespace orvella
