/*
 * Decides which HR records a list or report shows, and turns stored values into the texts and
 * colours that go with them. The list search enters at matchesSearch, which picks the members to
 * look at by module; the filter row enters at passes, filtered or passingRows, which share
 * passesWith and a context built once per pass. Both ways meet in searchPasses for attendance and
 * leave requests. Queries are expected lower-cased, and the current day is a parameter, so results
 * do not depend on the clock.
 */
#include "hrm/logic/hrm_rules.h"

#include "core/documents/format/number_format.h"
#include "hrm/logic/day_time.h"

#include <array>

namespace orvella::hrm {

namespace {

QString lower(const std::optional<QString>& text)
{
    return text.value_or(QString()).toLower();
}

// Only the record's side is lower-cased, so a query with a capital in it finds nothing. An absent
// text counts as empty and cannot hold a non-empty query.
bool holds(const std::optional<QString>& text, const QString& query)
{
    return lower(text).contains(query);
}

// A null pointer yields a static empty string, so callers can compare by reference without a copy
// and the reference outlives the call.
const QString& orEmpty(const QString* text)
{
    static const QString empty;
    return text ? *text : empty;
}

// A query without letters (a day, a time) is searched case-sensitively, which is faster.
Qt::CaseSensitivity sensitivityFor(const QString& query)
{
    // "09:30" has no letter and is matched as it stands; "9:30 am" has some and is matched in any
    // case.
    for (const QChar c : query) {
        if (c.isLetter())
            return Qt::CaseInsensitive;
    }
    return Qt::CaseSensitive;
}

// The members the filters read, by index, resolved once per module.
struct Fields {
    // A member the module lacks is kept as -1, as date is for leave requests; passesWith hands
    // that index on unchecked.
    int employee, date, timeIn, timeOut, month, status, leaveType;

