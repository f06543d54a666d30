#include "core/documents/pdf/font_subset.h"

#include <QHash>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace orvella::pdf {

namespace {

// Big-endian reads of a table, every one bounds-checked: a read past the end gives 0, and
// has() tells whether a span is all there.
class Bytes final {
public:
    explicit Bytes(const QByteArray& data)
        : m_data(reinterpret_cast<const uchar*>(data.constData()))
        , m_size(data.size())
    {
    }

    qsizetype size() const { return m_size; }
    bool has(qint64 offset, qint64 length) const
    {
        return offset >= 0 && length >= 0 && offset <= m_size && length <= m_size - offset;
    }
    quint8 u8(qint64 offset) const { return has(offset, 1) ? m_data[offset] : 0; }
    quint16 u16(qint64 offset) const
    {
        return has(offset, 2) ? quint16((m_data[offset] << 8) | m_data[offset + 1]) : 0;
    }
    qint16 s16(qint64 offset) const { return qint16(u16(offset)); }
    quint32 u32(qint64 offset) const
    {
        if (!has(offset, 4))
            return 0;
        return (quint32(m_data[offset]) << 24) | (quint32(m_data[offset + 1]) << 16)
            | (quint32(m_data[offset + 2]) << 8) | quint32(m_data[offset + 3]);
    }
    const char* at(qint64 offset) const { return reinterpret_cast<const char*>(m_data + offset); }

private:
    const uchar* m_data;
    qsizetype m_size;
};

void putU16(QByteArray& out, qsizetype offset, quint16 value)
{
    out[offset] = char(value >> 8);
    out[offset + 1] = char(value & 0xFF);
}

void putU32(QByteArray& out, qsizetype offset, quint32 value)
{
    putU16(out, offset, quint16(value >> 16));
    putU16(out, offset + 2, quint16(value & 0xFFFF));
}

void appendU16(QByteArray& out, quint16 value)
{
    out.append(char(value >> 8));
    out.append(char(value & 0xFF));
}

void appendU32(QByteArray& out, quint32 value)
{
    appendU16(out, quint16(value >> 16));
    appendU16(out, quint16(value & 0xFFFF));
}

void padTo4(QByteArray& out)
{
    while (out.size() % 4 != 0)
        out.append('\0');
}

quint32 checksum(const QByteArray& table)
{
    const Bytes bytes(table);
    quint32 sum = 0;
    qsizetype i = 0;
    for (; i + 4 <= table.size(); i += 4)
        sum += bytes.u32(i);
    if (i < table.size()) {
        quint32 word = 0;
        for (qsizetype k = 0; k < 4; ++k)
            word = (word << 8) | bytes.u8(i + k);
        sum += word;
    }
    return sum;
}

// Table sizes the reads below rely on.
constexpr qsizetype kHeadSize = 54;
constexpr qsizetype kHheaSize = 36;
constexpr qsizetype kPostHeaderSize = 32;

// Composite glyph component flags.
constexpr quint16 kArgsAreWords = 0x0001;
constexpr quint16 kHaveScale = 0x0008;
constexpr quint16 kMoreComponents = 0x0020;
constexpr quint16 kHaveXYScale = 0x0040;
constexpr quint16 kHaveTwoByTwo = 0x0080;

// The offsets of the component glyph indices in a composite glyph's data, or nullopt when the
// data does not hold a whole list of components of glyphs the face has.
std::optional<std::vector<qsizetype>> componentOffsets(const Bytes& glyph, int numGlyphs)
{
    std::vector<qsizetype> offsets;
    qsizetype pos = 10;
    for (;;) {
        if (!glyph.has(pos, 4))
            return std::nullopt;
        const quint16 flags = glyph.u16(pos);
        if (glyph.u16(pos + 2) >= numGlyphs)
            return std::nullopt;
        offsets.push_back(pos + 2);
        pos += 4 + ((flags & kArgsAreWords) ? 4 : 2);
        if (flags & kHaveScale)
            pos += 2;
        else if (flags & kHaveXYScale)
            pos += 4;
        else if (flags & kHaveTwoByTwo)
            pos += 8;
        if (!glyph.has(pos, 0))
            return std::nullopt;
        if (!(flags & kMoreComponents))
            return offsets;
    }
}

// A PDF and PostScript name made of text: printable ASCII but blanks and the delimiters,
// anything else '_'.
QByteArray pdfNameOf(QStringView text)
{
    QByteArray name;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool plain = u > 0x20 && u < 0x7F && !std::strchr("()<>[]{}/%#", char(u));
        name.append(plain ? char(u) : '_');
    }
    return name.left(127);
}

