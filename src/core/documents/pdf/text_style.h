#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <optional>

namespace orvella::pdf {

// One loaded face: a family name and the weight the file carries.
struct FontFace
{
    QString family;
    int weight = QFont::Normal;

    bool isNull() const { return family.isEmpty(); }
    bool operator==(const FontFace&) const = default;
};

// A text style. Unset members come from the enclosing style (the document's default).
struct TextStyle
{
    std::optional<FontFace> font;          // primary face
    std::optional<QList<FontFace>> fontFallback; // tried in order for characters the face lacks
    std::optional<double> fontSize;        // points
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<QColor> color;
    std::optional<double> lineSpacing;     // extra points between lines

    bool operator==(const TextStyle&) const = default;

    // This style with every unset member taken from base.
    TextStyle mergedOver(const TextStyle& base) const;
    // The Qt font of a fully merged style (size 12 and no face when unset).
    QFont toFont() const;

    TextStyle withSize(double size) const
    {
        TextStyle s = *this;
        s.fontSize = size;
        return s;
    }
    TextStyle withBold(bool on = true) const
    {
        TextStyle s = *this;
        s.bold = on;
        return s;
    }
    TextStyle withColor(QColor c) const
    {
        TextStyle s = *this;
        s.color = c;
        return s;
    }
};

} // namespace orvella::pdf
