#include "core/documents/pdf/page_stream_writer.h"

#include "core/documents/pdf/font_subset.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QTextLayout>

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace orvella::pdf {

namespace {

// Page streams are mostly text operators and numbers, far fewer bytes than QPdfWriter's: zlib's
// fastest level keeps the files within about a tenth of QPdfWriter's size in a quarter of the
// default level's time.
constexpr int kCompressionLevel = 1;
// A picture is stored once and is most of a small document's bytes: zlib's default level.
constexpr int kPictureCompressionLevel = 6;

// value with at most decimals (0 to 6) digits after the point, without trailing zeros: the
// form of every number of a page stream. Written by hand: this is the writer's busiest path.
void appendReal(QByteArray& out, double value, int decimals)
{
    static constexpr double kScale[] = { 1, 10, 100, 1000, 10000, 100000, 1000000 };
    decimals = std::clamp(decimals, 0, 6);
    if (!std::isfinite(value))
        value = 0;
    const double scaled = value * kScale[decimals];
    if (std::abs(scaled) >= 9.0e15) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
        out.append(buffer, result.ptr - buffer);
        return;
    }
    long long n = std::llround(scaled);
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* p = end;
    const bool negative = n < 0;
    unsigned long long u = negative ? static_cast<unsigned long long>(-n) : static_cast<unsigned long long>(n);
    bool fraction = false;
    for (int i = 0; i < decimals; ++i) {
        const char digit = char('0' + u % 10);
        u /= 10;
        if (fraction || digit != '0') {
            *--p = digit;
            fraction = true;
        }
    }
    if (fraction)
        *--p = '.';
    do {
        *--p = char('0' + u % 10);
        u /= 10;
    } while (u > 0);
    if (negative && n != 0)
        *--p = '-';
    out.append(p, end - p);
}

// Coordinates: four decimals keep a glyph's place well inside a hundredth of a point.
void num(QByteArray& out, double value)
{
    appendReal(out, value, 4);
    out.append(' ');
}

void appendInt(QByteArray& out, long long value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
}

void appendHex4(QByteArray& out, quint16 value)
{
    static const char digits[] = "0123456789ABCDEF";
    const char text[4] = { digits[(value >> 12) & 15], digits[(value >> 8) & 15], digits[(value >> 4) & 15],
                           digits[value & 15] };
    out.append(text, 4);
}

// A text string of the file's information dictionary: UTF-16 with its byte order mark.
QByteArray textString(const QString& text)
{
    QByteArray out("<FEFF");
    for (const QChar c : text)
        appendHex4(out, c.unicode());
    out.append('>');
    return out;
}

// Places as QPainter hands them to a paint engine: in 1/64 of a point, cut towards zero.
double fixedPlace(double value)
{
    return double(int(value * 64.0)) / 64.0;
}

QByteArray colourOperands(const QColor& colour)
{
    QByteArray out;
    const QColor rgb = colour.toRgb();
    appendReal(out, rgb.redF(), 4);
    out.append(' ');
    appendReal(out, rgb.greenF(), 4);
    out.append(' ');
    appendReal(out, rgb.blueF(), 4);
    return out;
}

struct FaceEntry
{
    explicit FaceEntry(const QRawFont& font)
        : subset(font)
    {
    }
    FontSubset subset;
    int index = 0;
    int fontObject = 0;
    std::vector<double> widths; // per subset glyph, in thousandths of the em, as written
    std::vector<signed char> alone; // per subset glyph: 1 when it goes in a text operator of its own, -1 unknown
};

// The slant of text in a face without italics, as QPdfWriter draws it: a shear of 0.3 of the
// height.
constexpr double kSyntheticSlant = 0.3;

// A face at one size, weight and style as the font engine draws it: the face embedded for it
// (null for one that cannot be embedded) and what the engine adds to a face that has not the
// bold or italic asked for.
struct FontUse
{
    QRawFont raw;
    FaceEntry* face = nullptr;
    double size = 0;
    // Emboldened: the glyphs are drawn a second time this far to the right (-half the engine's
    // line thickness to the left, where QPdfWriter puts its second copy).
    double boldShift = 0;
    double slant = 0; // horizontal shift of the glyphs per unit of height
};

quint16 be16(const QByteArray& table, qsizetype at)
{
    return table.size() >= at + 2 ? quint16((uchar(table[at]) << 8) | uchar(table[at + 1])) : quint16(0);
}

// What the font engine (FreeType) takes for a face's own style, from its tables: italic when
// OS/2 says so (or head, without OS/2); a face it may embolden is neither bold nor fixed-pitch
// and lighter than bold.
struct FaceStyle
{
    bool italic = false;
    bool emboldenable = false;
};

FaceStyle faceStyleOf(const QRawFont& font)
{
    const QByteArray os2 = font.fontTable("OS/2");
    const QByteArray head = font.fontTable("head");
    const QByteArray post = font.fontTable("post");
    bool bold = false;
    FaceStyle style;
    if (os2.size() >= 64) {
        const quint16 selection = be16(os2, 62);
        style.italic = (selection & 0x201) != 0;
        bold = (selection & 0x20) != 0;
    } else {
        const quint16 macStyle = be16(head, 44);
        style.italic = (macStyle & 2) != 0;
        bold = (macStyle & 1) != 0;
    }
    const bool fixedPitch = post.size() >= 16 && (be16(post, 12) != 0 || be16(post, 14) != 0);
    style.emboldenable = !bold && !fixedPitch && os2.size() >= 6 && be16(os2, 4) < 700;
    return style;
}

// The same face as font, neither emboldened nor slanted, when Qt gives one; else font. The
// outlines a subset reads through a QRawFont are then the face's own.
QRawFont plainFace(const QRawFont& font)
{
    QFont query(font.familyName());
    query.setStyleName(font.styleName());
    query.setPixelSize(std::max(1, qRound(font.pixelSize())));
    QRawFont plain = QRawFont::fromFont(query);
    if (!plain.isValid() || plain.weight() >= QFont::Bold || plain.style() != QFont::StyleNormal
        || plain.fontTable("head") != font.fontTable("head"))
        return font;
    return plain;
}

// A face file: its header tables (head holds the checksum of the whole file).
QByteArray faceKey(const QRawFont& font)
{
    return font.fontTable("head") + font.fontTable("hhea") + font.fontTable("maxp");
}

// A reader takes the characters of one text operator as one run: when their text reads from
// right to left, it reverses them. The glyphs of a run are in visual order already, so a
// glyph of a right-to-left script goes in an operator of its own, as does a glyph without a
// text.
bool standsAlone(const QString& text)
{
    if (text.isEmpty())
        return true;
    const char32_t c = text.at(0).isHighSurrogate() && text.size() > 1
        ? QChar::surrogateToUcs4(text.at(0), text.at(1))
        : text.at(0).unicode();
    const QChar::Direction d = QChar::direction(c);
    // The scripts of India reorder and stack their glyphs: a reader tells their words apart
    // only glyph by glyph.
    const bool indic = c >= 0x0900 && c <= 0x0DFF;
    return d == QChar::DirR || d == QChar::DirAL || indic;
}

struct ImageKey
{
    qint64 cacheKey;
    QRect part;
    bool operator<(const ImageKey& o) const
    {
        return std::make_tuple(cacheKey, part.left(), part.top(), part.right(), part.bottom())
            < std::make_tuple(o.cacheKey, o.part.left(), o.part.top(), o.part.right(), o.part.bottom());
    }
};

} // namespace

class PageStreamEngine final : public QPaintEngine
{
public:
    PageStreamEngine()
        // Linear and radial gradients, and pens of them, are drawn here as shadings: QPainter
        // hands them over instead of painting them into pictures. Conical gradients and
        // pattern brushes it still paints into pictures, as for QPdfWriter.
        : QPaintEngine(PaintEngineFeatures(PrimitiveTransform | PixmapTransform | PainterPaths | Antialiasing
                                           | ConstantOpacity | AlphaBlend | RasterOpModes | LinearGradientFill
                                           | RadialGradientFill | BrushStroke | PatternTransform))
    {
        m_out.reserve(1 << 20);
        m_page.reserve(1 << 16);
        m_out.append("%PDF-1.6\n%\xE2\xE3\xCF\xD3\n");
        m_catalog = reserve();
        m_pagesObject = reserve();
        m_resources = reserve();
        m_info = reserve();
    }

