/*
 * Spells the three alignment enums as "Type.member" strings, with one overload and one switch for
 * each enum. The strings are written out by hand, so renaming a member does not change its text.
 * The switches have no default label, which lets a compiler warn when a new member has no case.
 */
#include "printing/logic/engine/thermer_widget.h"

namespace orvella::printing {

QString toString(ThermerMainAxisAlignment value)
{
    switch (value) {
    case ThermerMainAxisAlignment::start: return QStringLiteral("ThermerMainAxisAlignment.start");
    case ThermerMainAxisAlignment::center: return QStringLiteral("ThermerMainAxisAlignment.center");
    case ThermerMainAxisAlignment::end: return QStringLiteral("ThermerMainAxisAlignment.end");
    case ThermerMainAxisAlignment::spaceBetween: return QStringLiteral("ThermerMainAxisAlignment.spaceBetween");
    case ThermerMainAxisAlignment::spaceAround: return QStringLiteral("ThermerMainAxisAlignment.spaceAround");
    case ThermerMainAxisAlignment::spaceEvenly: return QStringLiteral("ThermerMainAxisAlignment.spaceEvenly");
    }
    // Reached only by a value cast from outside the enum; the caller then gets a null string.
    return {};
}

QString toString(ThermerCrossAxisAlignment value)
{
    switch (value) {
    case ThermerCrossAxisAlignment::start: return QStringLiteral("ThermerCrossAxisAlignment.start");
    case ThermerCrossAxisAlignment::center: return QStringLiteral("ThermerCrossAxisAlignment.center");
    }
    return {};
}

QString toString(ThermerAlignment value)
{
    switch (value) {
    case ThermerAlignment::start: return QStringLiteral("ThermerAlignment.start");
    case ThermerAlignment::center: return QStringLiteral("ThermerAlignment.center");
    case ThermerAlignment::end: return QStringLiteral("ThermerAlignment.end");
    }
    return {};
}

} // namespace orvella::printing
