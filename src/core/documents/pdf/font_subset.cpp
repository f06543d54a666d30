/*
 * Reads an sfnt font's tables, decides whether the font can be embedded, and cuts it down to the
 * glyphs a document uses. The constructor takes metrics, names and licence bits from the tables
 * and packs those HarfBuzz needs into a small font file in m_source. Glyphs are numbered by their
 * place in m_originals, with .notdef at 0; advance and textOf take those numbers, and fontFile
 * returns the cut font with a map from them to its own glyph ids. The reverse character map is
 * built on first need and shared by textOf and cut.
 */
#include "core/documents/pdf/font_subset.h"

#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ranges>
#include <utility>

namespace orvella::pdf {

namespace {

// Big-endian reads of a table, every one bounds-checked: a read past the end gives 0, and
// has() tells whether a span is all there.
class Bytes final {
public:
    // Holds only a pointer into data, so the array must outlive the reader and stay unchanged.
    explicit Bytes(const QByteArray& data)
        : m_data(reinterpret_cast<const uchar*>(data.constData()))
        , m_size(data.size())
    {
    }

    qsizetype size() const { return m_size; }
    // Compares length with the space left instead of adding it to offset, so large values cannot
    // overflow. With 10 bytes, offset 8 and length 2 fit, length 3 does not.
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
    // Not bounds-checked, unlike the reads above: the caller must know the span is there, as with
    // an offset from records().
    const char* at(qint64 offset) const { return reinterpret_cast<const char*>(m_data + offset); }
    // The offsets of count records of size bytes each from first on, as many of them as are all there.
    auto records(qint64 first, qint64 size, qint64 count) const
    {
        // The room there is caps the count: in 40 bytes, records of 16 from 12 on give (40 - 12) /
        // 16 = 1, whatever count claims. The lambda copies first and size, so the view does not
        // depend on the reader.
        const qint64 held = has(first, 0) ? (m_size - first) / size : 0;
        return std::views::iota(qint64(0), std::min(count, held))
            | std::views::transform([first, size](qint64 i) { return first + size * i; });
    }

private:
    const uchar* m_data;
    qsizetype m_size;
};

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

// Table sizes the reads below rely on.
constexpr qsizetype kHeadSize = 54;
constexpr qsizetype kHheaSize = 36;
constexpr qsizetype kPostHeaderSize = 32;

// A PDF and PostScript name made of text: printable ASCII but blanks and the delimiters,
// anything else '_'.
QByteArray pdfNameOf(QStringView text)
{
    QByteArray name;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The upper bound is tested before strchr so that the cast to char loses nothing. "Noto
        // (Sans)" becomes "Noto__Sans_".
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
    for (const qint64 record : name.records(6, 12, count)) {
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
        // bestRank starts at 0, so a record of an encoding not ranked above is never taken, and
        // among equals the first stays. An empty or cut-off text does not block a lower-ranked
        // whole one.
        if (rank <= bestRank || length == 0 || !name.has(offset, length))
            continue;
        bestRank = rank;
        best = nameText(name, offset, length, platform);
    }
    return best;
}

} // namespace

namespace {

// An sfnt file of tables (tag, data), in the order given; enough for HarfBuzz to read the
// face from (it checks no checksums).
QByteArray sfntOf(quint32 version, const std::vector<std::pair<const char*, QByteArray>>& tables)
{
    const auto numTables = quint16(tables.size());
    quint16 entrySelector = 0;
    // Finds the largest power of two within the table count. Nine tables end at 3, giving a
    // searchRange of 16 * 8 = 128 and a last header field of 144 - 128 = 16.
    while ((2u << entrySelector) <= numTables)
        ++entrySelector;
    const quint16 searchRange = quint16(16u << entrySelector);
    qsizetype size = 12 + 16 * qsizetype(numTables);
    for (const auto& table : tables)
        size += (table.second.size() + 3) / 4 * 4;

    QByteArray file;
    file.reserve(size);
    appendU32(file, version);
    appendU16(file, numTables);
    appendU16(file, searchRange);
    appendU16(file, entrySelector);
    appendU16(file, quint16(numTables * 16 - searchRange));
    // Data starts after the directory, at 12 + 16 * 9 = 156 for nine tables. Offsets advance by
    // the size rounded up to 4 (5 bytes take 8), which has to match the padding in the loop below;
    // the directory keeps the unpadded size.
    qsizetype offset = 12 + 16 * qsizetype(numTables);
    for (const auto& [tag, data] : tables) {
        file.append(tag, 4);
        appendU32(file, 0);
        appendU32(file, quint32(offset));
        appendU32(file, quint32(data.size()));
        offset += (data.size() + 3) / 4 * 4;
    }
    for (const auto& table : tables) {
        file += table.second;
        while (file.size() % 4 != 0)
            file.append('\0');
    }
    return file;
}

// HarfBuzz objects, each released with its own function.
template <class T, void (*Destroy)(T*)> struct HbDeleter {
    void operator()(T* object) const { Destroy(object); }
};
using HbBlob = std::unique_ptr<hb_blob_t, HbDeleter<hb_blob_t, hb_blob_destroy>>;
using HbFace = std::unique_ptr<hb_face_t, HbDeleter<hb_face_t, hb_face_destroy>>;
using HbInput = std::unique_ptr<hb_subset_input_t, HbDeleter<hb_subset_input_t, hb_subset_input_destroy>>;
using HbPlan = std::unique_ptr<hb_subset_plan_t, HbDeleter<hb_subset_plan_t, hb_subset_plan_destroy>>;

} // namespace

// An invalid font yields empty tables throughout, which leaves the result not embeddable.
FontSubset::FontSubset(const QRawFont& font)
    : FontSubset([&font](const char* tag) { return font.isValid() ? font.fontTable(tag) : QByteArray(); },
        font.isValid() ? font.familyName() : QString())
{
}

// An unknown signature counts as a file of no tables, so the result is not embeddable; a font
// collection, which starts with ttcf, ends up there as well. A table whose span leaves the file
// counts as missing.
FontSubset FontSubset::fromFileData(const QByteArray& fileData)
{
    const Bytes file(fileData);
    const quint32 version = file.u32(0);
    const bool sfnt
        = version == 0x00010000 || version == 0x4F54544F /* OTTO */ || version == 0x74727565 /* true */;
    const quint16 numTables = sfnt ? file.u16(4) : 0;
    const auto table = [&](const char* tag) {
        for (const qint64 entry : file.records(12, 16, numTables)) {
            if (std::memcmp(file.at(entry), tag, 4) != 0)
                continue;
            const qint64 offset = file.u32(entry + 8);
            const qint64 length = file.u32(entry + 12);
            return file.has(offset, length) ? fileData.mid(offset, length) : QByteArray();
        }
        return QByteArray();
    };
    return FontSubset(table, QString());
}

FontSubset::FontSubset(const TableReader& table, const QString& familyFallback)
    : m_hmtx(table("hmtx"))
    , m_cmap(table("cmap"))
{
    // The readers below only point into these arrays, so each table needs a named variable that
    // lives as long as they do.
    const QByteArray headTable = table("head"), hheaTable = table("hhea"), maxpTable = table("maxp"),
                     nameTable = table("name"), os2Table = table("OS/2"), postTable = table("post");
    const Bytes head(headTable), hhea(hheaTable), maxp(maxpTable), os2(os2Table), post(postTable);

    const bool headOk = head.has(0, kHeadSize) && head.u16(18) >= 16 && head.u16(18) <= 16384
        && (head.s16(50) == 0 || head.s16(50) == 1);
    bool longLoca = false;
    if (headOk) {
        m_unitsPerEm = head.u16(18);
        m_bbox = Box { head.s16(36), head.s16(38), head.s16(40), head.s16(42) };
        longLoca = head.s16(50) == 1;
    }
    m_numGlyphs = maxp.has(0, 6) ? maxp.u16(4) : 0;
    const bool hheaOk = hhea.has(0, kHheaSize);
    m_numberOfHMetrics = std::min<int>(hhea.u16(34), m_numGlyphs);

    m_ascent = hhea.s16(4);
    m_descent = hhea.s16(6);
    const bool os2Ok = os2.has(0, 78);
    // Zero in both counts as not given. The typographic values of OS/2 come next and the Windows
    // ones last; the Windows descent is a distance below the baseline, so 300 becomes -300 like
    // the others.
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
        // A signed 16.16 fixed-point number: 0xFFF40000 is -786432, which divided by 65536 gives
        // -12 degrees.
        m_italicAngle = double(qint32(post.u32(4))) / 65536.0;
        m_fixedPitch = post.u32(12) != 0;
    }