    static const Fields& of(ModuleId id)
    {
        // Built on first use and only read afterwards, which spares a scan over the keys for each
        // record. Slots are addressed by the enum's value, so ModuleId values must stay below
        // kModuleCount.
        static const auto table = [] {
            std::array<Fields, kModuleCount> out {};
            for (const ModuleId m : allModules()) {
                const ModuleSpec& moduleEntry = module(m);
                out[std::size_t(m)] = { moduleEntry.fieldIndex("employee"), moduleEntry.fieldIndex("date"),
                    moduleEntry.fieldIndex("time_in"), moduleEntry.fieldIndex("time_out"),
                    moduleEntry.fieldIndex("month"), moduleEntry.fieldIndex("status"),
                    moduleEntry.fieldIndex("leave_type") };
            }
            return out;
        }();
        return table[std::size_t(id)];
    }
};

// A query narrows attendance and leave requests alone; records of other modules, payroll among
// them, pass whatever it says.
bool searchPasses(const HrmRecord& record, const QString& query, Qt::CaseSensitivity cs)
{
    if (query.isEmpty())
        return true;
    switch (record.module()) {
    case ModuleId::Attendance:
    case ModuleId::LeaveRequests:
        // The query is lower-cased, and so is the search text.
        return record.searchText().contains(query, cs);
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

bool isActive(const HrmRecord& record)
{
    // A numeric status settles the answer; the text is consulted only without one.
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
        // The status is searched as a word, not as its number: "inact" finds the leave types whose
        // status is missing or not 1.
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
        return searchPasses(record, query, Qt::CaseInsensitive);
    }
}

// The order mirrors the enumerators of Period, because periodFromName casts a position in this
// list to the enum. Change both together.
QStringList periodNames()
{
    return { QStringLiteral("Today"), QStringLiteral("Weekly"), QStringLiteral("Monthly"),
        QStringLiteral("Yearly") };
}

std::optional<Period> periodFromName(const QString& name)
{
    const QStringList names = periodNames();
    const qsizetype index = names.indexOf(name);
    if (index < 0)
        return std::nullopt;
    return Period(index);
}

namespace {

// What one filtering pass compares against, worked out once for all records.
struct PassContext {
    Qt::CaseSensitivity cs = Qt::CaseInsensitive;
    QDate today;
    QString todayText; // "yyyy-MM-dd"

    PassContext(const HrmFilter& filter, QDate day)
        : cs(sensitivityFor(filter.query))
        , today(day)
        , todayText(daytime::wireDay(day))
    {
    }
};

bool inPeriodWith(const QString& wireDay, Period period, const PassContext& context)
{
    // Equality of the whole text: the record must store the bare day, with nothing after it.
    if (period == Period::Today)
        return wireDay == context.todayText;
    // The month and the year are read off the stored text's head, "yyyy-MM".
    if (period == Period::Monthly || period == Period::Yearly) {
        // With today 2024-03-15 the head is "2024-03" for a month and "2024" for a year, so later
        // days of the same month pass too. The length is tested before at(4) and at(7), which need
        // those positions to exist.
        const QStringView head = QStringView(context.todayText).left(period == Period::Monthly ? 7 : 4);
        return wireDay.size() >= 10 && wireDay.startsWith(head) && wireDay.at(4) == u'-'
            && wireDay.at(7) == u'-';
    }
    const auto day = daytime::readWireDay(wireDay);
    // On 2024-03-10, 2024-03-04 lies 6 days back and passes, while 2024-03-03 lies 7 back and does
    // not. The first comparison keeps out future days, whose negative distance would pass the
    // second.
    return day && *day <= context.today && day->daysTo(context.today) < 7;
}

} // namespace

bool inPeriod(const std::optional<QString>& wireDay, Period period, QDate today)
{
    if (!wireDay)
        return false;
    return inPeriodWith(*wireDay, period, PassContext(HrmFilter {}, today));
}

bool textMatches(const QString& value, const QString& chosen, Match match)
{
    switch (match) {
    case Match::Equals:
        return value.compare(chosen, Qt::CaseInsensitive) == 0;
    case Match::Contains:
        return value.contains(chosen, Qt::CaseInsensitive);
    case Match::StartsWith:
        return value.startsWith(chosen, Qt::CaseInsensitive);
    }
    return false;
}

namespace {

// Each condition can only reject, and the text search comes last. A record without an employee or
// month compares as empty text once a choice other than "All" is set.
bool passesWith(const HrmRecord& record, const HrmFilter& filter, const PassContext& context)
{
    const Fields& f = Fields::of(record.module());
    if (filter.employee != QLatin1String(kAllEmployee)
        && !textMatches(orEmpty(record.refNameAt(f.employee)), filter.employee, filter.employeeMatch))
        return false;
    if (filter.month != QLatin1String(kAllMonth)
        && !textMatches(orEmpty(record.textAt(f.month)), filter.month, filter.monthMatch))
        return false;
    if (filter.period) {
        const QString* day = record.textAt(f.date);
        if (!day || !inPeriodWith(*day, *filter.period, context))
            return false;
    }
    return searchPasses(record, filter.query, context.cs);
}

} // namespace

bool passes(const HrmRecord& record, const HrmFilter& filter, QDate today)
{
    return passesWith(record, filter, PassContext(filter, today));
}

QList<HrmRecord> filtered(const QList<HrmRecord>& records, const HrmFilter& filter, QDate today)
{
    QList<HrmRecord> out;
    const PassContext context(filter, today);
    for (const HrmRecord& record : records) {
        if (passesWith(record, filter, context))
            out.append(record);
    }
    return out;
}

// The indexes are positions in the list passed in, in ascending order, and hold only while that
// list is unchanged.
QList<int> passingRows(const QList<HrmRecord>& records, const HrmFilter& filter, QDate today)
{
    QList<int> out;
    const PassContext context(filter, today);
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (passesWith(records[i], filter, context))
            out.append(int(i));
    }
    return out;
}

QStringList monthEntries()
{
    QStringList out { QString::fromLatin1(kAllMonth) };
    // The year 2000 is arbitrary; day 1 exists in every month.
    for (int m = 1; m <= 12; ++m)
        out.append(daytime::capitalised(daytime::englishMonth(QDate(2000, m, 1))));
    return out;
}

int leaveDays(QDate start, QDate end)
{
    // 3 to 5 March is a distance of 2, so 3 days; a leave that starts and ends on one day counts
    // 1.
    return int(start.daysTo(end)) + 1;
}

QStringList payrollYears(QDate today)
{
    QStringList out;
    // For 2024 this runs from 2019 to 2025, seven entries in rising order.
    for (int year = today.year() - 5; year <= today.year() + 1; ++year)
        out.append(QString::number(year));
    return out;
}

QString paymentName(const sales::PaymentsTransaction& transaction)
{
    // Cash is recognised by the transaction type first, so it wins over a payment type that also
    // has a name.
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
    // The first row is named and the rest are only counted: three rows give " +2".
    if (rows->size() > 1)
        text += QStringLiteral(" +") + QString::number(rows->size() - 1);
    return text;
}

QString amountText(const std::optional<JsonNumber>& amount, const QString& symbol)
{
    // A missing amount reads the same as a stored zero; paidInList is what tells them apart.
    return symbol + (amount ? toFixed2(amount->toDouble()) : QStringLiteral("0.00"));
}

bool paidInList(const HrmRecord& payroll)
{
    // An amount of 0 counts as paid here but not in paidInReport.
    return payroll.number("amount").has_value();
}

bool paidInReport(const HrmRecord& payroll)
{
    const auto amount = payroll.number("amount");
    return amount && amount->toDouble() > 0;
}

QColor leaveStatusColour(const std::optional<QString>& status)
{
    // Lower-casing makes "Approved" and "approved" alike; a missing status becomes empty text and
    // falls through to the last colour.
    const QString word = lower(status);
    if (word == u"approved")
        return QColor(0x16, 0xA3, 0x4A);
    if (word == u"rejected")
        return QColor(0xDC, 0x26, 0x26);
    if (word == u"pending")
        return QColor(0xF5, 0x9E, 0x0B);
    return QColor(0x4B, 0x55, 0x63);
}

} // namespace orvella::hrm
