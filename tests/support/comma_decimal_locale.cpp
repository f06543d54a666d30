/*
 * Holds the C locale at German between constructor and destructor. When setlocale does not know
 * the locale, localedef compiles it into a temporary folder, LOCPATH is pointed there and
 * setlocale is tried again. If that fails too, the old locale stays in force and the constructor
 * reports nothing, so a test has to ask active().
 */
#include "support/comma_decimal_locale.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cstring>

namespace orvella::test {

namespace {

constexpr char kGerman[] = "de_DE.UTF-8";

bool switchToGerman()
{
    if (std::setlocale(LC_ALL, kGerman))
        return true;
    // Built once per process, kept until it ends.
    static QTemporaryDir folder;
    static bool built = false;
    if (!built && folder.isValid()) {
        built = QProcess::execute(QStringLiteral("localedef"),
                                  { QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                    QStringLiteral("UTF-8"), QDir(folder.path()).filePath(QLatin1String(kGerman)) })
            == 0;
        if (built)
            qputenv("LOCPATH", QFile::encodeName(folder.path()));
    }
    return built && std::setlocale(LC_ALL, kGerman);
}

} // namespace

// Passing null only queries. The name is copied before the switch, because a later setlocale call
// may overwrite the returned string.
CommaDecimalLocale::CommaDecimalLocale()
    : m_previous(std::setlocale(LC_ALL, nullptr))
{
    switchToGerman();
}

CommaDecimalLocale::~CommaDecimalLocale()
{
    std::setlocale(LC_ALL, m_previous.constData());
}

bool CommaDecimalLocale::active() const
{
    return std::strcmp(std::localeconv()->decimal_point, ",") == 0;
}

} // namespace orvella::test