    // Licence bits: 2 alone is restricted embedding (a less restrictive bit beside it wins),
    // 0x100 forbids subsets, 0x200 allows bitmaps only.
    const quint16 fsType = os2.has(0, 10) ? os2.u16(8) : 0;
    // So 0x0002 is refused, 0x0006 allowed and 0x0104 refused. A missing OS/2 table reads as 0,
    // which allows embedding.
    const bool licenceAllows = (fsType & 0x000F) != 0x0002 && !(fsType & 0x0100) && !(fsType & 0x0200);

    // The face as HarfBuzz reads it: the tables a subset for a PDF needs (no layout tables,
    // whose closure would only add glyphs, and no hinting programs).
    std::vector<std::pair<const char*, QByteArray>> tables;
    // CFF is looked for only when there is no glyf table, so the two never go into one file.
    QByteArray glyf = table("glyf");
    QByteArray loca = glyf.isEmpty() ? QByteArray() : table("loca");
    QByteArray cff = glyf.isEmpty() ? table("CFF ") : QByteArray();
    // loca has one entry more than there are glyphs, so it needs at least two: 4 bytes in the
    // short format, 8 in the long one.
    const bool trueTypeOutlines = !glyf.isEmpty() && loca.size() >= (longLoca ? 8 : 4);
    m_outlines = cff.isEmpty() ? Outlines::TrueType : Outlines::Cff;
    // When this is false, fontFile returns no data; advance and textOf do not depend on it.
    m_embeddable = headOk && hheaOk && m_numGlyphs >= 1 && m_numberOfHMetrics >= 1
        && Bytes(m_hmtx).has(0, 4 * qint64(m_numberOfHMetrics)) && (trueTypeOutlines || !cff.isEmpty())
        && licenceAllows;
    if (m_embeddable) {
        // Added in ascending byte order of the tags, capitals before small letters, as an sfnt
        // directory is sorted; sfntOf keeps the order it is given.
        if (!cff.isEmpty())
            tables.emplace_back("CFF ", std::move(cff));
        if (!os2Table.isEmpty())
            tables.emplace_back("OS/2", os2Table);
        tables.emplace_back("cmap", m_cmap);
        if (trueTypeOutlines)
            tables.emplace_back("glyf", std::move(glyf));
        tables.emplace_back("head", headTable);
        tables.emplace_back("hhea", hheaTable);
        tables.emplace_back("hmtx", m_hmtx);
        if (trueTypeOutlines)
            tables.emplace_back("loca", std::move(loca));
        tables.emplace_back("maxp", maxpTable);
        if (!nameTable.isEmpty())
            tables.emplace_back("name", nameTable);
        if (!postTable.isEmpty())
            tables.emplace_back("post", postTable);
        m_source = sfntOf(m_outlines == Outlines::Cff ? 0x4F54544Fu : 0x00010000u, tables);
    }

