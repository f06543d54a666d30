/*
 * Rounds a sale total by a stored key and supplies the labelled list of choices. The keys in the
 * list and the keys roundNumber compares come from the same rounding constants, so a new choice
 * needs an entry in roundingMethods and a branch in roundNumber. Whole-number choices go through
 * whole and give an integer; step choices go through toStep and give a real.
 */
#include "sales/logic/amount_rounding.h"

#include "core/json/number_math.h"
#include "core/l10n/s.h"

#include <cmath>

namespace orvella::sales {

const QList<AmountRoundingDropdownModel>& roundingMethods()
{
    // Built on the first call and then shared, so the labels do not follow a later change of
    // language.
    static const QList<AmountRoundingDropdownModel> methods = [] {
        const S& s = S::current();
        return QList<AmountRoundingDropdownModel> {
            { QString::fromLatin1(rounding::kNone), s.none() },
            { QString::fromLatin1(rounding::kRoundUp), s.roundToWholeNumber() },
            { QString::fromLatin1(rounding::kNearestWholeNumber), s.roundToNearestWholeNumber() },
            { QString::fromLatin1(rounding::kNearest005), s.roundToNearnessDecimalNumber005() },
            { QString::fromLatin1(rounding::kNearest01), s.roundToNearnessDecimalNumber01() },
            { QString::fromLatin1(rounding::kNearest05), s.roundToNearnessDecimalNumber05() },
        };
    }();
    return methods;
}

namespace {

// A whole double as an integer, while it fits one.
JsonNumber whole(double value)
{
    // The limits lie just inside the range of qint64; converting a double beyond that range is
    // undefined, so larger values stay real.
    if (value >= -9.2e18 && value <= 9.2e18)
        return JsonNumber::integer(qint64(value));
    return JsonNumber::real(value);
}

JsonNumber toStep(double amount, double step)
{
    // Counts steps, rounds the count, then scales back: 12.37 with step 0.05 is about 247.4 steps,
    // so 247, giving about 12.35.
    return JsonNumber::real(std::round(amount / step) * step);
}

} // namespace

JsonNumber roundNumber(const QString& option, const JsonNumber& amount)
{
    if (!isFinite(amount))
        return amount;
    const double value = amount.toDouble();
    // Rounding goes towards positive infinity: 12.1 becomes 13 and -2.5 becomes -2. An integer is
    // returned untouched, which spares it the trip through a double.
    if (option == QLatin1String(rounding::kRoundUp))
        return amount.isInteger() ? amount : whole(std::ceil(value));
    if (option == QLatin1String(rounding::kNearestWholeNumber))
        return amount.isInteger() ? amount : whole(std::round(value));
    if (option == QLatin1String(rounding::kNearest005))
        return toStep(value, 0.05);
    if (option == QLatin1String(rounding::kNearest01))
        return toStep(value, 0.1);
    if (option == QLatin1String(rounding::kNearest05))
        return toStep(value, 0.5);
    return amount;
}

} // namespace orvella::sales
