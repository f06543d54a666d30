#pragma once

#include <QByteArray>
#include <QImage>

namespace orvella::printing::escpos {

// A 1-bit printer bitmap: rows top to bottom, each packed most significant bit first (the
// leftmost dot in bit 7), a set bit being a printed dot.
class MonoBitmap final
{
public:
    // A pixel prints when its grey level (0 black, 255 white) is at most this.
    static constexpr int kThreshold = 127;

    MonoBitmap() = default;
    MonoBitmap(int width, int height);

    // Thresholds any image: transparent pixels count as white paper, the grey level is the
    // Rec. 601 luma of the colour over white.
    static MonoBitmap fromImage(const QImage& image);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int bytesPerRow() const { return m_bytesPerRow; }
    bool isNull() const { return m_width <= 0 || m_height <= 0; }

    bool dot(int x, int y) const;
    void setDot(int x, int y, bool on = true);
    const uchar* row(int y) const { return reinterpret_cast<const uchar*>(m_bits.constData()) + y * m_bytesPerRow; }
    // Every row, packed, top to bottom.
    const QByteArray& bits() const { return m_bits; }

private:
    int m_width = 0;
    int m_height = 0;
    int m_bytesPerRow = 0;
    QByteArray m_bits;
};

} // namespace orvella::printing::escpos