    QByteArray psName = pdfNameOf(nameRecord(nameTable, 6));
    // True for an empty name and for one of nothing but underscores. The name is then built from
    // the typographic family and style (16, 17), else the plain ones (1, 2): "Noto Sans" and
    // "Bold" give "NotoSans-Bold".
    if (psName.count('_') == psName.size()) {
        QString family = nameRecord(nameTable, 16);
        if (family.isEmpty())
            family = nameRecord(nameTable, 1);
        if (family.isEmpty())
            family = familyFallback;
        QString style = nameRecord(nameTable, 17);
        if (style.isEmpty())
            style = nameRecord(nameTable, 2);
        family.remove(QLatin1Char(' '));
        style.remove(QLatin1Char(' '));
        psName = pdfNameOf(style.isEmpty() ? family : family + QLatin1Char('-') + style);
        if (psName.isEmpty())
            psName = "Font";
    }
    m_postScriptName = psName;

    // One slot per glyph, or all 65536 possible ids if the glyph count is unknown;
    // buildReverseCmap takes its glyph limit from this size. The entry pushed next is .notdef, so
    // other glyphs are numbered from 1.
    m_subsetIdOf.assign(m_numGlyphs >= 1 ? std::size_t(m_numGlyphs) : std::size_t(0x10000), 0);
    m_originals.push_back(0);
}

