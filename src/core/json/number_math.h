#pragma once

#include "core/json/json_number.h"

#include <compare>

// Arithmetic on numbers that keeps their kind the way amounts typed by the server keep it: an
// integer with an integer stays an integer (100 + 20 is 120), anything with a real is a real
// (100 + 0.0 is 100.0), and division always gives a real (100 / 4 is 25.0). The values are
// binary doubles, computed as doubles; the kind only decides how a result is written
// ("120" or "120.0"). Integer results that leave the qint64 range become reals.
//
// Comparisons are by value (100 < 100.5, and 100 and 100.0 compare equivalent); operator==
// of JsonNumber still tells the kinds apart.
namespace orvella {

JsonNumber operator+(const JsonNumber& a, const JsonNumber& b);
JsonNumber operator-(const JsonNumber& a, const JsonNumber& b);
JsonNumber operator*(const JsonNumber& a, const JsonNumber& b);
JsonNumber operator/(const JsonNumber& a, const JsonNumber& b);
JsonNumber operator-(const JsonNumber& a);
JsonNumber& operator+=(JsonNumber& a, const JsonNumber& b);
JsonNumber& operator-=(JsonNumber& a, const JsonNumber& b);

std::partial_ordering operator<=>(const JsonNumber& a, const JsonNumber& b);

// An integer is always finite; a real when it is neither NaN nor infinite.
bool isFinite(const JsonNumber& n);

// The smaller of two numbers, the first one when they are equal (so the kind of an equal
// first argument wins).
JsonNumber minOf(const JsonNumber& a, const JsonNumber& b);

// Shorthands for literals: num(0) is the integer 0, num(0.5) the real 0.5.
inline JsonNumber num(int value)
{
    return JsonNumber::integer(value);
}
inline JsonNumber num(qint64 value)
{
    return JsonNumber::integer(value);
}
inline JsonNumber num(double value)
{
    return JsonNumber::real(value);
}

} // namespace orvella