    // QPaintEngine
    bool begin(QPaintDevice*) override
    {
        startPage();
        return true;
    }
    bool end() override
    {
        if (m_pageOpen)
            finishPage();
        return true;
    }
    Type type() const override { return Type(User + 11); }

    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags flags = state.state();
        if (flags & DirtyTransform)
            m_matrix = state.transform();
        if (flags & DirtyPen)
            m_pen = state.pen();
        if (flags & DirtyBrush)
            m_brush = state.brush();
        if (flags & DirtyOpacity)
            m_opacity = state.opacity();
        if (flags & DirtyBrushOrigin)
            m_brushOrigin = state.brushOrigin();
        if (flags & DirtyClipEnabled) {
            m_clipEnabled = state.isClipEnabled();
            m_clipDirty = true;
        }
        if (flags & DirtyClipPath)
            updateClip(state.clipPath(), state.clipOperation());
        else if (flags & DirtyClipRegion) {
            QPainterPath path;
            path.addRegion(state.clipRegion());
            updateClip(path, state.clipOperation());
        }
    }

    void drawRects(const QRectF* rects, int count) override
    {
        const bool fill = filling(), stroke = stroking();
        if ((!fill && !stroke) || count <= 0)
            return;
        if (!plainBrushes()) {
            QPainterPath path;
            for (int i = 0; i < count; ++i)
                path.addRect(rects[i]);
            drawShadedPath(path, true);
            return;
        }
        beginShape(fill, stroke);
        for (int i = 0; i < count; ++i) {
            const QRectF& r = rects[i];
            num(m_page, r.x());
            num(m_page, r.y());
            num(m_page, r.width());
            num(m_page, r.height());
            m_page.append("re\n");
        }
        endShape(fill, stroke, false);
    }
    void drawRects(const QRect* rects, int count) override
    {
        const std::vector<QRectF> r(rects, rects + std::max(0, count));
        drawRects(r.data(), int(r.size()));
    }

    void drawLines(const QLineF* lines, int count) override
    {
        if (!stroking() || count <= 0)
            return;
        if (!plainBrushes()) {
            QPainterPath path;
            for (int i = 0; i < count; ++i) {
                path.moveTo(lines[i].p1());
                path.lineTo(lines[i].p2());
            }
            drawShadedPath(path, false);
            return;
        }
        beginShape(false, true);
        for (int i = 0; i < count; ++i) {
            num(m_page, lines[i].x1());
            num(m_page, lines[i].y1());
            m_page.append("m ");
            num(m_page, lines[i].x2());
            num(m_page, lines[i].y2());
            m_page.append("l\n");
        }
        endShape(false, true, false);
    }
    void drawLines(const QLine* lines, int count) override
    {
        const std::vector<QLineF> l(lines, lines + std::max(0, count));
        drawLines(l.data(), int(l.size()));
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (count < 2)
            return;
        const bool polyline = mode == PolylineMode;
        const bool fill = !polyline && filling(), stroke = stroking();
        if (!fill && !stroke)
            return;
        if (!plainBrushes()) {
            QPainterPath path;
            path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
            path.moveTo(points[0]);
            for (int i = 1; i < count; ++i)
                path.lineTo(points[i]);
            if (!polyline)
                path.closeSubpath();
            drawShadedPath(path, !polyline);
            return;
        }
        beginShape(fill, stroke);
        for (int i = 0; i < count; ++i) {
            num(m_page, points[i].x());
            num(m_page, points[i].y());
            m_page.append(i == 0 ? "m " : "l ");
        }
        if (!polyline)
            m_page.append("h ");
        endShape(fill, stroke, mode == OddEvenMode);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        const std::vector<QPointF> p(points, points + std::max(0, count));
        drawPolygon(p.data(), int(p.size()), mode);
    }

    void drawPath(const QPainterPath& path) override
    {
        const bool fill = filling(), stroke = stroking();
        if ((!fill && !stroke) || path.isEmpty())
            return;
        if (!plainBrushes()) {
            drawShadedPath(path, true);
            return;
        }
        beginShape(fill, stroke);
        appendPath(m_page, path);
        endShape(fill, stroke, path.fillRule() == Qt::OddEvenFill);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override
    {
        drawImage(r, pixmap.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        if (image.isNull() || r.isEmpty() || failed())
            return;
        const QRect part = sr.toAlignedRect().intersected(image.rect());
        if (part.isEmpty())
            return;
        if (m_pendingJpeg && m_pendingJpegKey == image.cacheKey()) {
            if (const int object = jpegObject(image, *m_pendingJpeg)) {
                drawWholeImage(r, image, sr, object);
                return;
            }
        }
        const int object = imageObject(image, part);
        if (object == 0)
            return;
        syncClip();
        syncFillAlpha(m_opacity);
        const QTransform t = QTransform(r.width(), 0, 0, -r.height(), r.x(), r.y() + r.height()) * m_matrix;
        m_page.append("q ");
        appendMatrix(m_page, t);
        m_page.append("cm /Im");
        appendInt(m_page, object);
        m_page.append(" Do Q\n");
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        if (m_pendingPieces) {
            drawPieces(*std::exchange(m_pendingPieces, nullptr));
            return;
        }
        // Text that did not come as a glyph run (a drawing's own text): as outlines.
        QPaintEngine::drawTextItem(p, item);
    }

    // A picture stored whole (a JPEG's own bytes) of which r shows the part sr: the whole
    // picture scaled so that the part lands on r, clipped to r.
    void drawWholeImage(const QRectF& r, const QImage& image, const QRectF& sr, int object)
    {
        syncClip();
        syncFillAlpha(m_opacity);
        const bool whole = sr == QRectF(image.rect());
        const double sx = r.width() / sr.width(), sy = r.height() / sr.height();
        const QRectF drawn(r.x() - sr.x() * sx, r.y() - sr.y() * sy, image.width() * sx, image.height() * sy);
        m_page.append("q ");
        if (!whole) {
            if (!m_matrix.isIdentity()) {
                appendMatrix(m_page, m_matrix);
                m_page.append("cm ");
            }
            for (const double v : { r.x(), r.y(), r.width(), r.height() })
                num(m_page, v);
            m_page.append("re W n ");
        }
        const QTransform t = QTransform(drawn.width(), 0, 0, -drawn.height(), drawn.x(), drawn.y() + drawn.height())
            * (whole ? m_matrix : QTransform());
        appendMatrix(m_page, t);
        m_page.append("cm /Im");
        appendInt(m_page, object);
        m_page.append(" Do Q\n");
    }

    // PageStreamWriter
    void setPendingJpeg(qint64 imageKey, const QByteArray* jpeg)
    {
        m_pendingJpegKey = imageKey;
        m_pendingJpeg = jpeg;
    }
    void setPendingPieces(const std::vector<GlyphPiece>* pieces) { m_pendingPieces = pieces; }
    void setPageSize(double width, double height)
    {
        m_width = width;
        m_height = height;
    }
    double pageWidth() const { return m_width; }
    double pageHeight() const { return m_height; }
    void newPage(double width, double height)
    {
        if (m_pageOpen)
            finishPage();
        setPageSize(width, height);
        startPage();
    }
    bool failed() const { return m_failed; }
    void setTitle(const QString& title) { m_title = title; }
    void setCreator(const QString& creator) { m_creator = creator; }

    QByteArray takeFile()
    {
        if (m_pageOpen)
            finishPage();
        for (auto& face : m_faces) {
            if (!writeFont(*face)) {
                m_failed = true;
                return {};
            }
        }
        writeResources();

        QByteArray pages("<< /Type /Pages /Count ");
        appendInt(pages, qsizetype(m_pageObjects.size()));
        pages.append(" /Kids [");
        for (int id : m_pageObjects) {
            appendInt(pages, id);
            pages.append(" 0 R ");
        }
        pages.append("] >>");
        writeObject(m_pagesObject, pages);

        QByteArray catalog("<< /Type /Catalog /Pages ");
        appendInt(catalog, m_pagesObject);
        catalog.append(" 0 R >>");
        writeObject(m_catalog, catalog);

        // The file's identifier: a digest of all it holds but its date, so that the same
        // document gives the same file wherever and whenever it is made, but for the date.
        QCryptographicHash digest(QCryptographicHash::Md5);
        digest.addData(m_out);
        digest.addData(m_title.toUtf8());
        digest.addData(QByteArrayView("\0", 1));
        digest.addData(m_creator.toUtf8());
        const QByteArray id = digest.result().toHex().toUpper();

        QByteArray info("<< /Producer ");
        info.append(textString(QStringLiteral("Orvella")));
        if (!m_title.isEmpty())
            info.append(" /Title ").append(textString(m_title));
        if (!m_creator.isEmpty())
            info.append(" /Creator ").append(textString(m_creator));
        info.append(" /CreationDate (D:")
            .append(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1())
            .append("Z) >>");
        writeObject(m_info, info);

        const qsizetype xref = m_out.size();
        m_out.append("xref\n0 ");
        appendInt(m_out, qsizetype(m_offsets.size()));
        m_out.append("\n0000000000 65535 f \n");
        for (std::size_t i = 1; i < m_offsets.size(); ++i) {
            char line[24];
            std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(m_offsets[i]));
            m_out.append(line, 20);
        }
        m_out.append("trailer\n<< /Size ");
        appendInt(m_out, qsizetype(m_offsets.size()));
        m_out.append(" /Root ");
        appendInt(m_out, m_catalog);
        m_out.append(" 0 R /Info ");
        appendInt(m_out, m_info);
        m_out.append(" 0 R /ID [<").append(id).append("> <").append(id).append(">] >>\nstartxref\n");
        appendInt(m_out, xref);
        m_out.append("\n%%EOF\n");
        return std::exchange(m_out, QByteArray());
    }

private:
    int reserve()
    {
        m_offsets.push_back(0);
        return int(m_offsets.size()) - 1;
    }
    void writeObject(int id, const QByteArray& body)
    {
        m_offsets[std::size_t(id)] = m_out.size();
        appendInt(m_out, id);
        m_out.append(" 0 obj\n");
        m_out.append(body);
        m_out.append("\nendobj\n");
    }
    // A dictionary's object: the one written for the same dictionary before (remembered in written),
    // else a new one.
    int objectOnce(std::map<QByteArray, int>& written, QByteArray dictionary)
    {
        if (auto it = written.find(dictionary); it != written.end())
            return it->second;
        const int id = reserve();
        writeObject(id, dictionary);
        written.emplace(std::move(dictionary), id);
        return id;
    }
    // Data that is compressed already (a JPEG file), as it is.
    void writeRawStream(int id, const QByteArray& dictionaryEntries, const QByteArray& data)
    {
        m_offsets[std::size_t(id)] = m_out.size();
        appendInt(m_out, id);
        m_out.append(" 0 obj\n<< ");
        m_out.append(dictionaryEntries);
        m_out.append(" /Length ");
        appendInt(m_out, data.size());
        m_out.append(" >>\nstream\n");
        m_out.append(data);
        m_out.append("\nendstream\nendobj\n");
    }
    // Compressed straight into the file: a page's stream is never held twice.
    void writeStream(int id, const QByteArray& dictionaryEntries, const QByteArray& data,
                     int level = kCompressionLevel)
    {
        m_offsets[std::size_t(id)] = m_out.size();
        appendInt(m_out, id);
        m_out.append(" 0 obj\n<< ");
        m_out.append(dictionaryEntries);
        m_out.append(" /Filter /FlateDecode /Length ");
        // The length, known once the data is in, goes into blanks kept for it.
        const qsizetype lengthAt = m_out.size();
        m_out.append(20, ' ');
        m_out.append(" >>\nstream\n");
        const qsizetype dataAt = m_out.size();
        uLongf size = compressBound(uLong(data.size()));
        m_out.resize(dataAt + qsizetype(size));
        if (compress2(reinterpret_cast<Bytef*>(m_out.data() + dataAt), &size,
                      reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()), level)
            != Z_OK) {
            size = 0;
            m_failed = true;
        }
        m_out.resize(dataAt + qsizetype(size));
        QByteArray length;
        appendInt(length, qsizetype(size));
        std::copy(length.cbegin(), length.cend(), m_out.begin() + lengthAt);
        m_out.append("\nendstream\nendobj\n");
    }

    // --- pages

    void startPage()
    {
        m_page.truncate(0); // the last page's room is kept
        // Qt's device space: y grows down from the page's top. The top is put where QPdfWriter
        // puts it, a whole number of points up (its pages are whole points tall): the pages
        // keep the places they had.
        m_page.append("1 0 0 -1 0 ");
        appendReal(m_page, std::round(m_height), 4);
        m_page.append(" cm\nq\n");
        m_pageOpen = true;
        m_clipDirty = true;
        resetEmitted();
    }
    void finishPage()
    {
        m_page.append("Q\n");
        const int contents = reserve();
        writeStream(contents, QByteArray(), m_page);
        const int page = reserve();
        QByteArray body("<< /Type /Page /Parent ");
        appendInt(body, m_pagesObject);
        body.append(" 0 R /MediaBox [0 0 ");
        appendReal(body, m_width, 4);
        body.append(' ');
        appendReal(body, m_height, 4);
        body.append("] /Resources ");
        appendInt(body, m_resources);
        body.append(" 0 R /Contents ");
        appendInt(body, contents);
        body.append(" 0 R >>");
        writeObject(page, body);
        m_pageObjects.push_back(page);
        m_pageOpen = false;
    }

    // --- state

    void resetEmitted()
    {
        m_fillEmitted.reset();
        m_strokeEmitted.reset();
        m_lineWidthEmitted = -1;
        m_capEmitted = -1;
        m_joinEmitted = -1;
        m_dashEmitted = false;
        m_alphaEmitted = { 1.0, 1.0 };
    }

    void updateClip(const QPainterPath& logical, Qt::ClipOperation operation)
    {
        m_clipDirty = true;
        if (operation == Qt::NoClip) {
            m_clipEnabled = false;
            m_clipIsRect = false;
            m_clip = QPainterPath();
            return;
        }
        // The clip is kept in device space; the common case, rectangles under a translation,
        // stays a rectangle.
        const bool isRect = m_matrix.type() <= QTransform::TxScale && isRectanglePath(logical);
        const QRectF rect = isRect ? m_matrix.mapRect(logical.boundingRect()) : QRectF();
        const QPainterPath device = isRect ? QPainterPath() : m_matrix.map(logical);
        if (operation == Qt::IntersectClip && m_clipEnabled) {
            if (isRect && m_clipIsRect) {
                m_clipRect = m_clipRect.intersected(rect);
            } else {
                const QPainterPath current = m_clipIsRect ? rectPath(m_clipRect) : m_clip;
                m_clip = current.intersected(device);
                m_clipIsRect = false;
            }
        } else {
            m_clipIsRect = isRect;
            if (isRect)
                m_clipRect = rect;
            else
                m_clip = device;
        }
        m_clipEnabled = true;
    }

    static QPainterPath rectPath(const QRectF& r)
    {
        QPainterPath p;
        p.addRect(r);
        return p;
    }
    static bool isRectanglePath(const QPainterPath& path)
    {
        if (path.elementCount() != 5)
            return false;
        const QRectF box = path.boundingRect();
        for (int i = 0; i < 5; ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.isCurveTo())
                return false;
            if ((e.x != box.left() && e.x != box.right()) || (e.y != box.top() && e.y != box.bottom()))
                return false;
        }
        return true;
    }

    void syncClip()
    {
        if (!m_clipDirty)
            return;
        m_clipDirty = false;
        m_page.append("Q q\n");
        resetEmitted();
        if (!m_clipEnabled)
            return;
        if (m_clipIsRect) {
            const QRectF r = m_clipRect.isValid() ? m_clipRect : QRectF();
            num(m_page, r.x());
            num(m_page, r.y());
            num(m_page, std::max(0.0, r.width()));
            num(m_page, std::max(0.0, r.height()));
            m_page.append("re W n\n");
        } else if (m_clip.isEmpty()) {
            m_page.append("0 0 0 0 re W n\n");
        } else {
            appendPath(m_page, m_clip);
            m_page.append(m_clip.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n");
        }
    }

    bool filling() const { return m_brush.style() != Qt::NoBrush && m_brush.color().alpha() > 0; }
    bool stroking() const { return m_pen.style() != Qt::NoPen && m_pen.brush().style() != Qt::NoBrush; }

    void syncFillAlpha(double fill) { syncAlpha(fill, m_alphaEmitted.second); }
    void syncAlpha(double fill, double stroke)
    {
        if (fill == m_alphaEmitted.first && stroke == m_alphaEmitted.second)
            return;
        const auto key = std::make_pair(fill, stroke);
        auto it = m_alphaStates.find(key);
        if (it == m_alphaStates.end())
            it = m_alphaStates.emplace(key, int(m_alphaStates.size())).first;
        m_page.append("/GS");
        appendInt(m_page, it->second);
        m_page.append(" gs\n");
        m_alphaEmitted = key;
    }

    void syncFill(const QColor& colour)
    {
        syncAlpha(colour.alphaF() * m_opacity, m_alphaEmitted.second);
        const QRgb rgb = colour.rgb() & 0xFFFFFF;
        if (m_fillEmitted && *m_fillEmitted == rgb)
            return;
        m_page.append(colourOperands(colour)).append(" rg\n");
        m_fillEmitted = rgb;
    }

    void syncStroke()
    {
        const QColor colour = m_pen.color();
        syncAlpha(m_alphaEmitted.first, colour.alphaF() * m_opacity);
        const QRgb rgb = colour.rgb() & 0xFFFFFF;
        if (!m_strokeEmitted || *m_strokeEmitted != rgb) {
            m_page.append(colourOperands(colour)).append(" RG\n");
            m_strokeEmitted = rgb;
        }
        const double width = m_pen.widthF();
        if (width != m_lineWidthEmitted) {
            appendReal(m_page, width, 4);
            m_page.append(" w\n");
            m_lineWidthEmitted = width;
        }
        const int cap = m_pen.capStyle() == Qt::RoundCap ? 1 : m_pen.capStyle() == Qt::SquareCap ? 2 : 0;
        if (cap != m_capEmitted) {
            appendInt(m_page, cap);
            m_page.append(" J\n");
            m_capEmitted = cap;
        }
        const int join = m_pen.joinStyle() == Qt::RoundJoin ? 1 : m_pen.joinStyle() == Qt::BevelJoin ? 2 : 0;
        if (join != m_joinEmitted) {
            appendInt(m_page, join);
            m_page.append(" j\n");
            m_joinEmitted = join;
        }
        const bool dashed = m_pen.style() != Qt::SolidLine;
        if (dashed || m_dashEmitted) {
            m_page.append('[');
            if (dashed) {
                const double unit = width > 0 ? width : 1.0;
                for (const qreal d : m_pen.dashPattern())
                    num(m_page, d * unit);
            }
            m_page.append("] 0 d\n");
            m_dashEmitted = dashed;
        }
    }

    // Before a shape's path: the clip, the colours, and the painter's transform when it is more
    // than a translation (then the shape is drawn in the painter's own coordinates).
    void beginShape(bool fill, bool stroke)
    {
        syncClip();
        if (fill)
            syncFill(m_brush.color());
        if (stroke)
            syncStroke();
        m_shapeTransformed = !m_matrix.isIdentity();
        if (m_shapeTransformed) {
            m_page.append("q ");
            appendMatrix(m_page, m_matrix);
            m_page.append("cm\n");
        }
    }
    void endShape(bool fill, bool stroke, bool oddEven)
    {
        if (fill && stroke)
            m_page.append(oddEven ? "B*\n" : "B\n");
        else if (fill)
            m_page.append(oddEven ? "f*\n" : "f\n");
        else
            m_page.append("S\n");
        if (m_shapeTransformed)
            m_page.append("Q\n");
    }

    static void appendMatrix(QByteArray& out, const QTransform& m)
    {
        num(out, m.m11());
        num(out, m.m12());
        num(out, m.m21());
        num(out, m.m22());
        num(out, m.dx());
        num(out, m.dy());
    }

    static void appendPath(QByteArray& out, const QPainterPath& path)
    {
        const int count = path.elementCount();
        for (int i = 0; i < count; ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            switch (e.type) {
            case QPainterPath::MoveToElement:
                num(out, e.x);
                num(out, e.y);
                out.append("m ");
                break;
            case QPainterPath::LineToElement:
                num(out, e.x);
                num(out, e.y);
                out.append("l ");
                break;
            case QPainterPath::CurveToElement: {
                if (i + 2 >= count)
                    return;
                const QPainterPath::Element c2 = path.elementAt(i + 1);
                const QPainterPath::Element to = path.elementAt(i + 2);
                num(out, e.x);
                num(out, e.y);
                num(out, c2.x);
                num(out, c2.y);
                num(out, to.x);
                num(out, to.y);
                out.append("c ");
                i += 2;
                break;
            }
            case QPainterPath::CurveToDataElement: break;
            }
        }
        out.append('\n');
    }

    // --- gradients

    // True when the brush and the pen's brush are plain colours (or none).
    bool plainBrushes() const
    {
        const auto plain = [](const QBrush& brush) { return brush.style() <= Qt::SolidPattern; };
        return plain(m_brush) && (m_pen.style() == Qt::NoPen || plain(m_pen.brush()));
    }

    // A shape of a gradient brush or pen: the gradient fills the shape, or for the pen the
    // outline of its stroke; a plain colour draws as ever.
    void drawShadedPath(const QPainterPath& path, bool fill)
    {
        if (fill && filling()) {
            if (m_brush.style() == Qt::SolidPattern) {
                beginShape(true, false);
                appendPath(m_page, path);
                endShape(true, false, path.fillRule() == Qt::OddEvenFill);
            } else {
                shade(path, m_brush);
            }
        }
        if (!stroking())
            return;
        if (m_pen.brush().style() == Qt::SolidPattern) {
            beginShape(false, true);
            appendPath(m_page, path);
            endShape(false, true, false);
        } else {
            QPainterPathStroker stroker(m_pen);
            QPainterPath outline = stroker.createStroke(path);
            outline.setFillRule(Qt::WindingFill);
            shade(outline, m_pen.brush());
        }
    }

    // The gradient's own coordinates to the painter's, for a shape of the given box.
    QTransform gradientMatrix(const QBrush& brush, const QRectF& box) const
    {
        const QTransform own = brush.transform() * QTransform::fromTranslate(m_brushOrigin.x(), m_brushOrigin.y());
        const QTransform boxMatrix(box.width(), 0, 0, box.height(), box.x(), box.y());
        switch (brush.gradient()->coordinateMode()) {
        case QGradient::LogicalMode: return own;
        case QGradient::ObjectBoundingMode: return boxMatrix * own;
        case QGradient::ObjectMode: return own * boxMatrix;
        case QGradient::StretchToDeviceMode:
            return QTransform::fromScale(m_width, m_height) * own * m_matrix.inverted();
        }
        return own;
    }

    // The gradient's colours (or, with alpha, its alphas as greys) from t = 0 to 1 as a PDF
    // function: one linear piece from a stop to the next, the first and last colours beyond.
    static QByteArray stopFunction(const QGradientStops& stops, bool alpha)
    {
        const auto values = [alpha](const QColor& colour) {
            QByteArray out("[");
            if (alpha) {
                appendReal(out, colour.alphaF(), 4);
            } else {
                out.append(colourOperands(colour));
            }
            out.append(']');
            return out;
        };
        const auto piece = [&](const QColor& from, const QColor& to) {
            return QByteArray("<< /FunctionType 2 /Domain [0 1] /C0 ") + values(from) + " /C1 " + values(to) + " /N 1 >>";
        };
        std::vector<std::pair<double, QColor>> points;
        for (const QGradientStop& stop : stops)
            points.emplace_back(std::clamp(stop.first, 0.0, 1.0), stop.second);
        if (points.front().first > 0)
            points.insert(points.begin(), { 0.0, points.front().second });
        if (points.back().first < 1)
            points.emplace_back(1.0, points.back().second);
        QByteArray functions, bounds, encode;
        int pieces = 0;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            if (points[i + 1].first <= points[i].first)
                continue; // a hard stop: the colour changes at once
            if (pieces > 0) {
                appendReal(bounds, points[i].first, 4);
                bounds.append(' ');
            }
            functions.append(piece(points[i].second, points[i + 1].second)).append(' ');
            encode.append("0 1 ");
            ++pieces;
        }
        if (pieces == 0)
            return piece(points.back().second, points.back().second);
        if (pieces == 1)
            return functions.trimmed();
        return "<< /FunctionType 3 /Domain [0 1] /Functions [" + functions.trimmed() + "] /Bounds ["
            + bounds.trimmed() + "] /Encode [" + encode.trimmed() + "] >>";
    }

    // One shading dictionary's object, written once.
    int shadingDictionary(QByteArray dictionary)
    {
        return objectOnce(m_shadings, std::move(dictionary));
    }

    // What paints a shading: its object, at an offset.
    struct ShadingPiece
    {
        int object;
        QPointF offset;
    };

    // The shadings of the gradient's colours (or alphas) over area, a box in the gradient's own
    // coordinates; none for a gradient of no extent. Pad extends the end colours. A linear
    // gradient that repeats or reflects is one shading a period, moved along, each period
    // sharp (a reader samples a shading's function a fixed number of times over its domain);
    // a radial one lays its stops again over every ring that crosses area.
    std::vector<ShadingPiece> shadingPieces(const QGradient& gradient, const QRectF& area, bool alpha)
    {
        const QGradientStops stops = gradient.stops();
        if (stops.isEmpty())
            return {};
        const QPointF corners[] = { area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight() };
        const bool padded = gradient.spread() == QGradient::PadSpread;
        const bool reflect = gradient.spread() == QGradient::ReflectSpread;
        constexpr int kMostPeriods = 256;
        const QByteArray function = stopFunction(stops, alpha);
        const QByteArray space(alpha ? " /ColorSpace /DeviceGray /Coords [" : " /ColorSpace /DeviceRGB /Coords [");
        if (gradient.type() == QGradient::LinearGradient) {
            const auto& linear = static_cast<const QLinearGradient&>(gradient);
            const QPointF start = linear.start(), end = linear.finalStop();
            const QPointF span = end - start;
            const double length2 = QPointF::dotProduct(span, span);
            if (length2 <= 0)
                return {};
            const auto axial = [&](QPointF from, QPointF to, bool extend) {
                QByteArray dictionary("<< /ShadingType 2");
                dictionary.append(space);
                for (const double v : { from.x(), from.y(), to.x() })
                    num(dictionary, v);
                appendReal(dictionary, to.y(), 4);
                dictionary.append("] /Function ").append(function);
                dictionary.append(extend ? " /Extend [true true] >>" : " /Extend [false false] >>");
                return shadingDictionary(std::move(dictionary));
            };
            if (padded)
                return { { axial(start, end, true), {} } };
            double low = std::numeric_limits<double>::max(), high = -low;
            for (const QPointF& corner : corners) {
                const double t = QPointF::dotProduct(corner - start, span) / length2;
                low = std::min(low, t);
                high = std::max(high, t);
            }
            const double first = std::floor(low);
            const double last = std::min(first + kMostPeriods, std::max(first + 1, std::ceil(high)));
            const int forward = axial(start, end, false);
            const int backward = reflect ? axial(end, start, false) : forward;
            std::vector<ShadingPiece> pieces;
            for (double t = first; t < last; t += 1)
                pieces.push_back({ std::fmod(std::abs(t), 2.0) == 1.0 ? backward : forward, span * t });
            return pieces;
        }
        if (gradient.type() != QGradient::RadialGradient)
            return {};
        const auto& radial = static_cast<const QRadialGradient&>(gradient);
        const QPointF focal = radial.focalPoint(), centre = radial.center();
        const double focalRadius = radial.focalRadius(), radius = radial.centerRadius();
        if (radius <= 0)
            return {};
        double last = 1;
        if (!padded) {
            // Rings outwards until the circle holds the whole area.
            const auto covers = [&](double t) {
                const QPointF c = focal + (centre - focal) * t;
                const double r = focalRadius + (radius - focalRadius) * t;
                return std::all_of(std::begin(corners), std::end(corners),
                                   [&](const QPointF& p) { return QLineF(c, p).length() <= r; });
            };
            while (last < kMostPeriods && !covers(last))
                last += 1;
        }
        QByteArray dictionary("<< /ShadingType 3");
        dictionary.append(space);
        const QPointF c = focal + (centre - focal) * last;
        for (const double v : { focal.x(), focal.y(), focalRadius, c.x(), c.y() })
            num(dictionary, v);
        appendReal(dictionary, focalRadius + (radius - focalRadius) * last, 4);
        dictionary.append("] /Domain [0 ");
        appendReal(dictionary, last, 0);
        dictionary.append("] /Function ");
        if (padded) {
            dictionary.append(function);
        } else {
            QByteArray functions, bounds, encode;
            for (int t = 0; t < int(last); ++t) {
                functions.append(function).append(' ');
                if (t > 0) {
                    appendInt(bounds, t);
                    bounds.append(' ');
                }
                encode.append(reflect && t % 2 == 1 ? "1 0 " : "0 1 ");
            }
            dictionary.append("<< /FunctionType 3 /Domain [0 ");
            appendReal(dictionary, last, 0);
            dictionary.append("] /Functions [" + functions.trimmed() + "] /Bounds [" + bounds.trimmed() + "] /Encode ["
                              + encode.trimmed() + "] >>");
        }
        dictionary.append(" /Extend [true true] >>");
        return { { shadingDictionary(std::move(dictionary)), {} } };
    }

    static void appendPieces(QByteArray& out, const std::vector<ShadingPiece>& pieces)
    {
        for (const ShadingPiece& piece : pieces) {
            const bool moved = !piece.offset.isNull();
            if (moved) {
                out.append("q 1 0 0 1 ");
                num(out, piece.offset.x());
                num(out, piece.offset.y());
                out.append("cm ");
            }
            out.append("/Sh");
            appendInt(out, piece.object);
            out.append(moved ? " sh Q\n" : " sh\n");
        }
    }

    // The number of a graphics state of the given dictionary entries, named /SG<number>.
    int shadingState(const QByteArray& entries)
    {
        auto it = m_shadingStates.find(entries);
        if (it == m_shadingStates.end())
            it = m_shadingStates.emplace(entries, int(m_shadingStates.size())).first;
        return it->second;
    }

    // Fills path with a linear or radial gradient: the shading clipped to the path, its alpha,
    // where a stop is not opaque, as a soft mask of the same shading in greys.
    void shade(const QPainterPath& path, const QBrush& brush)
    {
        const QGradient* gradient = brush.gradient();
        if (!gradient || path.isEmpty())
            return;
        const QTransform toPainter = gradientMatrix(brush, path.boundingRect());
        bool invertible = false;
        const QTransform fromPainter = toPainter.inverted(&invertible);
        if (!invertible)
            return;
        const QRectF area = fromPainter.mapRect(path.boundingRect()).adjusted(-1, -1, 1, 1);
        const std::vector<ShadingPiece> colours = shadingPieces(*gradient, area, false);
        if (colours.empty())
            return;
        const QGradientStops stops = gradient->stops();
        const bool translucent
            = std::any_of(stops.cbegin(), stops.cend(), [](const QGradientStop& stop) { return stop.second.alpha() < 255; });
        int mask = 0;
        if (translucent) {
            const std::vector<ShadingPiece> alphas = shadingPieces(*gradient, area, true);
            mask = reserve();
            QByteArray entries("/Type /XObject /Subtype /Form /BBox [");
            num(entries, area.left());
            num(entries, area.top());
            num(entries, area.right());
            appendReal(entries, area.bottom(), 4);
            // The mask's own coordinates are the gradient's; the painter's are in force at gs.
            entries.append("] /Matrix [");
            appendMatrix(entries, toPainter);
            entries.append("] /Group << /S /Transparency /CS /DeviceGray >> /Resources << /Shading <<");
            for (const ShadingPiece& piece : alphas) {
                entries.append(" /Sh");
                appendInt(entries, piece.object);
                entries.append(' ');
                appendInt(entries, piece.object);
                entries.append(" 0 R");
            }
            entries.append(" >> >>");
            QByteArray content;
            appendPieces(content, alphas);
            writeStream(mask, entries, content);
        }
        syncClip();
        m_page.append("q\n");
        if (!m_matrix.isIdentity()) {
            appendMatrix(m_page, m_matrix);
            m_page.append("cm\n");
        }
        // The shading is painted at the painter's opacity (the fill alpha) and through its mask.
        if (mask != 0 || m_opacity != m_alphaEmitted.first) {
            QByteArray entries("/ca ");
            appendReal(entries, m_opacity, 4);
            if (mask != 0) {
                entries.append(" /SMask << /Type /Mask /S /Luminosity /G ");
                appendInt(entries, mask);
                entries.append(" 0 R >>");
            }
            m_page.append("/SG");
            appendInt(m_page, shadingState(entries));
            m_page.append(" gs\n");
        }
        // Filled with a shading pattern (edges smoothed as any fill's): its matrix goes from
        // the gradient's coordinates to the page's own, below the flip to Qt's device space.
        const QTransform toPage = toPainter * m_matrix * QTransform(1, 0, 0, -1, 0, std::round(m_height));
        m_page.append("/Pattern cs\n");
        QByteArray shape;
        appendPath(shape, path);
        for (const ShadingPiece& piece : colours) {
            m_page.append("/P");
            appendInt(m_page, patternObject(piece, toPage));
            m_page.append(" scn\n");
            m_page.append(shape);
            m_page.append(path.fillRule() == Qt::OddEvenFill ? "f*\n" : "f\n");
        }
        m_page.append("Q\n");
    }

    int patternObject(const ShadingPiece& piece, const QTransform& toPage)
    {
        QByteArray dictionary("<< /PatternType 2 /Shading ");
        appendInt(dictionary, piece.object);
        dictionary.append(" 0 R /Matrix [");
        appendMatrix(dictionary, QTransform::fromTranslate(piece.offset.x(), piece.offset.y()) * toPage);
        dictionary.append("] >>");
        return objectOnce(m_patterns, std::move(dictionary));
    }

    // --- text

    // How font is drawn: its face (one for every size, weight and style of a face file) and
    // what the font engine does to it.
    FontUse& fontUse(const QRawFont& font)
    {
        for (const auto& use : m_fontUses)
            if (use->raw == font)
                return *use;
        auto use = std::make_unique<FontUse>();
        use->raw = font;
        use->size = font.pixelSize();
        // As the font engine decides: a face without the bold or italic asked for is emboldened
        // (below 64 pixels) or slanted.
        const FaceStyle own = faceStyleOf(font);
        if (font.weight() >= QFont::Bold && own.emboldenable && use->size < 64)
            use->boldShift = -(font.lineThickness() > 0 ? font.lineThickness() : use->size / 20) / 2;
        if (font.style() != QFont::StyleNormal && !own.italic)
            use->slant = kSyntheticSlant;
        const QByteArray key = faceKey(font);
        if (auto it = m_facesByKey.find(key); it != m_facesByKey.end()) {
            use->face = it->second;
        } else {
            auto entry = std::make_unique<FaceEntry>(use->boldShift != 0 || use->slant != 0 ? plainFace(font) : font);
            if (entry->subset.isEmbeddable()) {
                entry->index = int(m_faces.size());
                entry->fontObject = reserve();
                use->face = entry.get();
                m_faces.push_back(std::move(entry));
            }
            m_facesByKey.emplace(key, use->face);
        }
        m_fontUses.push_back(std::move(use));
        return *m_fontUses.back();
    }

    double widthOf(FaceEntry& face, quint16 glyph)
    {
        if (glyph >= face.widths.size()) {
            const double scale = 1000.0 / std::max(1, face.subset.unitsPerEm());
            for (std::size_t g = face.widths.size(); g <= glyph; ++g)
                face.widths.push_back(std::round(face.subset.advance(quint16(g)) * scale * 1000.0) / 1000.0);
        }
        return face.widths[glyph];
    }

    bool alone(FaceEntry& face, quint16 glyph)
    {
        if (glyph >= face.alone.size())
            face.alone.resize(std::size_t(glyph) + 1, -1);
        signed char& known = face.alone[glyph];
        if (known < 0)
            known = standsAlone(face.subset.textOf(glyph)) ? 1 : 0;
        return known == 1;
    }

    // Pieces [from, end) stand for text: true when their glyphs, read one by one, give back
    // something else (a conjunct, a vowel sign before its consonant). False too when one of
    // them is not written as text.
    bool needsActualText(const std::vector<GlyphPiece>& pieces, std::size_t from, std::size_t end, const QString& text)
    {
        QString read;
        for (std::size_t k = from; k < end; ++k) {
            FontUse& use = fontUse(pieces[k].run.rawFont());
            if (!use.face || use.size <= 0)
                return false;
            for (const quint32 glyph : pieces[k].run.glyphIndexes())
                read += use.face->subset.textOf(use.face->subset.addGlyph(glyph));
        }
        return read != text;
    }

    // The pieces go into one text object in their order; outlines of a face that cannot be
    // embedded between text objects.
    void drawPieces(const std::vector<GlyphPiece>& pieces)
    {
        syncClip();
        std::size_t spanEnd = 0;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const GlyphPiece& piece = pieces[k];
            if (piece.textRuns > 0 && spanEnd == 0) {
                const std::size_t end = std::min(pieces.size(), k + std::size_t(piece.textRuns));
                if (needsActualText(pieces, k, end, piece.text)) {
                    beginText();
                    closeArray();
                    m_page.append("/Span << /ActualText ").append(textString(piece.text)).append(" >> BDC\n");
                    spanEnd = end;
                }
            }
            const FontUse& use = fontUse(piece.run.rawFont());
            if (!use.face) {
                endText();
                drawOutlines(piece, use);
            } else if (use.size > 0) {
                writeRun(piece, use, spanEnd > 0);
            }
            if (spanEnd == k + 1) {
                closeArray();
                m_page.append("EMC\n");
                spanEnd = 0;
            }
        }
        endText();
    }

    void beginText()
    {
        if (m_text.open)
            return;
        m_page.append("BT\n");
        m_text = TextObject {};
        m_text.open = true;
    }
    void endText()
    {
        if (!m_text.open)
            return;
        closeArray();
        m_page.append("ET\n");
        m_text.open = false;
    }
    void openArray()
    {
        m_page.append('[');
        m_text.array = true;
        m_text.empty = true;
    }
    void closeArray()
    {
        if (!m_text.array)
            return;
        if (m_text.hex)
            m_page.append('>');
        m_page.append("] TJ\n");
        m_text.array = false;
        m_text.hex = false;
    }

    // A run as text: each glyph at the place Qt gives it, in a TJ array that moves on by the
    // glyphs' widths and puts right what differs. Within a span of its own text (inSpan), the
    // glyphs stay in one array.
    void writeRun(const GlyphPiece& piece, const FontUse& use, bool inSpan)
    {
        const QList<quint32> glyphs = piece.run.glyphIndexes();
        const QList<QPointF> positions = piece.run.positions();
        const qsizetype count = std::min(glyphs.size(), positions.size());
        if (count == 0)
            return;
        beginText();
        closeArray();
        const bool newFont = m_text.font != &use;
        if (newFont) {
            m_page.append("/F");
            appendInt(m_page, use.face->index);
            m_page.append(' ');
            appendReal(m_page, use.size, 4);
            m_page.append(" Tf\n");
            m_text.font = &use;
        }
        syncFill(piece.color);
        writeGlyphs(piece, use, inSpan, newFont, 0);
        if (use.boldShift != 0) {
            // The copy that emboldens gives no text of its own.
            closeArray();
            m_page.append("/Span << /ActualText <> >> BDC\n");
            writeGlyphs(piece, use, inSpan, true, use.boldShift);
            closeArray();
            m_page.append("EMC\n");
            m_text.placed = false;
        }
    }

    void writeGlyphs(const GlyphPiece& piece, const FontUse& use, bool inSpan, bool restart, double shift)
    {
        FaceEntry& face = *use.face;
        const QList<quint32> glyphs = piece.run.glyphIndexes();
        const QList<QPointF> positions = piece.run.positions();
        const qsizetype count = std::min(glyphs.size(), positions.size());
        const QTransform& m = m_matrix;
        const double toText = 1000.0 / use.size;
        for (qsizetype i = 0; i < count; ++i) {
            const double x = fixedPlace(piece.origin.x() + positions[i].x()) + shift;
            const double y = fixedPlace(piece.origin.y() + positions[i].y());
            const quint16 glyph = face.subset.addGlyph(glyphs[i]);
            const bool own = !inSpan && alone(face, glyph);

            double adjust = 0;
            restart = restart || !m_text.placed || y != m_text.lineY;
            if (!restart) {
                adjust = (m_text.penX - (x - m_text.startX)) * toText;
                // A jump back of more than a few ems starts afresh. A jump ahead (the next
                // cell of a row) stays in the array: one text object then spans the row, which
                // readers take as one line.
                if (adjust > 4000)
                    restart = true;
            }
            if (restart) {
                closeArray();
                const QPointF at = m.map(QPointF(x, y));
                num(m_page, m.m11());
                num(m_page, m.m12());
                num(m_page, use.slant * m.m11() - m.m21());
                num(m_page, use.slant * m.m12() - m.m22());
                num(m_page, at.x());
                num(m_page, at.y());
                m_page.append("Tm ");
                m_text.placed = true;
                m_text.lineY = y;
                m_text.startX = x;
                m_text.penX = 0;
                adjust = 0;
                restart = false;
                openArray();
            } else if (!m_text.array) {
                openArray();
            } else if (own && !m_text.empty) {
                closeArray();
                openArray();
            }
            if (std::abs(adjust) >= 0.0005) {
                if (m_text.hex) {
                    m_page.append('>');
                    m_text.hex = false;
                }
                const double written = std::round(adjust * 1000.0) / 1000.0;
                appendReal(m_page, written, 3);
                m_text.penX -= written / toText;
            }
            if (!m_text.hex) {
                m_page.append('<');
                m_text.hex = true;
            }
            appendHex4(m_page, glyph);
            m_text.empty = false;
            m_text.penX += widthOf(face, glyph) / toText;
            if (own)
                closeArray();
        }
    }

    // A run of a face that cannot be embedded: its glyphs' outlines, filled; a glyph the face
    // has no outline for (a colour bitmap) as the box of a missing glyph.
    void drawOutlines(const GlyphPiece& piece, const FontUse& use)
    {
        const QList<quint32> glyphs = piece.run.glyphIndexes();
        const QList<QPointF> positions = piece.run.positions();
        const qsizetype count = std::min(glyphs.size(), positions.size());
        QPainterPath outlines, boxes;
        boxes.setFillRule(Qt::OddEvenFill);
        const double em = use.size;
        const QList<QPointF> advances = use.raw.advancesForGlyphIndexes(glyphs);
        for (qsizetype i = 0; i < count; ++i) {
            const QPointF at = piece.origin + positions[i];
            QPainterPath glyph = use.raw.pathForGlyph(glyphs[i]);
            if (!glyph.isEmpty()) {
                glyph.translate(at);
                outlines.addPath(glyph);
                continue;
            }
            // A glyph that takes no room (a joiner, a variation selector) shows nothing; a blank
            // of such a face is taken for a glyph too.
            const double width = std::max(use.raw.boundingRect(glyphs[i]).width(), advances.value(i).x());
            if (width < em * 0.3)
                continue;
            const double inset = std::max(0.5, em * 0.06);
            const QRectF box = QRectF(at.x() + inset, at.y() - em * 0.75, width - 2 * inset, em * 0.75);
            boxes.addRect(box);
            boxes.addRect(box.adjusted(inset, inset, -inset, -inset));
        }
        fillDevicePath(outlines, piece.color);
        fillDevicePath(boxes, piece.color);
    }

    void fillDevicePath(const QPainterPath& path, const QColor& colour)
    {
        if (path.isEmpty())
            return;
        syncFill(colour);
        const bool transformed = !m_matrix.isIdentity();
        if (transformed) {
            m_page.append("q ");
            appendMatrix(m_page, m_matrix);
            m_page.append("cm\n");
        }
        appendPath(m_page, path);
        m_page.append(path.fillRule() == Qt::OddEvenFill ? "f*\n" : "f\n");
        if (transformed)
            m_page.append("Q\n");
    }

    // Writes the face's font objects; false (and nothing written) when its subset cannot be
    // made.
    bool writeFont(FaceEntry& face)
    {
        FontSubset& subset = face.subset;
        const FontSubset::File program = subset.fontFile();
        const int count = subset.glyphCount();
        if (program.data.isEmpty() || int(program.glyphOf.size()) != count)
            return false;
        const bool cff = program.outlines == FontSubset::Outlines::Cff;
        const double scale = 1000.0 / std::max(1, subset.unitsPerEm());
        const int descendant = reserve(), descriptor = reserve(), file = reserve(), toUnicode = reserve();
        // A TrueType subset's glyphs are reached through a CIDToGIDMap (the codes are the CIDs);
        // a CFF one's through an encoding of the codes to its glyph ids, which are its CIDs.
        const int glyphMap = reserve();

        QByteArray tag;
        for (int i = 0, n = face.index; i < 6; ++i, n /= 26)
            tag.append(char('A' + n % 26));
        const QByteArray name = tag + '+' + subset.postScriptName();

        QByteArray type0("<< /Type /Font /Subtype /Type0 /BaseFont /");
        type0.append(name).append(" /Encoding ");
        if (cff) {
            appendInt(type0, glyphMap);
            type0.append(" 0 R");
        } else {
            type0.append("/Identity-H");
        }
        type0.append(" /DescendantFonts [");
        appendInt(type0, descendant);
        type0.append(" 0 R] /ToUnicode ");
        appendInt(type0, toUnicode);
        type0.append(" 0 R >>");
        writeObject(face.fontObject, type0);

        QByteArray cid("<< /Type /Font /Subtype ");
        cid.append(cff ? "/CIDFontType0" : "/CIDFontType2").append(" /BaseFont /");
        cid.append(name).append(" /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>");
        cid.append(" /FontDescriptor ");
        appendInt(cid, descriptor);
        if (!cff) {
            cid.append(" 0 R /CIDToGIDMap ");
            appendInt(cid, glyphMap);
        }
        cid.append(" 0 R /W [0 [");
        if (cff) {
            // By CID, the subset's glyph id; a glyph no code reaches (a component) is never shown.
            std::vector<double> widths(
                std::size_t(*std::max_element(program.glyphOf.begin(), program.glyphOf.end())) + 1);
            for (int g = 0; g < count; ++g)
                widths[program.glyphOf[std::size_t(g)]] = widthOf(face, quint16(g));
            for (const double width : widths) {
                appendReal(cid, width, 3);
                cid.append(' ');
            }
        } else {
            for (int g = 0; g < count; ++g) {
                appendReal(cid, widthOf(face, quint16(g)), 3);
                cid.append(' ');
            }
        }
        cid.append("]] >>");
        writeObject(descendant, cid);

        // Symbolic (4), fixed-pitch (1), italic (64).
        const double italicAngle = subset.italicAngle();
        const int flags = 4 | (subset.isFixedPitch() ? 1 : 0) | (italicAngle != 0 ? 64 : 0);
        const FontSubset::Box box = subset.bbox();
        QByteArray desc("<< /Type /FontDescriptor /FontName /");
        desc.append(name).append(" /Flags ");
        appendInt(desc, flags);
        desc.append(" /FontBBox [");
        num(desc, box.xMin * scale);
        num(desc, box.yMin * scale);
        num(desc, box.xMax * scale);
        num(desc, box.yMax * scale);
        desc.append("] /ItalicAngle ");
        appendReal(desc, italicAngle, 3);
        desc.append(" /Ascent ");
        appendReal(desc, subset.ascent() * scale, 3);
        desc.append(" /Descent ");
        appendReal(desc, subset.descent() * scale, 3);
        desc.append(" /CapHeight ");
        appendReal(desc, subset.capHeight() * scale, 3);
        desc.append(cff ? " /StemV 80 /FontFile3 " : " /StemV 80 /FontFile2 ");
        appendInt(desc, file);
        desc.append(" 0 R >>");
        writeObject(descriptor, desc);

        if (cff) {
            writeStream(file, "/Subtype /CIDFontType0C", program.data);
            writeStream(glyphMap,
                "/Type /CMap /CMapName /" + tag
                    + "-Subset-H"
                      " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>",
                encodingMap(tag + "-Subset-H", program.glyphOf));
        } else {
            QByteArray length1(" /Length1 ");
            appendInt(length1, program.data.size());
            writeStream(file, length1.mid(1), program.data);
            QByteArray map;
            map.reserve(2 * qsizetype(count));
            for (const quint16 glyph : program.glyphOf) {
                map.append(char(glyph >> 8));
                map.append(char(glyph & 0xFF));
            }
            writeStream(glyphMap, QByteArray(), map);
        }

        writeStream(toUnicode, QByteArray(), toUnicodeMap(subset));
        return true;
    }

    // Appends count entries to a CMap in blocks of at most 100, as a block may hold no more:
    // "<n> begin<kind>", the entries entry(i) appends, "end<kind>".
    template <typename Entry>
    static void appendCMapBlocks(QByteArray& map, std::size_t count, const char* kind, Entry&& entry)
    {
        for (std::size_t from = 0; from < count; from += 100) {
            const std::size_t to = std::min(count, from + 100);
            appendInt(map, qsizetype(to - from));
            map.append(" begin").append(kind).append('\n');
            for (std::size_t i = from; i < to; ++i)
                entry(i);
            map.append("end").append(kind).append('\n');
        }
    }

    // A CMap taking each two-byte code to the CID glyphOf[code].
    static QByteArray encodingMap(const QByteArray& name, const std::vector<quint16>& glyphOf)
    {
        QByteArray map("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def\n"
                       "/CMapName /");
        map.append(name).append(
            " def\n/CMapType 1 def\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
        appendCMapBlocks(map, glyphOf.size(), "cidchar", [&](std::size_t code) {
            map.append('<');
            appendHex4(map, quint16(code));
            map.append("> ");
            appendInt(map, glyphOf[code]);
            map.append('\n');
        });
        map.append("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
        return map;
    }

    static QByteArray toUnicodeMap(const FontSubset& subset)
    {
        QByteArray map("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                       "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                       "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
        // A glyph its face maps to no character (a ligature, the half form of a conjunct) has
        // no text to give back; a reader then reads its code as a character. Codes below a
        // blank read as control characters, as in QPdfWriter's files; a higher one would read
        // as a blank or a letter, so it reads as the replacement character.
        std::vector<std::pair<quint16, QString>> entries;
        for (int g = 1; g < subset.glyphCount(); ++g) {
            QString text = subset.textOf(quint16(g));
            if (text.isEmpty() && g >= 0x20)
                text = QChar(QChar::ReplacementCharacter);
            if (!text.isEmpty())
                entries.emplace_back(quint16(g), std::move(text));
        }
        appendCMapBlocks(map, entries.size(), "bfchar", [&](std::size_t i) {
            map.append('<');
            appendHex4(map, entries[i].first);
            map.append("> <");
            for (const QChar c : entries[i].second)
                appendHex4(map, c.unicode());
            map.append(">\n");
        });
        map.append("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
        return map;
    }

    // --- pictures

    // The samples of rows (each rowBytes long, bpp bytes a pixel) as a PNG predictor has them:
    // each row after the filter that makes its bytes smallest (the sum of their distances
    // from zero, as PNG encoders judge), with the filter's number before it.
    static QByteArray pngRows(const QByteArray& samples, int rowBytes, int rows, int bpp)
    {
        QByteArray out(qsizetype(rows) * (rowBytes + 1), Qt::Uninitialized);
        std::vector<uchar> trial[5];
        for (auto& t : trial)
            t.resize(std::size_t(rowBytes));
        const std::vector<uchar> zeros(std::size_t(rowBytes), 0);
        const auto* data = reinterpret_cast<const uchar*>(samples.constData());
        for (int y = 0; y < rows; ++y) {
            const uchar* row = data + qsizetype(y) * rowBytes;
            const uchar* up = y > 0 ? row - rowBytes : zeros.data();
            long long cost[5] = { 0, 0, 0, 0, 0 };
            for (int i = 0; i < rowBytes; ++i) {
                const int a = i >= bpp ? row[i - bpp] : 0;
                const int b = up[i];
                const int c = i >= bpp ? up[i - bpp] : 0;
                const int p = a + b - c;
                const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                const uchar v[5] = { row[i], uchar(row[i] - a), uchar(row[i] - b), uchar(row[i] - ((a + b) >> 1)),
                                     uchar(row[i] - paeth) };
                for (int f = 0; f < 5; ++f) {
                    trial[f][std::size_t(i)] = v[f];
                    cost[f] += v[f] < 128 ? v[f] : 256 - v[f];
                }
            }
            const int best = int(std::min_element(std::begin(cost), std::end(cost)) - std::begin(cost));
            char* to = out.data() + qsizetype(y) * (rowBytes + 1);
            *to++ = char(best);
            std::copy(trial[best].cbegin(), trial[best].cend(), to);
        }
        return out;
    }

    static QByteArray predictorParms(int colours, int bits, int columns)
    {
        QByteArray out(" /DecodeParms << /Predictor 15 /Colors ");
        appendInt(out, colours);
        out.append(" /BitsPerComponent ");
        appendInt(out, bits);
        out.append(" /Columns ");
        appendInt(out, columns);
        out.append(" >>");
        return out;
    }

    static QByteArray imageEntries(int w, int h)
    {
        QByteArray entries("/Type /XObject /Subtype /Image /Width ");
        appendInt(entries, w);
        entries.append(" /Height ");
        appendInt(entries, h);
        return entries;
    }

    // The number of colour components of a JPEG file whose pixels a reader's DCT decoder gives
    // as they are: 8 bits, grey or colour, baseline or progressive, of the given size; 0 for
    // any other (CMYK, 12 bits, arithmetic coding, another size, no JPEG).
    static int jpegComponents(const QByteArray& jpeg, QSize size)
    {
        const auto* d = reinterpret_cast<const uchar*>(jpeg.constData());
        const qsizetype n = jpeg.size();
        if (n < 4 || d[0] != 0xFF || d[1] != 0xD8)
            return 0;
        qsizetype i = 2;
        while (i + 4 <= n) {
            if (d[i] != 0xFF)
                return 0;
            const uchar marker = d[i + 1];
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                i += 2;
                continue;
            }
            const int length = (d[i + 2] << 8) | d[i + 3];
            if (length < 2 || i + 2 + length > n)
                return 0;
            if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
                if (length < 8)
                    return 0;
                const int precision = d[i + 4];
                const int height = (d[i + 5] << 8) | d[i + 6];
                const int width = (d[i + 7] << 8) | d[i + 8];
                const int components = d[i + 9];
                if (precision != 8 || QSize(width, height) != size || (components != 1 && components != 3))
                    return 0;
                return components;
            }
            if ((marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
                || marker == 0xDA)
                return 0; // another coding, or scan data before any frame header
            i += 2 + length;
        }
        return 0;
    }

    // The picture as the JPEG file it was decoded from, stored as it is; 0 when a reader could
    // not take the file as it is.
    int jpegObject(const QImage& image, const QByteArray& jpeg)
    {
        const ImageKey key { image.cacheKey(), image.rect() };
        if (auto it = m_images.find(key); it != m_images.end())
            return it->second;
        const int components = jpegComponents(jpeg, image.size());
        if (components == 0)
            return 0;
        const int id = reserve();
        QByteArray entries = imageEntries(image.width(), image.height());
        entries.append(components == 1 ? " /ColorSpace /DeviceGray" : " /ColorSpace /DeviceRGB");
        entries.append(" /BitsPerComponent 8 /Filter /DCTDecode");
        writeRawStream(id, entries, jpeg);
        m_images.emplace(key, id);
        m_imageObjects.push_back(id);
        return id;
    }

    // A picture as the file stores it: its dictionary entries and compressed data, and its
    // soft mask's (when it is not opaque).
    struct StoredPicture
    {
        QByteArray entries, data, maskEntries, maskData;
    };

    static QByteArray deflated(const QByteArray& data)
    {
        uLongf size = compressBound(uLong(data.size()));
        QByteArray out(qsizetype(size), Qt::Uninitialized);
        if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
                      uLong(data.size()), kPictureCompressionLevel)
            != Z_OK)
            return {};
        out.truncate(qsizetype(size));
        return out;
    }

    static StoredPicture storedPicture(QImage picture)
    {
        StoredPicture stored;
        const int w = picture.width(), h = picture.height();
        const QList<QRgb> table = picture.colorTable();
        const bool opaqueTable
            = !table.isEmpty() && std::all_of(table.cbegin(), table.cend(), [](QRgb c) { return qAlpha(c) == 255; });
        QByteArray& entries = stored.entries;
        entries = imageEntries(w, h);

        // A picture of two colours stays one bit a pixel; one of a palette, a byte.
        if (picture.depth() == 1 && table.size() == 2 && opaqueTable) {
            picture = picture.convertToFormat(QImage::Format_Mono);
            const int rowBytes = (w + 7) / 8;
            QByteArray bits;
            bits.reserve(qsizetype(rowBytes) * h);
            for (int y = 0; y < h; ++y)
                bits.append(reinterpret_cast<const char*>(picture.constScanLine(y)), rowBytes);
            const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
            if ((table[0] & 0xFFFFFF) == (black & 0xFFFFFF) && (table[1] & 0xFFFFFF) == (white & 0xFFFFFF))
                entries.append(" /ColorSpace /DeviceGray");
            else if ((table[0] & 0xFFFFFF) == (white & 0xFFFFFF) && (table[1] & 0xFFFFFF) == (black & 0xFFFFFF))
                entries.append(" /ColorSpace /DeviceGray /Decode [1 0]");
            else
                entries.append(" /ColorSpace ").append(indexedSpace(table));
            entries.append(" /BitsPerComponent 1");
            stored.data = deflated(bits);
        } else if (QByteArray indices; picture.format() == QImage::Format_Indexed8 && !picture.isGrayscale()
                   && opaqueIndices(picture, table, indices)) {
            entries.append(" /ColorSpace ").append(indexedSpace(table)).append(" /BitsPerComponent 8");
            stored.data = deflated(indices);
        } else {
            const bool alpha = picture.hasAlphaChannel();
            const bool grey = !alpha && picture.isGrayscale();
            QByteArray pixels;
            QByteArray mask;
            if (grey) {
                picture = picture.convertToFormat(QImage::Format_Grayscale8);
                pixels.reserve(qsizetype(w) * h);
                for (int y = 0; y < h; ++y)
                    pixels.append(reinterpret_cast<const char*>(picture.constScanLine(y)), w);
            } else {
                picture = picture.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
                pixels.resize(qsizetype(w) * h * 3);
                if (alpha)
                    mask.resize(qsizetype(w) * h);
                bool opaque = true;
                char* p = pixels.data();
                for (int y = 0; y < h; ++y) {
                    const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
                    for (int x = 0; x < w; ++x) {
                        const QRgb c = line[x];
                        *p++ = char(qRed(c));
                        *p++ = char(qGreen(c));
                        *p++ = char(qBlue(c));
                        if (alpha) {
                            mask[qsizetype(y) * w + x] = char(qAlpha(c));
                            opaque = opaque && qAlpha(c) == 255;
                        }
                    }
                }
                if (opaque)
                    mask.clear();
            }
            if (!mask.isEmpty()) {
                stored.maskEntries = imageEntries(w, h);
                stored.maskEntries.append(" /ColorSpace /DeviceGray /BitsPerComponent 8").append(predictorParms(1, 8, w));
                stored.maskData = deflated(pngRows(mask, w, h, 1));
            }
            const int colours = grey ? 1 : 3;
            entries.append(grey ? " /ColorSpace /DeviceGray" : " /ColorSpace /DeviceRGB");
            entries.append(" /BitsPerComponent 8").append(predictorParms(colours, 8, w));
            stored.data = deflated(pngRows(pixels, w * colours, h, colours));
        }
        return stored;
    }

    int imageObject(const QImage& image, const QRect& part)
    {
        const ImageKey key { image.cacheKey(), part };
        if (auto it = m_images.find(key); it != m_images.end())
            return it->second;
        // The documents draw the same few pictures in document after document (the business
        // logo of every invoice): the last ones stored are kept, with their images so that
        // their keys stay theirs.
        struct Kept
        {
            QImage image;
            QRect part;
            StoredPicture stored;
        };
        thread_local std::vector<Kept> kept;
        auto found = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) {
            return k.image.cacheKey() == key.cacheKey && k.part == part;
        });
        if (found == kept.end()) {
            if (kept.size() >= 4)
                kept.erase(kept.begin());
            kept.push_back({ image, part, storedPicture(part == image.rect() ? image : image.copy(part)) });
            found = kept.end() - 1;
        }
        const StoredPicture& stored = found->stored;
        if (stored.data.isNull() || (!stored.maskEntries.isEmpty() && stored.maskData.isNull())) {
            m_failed = true;
            return 0;
        }
        const int id = reserve();
        QByteArray entries = stored.entries;
        if (!stored.maskEntries.isEmpty()) {
            const int maskId = reserve();
            writeRawStream(maskId, stored.maskEntries + " /Filter /FlateDecode", stored.maskData);
            entries.append(" /SMask ");
            appendInt(entries, maskId);
            entries.append(" 0 R");
        }
        writeRawStream(id, entries + " /Filter /FlateDecode", stored.data);
        m_images.emplace(key, id);
        m_imageObjects.push_back(id);
        return id;
    }

    // The palette indices of picture into indices, when every colour it uses is opaque.
    static bool opaqueIndices(const QImage& picture, const QList<QRgb>& table, QByteArray& indices)
    {
        const int w = picture.width(), h = picture.height();
        indices.reserve(qsizetype(w) * h);
        bool used[256] = {};
        for (int y = 0; y < h; ++y) {
            const uchar* line = picture.constScanLine(y);
            indices.append(reinterpret_cast<const char*>(line), w);
            for (int x = 0; x < w; ++x)
                used[line[x]] = true;
        }
        for (int i = 0; i < 256; ++i)
            if (used[i] && (i >= table.size() || qAlpha(table[i]) != 255))
                return false;
        return true;
    }

    // A palette of opaque colours as an indexed colour space.
    static QByteArray indexedSpace(const QList<QRgb>& table)
    {
        QByteArray out("[/Indexed /DeviceRGB ");
        appendInt(out, table.size() - 1);
        out.append(" <");
        static const char digits[] = "0123456789ABCDEF";
        for (const QRgb c : table) {
            for (const int v : { qRed(c), qGreen(c), qBlue(c) }) {
                out.append(digits[v >> 4]);
                out.append(digits[v & 15]);
            }
        }
        out.append(">]");
        return out;
    }

    void writeResources()
    {
        QByteArray body("<< /ProcSet [/PDF /Text /ImageB /ImageC]");
        if (!m_faces.empty()) {
            body.append(" /Font <<");
            for (const auto& face : m_faces) {
                body.append(" /F");
                appendInt(body, face->index);
                body.append(' ');
                appendInt(body, face->fontObject);
                body.append(" 0 R");
            }
            body.append(" >>");
        }
        if (!m_imageObjects.empty()) {
            body.append(" /XObject <<");
            for (int id : m_imageObjects) {
                body.append(" /Im");
                appendInt(body, id);
                body.append(' ');
                appendInt(body, id);
                body.append(" 0 R");
            }
            body.append(" >>");
        }
        if (!m_patterns.empty()) {
            body.append(" /Pattern <<");
            for (const auto& [dictionary, id] : m_patterns) {
                body.append(" /P");
                appendInt(body, id);
                body.append(' ');
                appendInt(body, id);
                body.append(" 0 R");
            }
            body.append(" >>");
        }
        if (!m_alphaStates.empty() || !m_shadingStates.empty()) {
            body.append(" /ExtGState <<");
            for (const auto& [entries, index] : m_shadingStates) {
                body.append(" /SG");
                appendInt(body, index);
                body.append(" << ").append(entries).append(" >>");
            }
            for (const auto& [alpha, index] : m_alphaStates) {
                body.append(" /GS");
                appendInt(body, index);
                body.append(" << /ca ");
                appendReal(body, alpha.first, 4);
                body.append(" /CA ");
                appendReal(body, alpha.second, 4);
                body.append(" >>");
            }
            body.append(" >>");
        }
        body.append(" >>");
        writeObject(m_resources, body);
    }

    QByteArray m_out;
    std::vector<qint64> m_offsets { 0 };
    int m_catalog = 0, m_pagesObject = 0, m_resources = 0, m_info = 0;
    std::vector<int> m_pageObjects;
    QString m_title, m_creator;

    QByteArray m_page;
    bool m_pageOpen = false;
    double m_width = 595.276, m_height = 841.89;
    bool m_failed = false;

    QTransform m_matrix;
    QPen m_pen;
    QBrush m_brush;
    QPointF m_brushOrigin;
    double m_opacity = 1.0;
    bool m_clipEnabled = false;
    bool m_clipIsRect = false;
    QRectF m_clipRect;
    QPainterPath m_clip;
    bool m_clipDirty = true;
    bool m_shapeTransformed = false;

    std::optional<QRgb> m_fillEmitted, m_strokeEmitted;
    double m_lineWidthEmitted = -1;
    int m_capEmitted = -1, m_joinEmitted = -1;
    bool m_dashEmitted = false;
    std::pair<double, double> m_alphaEmitted { 1.0, 1.0 };
    std::map<std::pair<double, double>, int> m_alphaStates;

    std::vector<std::unique_ptr<FaceEntry>> m_faces;
    std::map<QByteArray, FaceEntry*> m_facesByKey;
    std::vector<std::unique_ptr<FontUse>> m_fontUses;

    // The text object being written: whether it is open, its font, its TJ array (and the hex
    // string in it) and where its pen stands (placed once a Tm set it).
    struct TextObject
    {
        bool open = false;
        const FontUse* font = nullptr;
        bool array = false;
        bool hex = false;
        bool empty = true;
        bool placed = false;
        double lineY = 0, startX = 0, penX = 0;
    };
    TextObject m_text;

    std::map<QByteArray, int> m_shadings;     // a shading's dictionary: its object
    std::map<QByteArray, int> m_shadingStates; // a graphics state's dictionary: its number
    std::map<QByteArray, int> m_patterns;      // a shading pattern's dictionary: its object
    std::map<ImageKey, int> m_images;
    std::vector<int> m_imageObjects;

    const std::vector<GlyphPiece>* m_pendingPieces = nullptr;
    const QByteArray* m_pendingJpeg = nullptr;
    qint64 m_pendingJpegKey = 0;
};