// A name record's text: UTF-16BE on the Unicode and Windows platforms, a single-byte encoding
// (of which only ASCII is kept) on the Macintosh one.
QString nameText(const Bytes& name, qint64 offset, qint64 length, quint16 platform)
{
    QString text;
    if (platform == 1) {
        for (qint64 i = 0; i < length; ++i) {
            const quint8 b = name.u8(offset + i);
            text += b < 0x80 ? QChar(b) : QChar(u'_');
        }
    } else {
        for (qint64 i = 0; i + 1 < length; i += 2)
            text += QChar(name.u16(offset + i));
    }
    return text;
}

// The text of name id in the name table: from the Windows platform (US English first), else
// the Unicode one, else the Macintosh Roman one.
QString nameRecord(const QByteArray& table, quint16 id)
{
    const Bytes name(table);
    const quint16 count = name.u16(2);
    const qint64 storage = name.u16(4);
    int bestRank = 0;
    QString best;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 record = 6 + 12 * i;
        if (!name.has(record, 12))
            break;
        const quint16 platform = name.u16(record);
        const quint16 encoding = name.u16(record + 2);
        const quint16 language = name.u16(record + 4);
        if (name.u16(record + 6) != id)
            continue;
        int rank = 0;
        if (platform == 3 && (encoding == 0 || encoding == 1 || encoding == 10))
            rank = language == 0x409 ? 4 : 3;
        else if (platform == 0)
            rank = 2;
        else if (platform == 1 && encoding == 0)
            rank = 1;
        const qint64 length = name.u16(record + 8);
        const qint64 offset = storage + name.u16(record + 10);
        if (rank <= bestRank || length == 0 || !name.has(offset, length))
            continue;
        bestRank = rank;
        best = nameText(name, offset, length, platform);
    }
    return best;
}

// A small name table for a face without one: family, style, full name and PostScript name.
QByteArray minimalNameTable(const QString& family, const QByteArray& postScriptName)
{
    const std::array<std::pair<quint16, QString>, 4> records { {
        { 1, family },
        { 2, QStringLiteral("Regular") },
        { 4, family },
        { 6, QString::fromLatin1(postScriptName) },
    } };
    QByteArray table;
    appendU16(table, 0);
    appendU16(table, quint16(records.size()));
    appendU16(table, quint16(6 + 12 * records.size()));
    QByteArray storage;
    for (const auto& [id, text] : records) {
        const QString value = text.left(1000);
        appendU16(table, 3);
        appendU16(table, 1);
        appendU16(table, 0x409);
        appendU16(table, id);
        appendU16(table, quint16(value.size() * 2));
        appendU16(table, quint16(storage.size()));
        for (const QChar c : value)
            appendU16(storage, c.unicode());
    }
    return table + storage;
}

// A cmap with one empty Windows Unicode subtable: the PDF reaches glyphs by their ids, but
// some readers insist that a face has a cmap.
QByteArray emptyCmapTable()
{
    QByteArray table;
    appendU16(table, 0); // version
    appendU16(table, 1); // one subtable
    appendU16(table, 3);
    appendU16(table, 1);
    appendU32(table, 12);
    // Format 4 with the closing segment only.
    for (const quint16 v : { 4, 24, 0, 2, 2, 0, 0, 0xFFFF, 0, 0xFFFF, 1, 0 })
        appendU16(table, quint16(v));
    return table;
}

