#include "core/documents/pdf/font_set.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QMutex>
#include <QRawFont>

#include <atomic>
#include <optional>

#include <map>

// Q_INIT_RESOURCE declares a function of the global namespace.
static void initDocumentFonts()
{
    Q_INIT_RESOURCE(document_fonts);
}

static void initDocumentCjkFont()
{
    Q_INIT_RESOURCE(document_cjk_font);
}

static void initDocumentSymbolFont()
{
    Q_INIT_RESOURCE(document_symbol_font);
}

namespace orvella::pdf {

namespace {

Q_LOGGING_CATEGORY(lcFontSet, "orvella.documents.fonts")

const char* roleName(FontRole role)
{
    switch (role) {
    case FontRole::Regular: return "regular";
    case FontRole::Medium: return "medium";
    case FontRole::Bengali: return "Bengali";
    case FontRole::Arabic: return "Arabic";
    case FontRole::Devanagari: return "Devanagari";
    case FontRole::Latin: return "Latin";
    }
    return "";
}

// Held by loadFace from lookup to insertion, so two threads asking for one path cannot both
// register it. The counter is atomic because registrations() reads it without the lock.
QMutex g_fontMutex;
std::atomic<int> g_registrations { 0 };
std::map<QString, FontFace>& loadedFaces()
{
    static std::map<QString, FontFace> faces; // by absolute file path
    return faces;
}

// The first folder holding the name wins; an empty result means none does. An empty folder name is
// passed over because QDir would take it as the current directory.
QString findFile(const QStringList& dirs, const QString& name)
{
    for (const QString& dir : dirs) {
        if (dir.isEmpty())
            continue;
        const QString path = QDir(dir).filePath(name);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

// Only successes enter the map, so a file that failed is tried again on the next call.
FontFace loadFace(const QString& path)
{
    QMutexLocker lock(&g_fontMutex);
    auto& faces = loadedFaces();
    if (auto it = faces.find(path); it != faces.end())
        return it->second;
    const int id = QFontDatabase::addApplicationFont(path);
    ++g_registrations;
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (families.isEmpty())
        return {};
    // The family name does not tell the weight, so it is read from the file itself; Normal serves
    // if the raw font cannot be opened.
    const QRawFont raw(path, 12);
    FontFace face { families.front(), raw.isValid() ? raw.weight() : int(QFont::Normal) };
    faces[path] = face;
    return face;
}

} // namespace

QStringList FontSet::candidateFiles(FontRole role)
{
    switch (role) {
    case FontRole::Regular: return { QStringLiteral("NotoSans-Regular.ttf") };
    case FontRole::Medium: return { QStringLiteral("NotoSans-Medium.ttf"), QStringLiteral("NotoSans-Bold.ttf") };
    case FontRole::Bengali: return { QStringLiteral("NotoSansBengali-Regular.ttf") };
    case FontRole::Arabic:
        return { QStringLiteral("NotoNaskhArabic-Regular.ttf"), QStringLiteral("NotoSansArabic-Regular.ttf") };
    case FontRole::Devanagari: return { QStringLiteral("NotoSansDevanagari-Regular.ttf") };
    case FontRole::Latin: return { QStringLiteral("GFSDidot.otf") };
    }
    return {};
}

QStringList FontSet::defaultSearchDirs()
{
    initDocumentFonts();
    return { QStringLiteral(":/fonts/documents") };
}

// Candidates are the outer loop and folders the inner one: NotoSans-Medium.ttf in the second
// folder is taken before NotoSans-Bold.ttf in the first. A file that exists but does not load
// leaves the slot open for the next candidate.
FontSet FontSet::load(const QStringList& searchDirs)
{
    FontSet set;
    QStringList missing;
    for (int r = 0; r < 6; ++r) {
        const auto role = FontRole(r);
        for (const QString& candidate : candidateFiles(role)) {
            const QString path = findFile(searchDirs, candidate);
            const FontFace face = path.isEmpty() ? FontFace {} : loadFace(path);
            if (!face.isNull()) {
                set.m_faces[std::size_t(r)] = face;
                set.m_files[std::size_t(r)] = path;
                break;
            }
        }
        if (set.m_files[std::size_t(r)].isEmpty())
            missing << QLatin1String(roleName(role));
    }
    // The regular face must be settled first, because the loop after it copies slot 0 into each
    // empty slot. If no file loaded, all six hold the system font.
    if (set.m_faces[0].isNull()) {
        const QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        set.m_faces[0] = FontFace { general.family(), int(QFont::Normal) };
    }
    for (std::size_t r = 1; r < 6; ++r)
        if (set.m_faces[r].isNull())
            set.m_faces[r] = set.m_faces[0];
    if (!missing.isEmpty())
        qCWarning(lcFontSet).noquote() << "document faces missing, stand-ins used:" << missing.join(QStringLiteral(", "));
    return set;
}

// Codes are compared exactly, so "bn-BD" gets the regular face. bold counts only in that last
// case.
FontFace FontSet::fontForLanguage(const QString& code, bool bold) const
{
    if (code == QLatin1String("bn"))
        return face(FontRole::Bengali);
    if (code == QLatin1String("ar"))
        return face(FontRole::Arabic);
    if (code == QLatin1String("hi"))
        return face(FontRole::Devanagari);
    if (code == QLatin1String("fr"))
        return face(FontRole::Latin);
    return face(bold ? FontRole::Medium : FontRole::Regular);
}

FontFace FontSet::fontForScript(const QString& code) const
{
    return fontForLanguage(code, false);
}

namespace {

std::atomic<bool> g_cjkLoaded { false };

// Which of the two faces a character needs, if any.
std::optional<FontSet::CjkScript> cjkScriptOf(char32_t c)
{
    // The script goes first so that half-width Hangul, which lies inside the full-width block,
    // gets the Hangul face. The range test afterwards catches characters Unicode files under other
    // scripts: U+3002 is Common and U+FF21 is Latin.
    switch (QChar::script(c)) {
    case QChar::Script_Hangul:
        return FontSet::CjkScript::Hangul;
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
        return FontSet::CjkScript::HanKana;
    default:
        break;
    }
    // CJK punctuation and the full-width and half-width forms.
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF))
        return FontSet::CjkScript::HanKana;
    return std::nullopt;
}

FontFace loadCjkFace(const char* file)
{
    initDocumentCjkFont();
    const FontFace loaded = loadFace(QStringLiteral(":/fonts/documents-cjk/") + QLatin1String(file));
    if (loaded.isNull())
        qCWarning(lcFontSet) << "the face" << file << "could not be loaded";
    g_cjkLoaded = true;
    return loaded;
}

} // namespace

// Each script has its own static, so a purely Korean text does not load the Han face. Such a
// static is initialised once even with several threads; a null result is kept too and not retried.
FontFace FontSet::cjkFace(CjkScript script)
{
    if (script == CjkScript::Hangul) {
        static const FontFace hangul = loadCjkFace("NanumGothic.ttf");
        return hangul;
    }
    static const FontFace hanKana = loadCjkFace("DroidSansFallbackFull.ttf");
    return hanKana;
}

// The two tests at the end fix the order, not the text: Hangul followed by Han still gives the Han
// face first. A face that failed to load is left out.
QList<FontFace> FontSet::cjkFacesFor(QStringView text)
{
    bool hanKana = false;
    bool hangul = false;
    for (const char32_t c : text.toUcs4()) {
        if (const auto script = cjkScriptOf(c)) {
            hanKana = hanKana || *script == CjkScript::HanKana;
            hangul = hangul || *script == CjkScript::Hangul;
        }
    }
    QList<FontFace> faces;
    if (hanKana && !cjkFace(CjkScript::HanKana).isNull())
        faces << cjkFace(CjkScript::HanKana);
    if (hangul && !cjkFace(CjkScript::Hangul).isNull())
        faces << cjkFace(CjkScript::Hangul);
    return faces;
}

bool FontSet::isCjkFaceLoaded()
{
    return g_cjkLoaded;
}

namespace {

// Below U+1100 (the first Hangul letters) there is no CJK character and no symbol of the
// symbol face: most texts are decided without decoding them.
bool belowCjkAndSymbols(QStringView text)
{
    // Surrogates start at 0xD800, above the limit, so a text with an emoji does not pass as plain.
    // An empty text does.
    for (const QChar c : text)
        if (c.unicode() >= 0x1100)
            return false;
    return true;
}

} // namespace

bool FontSet::needsCjkFace(QStringView text)
{
    if (belowCjkAndSymbols(text))
        return false;
    for (const char32_t c : text.toUcs4()) {
        if (cjkScriptOf(c))
            return true;
    }
    return false;
}

TextStyle FontSet::withCjkFallback(TextStyle style, QStringView text)
{
    if (!needsCjkFace(text))
        return style;
    QList<FontFace> fallback = style.fontFallback.value_or(QList<FontFace> {});
    // A face the style already names is skipped, so repeated calls do not grow the list.
    for (const FontFace& face : cjkFacesFor(text)) {
        if (!fallback.contains(face) && style.font != face)
            fallback.append(face);
    }
    style.fontFallback = fallback;
    return style;
}

int FontSet::registrations()
{
    return g_registrations;
}

FontFace FontSet::symbolFace()
{
    static const FontFace symbols = [] {
        initDocumentSymbolFont();
        const FontFace loaded = loadFace(QStringLiteral(":/fonts/documents-symbols/Symbola_hint.ttf"));
        if (loaded.isNull())
            qCWarning(lcFontSet) << "the symbol face could not be loaded";
        return loaded;
    }();
    return symbols;
}

bool FontSet::needsSymbolFace(QStringView text)
{
    if (belowCjkAndSymbols(text))
        return false;
    for (const char32_t c : text.toUcs4()) {
        // Taken by range because not all of it is Symbol_Other: the skin tone U+1F3FB is a
        // modifier symbol.
        if (c >= 0x1F000 && c <= 0x1FAFF)
            return true;
        // The lower bound leaves signs such as U+00A9, also Symbol_Other, to the text faces.
        if (c >= 0x2000 && QChar::category(c) == QChar::Symbol_Other)
            return true;
    }
    return false;
}

bool FontSet::needsDocumentFallback(QStringView text)
{
    return !belowCjkAndSymbols(text) && (needsCjkFace(text) || needsSymbolFace(text));
}

TextStyle FontSet::withDocumentFallback(TextStyle style, QStringView text)
{
    // Goes first so that the symbol face lands behind the CJK ones; a text of emoji alone passes
    // through it unchanged.
    style = withCjkFallback(std::move(style), text);
    if (!needsSymbolFace(text))
        return style;
    const FontFace symbols = symbolFace();
    if (symbols.isNull())
        return style;
    QList<FontFace> fallback = style.fontFallback.value_or(QList<FontFace> {});
    if (!fallback.contains(symbols) && style.font != symbols)
        fallback.append(symbols);
    style.fontFallback = fallback;
    return style;
}

TextStyle FontSet::style(FontFace primary, std::optional<double> size, bool bold, QColor color) const
{
    TextStyle s;
    s.font = std::move(primary);
    s.fontFallback = QList<FontFace> { face(FontRole::Regular) };
    s.fontSize = size;
    s.bold = bold;
    s.color = color;
    return s;
}

} // namespace orvella::pdf
