#include "core/documents/pdf/font_set.h"

#include "core/documents/pdf/document_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMutex>
#include <QRawFont>

#include <map>

namespace orvella::pdf {

namespace {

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

QMutex g_fontMutex;
std::map<QString, FontFace>& loadedFaces()
{
    static std::map<QString, FontFace> faces; // by absolute file path
    return faces;
}

QString findFile(const QStringList& dirs, const QString& name)
{
    for (const QString& dir : dirs) {
        if (dir.isEmpty() || !QFileInfo(dir).isDir())
            continue;
        const QString direct = QDir(dir).filePath(name);
        if (QFileInfo::exists(direct))
            return QFileInfo(direct).absoluteFilePath();
        QDirIterator it(dir, { name }, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        if (it.hasNext())
            return QFileInfo(it.next()).absoluteFilePath();
    }
    return {};
}

FontFace loadFace(const QString& path)
{
    QMutexLocker lock(&g_fontMutex);
    auto& faces = loadedFaces();
    if (auto it = faces.find(path); it != faces.end())
        return it->second;
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (families.isEmpty())
        return {};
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
    QStringList dirs;
    const QString env = qEnvironmentVariable("ORVELLA_FONT_DIRS");
    if (!env.isEmpty())
        dirs << env.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (QCoreApplication::instance()) {
        const QString appDir = QCoreApplication::applicationDirPath();
        dirs << appDir + QStringLiteral("/fonts") << appDir + QStringLiteral("/../Resources/fonts")
             << appDir + QStringLiteral("/../share/orvella/fonts");
    }
    dirs << QStringLiteral("/usr/share/fonts/truetype/noto") << QStringLiteral("/usr/share/fonts/opentype")
         << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts");
    return dirs;
}

FontSet FontSet::load(const QStringList& searchDirs)
{
    FontSet set;
    for (int r = 0; r < 6; ++r) {
        const auto role = FontRole(r);
        QString path;
        for (const QString& candidate : candidateFiles(role)) {
            path = findFile(searchDirs, candidate);
            if (!path.isEmpty())
                break;
        }
        if (path.isEmpty())
            throw DocumentError(QStringLiteral("Font file for the %1 face not found (%2)")
                                    .arg(QLatin1String(roleName(role)), candidateFiles(role).join(QStringLiteral(", "))));
        const FontFace face = loadFace(path);
        if (face.isNull())
            throw DocumentError(QStringLiteral("Font file cannot be read: ") + path);
        set.m_faces[std::size_t(r)] = face;
        set.m_files[std::size_t(r)] = path;
    }
    return set;
}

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
    if (code == QLatin1String("bn"))
        return face(FontRole::Bengali);
    if (code == QLatin1String("ar"))
        return face(FontRole::Arabic);
    if (code == QLatin1String("hi"))
        return face(FontRole::Devanagari);
    if (code == QLatin1String("fr"))
        return face(FontRole::Latin);
    return face(FontRole::Regular);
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
