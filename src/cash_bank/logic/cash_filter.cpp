/*
 * Turns a search text and a period choice into the positions of the cash rows to show.
 * CashFilterBarState keeps the choice twice: the applied one, which report() hands out, and the
 * pending one, which the sheet edits. openSheet copies applied to pending, the picks change
 * pending, and apply makes it the applied one, so they belong in that order. CashRowIndex reads
 * each row once and then filters by comparing alone.
 */
#include "cash_bank/logic/cash_filter.h"

#include "cash_bank/logic/money_rules.h"

#include <QTimeZone>

#include <limits>

namespace orvella::cash_bank {

namespace {

// The end of a picked day, in the zone of the day it was picked against.
QDateTime endOfDay(const QDate& day, const QTimeZone& zone)
{
    return QDateTime(day, QTime(23, 59, 59), zone);
}

} // namespace

QStringList cash_periods::keys()
{
    return { QString::fromLatin1(kToday), QString::fromLatin1(kYesterday), QString::fromLatin1(kLast7Days),
        QString::fromLatin1(kLast30Days), QString::fromLatin1(kCurrentMonth), QString::fromLatin1(kLastMonth),
        QString::fromLatin1(kCurrentYear), QString::fromLatin1(kCustomDate) };
}

CashPeriod cashPeriodRange(const QString& key, const QDateTime& now)
{
    using namespace cash_periods;
    const QTimeZone zone = now.timeZone();
    const QDate today = now.date();
    // startOfDay finds the first moment that exists: where clocks change at midnight, 00:00 can be
    // missing from a day.
    const auto startOf = [&zone](const QDate& day) { return day.startOfDay(zone); };
    const auto endOf = [&zone](const QDate& day) { return QDateTime(day, QTime(23, 59, 59), zone); };
    if (key == QLatin1String(kCustomDate))
        return {};
    if (key == QLatin1String(kToday))
        return { startOf(today), endOf(today) };
    if (key == QLatin1String(kYesterday)) {
        const QDate day = today.addDays(-1);
        return { startOf(day), endOf(day) };
    }
    // Today counts as one of the days, hence one step fewer than the name says: on 15 March the
    // seven days start on 9 March.
    if (key == QLatin1String(kLast7Days))
        return { startOf(today.addDays(-6)), endOf(today) };
    if (key == QLatin1String(kLast30Days))
        return { startOf(today.addDays(-29)), endOf(today) };
    if (key == QLatin1String(kCurrentMonth))
        return { startOf(QDate(today.year(), today.month(), 1)), endOf(today) };
    if (key == QLatin1String(kLastMonth)) {
        // Stepping back from the 1st avoids clamping to shorter months and also crosses the year:
        // any day in January gives 1 December. In March 2024 this is 1 February, and 28 days
        // further is the 29th.
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
        return { startOf(first), endOf(first.addDays(first.daysInMonth() - 1)) };
    }
    return { startOf(QDate(today.year(), 1, 1)), endOf(today) };
}

CashFilterBarState::CashFilterBarState(const QStringList& options, const QDateTime& now)
    : m_zone(now.timeZone())
{
    const QString today = QString::fromLatin1(cash_periods::kToday);
    // With no options at all, value(0) yields an empty key, for which cashPeriodRange gives the
    // current year.
    m_selected = options.contains(today) ? today : options.value(0);
    m_period = cashPeriodRange(m_selected, now);
}

CashFilterState CashFilterBarState::setSearch(const QString& text)
{
    m_search = text;
    return report();
}

void CashFilterBarState::openSheet()
{
    m_pendingKey = m_selected;
    m_pending = m_period;
}

void CashFilterBarState::choosePending(const QString& key)
{
    m_pendingKey = key;
    // Custom Date starts from dates already known: an end still missing is taken from the applied
    // period. Other keys clear the pending range, as apply computes theirs.
    if (key == QLatin1String(cash_periods::kCustomDate)) {
        if (!m_pending.from)
            m_pending.from = m_period.from;
        if (!m_pending.to)
            m_pending.to = m_period.to;
    } else {
        m_pending = {};
    }
}

void CashFilterBarState::pickFrom(const QDate& day)
{
    m_pending.from = day.startOfDay(m_zone);
    // A start picked after the end pulls the end along: with an end on 10 March, picking 12 March
    // leaves just 12 March. pickTo does the reverse.
    if (m_pending.to && *m_pending.to < *m_pending.from)
        m_pending.to = endOfDay(day, m_zone);
    m_pendingKey = QString::fromLatin1(cash_periods::kCustomDate);
}

void CashFilterBarState::pickTo(const QDate& day)
{
    m_pending.to = endOfDay(day, m_zone);
    if (m_pending.from && *m_pending.from > *m_pending.to)
        m_pending.from = day.startOfDay(m_zone);
    m_pendingKey = QString::fromLatin1(cash_periods::kCustomDate);
}

CashFilterState CashFilterBarState::apply(const QDateTime& now)
{
    // Picked dates are taken as they are. With only a start, the range becomes that single day;
    // with only an end, it stays open at the start.
    if (m_pendingKey == QLatin1String(cash_periods::kCustomDate)) {
        m_selected = m_pendingKey;
        m_period = m_pending;
        if (m_period.from && !m_period.to)
            m_period.to = endOfDay(m_period.from->date(), m_zone);
    } else {
        m_selected = m_pendingKey;
        // Counted from this call's now, not the constructor's, so Today is the day of applying.
        m_period = cashPeriodRange(m_selected, now);
    }
    return report();
}

namespace {
constexpr qint64 kNoMoment = std::numeric_limits<qint64>::min();
} // namespace

CashRowIndex::CashRowIndex(const QList<TransactionData>& rows)
{
    // The two lists run in parallel: position i in both belongs to row i.
    m_moments.reserve(rows.size());
    // Kind "Sale", user "Ann", amount 500.5 and invoice "INV-7" become the lines sale, ann, 500.5
    // and inv-7. A missing value leaves its line empty.
    m_search.reserve(rows.size());
    for (const TransactionData& row : rows) {
        const auto moment = readMoment(row.date);
        m_moments.append(moment ? moment->toMSecsSinceEpoch() : kNoMoment);
        // The amount's number text is matched as it is (digits have no case).
        m_search.append(row.transactionType.value_or(QString()).toLower() + u'\n'
            + (row.user ? row.user->name.value_or(QString()).toLower() : QString()) + u'\n'
            + (row.amount ? row.amount->toString() : QString()) + u'\n'
            + row.invoiceNo.value_or(QString()).toLower());
    }
}

QList<qsizetype> CashRowIndex::filter(const CashFilterState& filter) const
{
    QList<qsizetype> kept;
    kept.reserve(m_moments.size());
    const bool period = filter.fromDate || filter.toDate;
    // A missing end becomes the widest limit. As kNoMoment is then also the lower limit, "moment <
    // from" alone would let an undated row through, so the loop tests for it by name.
    const qint64 from = filter.fromDate ? filter.fromDate->toMSecsSinceEpoch() : kNoMoment;
    const qint64 to = filter.toDate ? filter.toDate->toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
    QString query = filter.searchQuery.toLower();
    // A search across two fields' line break matches nothing.
    const bool impossible = query.contains(u'\n');
    for (qsizetype i = 0; i < m_moments.size(); ++i) {
        // Without a period the dates are not looked at, so undated rows stay in.
        if (period) {
            const qint64 moment = m_moments.at(i);
            if (moment == kNoMoment || moment < from || moment > to)
                continue;
        }
        if (!query.isEmpty() && (impossible || !m_search.at(i).contains(query)))
            continue;
        kept.append(i);
    }
    return kept;
}

QList<qsizetype> filterCashRows(const QList<TransactionData>& rows, const CashFilterState& filter)
{
    // The index is built for this one call; for repeated filtering of the same rows, keep a
    // CashRowIndex.
    return CashRowIndex(rows).filter(filter);
}

} // namespace orvella::cash_bank
