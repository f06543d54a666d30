/*
 * Gives each kind of folder its own subfolder of one temporary directory, made when it is asked
 * for.
 */
#include "core/platform/fakes/fake_standard_paths.h"

#include <QDir>

namespace orvella::fakes {

QString FakeStandardPaths::sub(const QString& name) const
{
    const QString path = QDir(m_dir.path()).filePath(name);
    // mkpath() also succeeds on an existing folder, so repeated calls are fine and a deleted
    // folder comes back.
    QDir().mkpath(path);
    return path;
}

QString FakeStandardPaths::documents() const
{
    return sub(QStringLiteral("Documents"));
}

QString FakeStandardPaths::appData() const
{
    return sub(QStringLiteral("AppData"));
}

QString FakeStandardPaths::temporary() const
{
    return sub(QStringLiteral("Temp"));
}

QString FakeStandardPaths::downloads() const
{
    return sub(QStringLiteral("Downloads"));
}

} // namespace orvella::fakes