// A glyph outline made TrueType: contours of on- and off-curve points in whole font units,
// y up, and the simple glyph's data of them.
class TrueTypeOutline final {
public:
    // path: an outline at one pixel a font unit, y down, as QRawFont gives it.
    explicit TrueTypeOutline(const QPainterPath& path)
    {
        QPointF last;
        const int count = path.elementCount();
        m_contour.reserve(std::size_t(count));
        m_points.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            const QPointF p(e.x, -e.y);
            if (e.type == QPainterPath::MoveToElement) {
                closeContour();
                add(p, true);
            } else if (e.type == QPainterPath::LineToElement) {
                add(p, true);
            } else if (e.type == QPainterPath::CurveToElement && i + 2 < count) {
                const QPainterPath::Element c2 = path.elementAt(i + 1);
                const QPainterPath::Element end = path.elementAt(i + 2);
                const QPointF p2(c2.x, -c2.y), p3(end.x, -end.y);
                addCubic(last, p, p2, p3);
                i += 2;
                last = p3;
                continue;
            } else {
                continue;
            }
            last = p;
        }
        closeContour();
    }

    int pointCount() const { return int(m_points.size()); }
    int contourCount() const { return int(m_ends.size()); }

    // The simple glyph: header with the points' box, end points, no instructions, flags and
    // coordinates as deltas; empty for an outline without contours (a blank) and for one with
    // more points than a glyph can hold.
    QByteArray glyphData(qint16 box[4]) const
    {
        if (m_ends.empty() || m_points.size() > 0xFFFF || m_ends.size() > 0x7FFF)
            return {};
        box[0] = box[2] = m_points.front().x;
        box[1] = box[3] = m_points.front().y;
        for (const Point& p : m_points) {
            box[0] = std::min(box[0], p.x);
            box[1] = std::min(box[1], p.y);
            box[2] = std::max(box[2], p.x);
            box[3] = std::max(box[3], p.y);
        }
        QByteArray data;
        data.reserve(12 + 2 * qsizetype(m_ends.size()) + 5 * qsizetype(m_points.size()));
        appendU16(data, quint16(m_ends.size()));
        for (int k = 0; k < 4; ++k)
            appendU16(data, quint16(box[k]));
        for (const int end : m_ends)
            appendU16(data, quint16(end));
        appendU16(data, 0); // no instructions

        constexpr quint8 kOnCurve = 0x01, kXShort = 0x02, kYShort = 0x04, kRepeat = 0x08,
                         kXSameOrPositive = 0x10, kYSameOrPositive = 0x20;
        QByteArray xs, ys;
        xs.reserve(2 * qsizetype(m_points.size()));
        ys.reserve(2 * qsizetype(m_points.size()));
        qint16 x = 0, y = 0;
        quint8 previousFlag = 0;
        qsizetype previousAt = -1;
        int repeats = 0;
        for (const Point& p : m_points) {
            quint8 flag = p.on ? kOnCurve : 0;
            const auto delta = [](qint16 to, qint16 from, QByteArray& out, quint8 shortBit, quint8 sameBit) {
                const int d = int(to) - int(from);
                if (d == 0)
                    return sameBit;
                if (d > -256 && d < 256) {
                    out.append(char(std::abs(d)));
                    return quint8(shortBit | (d > 0 ? sameBit : 0));
                }
                appendU16(out, quint16(qint16(d)));
                return quint8(0);
            };
            flag |= delta(p.x, x, xs, kXShort, kXSameOrPositive);
            flag |= delta(p.y, y, ys, kYShort, kYSameOrPositive);
            x = p.x;
            y = p.y;
            if (previousAt >= 0 && flag == previousFlag && repeats < 255) {
                // The previous flag is repeated: its repeat count follows it.
                if (repeats == 0) {
                    data[previousAt] = char(flag | kRepeat);
                    data.append(char(1));
                } else {
                    data[data.size() - 1] = char(repeats + 1);
                }
                ++repeats;
                continue;
            }
            previousAt = data.size();
            previousFlag = flag;
            repeats = 0;
            data.append(char(flag));
        }
        data += xs;
        data += ys;
        return data;
    }

