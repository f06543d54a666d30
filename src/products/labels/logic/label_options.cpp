/*
 * Gives the size fields their starting texts and turns such a text back into a usable number. On
 * the two rolls the label size decides alone; the field matters only for other sizes, so the order
 * of the tests in getFontSize counts.
 */
#include "products/labels/logic/label_options.h"

#include "core/json/json_number.h"

#include <cmath>

namespace orvella::products::labels {

QString getFontSize(const QString& labelSize, const QString& fieldKey)
{
    if (labelSize == QLatin1String(kRollLabel58x30))
        return QStringLiteral("19.5");
    if (labelSize == QLatin1String(kRollLabel80x40))
        return QStringLiteral("20.0");
    if (fieldKey == QLatin1String(kNameField))
        return QStringLiteral("9");
    if (fieldKey == QLatin1String(kPackageDateField))
        return QStringLiteral("7");
    return QStringLiteral("8");
}

// Replaces whatever the user typed in the fields, so labelSize has to hold the new size before the
// call.
void LabelOptions::resetFontSizes()
{
    businessNameFontSize = getFontSize(labelSize, QString::fromLatin1(kBusinessNameField));
    nameFontSize = getFontSize(labelSize, QString::fromLatin1(kNameField));
    priceFontSize = getFontSize(labelSize, QString::fromLatin1(kPriceField));
    packageDateFontSize = getFontSize(labelSize, QString::fromLatin1(kPackageDateField));
    codeFontSize = getFontSize(labelSize, QString::fromLatin1(kCodeField));
}

double fontSizeOr(const QString& text, double fallback)
{
    const std::optional<JsonNumber> number = JsonNumber::parse(text);
    if (!number)
        return fallback;
    const double size = number->toDouble();
    // The comparison with 0 alone would let infinity through, hence the separate finite test.
    return std::isfinite(size) && size > 0 ? size : fallback;
}

} // namespace orvella::products::labels
