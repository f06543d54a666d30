#pragma once

#include "printing/logic/engine/receipt_font.h"
#include "printing/logic/engine/thermer_align.h"
#include "printing/logic/engine/thermer_column.h"
#include "printing/logic/engine/thermer_divider.h"
#include "printing/logic/engine/thermer_expanded.h"
#include "printing/logic/engine/thermer_image.h"
#include "printing/logic/engine/thermer_layout.h"
#include "printing/logic/engine/thermer_row.h"
#include "printing/logic/engine/thermer_sized_box.h"
#include "printing/logic/engine/thermer_table.h"
#include "printing/logic/engine/thermer_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPair>

#include <memory>

namespace orvella::test {

using namespace orvella::printing;

// A solid picture: drawn scaled, it shows exactly where its box went.
inline std::shared_ptr<const ThermerImage> block(double width, double height, QColor colour = Qt::black)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    return std::make_shared<const ThermerImage>(image, width, height);
}

inline std::shared_ptr<const ThermerText> text(const QString& content, double size = 24, bool bold = false,
                                               TextAlign align = TextAlign::left)
{
    return std::make_shared<const ThermerText>(content, ReceiptFont::commonStyle(size, bold), align);
}

inline bool isInk(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) <= 127;
}

// The runs of ink along one pixel row, as [first, last] pairs.
inline QList<QPair<int, int>> inkRuns(const QImage& image, int y)
{
    QList<QPair<int, int>> runs;
    int start = -1;
    for (int x = 0; x <= image.width(); ++x) {
        const bool ink = x < image.width() && isInk(image, x, y);
        if (ink && start < 0)
            start = x;
        if (!ink && start >= 0) {
            runs.append({ start, x - 1 });
            start = -1;
        }
    }
    return runs;
}

// Where the colour changes along one pixel row, paper excluded: (first pixel, grey level) of
// each stretch of one grey, so that blocks of different greys side by side tell apart.
inline QList<QPair<int, int>> greyStretches(const QImage& image, int y)
{
    QList<QPair<int, int>> stretches;
    int previous = 255;
    for (int x = 0; x < image.width(); ++x) {
        const int grey = qGray(image.pixel(x, y));
        if (grey != previous && grey != 255)
            stretches.append({ x, grey });
        previous = grey;
    }
    return stretches;
}

// Three blocks of distinct greys (all printed as dots).
inline const QList<QColor>& blockGreys()
{
    static const QList<QColor> greys { QColor(0, 0, 0), QColor(60, 60, 60), QColor(110, 110, 110) };
    return greys;
}

// Rows holding any ink.
inline QList<int> inkRows(const QImage& image)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image, x, y)) {
                rows.append(y);
                break;
            }
    return rows;
}

// Rows whose every pixel is ink (1-px rules).
inline QList<int> fullRows(const QImage& image)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        bool full = true;
        for (int x = 0; x < image.width() && full; ++x)
            full = isInk(image, x, y);
        if (full)
            rows.append(y);
    }
    return rows;
}

// The bounding box of the ink in a band of rows.
inline QRect inkBounds(const QImage& image, int top = 0, int bottom = -1)
{
    if (bottom < 0)
        bottom = image.height() - 1;
    QRect box;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The pixel a box edge at a fractional position lands on (pixel centres decide).
inline int edgePixel(double edge)
{
    return int(std::ceil(edge - 0.5));
}

// Where look-at pictures of a test run go: $ORVELLA_TEST_ARTIFACTS, else the test's build
// folder.
inline QString artifactPath(const QString& name)
{
    QString dir = qEnvironmentVariable("ORVELLA_TEST_ARTIFACTS");
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return QDir(dir).filePath(name);
}

} // namespace orvella::test
