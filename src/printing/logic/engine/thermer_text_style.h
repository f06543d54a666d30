#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

namespace orvella::printing {

// Where the lines of a text sit within the width given to it. left and right are absolute;
// start and end follow the text direction; justify spreads every line but the last of a
// paragraph over the width.
enum class TextAlign { left, right, center, justify, start, end };

// The style of a receipt text. Sizes are printer dots (px of the receipt bitmap).
struct ThermerTextStyle
{
    QString fontFamily;
    double fontSize = 14;
    int fontWeight = 400; // 100 … 900: 500 medium, 700 bold
    QColor color = Qt::black;
    // Line height as a multiple of the font size; none: the face's own ascent plus descent.
    std::optional<double> height;

    bool operator==(const ThermerTextStyle&) const = default;

    // Every member spelled out ("Inter;24;500;#ff000000;-"): two styles with the same
    // description lay text out alike. The text measurement cache keys on it.
    QString description() const;
    // The Qt font of the style, sized in points for a 72-dpi device (one point is one dot).
    QFont font() const;
};

QString toString(TextAlign align);

// The description and the font of a style, worked out once per thread for each distinct
// style (receipts use a handful). The reference is valid until the next call.
struct ResolvedTextStyle
{
    QString description;
    QFont font;
};
const ResolvedTextStyle& resolvedStyle(const ThermerTextStyle& style);

} // namespace orvella::printing