private:
    struct Point {
        qint16 x = 0;
        qint16 y = 0;
        bool on = true;
        bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    };

    // Coordinates are kept where the deltas between them fit a signed 16-bit value.
    static qint16 coordinate(double v) { return qint16(std::clamp(std::floor(v + 0.5), -16384.0, 16383.0)); }

    void add(QPointF p, bool on)
    {
        const Point point { coordinate(p.x()), coordinate(p.y()), on };
        if (m_contour.empty()) {
            if (on)
                m_contour.push_back(point);
            return;
        }
        // A point on its neighbour makes nothing of the curve: a control point on an end
        // point leaves the straight line between the ends.
        if (m_contour.back() == point) {
            m_contour.back().on = m_contour.back().on || on;
            return;
        }
        m_contour.push_back(point);
    }

    // The quadratic curves a cubic one becomes: so many equal pieces of it that each is one
    // quadratic within the tolerance. A quadratic's error is at most sqrt(3) / 36 times the
    // cubic's third difference, which shrinks with the cube of a piece's length; a cubic that
    // is a quadratic raised in degree has none and becomes that quadratic exactly.
    void addCubic(QPointF p0, QPointF p1, QPointF p2, QPointF p3)
    {
        constexpr double kTolerance = 0.5;
        constexpr int kMostPieces = 64;
        const QPointF third = p3 - 3 * p2 + 3 * p1 - p0;
        const double error = std::sqrt(3.0) / 36.0 * std::sqrt(QPointF::dotProduct(third, third));
        const int pieces = error <= kTolerance
            ? 1
            : int(std::min(double(kMostPieces), std::ceil(std::cbrt(error / kTolerance))));
        const auto at = [&](double t) {
            const double u = 1 - t;
            return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
        };
        const auto slope = [&](double t) {
            const double u = 1 - t;
            return 3 * (u * u * (p1 - p0) + 2 * u * t * (p2 - p1) + t * t * (p3 - p2));
        };
        QPointF start = p0;
        for (int k = 0; k < pieces; ++k) {
            const double t0 = double(k) / pieces, t1 = double(k + 1) / pieces, h = t1 - t0;
            const QPointF end = k + 1 == pieces ? p3 : at(t1);
            const QPointF c1 = start + h / 3 * slope(t0), c2 = end - h / 3 * slope(t1);
            add((3 * (c1 + c2) - (start + end)) / 4, false);
            add(end, true);
            start = end;
        }
    }

    // Ends the contour: its last point joins its first when they meet, an on-curve point midway
    // between two control points is left implied, and the points run the other way round (a
    // TrueType contour runs clockwise around what it fills).
    void closeContour()
    {
        std::vector<Point>& c = m_contour;
        while (c.size() > 1 && c.back() == c.front())
            c.pop_back();
        if (c.size() < 2) {
            c.clear();
            return;
        }
        std::reverse(c.begin() + 1, c.end());
        m_points.push_back(c.front());
        for (std::size_t i = 1; i < c.size(); ++i) {
            const Point& next = c[(i + 1) % c.size()];
            const Point& previous = c[i - 1];
            const bool implied = c[i].on && !previous.on && !next.on && i + 1 < c.size()
                && 2 * int(c[i].x) == int(previous.x) + int(next.x)
                && 2 * int(c[i].y) == int(previous.y) + int(next.y);
            if (!implied)
                m_points.push_back(c[i]);
        }
        m_ends.push_back(int(m_points.size()) - 1);
        c.clear();
    }

    std::vector<Point> m_contour;
    std::vector<Point> m_points;
    std::vector<int> m_ends;
};

} // namespace

FontSubset::FontSubset(const QRawFont& font)
    : FontSubset([&font](const char* tag) { return font.isValid() ? font.fontTable(tag) : QByteArray(); },
        font.isValid() ? font.familyName() : QString())
{
    if (m_cffOutlines)
        m_outlines = font;
}

FontSubset FontSubset::fromFileData(const QByteArray& fileData)
{
    const Bytes file(fileData);
    const quint32 version = file.u32(0);
    const bool sfnt
        = version == 0x00010000 || version == 0x4F54544F /* OTTO */ || version == 0x74727565 /* true */;
    const quint16 numTables = sfnt ? file.u16(4) : 0;
    const auto table = [&](const char* tag) {
        for (qint64 i = 0; i < numTables; ++i) {
            const qint64 entry = 12 + 16 * i;
            if (!file.has(entry, 16))
                break;
            if (std::memcmp(file.at(entry), tag, 4) != 0)
                continue;
            const qint64 offset = file.u32(entry + 8);
            const qint64 length = file.u32(entry + 12);
            return file.has(offset, length) ? fileData.mid(offset, length) : QByteArray();
        }
        return QByteArray();
    };
    FontSubset subset(table, QString());
    if (subset.m_cffOutlines) {
        subset.m_outlines = QRawFont(fileData, subset.m_unitsPerEm, QFont::PreferNoHinting);
        if (!subset.m_outlines.isValid())
            subset.m_embeddable = false;
    }
    return subset;
}

