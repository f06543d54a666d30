#pragma once

#include "core/period/filter_model.h"
#include "core/period/period_policy.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

namespace orvella {

class S;

// The period state of one report screen and its operations, without widgets: the chosen key,
// the custom-range flag and the range shown. The screen keeps one, asks it for the request
// key on every build and refreshes its provider when an operation answers true.
//
//   PeriodFilter filter(PeriodFilterPolicy::salesReport(), clock.now());
//   watch(salesOfPeriod(filter.key()));
//   if (filter.choose(key, clock.now())) refresh();
class PeriodFilter final
{
public:
    enum class End { Start, Finish };

    PeriodFilter(PeriodFilterPolicy policy, const QDateTime& now);

    const PeriodFilterPolicy& policy() const { return m_policy; }
    const QString& selectedPeriod() const { return m_selected; }
    bool isCustomPeriod() const { return m_custom; }
    const std::optional<QDateTime>& periodStart() const { return m_start; }
    const std::optional<QDateTime>& periodEnd() const { return m_end; }
    const std::optional<QDateTime>& date(End end) const { return end == End::Start ? m_start : m_end; }

    // The request key: "custom_date" with both days as "yyyy-MM-dd" while the custom range
    // is on and both dates are set; else the chosen key in lower case without dates.
    FilterModel key() const;
    // The same as the three period fields of the transactions key.
    TransactionFilteredModel transactionKey(std::optional<QString> platform = std::nullopt,
                                            std::optional<QString> party = std::nullopt) const;

    // A choice in the drop-down (an empty one is ignored). A preset sets its range; "Custom
    // Date" keeps or clears the range as the policy says. True when the caller refreshes:
    // after every preset, never after "Custom Date".
    bool choose(const QString& key, const QDateTime& now);
    // A tap on a date, before the picker opens: switches to "Custom Date" for the OnTap and
    // StartOnly policies.
    void tap(End end);
    // A day picked for one end (00:00 of it): stored, the other end left as it is; the
    // AfterPick policy switches to "Custom Date". True when the caller refreshes.
    bool pick(End end, QDate day);
    // Sets both dates at once (nothing clears one).
    void setDates(std::optional<QDateTime> start, std::optional<QDateTime> end);

    // The text of one end in the date box: the day as "dd MMM yyyy" in locale, or the
    // placeholder of the policy ("From"/"To", or the messages from/to of s).
    QString shownDate(End end, const QLocale& locale, const S& s) const;

    // The picker's bounds: 1 January 2021 to the day of now.
    static QDate firstPickable() { return {2021, 1, 1}; }

private:
    PeriodFilterPolicy m_policy;
    QString m_selected;
    bool m_custom = false;
    std::optional<QDateTime> m_start;
    std::optional<QDateTime> m_end;
};

} // namespace orvella
