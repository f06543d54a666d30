/*
 * Registers the bundled font files with Qt once per process and keeps the resulting family names
 * in one function-local state. The family getters call load first, so any of them may be the first
 * call. QFontDatabase needs a running QGuiApplication, so load must not be reached before one
 * exists.
 */
#include "core/ui/app_fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QLoggingCategory>

// Q_INIT_RESOURCE declares a function of the global namespace.
static void initUiFonts()
{
    Q_INIT_RESOURCE(ui_fonts);
}

namespace orvella::ui {

Q_LOGGING_CATEGORY(lcFonts, "orvella.fonts")

namespace {

struct Loaded
{
    bool done = false;
    QStringList families;
    QString main;
    QString manrope;
};

Loaded& loaded()
{
    static Loaded state;
    return state;
}

QStringList loadFiles(const QStringList& files)
{
    QStringList families;
    for (const QString& file : files) {
        if (!QFile::exists(file))
            continue;
        const int id = QFontDatabase::addApplicationFont(file);
        if (id < 0) {
            qCWarning(lcFonts) << "font not loaded:" << file;
            continue;
        }
        // Several weight files can report the same family. It is listed once, in file order, which
        // matters because load takes the first name as the face to use.
        for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
            if (!families.contains(family))
                families.append(family);
        }
    }
    return families;
}

QStringList resourceFiles(const char* stem, const char* ext, std::initializer_list<const char*> styles)
{
    initUiFonts();
    QStringList files;
    // Stem "Manrope", style "Bold" and extension "ttf" give ":/fonts/ui/Manrope-Bold.ttf".
    for (const char* style : styles)
        files.append(QStringLiteral(":/fonts/ui/%1-%2.%3")
                         .arg(QLatin1String(stem), QLatin1String(style), QLatin1String(ext)));
    return files;
}

} // namespace

QStringList AppFonts::mainFontFiles()
{
    return resourceFiles("LeagueSpartan", "otf", {"Regular", "Medium", "SemiBold", "Bold"});
}

QStringList AppFonts::manropeFontFiles()
{
    return resourceFiles("Manrope", "ttf", {"Regular", "Medium", "SemiBold", "Bold", "ExtraBold"});
}

QStringList AppFonts::load()
{
    Loaded& state = loaded();
    if (state.done)
        return state.families;
    // Set before the work, so a failed load is not retried: later calls return the same list, even
    // an empty one.
    state.done = true;

    const QStringList main = loadFiles(mainFontFiles());
    const QStringList manrope = loadFiles(manropeFontFiles());
    state.main = main.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()
                                : main.first();
    // Falls back on state.main, which therefore has to be settled first.
    state.manrope = manrope.isEmpty() ? state.main : manrope.first();
    state.families = main + manrope;
    if (main.isEmpty())
        qCWarning(lcFonts) << "League Spartan not in the build's resources; the system sans stands in";
    // From here on, a QFont asking for the themes' family name resolves to the chosen family when
    // no font of that name is installed.
    QFont::insertSubstitution(QString::fromLatin1(kThemeFamily), state.main);
    return state.families;
}

QString AppFonts::mainFamily()
{
    load();
    return loaded().main;
}

QString AppFonts::manropeFamily()
{
    load();
    return loaded().manrope;
}

} // namespace orvella::ui