FontSubset::FontSubset(const TableReader& table, const QString& familyFallback)
    : m_head(table("head"))
    , m_hhea(table("hhea"))
    , m_maxp(table("maxp"))
    , m_hmtx(table("hmtx"))
    , m_loca(table("loca"))
    , m_glyf(table("glyf"))
    , m_cmap(table("cmap"))
    , m_name(table("name"))
    , m_os2(table("OS/2"))
    , m_post(table("post"))
    , m_cvt(table("cvt "))
    , m_fpgm(table("fpgm"))
    , m_prep(table("prep"))
{
    const Bytes head(m_head), hhea(m_hhea), maxp(m_maxp), os2(m_os2), post(m_post);

    const bool headOk = head.has(0, kHeadSize) && head.u16(18) >= 16 && head.u16(18) <= 16384
        && (head.s16(50) == 0 || head.s16(50) == 1);
    if (headOk) {
        m_unitsPerEm = head.u16(18);
        m_bbox = Box { head.s16(36), head.s16(38), head.s16(40), head.s16(42) };
        m_longLoca = head.s16(50) == 1;
    }
    m_numGlyphs = maxp.has(0, 6) ? maxp.u16(4) : 0;
    const bool hheaOk = hhea.has(0, kHheaSize);
    m_numberOfHMetrics = std::min<int>(hhea.u16(34), m_numGlyphs);

    m_ascent = hhea.s16(4);
    m_descent = hhea.s16(6);
    const bool os2Ok = os2.has(0, 78);
    if (m_ascent == 0 && m_descent == 0 && os2Ok) {
        m_ascent = os2.s16(68);
        m_descent = os2.s16(70);
        if (m_ascent == 0 && m_descent == 0) {
            m_ascent = os2.u16(74);
            m_descent = -int(os2.u16(76));
        }
    }
    m_capHeight = os2Ok && os2.u16(0) >= 2 && os2.has(88, 2) && os2.s16(88) != 0 ? os2.s16(88) : m_ascent;
    if (post.has(0, kPostHeaderSize)) {
        m_italicAngle = double(qint32(post.u32(4))) / 65536.0;
        m_fixedPitch = post.u32(12) != 0;
    }

    // Licence bits: 2 alone is restricted embedding (a less restrictive bit beside it wins),
    // 0x100 forbids subsets, 0x200 allows bitmaps only.
    const quint16 fsType = os2.has(0, 10) ? os2.u16(8) : 0;
    const bool licenceAllows = (fsType & 0x000F) != 0x0002 && !(fsType & 0x0100) && !(fsType & 0x0200);
    const bool trueTypeOutlines = !m_glyf.isEmpty() && m_loca.size() >= (m_longLoca ? 8 : 4);
    m_cffOutlines = m_glyf.isEmpty() && !table("CFF ").isEmpty();
    m_embeddable = headOk && hheaOk && m_numGlyphs >= 1 && m_numberOfHMetrics >= 1
        && Bytes(m_hmtx).has(0, 4 * qint64(m_numberOfHMetrics)) && (trueTypeOutlines || m_cffOutlines)
        && licenceAllows;

    QByteArray psName = pdfNameOf(nameRecord(m_name, 6));
    if (psName.count('_') == psName.size()) {
        QString family = nameRecord(m_name, 16);
        if (family.isEmpty())
            family = nameRecord(m_name, 1);
        if (family.isEmpty())
            family = familyFallback;
        QString style = nameRecord(m_name, 17);
        if (style.isEmpty())
            style = nameRecord(m_name, 2);
        family.remove(QLatin1Char(' '));
        style.remove(QLatin1Char(' '));
        psName = pdfNameOf(style.isEmpty() ? family : family + QLatin1Char('-') + style);
        if (psName.isEmpty())
            psName = "Font";
    }
    m_postScriptName = psName;
    if (m_name.isEmpty())
        m_name = minimalNameTable(
            familyFallback.isEmpty() ? QString::fromLatin1(psName) : familyFallback, psName);

    m_subsetIdOf.assign(m_numGlyphs >= 1 ? std::size_t(m_numGlyphs) : std::size_t(0x10000), 0);
    m_originals.push_back(0);
}

FontSubset::Metric FontSubset::metric(quint16 glyph) const
{
    const Bytes hmtx(m_hmtx);
    if (m_numberOfHMetrics < 1)
        return {};
    if (glyph < m_numberOfHMetrics)
        return { hmtx.u16(4 * qint64(glyph)), hmtx.s16(4 * qint64(glyph) + 2) };
    return { hmtx.u16(4 * qint64(m_numberOfHMetrics - 1)),
        hmtx.s16(4 * qint64(m_numberOfHMetrics) + 2 * qint64(glyph - m_numberOfHMetrics)) };
}

