/*
 * Lets tests compare what was sent to the printer with the image it came from. decodeReceiptBytes
 * walks the bytes once from front to back and fills the bitmap only after the whole stream has
 * passed its checks; sameDots then compares that bitmap with the image, allowing for a height
 * rounded up to full bands.
 */
#pragma once

#include "printing/logic/escpos/mono_bitmap.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reads receipt printer bytes back: the column bit image in 24-dot bands that the receipts
// send, with its set-up before and the cut after. Any byte out of place gives no bitmap and
// says where.
namespace orvella::test {

// Either bitmap is set, or problem says what went wrong; not both.
struct DecodedReceipt {
    std::optional<printing::escpos::MonoBitmap> bitmap;
    QString problem;
};

inline DecodedReceipt decodeReceiptBytes(const QByteArray& bytes)
{
    using printing::escpos::MonoBitmap;
    DecodedReceipt out;
    qsizetype at = 0;
    // Moves on only when the part matches, so a failure reports the offset where that part should
    // have begun.
    const auto expect = [&](const QByteArray& part, const char* what) {
        if (bytes.mid(at, part.size()) != part) {
            out.problem = QStringLiteral("%1 expected at %2").arg(QString::fromLatin1(what)).arg(at);
            return false;
        }
        at += part.size();
        return true;
    };
    // The length is given because the part ends in a zero byte, which would otherwise be lost.
    if (!expect(QByteArray("\x1b\x61\x31\x1c\x2e\x1b\x33\x00", 8), "set-up"))
        return out;
    QList<QByteArray> bands;
    int width = -1;
    while (bytes.mid(at, 3) == QByteArray("\x1b\x2a\x21", 3)) {
        at += 3;
        // Low byte first: 0x80 then 0x01 gives 128 + 256 = 384 columns.
        const int w = uchar(bytes.at(at)) | (uchar(bytes.at(at + 1)) << 8);
        at += 2;
        if (width >= 0 && w != width) {
            out.problem = QStringLiteral("band width changes at %1").arg(at);
            return out;
        }
        width = w;
        // Three bytes for each column, one bit for each of its 24 dots.
        bands.append(bytes.mid(at, 3 * w));
        at += 3 * w;
        if (!expect(QByteArray("\x0a", 1), "band end"))
            return out;
    }
    if (bands.isEmpty()) {
        out.problem = QStringLiteral("no band");
        return out;
    }
    if (!expect(QByteArray("\x1b\x32\x0a\x0a\x0a\x0a\x0a\x1d\x56\x30", 10), "cut"))
        return out;
    if (at != bytes.size()) {
        out.problem = QStringLiteral("%1 bytes after the cut").arg(bytes.size() - at);
        return out;
    }
    MonoBitmap bitmap(width, int(bands.size()) * 24);
    for (int band = 0; band < bands.size(); ++band)
        for (int x = 0; x < width; ++x)
            for (int b = 0; b < 3; ++b) {
                const uchar byte = uchar(bands[band].at(3 * x + b));
                // The highest bit is the uppermost dot: band 1, byte 2, bit 3 lands in row 24 + 16
                // + 3 = 43.
                for (int bit = 0; bit < 8; ++bit)
                    if (byte & (0x80 >> bit))
                        bitmap.setDot(x, band * 24 + b * 8 + bit);
            }
    out.bitmap = bitmap;
    return out;
}

// Whether decoded matches the image dot for dot, the padding rows below it blank.
inline bool sameDots(const printing::escpos::MonoBitmap& decoded, const printing::escpos::MonoBitmap& image)
{
    // An image of 50 rows needs three bands, so it decodes to 72 rows with 22 of padding.
    if (decoded.width() != image.width() || decoded.height() < image.height()
        || decoded.height() - image.height() > 24)
        return false;
    for (int y = 0; y < decoded.height(); ++y)
        for (int x = 0; x < decoded.width(); ++x)
            if (decoded.dot(x, y) != (y < image.height() && image.dot(x, y)))
                return false;
    return true;
}

} // namespace orvella::test
