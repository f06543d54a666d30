#pragma once

#include "core/json/json_number.h"
#include "core/json/number_math.h"

namespace orvella::records {

// What a payment of received against total leaves: the change to hand back when more than the
// total was received (nothing due), else the amount still due (no change).
struct ChangeAndDue {
    JsonNumber change;
    JsonNumber due;
};

inline ChangeAndDue changeAndDue(const JsonNumber& total, const JsonNumber& received)
{
    if (total < received)
        return { received - total, JsonNumber() };
    return { JsonNumber(), total - received };
}

} // namespace orvella::records