int FontSubset::advance(quint16 subsetGlyph) const
{
    return subsetGlyph < m_originals.size() ? metric(m_originals[subsetGlyph]).advance : 0;
}

// The glyph's data in glyf; empty for an empty glyph and for one whose loca entries or data
// are not sound.
QByteArray FontSubset::glyphData(quint16 glyph) const
{
    const Bytes loca(m_loca);
    const qint64 next = qint64(glyph) + 1;
    qint64 start = 0, end = 0;
    if (m_longLoca) {
        if (!loca.has(4 * next, 4))
            return {};
        start = loca.u32(4 * qint64(glyph));
        end = loca.u32(4 * next);
    } else {
        if (!loca.has(2 * next, 2))
            return {};
        start = 2 * qint64(loca.u16(2 * qint64(glyph)));
        end = 2 * qint64(loca.u16(2 * next));
    }
    // A glyph with outlines has at least its 10-byte header.
    if (end - start < 10 || !Bytes(m_glyf).has(start, end - start))
        return {};
    return QByteArray::fromRawData(m_glyf.constData() + start, end - start);
}

QRawFont FontSubset::outlineFont() const
{
    QRawFont font = m_outlines;
    if (font.isValid() && font.pixelSize() != m_unitsPerEm)
        font.setPixelSize(m_unitsPerEm);
    return font;
}

