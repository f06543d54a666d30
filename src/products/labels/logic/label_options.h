#pragma once

#include <QString>

namespace orvella::products::labels {

// The label size keys the generator offers, in the order its drop-down lists them.
inline constexpr char kRollLabel80x40[] = "2"; // one 80 x 40 mm page per label
inline constexpr char kRollLabel58x30[] = "1"; // one 58 x 30 mm page per label
inline constexpr char kA4Sheet[] = "0";        // A4 sheets of 15 labels

// The keys of the five size fields.
inline constexpr char kCodeField[] = "code";
inline constexpr char kPriceField[] = "price";
inline constexpr char kNameField[] = "name";
inline constexpr char kBusinessNameField[] = "businessName";
inline constexpr char kPackageDateField[] = "packageDate";

// The text a size field starts with for a label size: "8", "8", "9", "8", "7" (code, price,
// name, business name, packing date) on the A4 sheet, "19.5" everywhere on the 58 x 30 mm roll,
// "20.0" everywhere on the 80 x 40 mm roll. Any other label size counts as the A4 sheet; an
// unknown field gives "8".
QString getFontSize(const QString& labelSize, const QString& fieldKey);

// What each label shows and how big: the five lines' flags (all on at first), the texts of the
// five size fields as the user left them, and the label size key.
struct LabelOptions
{
    bool showBusinessName = true;
    bool showName = true;
    bool showPrice = true;
    bool showPackageDate = true;
    bool showCode = true;
    QString businessNameFontSize = getFontSize(QString::fromLatin1(kA4Sheet), QString::fromLatin1(kBusinessNameField));
    QString nameFontSize = getFontSize(QString::fromLatin1(kA4Sheet), QString::fromLatin1(kNameField));
    QString priceFontSize = getFontSize(QString::fromLatin1(kA4Sheet), QString::fromLatin1(kPriceField));
    QString packageDateFontSize = getFontSize(QString::fromLatin1(kA4Sheet), QString::fromLatin1(kPackageDateField));
    QString codeFontSize = getFontSize(QString::fromLatin1(kA4Sheet), QString::fromLatin1(kCodeField));
    QString labelSize = QString::fromLatin1(kA4Sheet);

    // Puts the sizes labelSize starts with into all five size fields.
    void resetFontSizes();
};

// The size in points a size field asks for: its text read as a decimal number (blanks around
// it allowed), or fallback when it is not one. Zero, negative and endless sizes cannot be set
// and fall back too.
double fontSizeOr(const QString& text, double fallback);

} // namespace orvella::products::labels
