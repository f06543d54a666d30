#pragma once

#include "core/json/json_number.h"

#include <QList>
#include <QString>

namespace orvella::sales {

// One rounding choice of the sale total: its key (stored as the business's sale rounding
// option and sent with each sale) and its label.
struct AmountRoundingDropdownModel {
    QString value;
    QString option;
};

// The six rounding choices in their order, "none" first; labels in the language active when
// the list was first asked for.
const QList<AmountRoundingDropdownModel>& roundingMethods();

// The keys of the choices.
namespace rounding {
inline constexpr char kNone[] = "none";
inline constexpr char kRoundUp[] = "round_up";
inline constexpr char kNearestWholeNumber[] = "nearest_whole_number";
inline constexpr char kNearest005[] = "nearest_0.05";
inline constexpr char kNearest01[] = "nearest_0.1";
inline constexpr char kNearest05[] = "nearest_0.5";
} // namespace rounding

// The amount rounded by a choice, on its binary value:
//   "none"                  unchanged
//   "round_up"              up to the next whole number (a whole amount stays), an integer
//   "nearest_whole_number"  to the nearest whole number, halves away from zero, an integer
//   "nearest_0.05" / "nearest_0.1" / "nearest_0.5"
//                           amount / step rounded to an integer (halves away from zero), times
//                           the step, a real
// Any other key ("null" included, compared case-sensitively) and an amount that is not finite
// leave the amount unchanged.
JsonNumber roundNumber(const QString& option, const JsonNumber& amount);

} // namespace orvella::sales
