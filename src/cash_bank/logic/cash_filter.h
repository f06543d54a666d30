#pragma once

#include "cash_bank/logic/cash_transaction_list_model.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>

namespace orvella::cash_bank {

// What the search and period bar reports: the search text as typed and the period's ends.
struct CashFilterState {
    QString searchQuery;
    std::optional<QDateTime> fromDate;
    std::optional<QDateTime> toDate;

    friend bool operator==(const CashFilterState&, const CashFilterState&) = default;
};

// The bar's period keys, in the order of its chips. Each is shown through its message.
namespace cash_periods {
inline constexpr char kToday[] = "Today";
inline constexpr char kYesterday[] = "Yesterday";
inline constexpr char kLast7Days[] = "Last 7 Days";
inline constexpr char kLast30Days[] = "Last 30 Days";
inline constexpr char kCurrentMonth[] = "Current Month";
inline constexpr char kLastMonth[] = "Last Month";
inline constexpr char kCurrentYear[] = "Current Year";
inline constexpr char kCustomDate[] = "Custom Date";
QStringList keys();
} // namespace cash_periods

struct CashPeriod {
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
};

// The range of a key at `now`, in now's time zone (the clock's local time),, counted in calendar days: "Today" is today
// 00:00:00 to 23:59:59, "Yesterday" the day before, "Last 7 Days" six days back to the end of
// today, "Last 30 Days" 29, "Current Month" the 1st to the end of today, "Last Month" the whole
// previous month, "Current Year" (and any other key) 1 January to the end of today, "Custom
// Date" none.
CashPeriod cashPeriodRange(const QString& key, const QDateTime& now);

// The state of the bar, without widgets: the selection, its range, the sheet's pending choice.
class CashFilterBarState final {
public:
    // The first period is "Today" when offered, else the first key; its range is set but not
    // reported.
    CashFilterBarState(const QStringList& options, const QDateTime& now);

    const QString& selectedKey() const { return m_selected; }
    const CashPeriod& period() const { return m_period; }
    const QString& search() const { return m_search; }

    // A search keystroke: the report.
    CashFilterState setSearch(const QString& text);

    // The sheet.
    void openSheet();
    const QString& pendingKey() const { return m_pendingKey; }
    const CashPeriod& pending() const { return m_pending; }
    void choosePending(const QString& key);
    void pickFrom(const QDate& day);
    void pickTo(const QDate& day);
    // Apply: the report. Cancel and Close just drop the pending values (openSheet starts anew).
    CashFilterState apply(const QDateTime& now);

    CashFilterState report() const { return { m_search, m_period.from, m_period.to }; }

private:
    QTimeZone m_zone;
    QString m_search;
    QString m_selected;
    CashPeriod m_period;
    QString m_pendingKey;
    CashPeriod m_pending;
};

// The rows that pass: the period first (with one set, a row without a readable date fails;
// both ends inclusive as moments), then the search, lower-cased, over the kind as stored, the
// user's name, the amount's number text and the invoice number. Indexes into rows, in order.
QList<qsizetype> filterCashRows(const QList<TransactionData>& rows, const CashFilterState& filter);

// The same filter over what it reads of each row, taken once per list, so that a keystroke or
// an applied period only compares.
class CashRowIndex final {
public:
    CashRowIndex() = default;
    explicit CashRowIndex(const QList<TransactionData>& rows);

    qsizetype size() const { return m_moments.size(); }
    QList<qsizetype> filter(const CashFilterState& filter) const;

private:
    QList<qint64> m_moments; // ms since the epoch; kNoMoment when the date does not read
    QStringList m_search; // the four searched texts, lower-cased, one per line
};

} // namespace orvella::cash_bank