// In font units. Glyphs past the last full hmtx record share its width: with 3 records, glyph 10
// reads record 2, at byte 8. An unknown subset number gives 0.
int FontSubset::advance(quint16 subsetGlyph) const
{
    if (subsetGlyph >= m_originals.size() || m_numberOfHMetrics < 1)
        return 0;
    const quint16 glyph = m_originals[subsetGlyph];
    const Bytes hmtx(m_hmtx);
    return hmtx.u16(4 * qint64(std::min<int>(glyph, m_numberOfHMetrics - 1)));
}

FontSubset::File FontSubset::fontFile() const
{
    File file;
    file.outlines = m_outlines;
    if (!m_embeddable)
        return file;
    // The blob borrows m_source without copying it, so it must not outlive this object; it is
    // released before the method returns.
    const HbBlob source(hb_blob_create_or_fail(
        m_source.constData(), uint(m_source.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    if (!source)
        return file;
    const HbFace face(hb_face_create(source.get(), 0));
    // A face whose cmap HarfBuzz cannot cut is cut without one.
    File made = cut(face.get(), true);
    if (made.data.isEmpty())
        made = cut(face.get(), false);
    return made;
}

// Empty data means failure, which fontFile answers by trying again without the cmap.
FontSubset::File FontSubset::cut(hb_face_t* face, bool withCmap) const
{
    File file;
    file.outlines = m_outlines;
    const HbInput input(hb_subset_input_create_or_fail());
    if (!input)
        return file;
    hb_set_t* glyphs = hb_subset_input_glyph_set(input.get());
    hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
    if (!m_reverseCmapBuilt)
        buildReverseCmap();
    for (const quint16 glyph : m_originals) {
        hb_set_add(glyphs, glyph);
        // The subset's cmap keeps the glyphs' characters, for readers that look at it.
        if (!withCmap)
            continue;
        if (const char16_t bmp = m_bmpOf[glyph])
            hb_set_add(unicodes, bmp);
        else if (const char32_t astral = m_astralOf[glyph])
            hb_set_add(unicodes, astral);
    }
    if (!withCmap)
        hb_set_add(
            hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG), HB_TAG('c', 'm', 'a', 'p'));
    // Glyph ids change (the writer maps its codes onto the new ones); hinting goes, .notdef
    // keeps its outline (the box a reader draws for a glyph it lacks), and of the name table
    // only the Unicode and Windows records of the names 0-6 in English stay.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_NO_HINTING | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);

    const HbPlan plan(hb_subset_plan_create_or_fail(face, input.get()));
    if (!plan)
        return file;
    // The map belongs to the plan. glyphOf follows the order of m_originals, not that of the new
    // ids: if originals 0, 72, 40 are renumbered in ascending order, it holds 0, 2, 1.
    const hb_map_t* newIdOf = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
    file.glyphOf.reserve(m_originals.size());
    for (const quint16 glyph : m_originals) {
        const hb_codepoint_t id = hb_map_get(newIdOf, glyph);
        // A subset without a glyph the document uses is no subset of the document's glyphs.
        if (id == HB_MAP_VALUE_INVALID || id > 0xFFFF)
            return {};
        file.glyphOf.push_back(quint16(id));
    }
    const HbFace subset(hb_subset_plan_execute_or_fail(plan.get()));
    // Failures after the plan return an empty File instead of file, so that a filled glyphOf does
    // not go out without its font data.
    if (!subset)
        return {};
    // For CFF only the bare table is taken, for TrueType the whole font file.
    const HbBlob data(m_outlines == Outlines::Cff
            ? hb_face_reference_table(subset.get(), HB_TAG('C', 'F', 'F', ' '))
            : hb_face_reference_blob(subset.get()));
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(data.get(), &length);
    if (!bytes || length == 0)
        return {};
    // Copies the bytes, since they belong to the blob and go with it.
    file.data = QByteArray(bytes, qsizetype(length));
    return file;
}

// The flag and the zeroed arrays come before the search, so a font without a usable cmap is
// searched only once and lookups by glyph still find arrays of full size.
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
    for (const qint64 record : cmap.records(4, 8, numSubtables)) {
        const quint16 platform = cmap.u16(record);
        const quint16 encoding = cmap.u16(record + 2);
        const qint64 offset = cmap.u32(record + 4);
        const quint16 format = cmap.u16(offset);
        if (!cmap.has(offset, 2) || (format != 4 && format != 12 && format != 6))
            continue;
        // Full-range subtables (format 12) on the listed pairs beat those of the basic plane. A
        // Windows symbol subtable (3, 0) stays at 0 and cannot be chosen; on a tie the first
        // stays.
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
    // The lowest code wins: if U+0020 and U+00A0 share a glyph, it reads back as U+0020. The
    // budget is charged before a code is rejected, so long runs of useless mappings end too.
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
        // The field holds twice the segment count. Four arrays of 2-byte entries follow, with 2
        // reserved bytes after the first, hence the 16 + 8 * segCount checked below: 32 bytes for
        // two segments.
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
            // c is 32 bits wide, so an end of 0xFFFF cannot wrap it; that code only closes the
            // table.
            for (quint32 c = start; c <= end && c != 0xFFFF && budget > 0; ++c) {
                quint32 glyph = 0;
                if (rangeOffset == 0) {
                    // Added modulo 65536: code 0x41 with delta 0xFFE2 gives 0x10023, cut to glyph
                    // 35.
                    glyph = quint16(c + delta);
                } else {
                    // The offset counts from its own place in the table: with rangeOffset 4, the
                    // id for the segment's fourth code lies 4 + 6 = 10 bytes on. An id of 0 means
                    // no glyph and gets no delta.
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
        for (const qint64 group : cmap.records(sub + 16, 12, groups)) {
            if (budget <= 0)
                break;
            const quint32 start = cmap.u32(group);
            const quint32 end = std::min<quint32>(cmap.u32(group + 4), 0x10FFFF);
            const quint32 startGlyph = cmap.u32(group + 8);
            for (quint32 c = start; c <= end && budget > 0; ++c) {
                // Summed in 64 bits, so a large startGlyph cannot wrap back into range. Ids rise
                // with c: once one is too high, so is the rest of the group.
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
        // One run of ids: with first 0x41, entry 2 belongs to 0x43. It ends early where the table
        // does.
        for (qint64 e = 0; e < entries && cmap.has(sub + 10 + 2 * e, 2); ++e)
            map(first + quint32(e), cmap.u16(sub + 10 + 2 * e));
        break;
    }
    default:
        break;
    }
}

// Gives the lowest character the cmap maps to the glyph, preferring the basic plane. Empty for
// .notdef, for unknown numbers and for glyphs without a character of their own, such as many
// ligatures.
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
