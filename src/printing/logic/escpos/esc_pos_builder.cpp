/*
 * Encodes text lines, bitmaps, feeds and cuts as ESC/POS commands, appended to one byte array in
 * call order. Nothing is sent from here; the caller takes the finished bytes. Each text line sets
 * its whole style again and so does not depend on the line before, whereas the image calls leave
 * the printer centred. Both image calls read the same packed one-bit rows: the raster form sends
 * them as they are, and the column form turns them into vertical slices.
 */
#include "printing/logic/escpos/esc_pos_builder.h"

#include <algorithm>
#include <bit>

namespace orvella::printing::escpos {

namespace {

constexpr char ESC = 0x1b;
constexpr char GS = 0x1d;
constexpr char FS = 0x1c;
constexpr char LF = 0x0a;
constexpr int kBand = 24;

} // namespace

EscPosBuilder& EscPosBuilder::initialize()
{
    m_bytes.append(ESC).append('@');
    m_bytes.append(ESC).append('t').append(char(16));
    return *this;
}

QString EscPosBuilder::printableText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\n' && u != u'\t')
            continue;
        out.append(c);
    }
    return out;
}

EscPosBuilder& EscPosBuilder::text(const QString& text, EscPosTextStyle style, int linesAfter)
{
    int align = 0;
    switch (style.align) {
    case EscPosAlign::left: align = '0'; break;
    case EscPosAlign::center: align = '1'; break;
    case EscPosAlign::right: align = '2'; break;
    }
    m_bytes.append(ESC).append('a');
    byte(align);
    m_bytes.append(ESC).append('E');
    byte(style.bold ? 1 : 0);
    m_bytes.append(GS).append('!');
    // Width sits in the high four bits and height in the low four, so both doubled gives 0x11.
    byte((style.doubleWidth ? 0x10 : 0) | (style.doubleHeight ? 0x01 : 0));
    m_bytes.append(printableText(text).toLatin1());
    m_bytes.append(LF);
    if (linesAfter > 0)
        feed(linesAfter);
    return *this;
}

EscPosBuilder& EscPosBuilder::feed(int lines)
{
    m_bytes.append(ESC).append('d');
    // The count travels as one byte: without the clamp 300 would wrap to 44, while now it becomes
    // 255.
    byte(std::clamp(lines, 0, 255));
    return *this;
}

EscPosBuilder& EscPosBuilder::columnImage(const MonoBitmap& bitmap)
{
    const int width = bitmap.width();
    const int bands = bitmap.height() / kBand + 1;
    // The 18 is 8 bytes of setup, 2 for the closing ESC 2 and 8 for a cut() that may follow.
    m_bytes.reserve(m_bytes.size() + 18 + qsizetype(bands) * (3 * width + 6));

    m_bytes.append(ESC).append('a').append('1');
    m_bytes.append(FS).append('.');
    // With zero line spacing the bands meet; otherwise white stripes could run through the
    // picture.
    m_bytes.append(ESC).append('3').append(char(0));

    for (int band = 0; band < bands; ++band) {
        m_bytes.append(ESC).append('*').append(char(33));
        word(width);
        const qsizetype start = m_bytes.size();
        m_bytes.append(QByteArray(qsizetype(3) * width, '\0'));
        // Taken afresh for each band, because the appends may move the buffer and leave an older
        // pointer dangling.
        auto* columns = reinterpret_cast<uchar*>(m_bytes.data() + start);
        const int top = band * kBand;
        // At height 50 the third band starts at row 48 and has 2 rows; at height 48 it has none
        // and stays blank.
        const int rows = std::min(kBand, bitmap.height() - top);
        for (int k = 0; k < rows; ++k) {
            const uchar* row = bitmap.row(top + k);
            const uchar bit = uchar(0x80 >> (k % 8));
            const int slot = k / 8;
            for (int b = 0; b < bitmap.bytesPerRow(); ++b) {
                // Each set bit of the packed row, leftmost first (the padding bits past the
                // width are never set).
                for (uchar packed = row[b]; packed != 0;) {
                    const int i = std::countl_zero(packed);
                    // For row 10 of a band, slot is 1 and bit is 0x20; a dot with b = 2 and i = 3
                    // is column 19, so byte 58 is changed.
                    columns[(b * 8 + i) * 3 + slot] |= bit;
                    packed = uchar(packed & ~(0x80u >> i));
                }
            }
        }
        m_bytes.append(LF);
    }

    m_bytes.append(ESC).append('2');
    return *this;
}

EscPosBuilder& EscPosBuilder::rasterImage(const MonoBitmap& bitmap)
{
    m_bytes.append(ESC).append('a').append('1');
    m_bytes.append(GS).append('v').append('0').append(char(0));
    // The printer takes bytes per row times rows as picture data, so these two words must match
    // the length of the bits that follow.
    word(bitmap.bytesPerRow());
    word(bitmap.height());
    m_bytes.append(bitmap.bits());
    return *this;
}

EscPosBuilder& EscPosBuilder::cut()
{
    m_bytes.append(QByteArray(5, LF));
    m_bytes.append(GS).append('V').append('0');
    return *this;
}

EscPosBuilder& EscPosBuilder::raw(const QByteArray& bytes)
{
    m_bytes.append(bytes);
    return *this;
}

} // namespace orvella::printing::escpos
