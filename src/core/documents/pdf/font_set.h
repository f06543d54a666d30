#pragma once

#include "core/documents/pdf/text_style.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace orvella::pdf {

// The faces the documents use, by role.
enum class FontRole { Regular, Medium, Bengali, Arabic, Devanagari, Latin };

// The six document faces, loaded as application fonts from the font files the build carries
// as resources (:/fonts/documents, copied from Debian's font packages). Each role has a list
// of candidate files; the first one found in the search folders is used:
//   regular    NotoSans-Regular.ttf
//   medium     NotoSans-Medium.ttf, else NotoSans-Bold.ttf
//   Bengali    NotoSansBengali-Regular.ttf
//   Arabic     NotoNaskhArabic-Regular.ttf, NotoSansArabic-Regular.ttf
//   Devanagari NotoSansDevanagari-Regular.ttf
//   Latin      GFSDidot.otf
// A face that cannot be found or read does not stop a document: the medium and the script
// faces fall back to the regular face (whose text style then lets the system font fallback
// find glyphs for the script), the regular face to the system's general font.
// Files are loaded once per process; later loads return the same faces. The faces for
// Chinese, Japanese and Korean are not among the six roles: see cjkFace().
class FontSet final
{
public:
    static FontSet load(const QStringList& searchDirs = defaultSearchDirs());
    // The build's font resources.
    static QStringList defaultSearchDirs();
    static QStringList candidateFiles(FontRole role);

    FontFace face(FontRole role) const { return m_faces[std::size_t(role)]; }
    // The file the face was loaded from; empty for a stand-in.
    QString file(FontRole role) const { return m_files[std::size_t(role)]; }
    bool isStandIn(FontRole role) const { return m_files[std::size_t(role)].isEmpty(); }

    // The face for the document language: "en" and unknown codes the regular face (medium
    // when bold), "bn" Bengali, "ar" Arabic, "hi" Devanagari, "fr" Latin.
    FontFace fontForLanguage(const QString& languageCode, bool bold = false) const;
    // The face for a script code as detectLanguageEnhanced gives it: "bn", "ar", "hi", "fr"
    // their faces; anything else the regular face (never the medium one).
    FontFace fontForScript(const QString& scriptCode) const;

    // A style in the given face with the regular face as its only fallback.
    TextStyle style(FontFace face, std::optional<double> size = std::nullopt, bool bold = false,
                    QColor color = Qt::black) const;

    // Chinese, Japanese and Korean: the Han and kana face (DroidSansFallbackFull.ttf from
    // Debian's fonts-droid-fallback) and the Hangul face (NanumGothic.ttf from fonts-nanum),
    // built in under :/fonts/documents-cjk. They are large and most documents never need
    // them, so they are not loaded with the others: each is registered on the first text that
    // needs it, once per process.
    enum class CjkScript { HanKana, Hangul };
    static FontFace cjkFace(CjkScript script);
    // The faces text needs, in that order (loading them now); empty for a text without such
    // letters.
    static QList<FontFace> cjkFacesFor(QStringView text);
    // Whether a face of those scripts has been registered yet.
    static bool isCjkFaceLoaded();
    // Whether text holds a letter of those scripts (or their punctuation and full-width forms).
    static bool needsCjkFace(QStringView text);
    // style with the faces text needs after its other fallbacks; else style as it is (and the
    // faces stay unloaded). The text engines of the documents and receipts call it.
    static TextStyle withCjkFallback(TextStyle style, QStringView text);

    // Emoji and other pictographs: a monochrome face (Symbola_hint.ttf from Debian's
    // fonts-symbola, built in under :/fonts/documents-symbols), registered on the first text
    // that needs it. Documents never take these from the system's colour bitmap faces, which a
    // PDF cannot draw.
    static FontFace symbolFace();
    // How many faces the document fonts have registered with Qt so far. Qt makes its font
    // engines anew after a registration; text shaped before it keeps the engines it had.
    static int registrations();
    // Whether text holds a pictograph or symbol past the Latin ranges (emoji, dingbats, arrows).
    static bool needsSymbolFace(QStringView text);
    // withCjkFallback, then the symbol face last when text needs it. The document engine's
    // texts take their fallbacks through it.
    static TextStyle withDocumentFallback(TextStyle style, QStringView text);
    // Whether withDocumentFallback changes a style for text (it needs a CJK or symbol face).
    static bool needsDocumentFallback(QStringView text);

private:
    std::array<FontFace, 6> m_faces;
    std::array<QString, 6> m_files;
};

} // namespace orvella::pdf