QByteArray FontSubset::fontFile() const
{
    if (!m_embeddable)
        return {};

    // The glyphs of the file by new id: the added ones, then the components they need.
    std::vector<quint16> order = m_originals;
    QHash<quint16, quint16> componentIds;
    const auto newIdOf = [&](quint16 original) -> quint16 {
        if (original == 0 || m_subsetIdOf[original] != 0)
            return m_subsetIdOf[original];
        const auto found = componentIds.constFind(original);
        if (found != componentIds.constEnd())
            return *found;
        const auto id = quint16(order.size());
        order.push_back(original);
        componentIds.insert(original, id);
        return id;
    };

    QByteArray glyf;
    std::vector<quint32> offsets;
    // Of glyphs made of CFF outlines: each one's xMin, and what maxp and head tell of them all.
    const QRawFont outlines = m_cffOutlines ? outlineFont() : QRawFont();
    std::vector<std::optional<qint16>> xMinOf(order.size());
    int maxPoints = 0, maxContours = 0;
    Box box = m_bbox;
    for (std::size_t i = 0; i < order.size(); ++i) {
        offsets.push_back(quint32(glyf.size()));
        if (m_cffOutlines) {
            const TrueTypeOutline outline(outlines.pathForGlyph(order[i]));
            qint16 points[4];
            const QByteArray data = outline.glyphData(points);
            if (data.isEmpty())
                continue;
            xMinOf[i] = points[0];
            maxPoints = std::max(maxPoints, outline.pointCount());
            maxContours = std::max(maxContours, outline.contourCount());
            box = Box { std::min<int>(box.xMin, points[0]), std::min<int>(box.yMin, points[1]),
                std::max<int>(box.xMax, points[2]), std::max<int>(box.yMax, points[3]) };
            glyf += data;
            padTo4(glyf);
            continue;
        }
        const QByteArray data = glyphData(order[i]);
        if (data.isEmpty())
            continue;
        const Bytes glyph(data);
        if (glyph.s16(0) < 0) {
            const auto components = componentOffsets(glyph, m_numGlyphs);
            if (!components)
                continue; // a broken composite is left empty
            QByteArray rewritten(data.constData(), data.size());
            for (const qsizetype at : *components)
                putU16(rewritten, at, newIdOf(glyph.u16(at)));
            glyf += rewritten;
        } else {
            glyf += data;
        }
        padTo4(glyf);
    }
    offsets.push_back(quint32(glyf.size()));
    xMinOf.resize(order.size()); // the components come after the added glyphs
    // Some readers take a glyf table of no bytes for a missing one.
    if (glyf.isEmpty())
        glyf = QByteArray(4, '\0');
    const auto count = quint16(order.size());
    const bool longLoca = glyf.size() > 0x1FFFE;

    QByteArray loca;
    for (const quint32 offset : offsets) {
        if (longLoca)
            appendU32(loca, offset);
        else
            appendU16(loca, quint16(offset / 2));
    }
    QByteArray hmtx;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Metric m = metric(order[i]);
        appendU16(hmtx, m.advance);
        appendU16(hmtx, quint16(xMinOf[i].value_or(m.lsb)));
    }

    QByteArray head = m_head.left(kHeadSize);
    putU32(head, 8, 0); // checkSumAdjustment, set below
    putU16(head, 50, longLoca ? 1 : 0);
    putU16(head, 52, 0); // glyphDataFormat
    QByteArray hhea = m_hhea.left(kHheaSize);
    putU16(hhea, 34, count);
    QByteArray maxp = m_maxp;
    putU16(maxp, 4, count);
    if (m_cffOutlines) {
        putU16(head, 36, quint16(box.xMin));
        putU16(head, 38, quint16(box.yMin));
        putU16(head, 40, quint16(box.xMax));
        putU16(head, 42, quint16(box.yMax));
        // Version 1.0, as TrueType outlines need: the made glyphs' largest counts, no
        // composites and no instructions.
        maxp = QByteArray(32, '\0');
        putU32(maxp, 0, 0x00010000);
        putU16(maxp, 4, count);
        putU16(maxp, 6, quint16(maxPoints));
        putU16(maxp, 8, quint16(maxContours));
        putU16(maxp, 14, 2); // maxZones
    }
    QByteArray post = m_post.left(kPostHeaderSize);
    post.resize(kPostHeaderSize, '\0');
    putU32(post, 0, 0x00030000);
    putU32(post, 16, 0); // memory hints of a type 42 font
    putU32(post, 20, 0);
    putU32(post, 24, 0);
    putU32(post, 28, 0);

    std::vector<std::pair<QByteArray, QByteArray>> tables {
        { "cmap", emptyCmapTable() },
        { "glyf", glyf },
        { "head", head },
        { "hhea", hhea },
        { "hmtx", hmtx },
        { "loca", loca },
        { "maxp", maxp },
        { "name", m_name },
        { "post", post },
    };
    if (m_os2.size() >= 78)
        tables.emplace_back("OS/2", m_os2);
    const std::array<std::pair<const char*, const QByteArray*>, 3> programs { { { "cvt ", &m_cvt },
        { "fpgm", &m_fpgm }, { "prep", &m_prep } } };
    for (const auto& [tag, data] : programs)
        if (!data->isEmpty() && !m_cffOutlines)
            tables.emplace_back(tag, *data);
    std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    const auto numTables = quint16(tables.size());
    quint16 entrySelector = 0;
    while ((2u << entrySelector) <= numTables)
        ++entrySelector;
    const quint16 searchRange = quint16(16u << entrySelector);

    QByteArray file;
    appendU32(file, 0x00010000);
    appendU16(file, numTables);
    appendU16(file, searchRange);
    appendU16(file, entrySelector);
    appendU16(file, quint16(numTables * 16 - searchRange));
    qsizetype offset = 12 + 16 * qsizetype(numTables);
    qsizetype headOffset = 0;
    for (const auto& [tag, data] : tables) {
        file += tag;
        appendU32(file, checksum(data));
        appendU32(file, quint32(offset));
        appendU32(file, quint32(data.size()));
        if (tag == "head")
            headOffset = offset;
        offset += (data.size() + 3) / 4 * 4;
    }
    for (const auto& table : tables) {
        file += table.second;
        padTo4(file);
    }
    putU32(file, headOffset + 8, 0xB1B0AFBAu - checksum(file));
    return file;
}

