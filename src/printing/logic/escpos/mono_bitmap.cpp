/*
 * Packs images into the one-bit rows sent to the print head. fromImage starts from a blank bitmap
 * and only sets the bits of dark pixels, through an eight-at-a-time path for Format_Grayscale8 and
 * a per-pixel luma path for other formats. dot and setDot address the same layout one dot at a
 * time without checking bounds, so callers must keep x and y inside the bitmap.
 */
#include "printing/logic/escpos/mono_bitmap.h"

#include <cstring>

namespace orvella::printing::escpos {

// Negative sizes become 0. Rows round up to whole bytes, so 10 dots take (10 + 7) / 8 = 2 bytes.
// Members initialise in declaration order, which is why m_bytesPerRow is ready when m_bits is
// sized.
MonoBitmap::MonoBitmap(int width, int height)
    : m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
    , m_bytesPerRow((m_width + 7) / 8)
    , m_bits(qsizetype(m_bytesPerRow) * m_height, '\0')
{
}

bool MonoBitmap::dot(int x, int y) const
{
    return (row(y)[x / 8] & (0x80 >> (x % 8))) != 0;
}

void MonoBitmap::setDot(int x, int y, bool on)
{
    // data() detaches the byte array first, so a copied bitmap sharing it keeps its own dots.
    auto& byte = reinterpret_cast<uchar&>(m_bits.data()[y * m_bytesPerRow + x / 8]);
    if (on)
        byte |= uchar(0x80 >> (x % 8));
    else
        byte &= uchar(~(0x80 >> (x % 8)));
}

MonoBitmap MonoBitmap::fromImage(const QImage& image)
{
    MonoBitmap bitmap(image.width(), image.height());
    if (bitmap.isNull())
        return bitmap;
    uchar* bits = reinterpret_cast<uchar*>(bitmap.m_bits.data());

    const int width = bitmap.m_width;
    const int height = bitmap.m_height;
    if (image.format() == QImage::Format_Grayscale8) {
        // A grey level is at most 127 exactly when its top bit is clear: eight pixels at a
        // time, their top bits gathered into one byte, the leftmost pixel in bit 7.
        for (int y = 0; y < height; ++y) {
            const uchar* grey = image.constScanLine(y);
            uchar* out = bits + y * bitmap.m_bytesPerRow;
            int x = 0;
            for (; x + 8 <= width; x += 8) {
                quint64 eight;
                std::memcpy(&eight, grey + x, 8);
                // Level 127 is 0x7f and inverts to 0x80, which the mask keeps; level 128 inverts
                // to 0x7f and is masked to 0.
                const quint64 dots = ~eight & 0x8080808080808080ull;
                if (dots == 0)
                    continue;
                uchar packed = 0;
                // Pixel i is taken from byte i of the word, as a little-endian load places it: bit
                // 7 goes to bit 7, bit 63 to bit 0.
                for (int i = 0; i < 8; ++i)
                    packed |= uchar(((dots >> (8 * i + 7)) & 1) << (7 - i));
                out[x >> 3] = packed;
            }
            // The last width % 8 pixels, which do not fill a word.
            for (; x < width; ++x)
                if (grey[x] <= kThreshold)
                    out[x >> 3] |= uchar(0x80 >> (x & 7));
        }
        return bitmap;
    }

    const QImage argb = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
        ? image
        : image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const bool alpha = argb.format() == QImage::Format_ARGB32;
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* out = bits + y * bitmap.m_bytesPerRow;
        for (int x = 0; x < width; ++x) {
            const QRgb p = pixels[x];
            // White over white is white at any alpha, so alpha is left out of the test.
            if ((p | 0xff000000u) == 0xffffffffu)
                continue; // white paper, the most of any receipt
            int r = qRed(p), g = qGreen(p), b = qBlue(p);
            if (alpha) {
                // Over white paper.
                const int a = qAlpha(p);
                // Adding 127 rounds to the nearest level: black at alpha 128 gives 32512 / 255 =
                // 127 and prints, at alpha 127 it gives 128 and does not.
                r = (r * a + 255 * (255 - a) + 127) / 255;
                g = (g * a + 255 * (255 - a) + 127) / 255;
                b = (b * a + 255 * (255 - a) + 127) / 255;
            }
            // Rec. 601 luma, rounded: (299 r + 587 g + 114 b + 500) / 1000 <= kThreshold.
            if (299 * r + 587 * g + 114 * b + 500 < (kThreshold + 1) * 1000)
                out[x >> 3] |= uchar(0x80 >> (x & 7));
        }
    }
    return bitmap;
}

} // namespace orvella::printing::escpos
