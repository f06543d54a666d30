#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace orvella {

// The texts of amounts and quantities on screens, documents and receipts.

// Exact figures: whole values without a decimal point ("12", "-3"), others with exactly two
// decimals rounded half away from zero on the stored binary value (0.125 -> "0.13",
// 2.005 -> "2.00"). NaN and infinities give "0". With addComma the figure is grouped with the
// number conventions of the message locale and loses its trailing zeros ("1,234.5").
QString formatPointNumber(double value, bool addComma = false);
QString formatPointNumber(double value, bool addComma, const QLocale& locale);

// The locale whose number conventions addComma uses. The localization layer sets it whenever
// it loads a language; until then it is English.
void setMessageLocale(const QLocale& locale);
QLocale messageLocale();

// Compact figures: 1500 -> "1.5K", 2340000 -> "2.34M", 1234567890 -> "1.23B", 12.5 -> "12.5".
// The unit is chosen before rounding (999999 -> "1000K"); negative values take no unit.
// NaN and infinities give "0".
QString formatNumber(double value);

// formatNumber of a text: surrounding blanks allowed, no grouping; a text that is no number
// counts as 0.
QString formatAmount(const QString& text);

// Two decimals, rounded half away from zero on the exact binary value, no grouping
// ("-12.50"); a result that rounds to zero carries no minus sign. NaN and infinities give "0.00".
QString toFixed2(double value);

// The shown names of the party types; the message layer fills them in the current language.
struct PartyTypeLabels
{
    QString customer;
    QString supplier;
    QString dealer;
    QString wholesaler;
};

// The label of a party type, matched exactly ("customer", "supplier", "dealer",
// "wholesaler"); any other value, "Customer" included, gives the empty text.
QString getPartyTypeLabel(const PartyTypeLabels& labels, const QString& partyType);

// The text size for a receipt paper width: 16 for "3_inch_80mm", 17 otherwise.
double fontSizeForPrinter(const std::optional<QString>& paperSize);

} // namespace orvella
