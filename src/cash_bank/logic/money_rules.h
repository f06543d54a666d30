#pragma once

#include "core/json/json_number.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

namespace orvella::cash_bank {

// The amount check of the cash and bank forms: empty gives "Amount is required"; a text
// that is not a number, or a number of 0 or less, "Invalid amount"; none when it passes.
enum class AmountProblem { Required, Invalid };
std::optional<AmountProblem> checkAmount(const QString& text);
// The amount as typed, kept in its kind ("500" an integer, "500.50" the real 500.5); none
// when it is not a number.
std::optional<JsonNumber> typedAmount(const QString& text);

// A wire date: "yyyy-MM-dd" in ASCII digits whatever the language.
QString wireDate(const QDate& date);
// The forms' shown date "dd/MM/yyyy", ASCII digits.
QString shownFormDate(const QDate& date);
// The date part of a record's "date" ("2025-03-05", "2025-03-05 10:00:00",
// "2025-03-05T10:00:00.000000Z"); none when the leading ten characters are no date.
std::optional<QDate> leadingDate(const std::optional<QString>& text);

// A list row's date as a moment: an ISO date or date-time, without a zone in local time, with
// one as that instant; a bare date is its midnight. None when it does not read.
std::optional<QDateTime> readMoment(const std::optional<QString>& text);
// A list's shown date "dd MMM, yyyy" in the interface language (the month's abbreviation in
// that language); a text that does not read as it came, a missing one as "N/A".
QString shownListDate(const std::optional<QString>& text);
QString shownListDate(const std::optional<QString>& text, const QLocale& locale);

// The window of the bank history and the cheque list: 1 January of the year of `now`,
// 00:00:00, to `now`'s day at 23:59:59, both in local time.
struct YearWindow {
    QDateTime start;
    QDateTime end;
    bool contains(const QDateTime& moment) const { return moment >= start && moment <= end; }
};
YearWindow yearWindow(const QDateTime& now);

} // namespace orvella::cash_bank
