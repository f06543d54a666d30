#pragma once

#include "core/documents/pdf/reading_order.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QString>

#include <limits>
#include <memory>
#include <utility>
#include <vector>

class QPaintDevice;

namespace orvella::pdf {

// One line of text in one font, shaped as QTextLayout shapes it and kept as glyph runs.
struct ShapedLine
{
    QList<QGlyphRun> runs; // in reading order (see GlyphLine), positions from the line's top-left corner
    std::vector<RunText> texts; // the characters of the runs whose glyphs do not give them back one by one
    double width = 0;      // natural width
    double height = 0;
};

// text (without line breaks) as one unwrapped line of QTextLayout in font on device.
std::shared_ptr<ShapedLine> shapeWithLayout(const QString& text, const QFont& font, QPaintDevice* device);

// Shaping without QTextLayout for the texts most document cells hold: a run of Latin letters,
// digits, blanks and punctuation that the font's first face holds, with no pair of them that
// its shaping substitutes. The glyph of each character, the advance of each pair of them (the
// font's kerning included) and the width each adds at a line's end are read once from the
// font's own shaping, so a line comes out as QTextLayout lays it out: the same glyphs, the same
// positions, the same width and height. Other texts (other scripts, characters of the
// fallback faces, mixed directions) are left to QTextLayout.
//
// Built once per font and device resolution and kept for the process; a built shaper is only
// read, from any thread.
class LatinShaper final
{
public:
    // The shaper of font on device (built on first use, on the calling thread).
    static std::shared_ptr<const LatinShaper> forFont(const QFont& font, QPaintDevice* device);

    // Whether text goes through this shaper.
    bool canShape(QStringView text) const;
    // text's natural width; canShape(text) must hold.
    double width(QStringView text) const;
    // Appends text's glyphs and their positions (from origin, the line's top-left corner);
    // canShape(text) must hold.
    void shape(QStringView text, QPointF origin, QList<quint32>& glyphs, QList<QPointF>& positions) const;
    // The line of text as shapeWithLayout gives it; canShape(text) must hold. Its glyphs are
    // in rawFont: the engine of the font's first face that Qt shapes with now (the engine the
    // shaper was built with when none is given).
    std::shared_ptr<ShapedLine> shapedLine(QStringView text, const QRawFont& rawFont = QRawFont()) const;
    // The engine of the font's first face that QTextLayout shapes with now, when it is the face
    // this shaper was built for; else an invalid font.
    QRawFont currentRawFont(const QFont& font, QPaintDevice* device) const;

    const QRawFont& rawFont() const { return m_rawFont; }
    double lineHeight() const { return m_height; }

private:
    LatinShaper() = default;
    void build(const QFont& font, QPaintDevice* device);
    void measurePairs(const QFont& font, QPaintDevice* device, const std::vector<int>& members, bool latin);
    bool measureChunk(const QFont& font, QPaintDevice* device, const QString& chunk, int from, bool latin);
    int slotOf(char32_t c) const;
    bool isLatinContext(QStringView text) const;
    template <typename AtPen>
    std::pair<int, qint32> walkPens(QStringView text, AtPen&& atPen) const;

    QRawFont m_rawFont;
    double m_ascent = 0;
    double m_height = 0;
    std::vector<char32_t> m_chars;       // by slot
    std::vector<quint32> m_glyphs;       // by slot
    std::vector<qint32> m_endWidth;      // by slot, in 1/64 pt: what the character adds as the last one
    std::vector<bool> m_letter;          // by slot: a Latin letter (not a blank, digit or mark)
    std::vector<qint16> m_slotOfLatin1;  // U+0000..U+00FF to slot, -1 for none
    std::vector<std::pair<char32_t, int>> m_extraSlots;
    // Advances of each ordered pair in 1/64 pt, in a text with Latin letters and in one of
    // digits, blanks and punctuation only; kUnsafe where the pair is left to QTextLayout.
    // Kept in 16 bits (a quarter of a megabyte for both at most): an advance past that is left
    // to QTextLayout too.
    std::vector<qint16> m_pairLatin;
    std::vector<qint16> m_pairCommon;
    static constexpr qint16 kUnsafe = std::numeric_limits<qint16>::min();
    static constexpr qint16 kUnknown = std::numeric_limits<qint16>::min() + 1;
};

} // namespace orvella::pdf