PageStreamWriter::PageStreamWriter()
    : m_engine(std::make_unique<PageStreamEngine>())
{
}

PageStreamWriter::~PageStreamWriter() = default;

void PageStreamWriter::setTitle(const QString& title)
{
    m_engine->setTitle(title);
}

void PageStreamWriter::setCreator(const QString& creator)
{
    m_engine->setCreator(creator);
}

void PageStreamWriter::setPageSize(double width, double height)
{
    m_engine->setPageSize(width, height);
}

void PageStreamWriter::newPage(double width, double height)
{
    m_engine->newPage(width, height);
}

bool PageStreamWriter::ok() const
{
    return !m_engine->failed();
}

QByteArray PageStreamWriter::takeFile()
{
    return m_engine->takeFile();
}

QPaintEngine* PageStreamWriter::paintEngine() const
{
    return m_engine.get();
}

int PageStreamWriter::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return int(std::lround(m_engine->pageWidth()));
    case PdmHeight: return int(std::lround(m_engine->pageHeight()));
    case PdmWidthMM: return int(std::lround(m_engine->pageWidth() * 25.4 / 72.0));
    case PdmHeightMM: return int(std::lround(m_engine->pageHeight() * 25.4 / 72.0));
    case PdmNumColors: return std::numeric_limits<int>::max();
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 72;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    }
    return 0;
}

