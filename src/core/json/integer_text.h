#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <string_view>

namespace orvella {

// A whole number written as text, read as JsonNumber::parse reads numbers: "42", " 42 " and
// "-3" give their value; a real ("3.0", "1e3"), an integer beyond 64 bits, the empty text and
// anything that is no number give nothing.
std::optional<qint64> integerFromText(std::string_view text);
std::optional<qint64> integerFromText(const QString& text);

} // namespace orvella
