/*
 * Answers yes-or-no questions about HR records and makes the short texts, lists and colours shown
 * for them. None of these functions keeps state, and those that depend on the date take today as
 * an argument. matchesSearch() has its own rules for some modules and hands the others to
 * searchPasses(), which passes() also uses after its employee, month and period checks. filtered()
 * and passingRows() run passes() on each record and keep the order. Search queries must arrive in
 * lower case, because only the record's side is lowered here.
 */
#include "hrm/models/hrm_rules.h"

#include "core/documents/format/number_format.h"
#include "hrm/models/day_time.h"

namespace orvella::hrm {

namespace {

QString lower(const std::optional<QString>& text)
{
    return text.value_or(QString()).toLower();
}

bool holds(const std::optional<QString>& text, const QString& query)
{
    return lower(text).contains(query);
}

QString employeeName(const HrmRecord& record)
{
    return record.refName("employee").toLower();
}

// Only attendance and leave requests are searched here. A record of another module passes whatever
// the query is.
bool searchPasses(const HrmRecord& record, const QString& query)
{
    if (query.isEmpty())
        return true;
    switch (record.module()) {
    case ModuleId::Attendance:
        return employeeName(record).contains(query) || holds(record.text("date"), query)
            || holds(record.text("time_in"), query) || holds(record.text("time_out"), query);
    case ModuleId::LeaveRequests:
        return employeeName(record).contains(query) || record.refName("leave_type").toLower().contains(query)
            || holds(record.text("month"), query) || holds(record.text("status"), query);
    default:
        return true;
    }
}

} // namespace

bool isStatusOne(const HrmRecord& record)
{
    const auto status = record.number("status");
    return status && status->toDouble() == 1.0;
}

// A numeric status decides first, then a text one in any letter case. A record with neither counts
// as active, whereas isStatusOne() says false for it.
bool isActive(const HrmRecord& record)
{
    if (const auto status = record.number("status"))
        return status->toDouble() == 1.0;
    if (const auto status = record.text("status"))
        return status->toLower() == u"active";
    return true;
}

bool matchesSearch(const HrmRecord& record, const QString& query)
{
    if (query.isEmpty())
        return true;
    switch (record.module()) {
    case ModuleId::Departments:
    case ModuleId::Designations:
        return holds(record.text("name"), query) || holds(record.text("description"), query);
    case ModuleId::LeaveTypes: {
        // The status is searched as a word, so the query "inac" finds leave types whose status is
        // not 1.
        const QString word = isStatusOne(record) ? QStringLiteral("active") : QStringLiteral("inactive");
        return holds(record.text("name"), query) || holds(record.text("description"), query)
            || word.contains(query);
    }
    case ModuleId::Shifts:
        return holds(record.text("name"), query);
    case ModuleId::Employees:
        return holds(record.text("name"), query) || holds(record.text("phone"), query)
            || holds(record.text("email"), query);
    case ModuleId::Holidays:
        return holds(record.text("name"), query) || record.refName("branch").toLower().contains(query)
            || holds(record.text("start_date"), query) || holds(record.text("end_date"), query);
    default:
        return searchPasses(record, query);
    }
}

QStringList periodNames()
{
    return { QStringLiteral("Today"), QStringLiteral("Weekly"), QStringLiteral("Monthly"), QStringLiteral("Yearly") };
}

// The position in periodNames() is cast straight to Period, so the names and the enum must keep
// the same order. The match is case-sensitive, and an unknown name gives nullopt.
std::optional<Period> periodFromName(const QString& name)
{
    const QStringList names = periodNames();
    const qsizetype index = names.indexOf(name);
    if (index < 0)
        return std::nullopt;
    return Period(index);
}

bool inPeriod(const std::optional<QString>& wireDay, Period period, QDate today)
{
    if (!wireDay)
        return false;
    // Today compares the wire texts directly and needs no parsing. The other periods drop a day
    // that cannot be read.
    if (period == Period::Today)
        return *wireDay == daytime::wireDay(today);
    const auto day = daytime::readWireDay(*wireDay);
    if (!day)
        return false;
    switch (period) {
    case Period::Weekly:
        // Seven days ending today: on 10 March, 4 to 10 March pass, while 3 March (7 days back)
        // and 11 March do not.
        return *day <= today && day->daysTo(today) < 7;
    case Period::Monthly:
        // Later days of the current month pass too, unlike in the weekly case.
        return day->year() == today.year() && day->month() == today.month();
    case Period::Yearly:
        return day->year() == today.year();
    case Period::Today:
        break;
    }
    return false;
}

// An empty chosen text passes every value under Contains and StartsWith, but only an empty value
// under Equals.
bool textMatches(const QString& value, const QString& chosen, Match match)
{
    const QString a = value.toLower();
    const QString b = chosen.toLower();
    switch (match) {
    case Match::Equals:
        return a == b;
    case Match::Contains:
        return a.contains(b);
    case Match::StartsWith:
        return a.startsWith(b);
    }
    return false;
}

// Every condition that is set must hold. The "all" entries and an unset period switch their check
// off, and a record without a month is compared as empty text.
bool passes(const HrmRecord& record, const HrmFilter& filter, QDate today)
{
    if (filter.employee != QLatin1String(kAllEmployee)
        && !textMatches(record.refName("employee"), filter.employee, filter.employeeMatch))
        return false;
    if (filter.month != QLatin1String(kAllMonth)
        && !textMatches(record.textOr("month", QString()), filter.month, filter.monthMatch))
        return false;
    if (filter.period && !inPeriod(record.text("date"), *filter.period, today))
        return false;
    return searchPasses(record, filter.query);
}

QList<HrmRecord> filtered(const QList<HrmRecord>& records, const HrmFilter& filter, QDate today)
{
    QList<HrmRecord> out;
    for (const HrmRecord& record : records) {
        if (passes(record, filter, today))
            out.append(record);
    }
    return out;
}

// Gives positions in the unfiltered list, so a caller can get back to the original record.
QList<int> passingRows(const QList<HrmRecord>& records, const HrmFilter& filter, QDate today)
{
    QList<int> out;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (passes(records[i], filter, today))
            out.append(int(i));
    }
    return out;
}