bool paintsPageStream(const QPainter& painter)
{
    return dynamic_cast<PageStreamEngine*>(painter.paintEngine()) != nullptr;
}

void drawGlyphPieces(QPainter& painter, const std::vector<GlyphPiece>& pieces)
{
    const QPen pen = painter.pen();
    auto* engine = dynamic_cast<PageStreamEngine*>(painter.paintEngine());
    if (!engine) {
        for (const GlyphPiece& piece : pieces) {
            QPen piecePen = pen;
            piecePen.setColor(piece.color);
            painter.setPen(piecePen);
            painter.drawGlyphRun(piece.origin, piece.run);
        }
        painter.setPen(pen);
        return;
    }
    const auto first = std::find_if(pieces.begin(), pieces.end(), [](const GlyphPiece& piece) {
        return !piece.run.glyphIndexes().isEmpty() && !piece.run.positions().isEmpty();
    });
    if (first == pieces.end())
        return;
    // QPainter brings the engine's state (clip, transform, pen) up to date before it hands the
    // engine a text item; the engine then writes all the pieces in its place.
    QGlyphRun probe;
    probe.setRawFont(first->run.rawFont());
    probe.setGlyphIndexes({ first->run.glyphIndexes().first() });
    probe.setPositions({ first->run.positions().first() });
    if (pen.style() == Qt::NoPen)
        painter.setPen(first->color);
    engine->setPendingPieces(&pieces);
    painter.drawGlyphRun(first->origin, probe);
    engine->setPendingPieces(nullptr);
    painter.setPen(pen);
}

