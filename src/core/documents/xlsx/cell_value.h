#pragma once

#include <QString>

#include <variant>

namespace orvella::xlsx {

// One cell: missing (monostate), text, number or truth value. Numbers stay numbers and texts
// stay texts in both directions.
using CellValue = std::variant<std::monostate, QString, double, bool>;

inline bool isMissing(const CellValue& v) { return std::holds_alternative<std::monostate>(v); }

} // namespace orvella::xlsx
