#pragma once

#include "hrm/logic/hrm_record.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The pure rules of the human-resources lists, forms and reports.
namespace orvella::hrm {

inline constexpr char kAllEmployee[] = "All Employee";
inline constexpr char kAllMonth[] = "All Month";

// "status" 1 means active; any other value, or none, inactive.
bool isStatusOne(const HrmRecord& record);
// What the employee form's dropdowns offer: a numeric status is active when 1, a text one when
// it reads "active" in any case, and a record without status counts as active.
bool isActive(const HrmRecord& record);

// The search of a module's list (the query already lower-cased; trimmed or not as the module's
// screen takes it). An empty query matches every record.
bool matchesSearch(const HrmRecord& record, const QString& query);

// The period filter of attendance, in local calendar days.
enum class Period { Today, Weekly, Monthly, Yearly };
QStringList periodNames(); // "Today", "Weekly", "Monthly", "Yearly"
std::optional<Period> periodFromName(const QString& name);
// Today: the day itself; Weekly: the last seven days up to and including today; Monthly: the
// current month; Yearly: the current year. A day that does not read passes no period.
bool inPeriod(const std::optional<QString>& wireDay, Period period, QDate today);

// How a filter's chosen text is compared with the record's (both lower-cased).
enum class Match { Equals, Contains, StartsWith };
bool textMatches(const QString& value, const QString& chosen, Match match);

// One filter row of a list or report. An "All" choice passes every record.
struct HrmFilter {
    QString employee = QString::fromLatin1(kAllEmployee);
    Match employeeMatch = Match::Equals;
    QString month = QString::fromLatin1(kAllMonth);
    Match monthMatch = Match::Equals;
    std::optional<Period> period;
    // The report's search, lower-cased and trimmed; empty passes.
    QString query;
};
// The report searches of attendance (employee name, "date", "time_in", "time_out"), leave
// (employee, leave type, "month", "status") and payroll (none).
bool passes(const HrmRecord& record, const HrmFilter& filter, QDate today);
QList<HrmRecord> filtered(const QList<HrmRecord>& records, const HrmFilter& filter, QDate today);
// Indexes of the records that pass, for views over one model.
QList<int> passingRows(const QList<HrmRecord>& records, const HrmFilter& filter, QDate today);

// The thirteen month entries, "All Month" first, English.
QStringList monthEntries();

// Days of a leave, first and last included, in calendar days (never elapsed hours).
int leaveDays(QDate start, QDate end);

// Payroll.
QStringList payrollYears(QDate today); // Y-5 ... Y+1
QString paymentName(const sales::PaymentsTransaction& transaction);
QStringList paymentNames(const HrmRecord& payroll);
QString paymentSummary(const HrmRecord& payroll); // "N/A", "Cash", "Cash +2"
// symbol + the amount with two decimals ("$0.00" without one).
QString amountText(const std::optional<JsonNumber>& amount, const QString& symbol);
// The payroll list calls a record paid when it has an amount; the report only when the
// amount is above zero.
bool paidInList(const HrmRecord& payroll);
bool paidInReport(const HrmRecord& payroll);

// The leave status colour: approved green, rejected red, pending orange, else #4B5563.
QColor leaveStatusColour(const std::optional<QString>& status);

} // namespace orvella::hrm