void drawGlyphRun(QPainter& painter, QPointF origin, const QGlyphRun& run)
{
    if (!paintsPageStream(painter)) {
        painter.drawGlyphRun(origin, run);
        return;
    }
    drawGlyphPieces(painter, { GlyphPiece { run, origin, painter.pen().color(), {}, 0 } });
}

namespace {

void appendPieces(std::vector<GlyphPiece>& pieces, const QList<QGlyphRun>& runs, const std::vector<RunText>& texts,
                  QPointF origin, const QColor& colour)
{
    const std::size_t base = pieces.size();
    for (const QGlyphRun& run : runs)
        pieces.push_back(GlyphPiece { run, origin, colour, {}, 0 });
    for (const RunText& text : texts) {
        if (text.first < 0 || text.count <= 0 || base + std::size_t(text.first) >= pieces.size())
            continue;
        GlyphPiece& piece = pieces[base + std::size_t(text.first)];
        piece.text = text.text;
        piece.textRuns = text.count;
    }
}

double leftOf(const QList<QGlyphRun>& runs)
{
    double left = std::numeric_limits<double>::infinity();
    for (const QGlyphRun& run : runs)
        for (const QPointF& p : run.positions())
            left = std::min(left, p.x());
    return left;
}

} // namespace

void drawGlyphLine(QPainter& painter, QPointF origin, const QList<QGlyphRun>& runs, const std::vector<RunText>& texts)
{
    if (!paintsPageStream(painter)) {
        for (const QGlyphRun& run : runs)
            painter.drawGlyphRun(origin, run);
        return;
    }
    std::vector<GlyphPiece> pieces;
    pieces.reserve(std::size_t(runs.size()));
    appendPieces(pieces, runs, texts, origin, painter.pen().color());
    drawGlyphPieces(painter, pieces);
}

