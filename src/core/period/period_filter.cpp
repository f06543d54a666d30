/*
 * Keeps one report screen's chosen period and shown range, and turns them into the keys its
 * requests are made under. choose(), tap() and pick() change the state, and key() reads it afresh
 * at each call. The custom flag is written together with the chosen key, so the two agree after
 * every operation.
 */
#include "core/period/period_filter.h"

#include "core/period/period_keys.h"
#include "core/period/period_span.h"
#include "core/period/request_date.h"
#include "core/l10n/s.h"

namespace orvella {

namespace {

bool isCustom(const QString& key)
{
    return key == QLatin1StringView(period_keys::customDate);
}

} // namespace

PeriodFilter::PeriodFilter(PeriodFilterPolicy policy, const QDateTime& now)
    : m_policy(policy)
    , m_selected(QString::fromLatin1(period_keys::today))
{
    if (m_policy.startDates == PeriodFilterPolicy::StartDates::Now) {
        m_start = now;
        m_end = now;
    }
}

FilterModel PeriodFilter::key() const
{
    // Custom with a date missing falls through to "custom_date" without dates.
    if (m_custom && m_start && m_end)
        return {QString::fromLatin1(period_keys::customDate), requestDate(m_start->date()), requestDate(m_end->date())};
    return {m_selected.toLower(), std::nullopt, std::nullopt};
}

TransactionFilteredModel PeriodFilter::transactionKey(std::optional<QString> platform,
                                                      std::optional<QString> party) const
{
    const FilterModel period = key();
    return {period.duration, period.fromDate, period.toDate, std::move(platform), std::move(party)};
}

bool PeriodFilter::choose(const QString& key, const QDateTime& now)
{
    if (key.isEmpty())
        return false;
    m_selected = key;
    m_custom = isCustom(key);
    if (m_custom) {
        if (m_policy.customChoice == PeriodFilterPolicy::CustomChoice::ClearDates)
            setDates(std::nullopt, std::nullopt);
        // With KeepDates the key can change although this answers false: last_seven_days chosen on
        // 10 March 2025 leaves 4 to 10 March, which key() now sends as custom dates.
        return false;
    }
    // A key without a span leaves the dates as they were, yet the caller is still told to refresh.
    if (const std::optional<PeriodSpan> span = periodSpan(key, now, m_policy.spans))
        setDates(span->from, span->to);
    return true;
}

// The switch is the same for both ends, so the argument goes unused.
void PeriodFilter::tap(End)
{
    using Switch = PeriodFilterPolicy::CustomSwitch;
    if (m_policy.customSwitch == Switch::OnTap || m_policy.customSwitch == Switch::StartOnly) {
        m_selected = QString::fromLatin1(period_keys::customDate);
        m_custom = true;
    }
}

bool PeriodFilter::pick(End end, QDate day)
{
    const QDateTime picked(day, QTime(0, 0));
    // The switch comes before the test for both dates, so a first pick already shows "Custom Date"
    // while no refresh is asked for.
    if (m_policy.customSwitch == PeriodFilterPolicy::CustomSwitch::AfterPick) {
        m_selected = QString::fromLatin1(period_keys::customDate);
        m_custom = true;
    }
    (end == End::Start ? m_start : m_end) = picked;
    if (!(m_start && m_end))
        return false;
    // Under a preset the picked day is stored without a refresh, and the next preset that has a
    // span overwrites it.
    if (m_policy.pickRefresh == PeriodFilterPolicy::PickRefresh::CustomAndBothSet)
        return isCustom(m_selected);
    return true;
}

void PeriodFilter::setDates(std::optional<QDateTime> start, std::optional<QDateTime> end)
{
    m_start = std::move(start);
    m_end = std::move(end);
}

QString PeriodFilter::shownDate(End end, const QLocale& locale, const S& s) const
{
    if (const std::optional<QDateTime>& moment = date(end))
        return locale.toString(moment->date(), QStringLiteral("dd MMM yyyy"));
    const bool fixed = m_policy.placeholders == PeriodFilterPolicy::Placeholders::Fixed;
    if (end == End::Start)
        return fixed ? QStringLiteral("From") : s.from();
    return fixed ? QStringLiteral("To") : s.to();
}

} // namespace orvella
