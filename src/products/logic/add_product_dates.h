#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

// The batch dates of the product form: what is sent, what is shown and what the picker allows.
namespace orvella::products {

// The picker's range: 1 August 2015 to 1 January 2101.
QDate firstPickableDate();
QDate lastPickableDate();

// A picked day as the form sends it: its full local date-time text, "2025-01-31 00:00:00.000".
QString pickedDateText(QDate date);

// A date text as the server or the form wrote it: an ISO 8601 calendar date with an optional
// time and zone ("2025-01-31", "2025-01-31 00:00:00.000", "2025-01-31T08:00:00.000000Z"); the
// day it names, or nothing when it is no date.
std::optional<QDate> readDateText(const QString& text);

// The locale's short numeric date with a four-digit year (the "yMd" pattern: 5/17/2024 in
// English, 17.05.2024 in German).
QString yMdText(QDate date, const QLocale& locale);

// What a date field shows for a date text: yMdText of its day; the empty text for no text and
// for a text that is no date.
QString shownDate(const std::optional<QString>& text, const QLocale& locale);

} // namespace orvella::products
