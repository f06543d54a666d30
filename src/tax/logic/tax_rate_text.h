#pragma once

#include "core/json/json_number.h"
#include "tax/logic/vat_model.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::tax {

// A rate as the server sent it: 5 gives "5", 5.0 gives "5.0", 15.25 gives "15.25"; no rate
// gives "0".
QString rateText(const std::optional<JsonNumber>& rate);

// "<name> (<rate>%)": the chip of a group member or of a picked single tax.
QString memberChipText(const std::optional<QString>& name, const std::optional<JsonNumber>& rate);

// The sum of the members' rates as a floating-point number, a missing rate counting 0.
double totalRate(const QList<VatModel>& members);
// "Total: 10.0%": the shortest text that reads back as the sum, a whole sum keeping ".0".
QString totalRateText(double total);

// The rate field of the tax form.
namespace rate_input {

inline constexpr char kRequired[] = "Tax rate is required";
inline constexpr char kInvalid[] = "Enter a valid number";

// The field's message for a text, or an empty text when it passes: nothing after trimming
// gives kRequired; anything that is not a sign and a decimal number (with an optional
// exponent), and any number that is not finite (NaN, Infinity, 1e999), gives kInvalid.
QString validate(const QString& text);

// The number to send: an integer when the trimmed text is a sign and digits ("05", "+5"),
// a real otherwise ("7.50" gives 7.5, "5.0" the real 5.0, "1e2" the real 100.0). No value
// when validate() refuses the text.
std::optional<JsonNumber> parse(const QString& text);

} // namespace rate_input

} // namespace orvella::tax
