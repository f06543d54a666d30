#pragma once

#include "printing/logic/escpos/mono_bitmap.h"

#include <QByteArray>
#include <QString>

namespace orvella::printing::escpos {

enum class EscPosAlign { left, center, right };

// How one text line is printed.
struct EscPosTextStyle
{
    EscPosAlign align = EscPosAlign::left;
    bool bold = false;
    bool doubleWidth = false;
    bool doubleHeight = false;
};

// Appends ESC/POS commands to one byte list.
//
//   EscPosBuilder builder;
//   builder.columnImage(MonoBitmap::fromImage(receipt)).cut();
//   write(builder.bytes());
class EscPosBuilder final
{
public:
    // ESC @ (reset the printer), then ESC t 16: the Latin-1 (WPC1252) character table, in
    // which text lines are encoded.
    EscPosBuilder& initialize();

    // One text line: alignment (ESC a), bold (ESC E) and size (GS !) set afresh, the text
    // in Latin-1 (a character outside it prints as "?"), LF, then ESC d linesAfter when more
    // lines are to be fed. Control characters other than line feed and tab are dropped, so
    // that pasted text cannot reach the printer as commands.
    EscPosBuilder& text(const QString& text, EscPosTextStyle style = {}, int linesAfter = 0);
    // ESC d n: print and feed n lines (0-255).
    EscPosBuilder& feed(int lines);

    // The bitmap as a column bit image in 24-dot bands, centred:
    //   ESC a '1', FS . (no two-byte characters), ESC 3 0 (no line spacing),
    //   per band: ESC * 33 nL nH (the width in dots), three bytes per dot column (its 24 dots
    //   top to bottom, most significant bit first), LF;
    //   ESC 2 (default line spacing).
    // The height is padded with blank rows to the next multiple of 24 above it (an exact
    // multiple gains a whole blank band): 18 + bands x (3 x width + 6) bytes with cut().
    EscPosBuilder& columnImage(const MonoBitmap& bitmap);
    // The bitmap as one raster image, centred: ESC a '1', GS v 0 0 xL xH yL yH (bytes per
    // row, rows), then the rows, packed most significant bit first.
    EscPosBuilder& rasterImage(const MonoBitmap& bitmap);
    // Five LF, then GS V '0' (full cut).
    EscPosBuilder& cut();

    EscPosBuilder& raw(const QByteArray& bytes);
    const QByteArray& bytes() const { return m_bytes; }

    // The text without C0 control characters other than line feed and tab.
    static QString printableText(const QString& text);

private:
    void byte(int value) { m_bytes.append(char(uchar(value))); }
    void word(int value)
    {
        byte(value & 0xff);
        byte((value >> 8) & 0xff);
    }

    QByteArray m_bytes;
};

} // namespace orvella::printing::escpos