void drawJpegImage(QPainter& painter, const QRectF& target, const QImage& image, const QRectF& source,
                   const QByteArray& jpeg)
{
    auto* engine = dynamic_cast<PageStreamEngine*>(painter.paintEngine());
    if (!engine || jpeg.isEmpty()) {
        painter.drawImage(target, image, source);
        return;
    }
    engine->setPendingJpeg(image.cacheKey(), &jpeg);
    painter.drawImage(target, image, source);
    engine->setPendingJpeg(0, nullptr);
}

void drawLayoutLines(QPainter& painter, const QTextLayout& layout, QPointF origin, int first, int last)
{
    const QPointF at = origin + layout.position();
    const QList<QTextLayout::FormatRange> formats = layout.formats();
    const QString text = layout.text();
    const QColor penColour = painter.pen().color();
    std::vector<GlyphPiece> pieces;
    // The pieces of a line with format ranges: each range's glyphs in reading order, and the
    // ranges in the order they stand on the line.
    struct Range
    {
        GlyphLine glyphs;
        QColor colour;
        double left = 0;
    };
    std::vector<Range> ranges;
    for (int i = std::max(0, first); i <= last && i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const int start = line.textStart(), end = start + line.textLength();
        if (formats.isEmpty()) {
            const GlyphLine glyphs = glyphLine(line, text, start, end - start);
            appendPieces(pieces, glyphs.runs, glyphs.texts, at, penColour);
            continue;
        }
        ranges.clear();
        int covered = start;
        auto addRange = [&](int from, int length, const QColor& colour) {
            if (length <= 0)
                return;
            Range range { glyphLine(line, text, from, length), colour, 0 };
            range.left = leftOf(range.glyphs.runs);
            ranges.push_back(std::move(range));
        };
        for (const QTextLayout::FormatRange& format : formats) {
            const int from = std::max(start, format.start);
            const int to = std::min(end, format.start + format.length);
            if (to <= from)
                continue;
            addRange(covered, from - covered, penColour);
            addRange(from, to - from,
                     format.format.hasProperty(QTextFormat::ForegroundBrush) ? format.format.foreground().color()
                                                                            : penColour);
            covered = std::max(covered, to);
        }
        addRange(covered, end - covered, penColour);
        std::stable_sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.left < b.left; });
        for (const Range& range : ranges)
            appendPieces(pieces, range.glyphs.runs, range.glyphs.texts, at, range.colour);
    }
    drawGlyphPieces(painter, pieces);
}

} // namespace orvella::pdf
