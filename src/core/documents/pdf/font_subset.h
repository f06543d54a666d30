#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>

#include <functional>
#include <vector>

struct hb_face_t;

namespace orvella::pdf {

// What a PDF font needs of one face, read once from its sfnt tables: the face's metrics, the
// glyphs a document used and the text each stands for, and a font program holding only those
// glyphs (and the ones they are made of) for the PDF to embed, cut by HarfBuzz's subsetter: a
// TrueType file for a face of TrueType outlines, a bare CFF font for one of CFF outlines.
//
// Glyphs are numbered in the order they are first added (the writer's character codes); 0 is
// always .notdef (the face's glyph 0). The font program numbers them its own way, and says how
// (File::glyphOf). An object is used by one writer at a time (textOf fills a cache).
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

    enum class Outlines { TrueType, Cff };

    // The font program of the glyphs added so far.
    struct File {
        // A TrueType file (Outlines::TrueType) or a CFF font (Outlines::Cff), unhinted; empty
        // when the face is not embeddable or HarfBuzz could not cut it.
        QByteArray data;
        Outlines outlines = Outlines::TrueType;
        // By subset glyph (0 .. glyphCount() - 1): its id in data.
        std::vector<quint16> glyphOf;
    };

    // Reads the face's tables once.
    explicit FontSubset(const QRawFont& font);
    // The face of a font file's bytes (a single TrueType or OpenType face, not a collection).
    static FontSubset fromFileData(const QByteArray& fileData);

    // Whether the face can be embedded as a subset: false when it has neither 'glyf'/'loca' nor
    // CFF outlines Qt can read, when its tables are malformed, or when its OS/2 fsType forbids it
    // (restricted licence, bitmap embedding only, or no subsetting).
    bool isEmbeddable() const { return m_embeddable; }
    Outlines outlines() const { return m_outlines; }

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

    // The font program of the added glyphs: with the components of composite glyphs, without
    // hinting, its cmap holding the glyphs' texts and its name table only the names 0-6. All of
    // the glyphs or nothing (data empty): a face HarfBuzz cannot read or cut gives nothing.
    File fontFile() const;

private:
    using TableReader = std::function<QByteArray(const char* tag)>;
    explicit FontSubset(const TableReader& table, const QString& familyFallback);

    void buildReverseCmap() const;
    // The subset of face, with a cmap of the glyphs' characters or none.
    File cut(hb_face_t* face, bool withCmap) const;

    QByteArray m_hmtx, m_cmap;
    // The face as an sfnt of the tables a subset needs, for HarfBuzz.
    QByteArray m_source;

    bool m_embeddable = false;
    Outlines m_outlines = Outlines::TrueType;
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