QStringList monthEntries()
{
    QStringList out { QString::fromLatin1(kAllMonth) };
    // Year 2000 and day 1 only serve to make a valid date, as just the month name is used.
    for (int m = 1; m <= 12; ++m)
        out.append(daytime::capitalised(daytime::englishMonth(QDate(2000, m, 1))));
    return out;
}

int leaveDays(QDate start, QDate end)
{
    // Both end days count: 3 March to 5 March is 2 + 1 = 3 days, and a single day is 1. An end
    // before the start gives zero or less.
    return int(start.daysTo(end)) + 1;
}

QStringList payrollYears(QDate today)
{
    QStringList out;
    // Five years back to one ahead: 2020 to 2026 when today is in 2025.
    for (int year = today.year() - 5; year <= today.year() + 1; ++year)
        out.append(QString::number(year));
    return out;
}

QString paymentName(const sales::PaymentsTransaction& transaction)
{
    // The cash type wins over a named payment type on the same row.
    if (transaction.transactionType && *transaction.transactionType == u"cash_payment")
        return QStringLiteral("Cash");
    if (transaction.paymentType && transaction.paymentType->name)
        return *transaction.paymentType->name;
    return QStringLiteral("Unknown");
}

QStringList paymentNames(const HrmRecord& payroll)
{
    QStringList out;
    if (const auto* rows = payroll.transactions()) {
        for (const auto& row : *rows)
            out.append(paymentName(row));
    }
    return out;
}

QString paymentSummary(const HrmRecord& payroll)
{
    const auto* rows = payroll.transactions();
    if (!rows || rows->isEmpty())
        return QStringLiteral("N/A");
    QString text = paymentName(rows->first());
    // Three rows whose first is cash read "Cash +2".
    if (rows->size() > 1)
        text += QStringLiteral(" +") + QString::number(rows->size() - 1);
    return text;
}

QString amountText(const std::optional<JsonNumber>& amount, const QString& symbol)
{
    return symbol + (amount ? toFixed2(amount->toDouble()) : QStringLiteral("0.00"));
}

bool paidInList(const HrmRecord& payroll)
{
    // Any amount counts here, even 0, while paidInReport() needs more than 0.
    return payroll.number("amount").has_value();
}

bool paidInReport(const HrmRecord& payroll)
{
    const auto amount = payroll.number("amount");
    return amount && amount->toDouble() > 0;
}

QColor leaveStatusColour(const std::optional<QString>& status)
{
    const QString word = lower(status);
    if (word == u"approved")
        return QColor(0x16, 0xA3, 0x4A);
    if (word == u"rejected")
        return QColor(0xDC, 0x26, 0x26);
    if (word == u"pending")
        return QColor(0xF5, 0x9E, 0x0B);
    // A missing status and an unknown word both end up with this grey.
    return QColor(0x4B, 0x55, 0x63);
}

} // namespace orvella::hrm
