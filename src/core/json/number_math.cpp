/*
 * Does arithmetic and ordering on JSON numbers while keeping integers exact where possible.
 * Addition, subtraction and multiplication go through one shared helper, which tries the qint64
 * operation first and falls back to doubles; the compound and unary operators are built on those
 * binary ones.
 */
#include "core/json/number_math.h"

#include <cmath>

namespace orvella {

namespace {

template <typename IntegerOp, typename RealOp>
JsonNumber combine(const JsonNumber& a, const JsonNumber& b, IntegerOp integerOp, RealOp realOp)
{
    if (a.isInteger() && b.isInteger()) {
        qint64 result = 0;
        // The overflow builtins return true when the exact result does not fit, so result is used
        // only on false. 9223372036854775807 + 1 therefore drops to the double sum below.
        if (!integerOp(a.toInteger(), b.toInteger(), &result))
            return JsonNumber::integer(result);
    }
    return JsonNumber::real(realOp(a.toDouble(), b.toDouble()));
}

} // namespace

JsonNumber operator+(const JsonNumber& a, const JsonNumber& b)
{
    return combine(
        a, b, [](qint64 x, qint64 y, qint64* r) { return __builtin_add_overflow(x, y, r); },
        [](double x, double y) { return x + y; });
}

JsonNumber operator-(const JsonNumber& a, const JsonNumber& b)
{
    return combine(
        a, b, [](qint64 x, qint64 y, qint64* r) { return __builtin_sub_overflow(x, y, r); },
        [](double x, double y) { return x - y; });
}

JsonNumber operator*(const JsonNumber& a, const JsonNumber& b)
{
    return combine(
        a, b, [](qint64 x, qint64 y, qint64* r) { return __builtin_mul_overflow(x, y, r); },
        [](double x, double y) { return x * y; });
}

JsonNumber operator/(const JsonNumber& a, const JsonNumber& b)
{
    // Doubles also make division by zero yield an infinity or NaN, where dividing two integers
    // would be undefined.
    return JsonNumber::real(a.toDouble() / b.toDouble());
}

JsonNumber operator-(const JsonNumber& a)
{
    return JsonNumber() - a;
}

JsonNumber& operator+=(JsonNumber& a, const JsonNumber& b)
{
    a = a + b;
    return a;
}

JsonNumber& operator-=(JsonNumber& a, const JsonNumber& b)
{
    a = a - b;
    return a;
}

std::partial_ordering operator<=>(const JsonNumber& a, const JsonNumber& b)
{
    // Integers are compared as integers because doubles would merge neighbours beyond 2^53, such
    // as 9007199254740992 and 9007199254740993.
    if (a.isInteger() && b.isInteger())
        return a.toInteger() <=> b.toInteger();
    return a.toDouble() <=> b.toDouble();
}

bool isFinite(const JsonNumber& n)
{
    return n.isInteger() || std::isfinite(n.toDouble());
}

JsonNumber minOf(const JsonNumber& a, const JsonNumber& b)
{
    // A comparison with NaN is false, so a is also returned when either number is NaN.
    return b < a ? b : a;
}

} // namespace orvella
