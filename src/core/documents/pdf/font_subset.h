#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>

#include <functional>
#include <vector>

namespace orvella::pdf {

// What a PDF font needs of one face, read once from its sfnt tables: the face's metrics, the
// glyphs a document used and the text each stands for, and a small TrueType file holding only
// those glyphs for the PDF to embed. A face with CFF outlines gets TrueType glyphs made of its
// outlines: each cubic curve becomes quadratic ones within half a font unit.
//
// Glyphs are numbered in the subset in the order they are first added; 0 is always .notdef
// (the face's glyph 0). An object is used by one writer at a time (textOf fills a cache).
class FontSubset final {
public:
    // The face's box over all glyphs, in font units (head's xMin, yMin, xMax, yMax).
    struct Box {
        int xMin = 0;
        int yMin = 0;
        int xMax = 0;
        int yMax = 0;
        bool operator==(const Box&) const = default;
    };

    // Reads the face's tables once; a CFF face's outlines are read through font when the file
    // is made.
    explicit FontSubset(const QRawFont& font);
    // The face of a font file's bytes (a single TrueType or OpenType face, not a collection).
    static FontSubset fromFileData(const QByteArray& fileData);

    // Whether the face can be embedded as a subset: false when it has neither 'glyf'/'loca' nor
    // CFF outlines Qt can read, when its tables are malformed, or when its OS/2 fsType forbids it
    // (restricted licence, bitmap embedding only, or no subsetting).
    bool isEmbeddable() const { return m_embeddable; }

    // The subset's id of originalGlyph (added now if it is new); the same original glyph always
    // gives the same id. A glyph the face does not have gives 0.
    quint16 addGlyph(quint32 originalGlyph)
    {
        if (originalGlyph >= m_subsetIdOf.size())
            return 0;
        quint16& id = m_subsetIdOf[originalGlyph];
        if (id == 0 && originalGlyph != 0) {
            id = quint16(m_originals.size());
            m_originals.push_back(quint16(originalGlyph));
        }
        return id;
    }
    int glyphCount() const { return int(m_originals.size()); }
    // The face's glyph behind a subset glyph (0 for an id the subset does not have).
    quint16 originalGlyph(quint16 subsetGlyph) const
    {
        return subsetGlyph < m_originals.size() ? m_originals[subsetGlyph] : 0;
    }

    // Face metrics in font units, as FreeType reports them for the face: ascender and
    // descender from hhea, else OS/2's typographic ones, else its Windows ones.
    int unitsPerEm() const { return m_unitsPerEm; }
    int ascent() const { return m_ascent; }
    int descent() const { return m_descent; } // negative below the baseline
    Box bbox() const { return m_bbox; }
    // OS/2 sCapHeight when the table has it, else the ascent.
    int capHeight() const { return m_capHeight; }
    // post's italic angle in degrees (negative leaning right) and its fixed-pitch flag.
    double italicAngle() const { return m_italicAngle; }
    bool isFixedPitch() const { return m_fixedPitch; }
    // The PostScript name (name id 6) with blanks, PDF delimiters and other characters a PDF
    // name should not hold replaced by '_'; a name made from the family when the face has none.
    QByteArray postScriptName() const { return m_postScriptName; }

    // hmtx advance width of a subset glyph, in font units (0 for an id the subset does not have).
    int advance(quint16 subsetGlyph) const;
    // The text a subset glyph stands for: the smallest BMP code point the face's Unicode cmap
    // maps to its original glyph, else the smallest code point past the BMP (control characters
    // left out); empty when no code point maps to it (a ligature, a conjunct, a contextual form
    // the cmap does not list) and for .notdef.
    QString textOf(quint16 subsetGlyph) const;

    // The subset as a TrueType file: glyphs 0 .. glyphCount() - 1 in subset order, then the
    // component glyphs the composite ones need (their references rewritten to the new ids),
    // with the face's hinting programs. A CFF face's glyphs are made of its outlines, unhinted,
    // each left side bearing its glyph's xMin. Empty when the face is not embeddable.
    QByteArray fontFile() const;

private:
    using TableReader = std::function<QByteArray(const char* tag)>;
    explicit FontSubset(const TableReader& table, const QString& familyFallback);

    struct Metric {
        quint16 advance = 0;
        qint16 lsb = 0;
    };
    Metric metric(quint16 originalGlyph) const;
    QByteArray glyphData(quint16 originalGlyph) const;
    // The face at one pixel a font unit, unhinted, for its CFF outlines.
    QRawFont outlineFont() const;
    void buildReverseCmap() const;

    QByteArray m_head, m_hhea, m_maxp, m_hmtx, m_loca, m_glyf, m_cmap, m_name, m_os2, m_post;
    QByteArray m_cvt, m_fpgm, m_prep;

    bool m_embeddable = false;
    // The outlines are CFF: the file's glyphs are made of m_outlines' paths.
    bool m_cffOutlines = false;
    QRawFont m_outlines;
    bool m_longLoca = false;
    int m_numGlyphs = 0;
    int m_numberOfHMetrics = 0;
    int m_unitsPerEm = 1000;
    int m_ascent = 0;
    int m_descent = 0;
    int m_capHeight = 0;
    Box m_bbox;
    double m_italicAngle = 0;
    bool m_fixedPitch = false;
    QByteArray m_postScriptName;

    std::vector<quint16> m_subsetIdOf; // by original glyph; 0 while not added (and for .notdef)
    std::vector<quint16> m_originals; // by subset glyph

    // The smallest BMP and non-BMP code point of each original glyph (0 for none), read from the
    // cmap on the first textOf.
    mutable bool m_reverseCmapBuilt = false;
    mutable std::vector<char16_t> m_bmpOf;
    mutable std::vector<char32_t> m_astralOf;
};

} // namespace orvella::pdf