void FontSubset::buildReverseCmap() const
{
    m_reverseCmapBuilt = true;
    const std::size_t glyphs = m_subsetIdOf.size();
    m_bmpOf.assign(glyphs, 0);
    m_astralOf.assign(glyphs, 0);
    const Bytes cmap(m_cmap);

    // The subtable FreeType takes for Unicode.
    qint64 chosen = -1;
    int bestRank = 0;
    const quint16 numSubtables = cmap.u16(2);
    for (qint64 i = 0; i < numSubtables; ++i) {
        const qint64 record = 4 + 8 * i;
        if (!cmap.has(record, 8))
            break;
        const quint16 platform = cmap.u16(record);
        const quint16 encoding = cmap.u16(record + 2);
        const qint64 offset = cmap.u32(record + 4);
        const quint16 format = cmap.u16(offset);
        if (!cmap.has(offset, 2) || (format != 4 && format != 12 && format != 6))
            continue;
        int rank = 0;
        if (platform == 3 && encoding == 10 && format == 12)
            rank = 5;
        else if (platform == 0 && (encoding == 4 || encoding == 6) && format == 12)
            rank = 4;
        else if (platform == 3 && encoding == 1 && format == 4)
            rank = 3;
        else if (platform == 0)
            rank = 2;
        else if (platform == 3 && encoding == 1)
            rank = 1;
        if (rank > bestRank) {
            bestRank = rank;
            chosen = offset;
        }
    }
    if (chosen < 0)
        return;

    // A malformed table may claim far more mappings than there are code points.
    qint64 budget = 4 * 0x110000;
    const auto map = [&](quint32 code, quint32 glyph) {
        --budget;
        // Control characters are left out: some faces map them to the space glyph.
        const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        if (glyph == 0 || glyph >= glyphs || control || surrogate || code > 0x10FFFF)
            return;
        if (code <= 0xFFFF) {
            char16_t& bmp = m_bmpOf[glyph];
            if (bmp == 0 || code < bmp)
                bmp = char16_t(code);
        } else {
            char32_t& astral = m_astralOf[glyph];
            if (astral == 0 || code < astral)
                astral = code;
        }
    };

    const qint64 sub = chosen;
    switch (cmap.u16(sub)) {
    case 4: {
        const qint64 segCount = cmap.u16(sub + 6) / 2;
        const qint64 ends = sub + 14;
        const qint64 starts = ends + 2 * segCount + 2;
        const qint64 deltas = starts + 2 * segCount;
        const qint64 rangeOffsets = deltas + 2 * segCount;
        if (!cmap.has(sub, 16 + 8 * segCount))
            return;
        for (qint64 s = 0; s < segCount && budget > 0; ++s) {
            const quint32 start = cmap.u16(starts + 2 * s);
            const quint32 end = cmap.u16(ends + 2 * s);
            const quint16 delta = cmap.u16(deltas + 2 * s);
            const qint64 rangeOffsetAt = rangeOffsets + 2 * s;
            const quint16 rangeOffset = cmap.u16(rangeOffsetAt);
            for (quint32 c = start; c <= end && c != 0xFFFF && budget > 0; ++c) {
                quint32 glyph = 0;
                if (rangeOffset == 0) {
                    glyph = quint16(c + delta);
                } else {
                    const qint64 at = rangeOffsetAt + rangeOffset + 2 * qint64(c - start);
                    if (!cmap.has(at, 2))
                        break;
                    glyph = cmap.u16(at);
                    if (glyph != 0)
                        glyph = quint16(glyph + delta);
                }
                map(c, glyph);
            }
        }
        break;
    }
    case 12: {
        const qint64 groups = cmap.u32(sub + 12);
        for (qint64 g = 0; g < groups && budget > 0; ++g) {
            const qint64 group = sub + 16 + 12 * g;
            if (!cmap.has(group, 12))
                break;
            const quint32 start = cmap.u32(group);
            const quint32 end = std::min<quint32>(cmap.u32(group + 4), 0x10FFFF);
            const quint32 startGlyph = cmap.u32(group + 8);
            for (quint32 c = start; c <= end && budget > 0; ++c) {
                const quint64 glyph = quint64(startGlyph) + (c - start);
                if (glyph >= glyphs)
                    break;
                map(c, quint32(glyph));
            }
        }
        break;
    }
    case 6: {
        const quint32 first = cmap.u16(sub + 6);
        const qint64 entries = cmap.u16(sub + 8);
        for (qint64 e = 0; e < entries && cmap.has(sub + 10 + 2 * e, 2); ++e)
            map(first + quint32(e), cmap.u16(sub + 10 + 2 * e));
        break;
    }
    default:
        break;
    }
}

QString FontSubset::textOf(quint16 subsetGlyph) const
{
    if (subsetGlyph == 0 || subsetGlyph >= m_originals.size())
        return {};
    if (!m_reverseCmapBuilt)
        buildReverseCmap();
    const quint16 original = m_originals[subsetGlyph];
    if (const char16_t bmp = m_bmpOf[original])
        return QString(QChar(bmp));
    if (const char32_t astral = m_astralOf[original])
        return QString::fromUcs4(&astral, 1);
    return {};
}

} // namespace orvella::pdf
