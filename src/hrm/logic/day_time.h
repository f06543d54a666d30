#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

#include <optional>

// Day and time texts of human resources, read and written without the system locale. The
// server takes days as "yyyy-MM-dd" and times as "HH:mm", and answers times as "HH:mm:ss";
// forms show days as "dd/MM/yyyy" and times as "h:mm AM" (12-hour, no leading zero); lists and
// sheets show times as "hh:mm AM". A stored text that cannot be read is shown unchanged.
namespace orvella::hrm::daytime {

// "9:05 PM", "09:05 pm", "12:00 AM": an hour 1-12 (one or two digits), ":", two-digit minutes,
// a blank and "AM" or "PM" in any case. 12 AM is midnight, 12 PM noon.
std::optional<QTime> readEntered(const QString& text);
// "9:05 PM": the form's field text.
QString entered(QTime time);
// "09:05 PM": lists and sheets.
QString listed(QTime time);
// "21:05": what the server receives.
QString sent(QTime time);

// A stored time: "HH:mm:ss", or "HH:mm" (seconds left out); two digits each.
std::optional<QTime> readStored(const QString& text);
// A stored time as the report reads it: "H:m:s", one or two digits per part.
std::optional<QTime> readLoose(const QString& text);

// Form text → wire text ("9:05 PM" → "21:05"); none when it does not read.
std::optional<QString> enteredToSent(const QString& text);
// Stored → form field ("21:05:00" → "9:05 PM"); unreadable text unchanged, absent → "".
QString storedToEntered(const std::optional<QString>& text);
// Stored → list ("21:05:00" → "09:05 PM"); absent, empty or without ":" → missing; unreadable
// text unchanged.
QString storedToListed(const std::optional<QString>& text, const QString& missing);
// The report's reading ("H:m:s") → list text; absent → missing; unreadable unchanged.
QString looseToListed(const std::optional<QString>& text, const QString& missing);

// Days.
QString formDay(QDate day); // "dd/MM/yyyy"
QString wireDay(QDate day); // "yyyy-MM-dd"
std::optional<QDate> readFormDay(const QString& text); // "dd/MM/yyyy"
// An ISO day or date-time ("2025-03-05", "2025-03-05T10:00:00Z", "2025-03-05 10:00:00").
std::optional<QDate> readWireDay(const QString& text);
// "05/03/2025" → "2025-03-05"; none when it does not read.
std::optional<QString> formToWire(const QString& text);
// "2025-03-05" → "05/03/2025"; absent or empty → ""; unreadable text unchanged.
QString wireToForm(const std::optional<QString>& text);
// "2025-03-05" → "05 Mar 2025" (English month); absent → missing; unreadable unchanged.
QString wireToListed(const std::optional<QString>& text, const QString& missing);
// The holiday list: "05 Mar, 2025" with the month abbreviated in the UI language; absent or
// empty → missing; unreadable unchanged.
QString holidayDay(const std::optional<QString>& text, const QLocale& uiLanguage, const QString& missing);

// The English month name of a day, lower-cased ("march"), whatever the UI language.
QString englishMonth(QDate day);
// "march" → "March".
QString capitalised(const QString& text);

} // namespace orvella::hrm::daytime
