/*
 * Looks up the user's folders through QStandardPaths and creates them on request, so a first run
 * can find them in place.
 */
#include "core/platform/system_standard_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace orvella {

namespace {

QString ensured(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    // An empty path means Qt knows no such location, so there is nothing to create. An existing
    // folder is left as it is.
    if (!path.isEmpty())
        QDir().mkpath(path);
    return path;
}

} // namespace

SystemStandardPaths::SystemStandardPaths(QObject* parent)
    : StandardPaths(parent)
{
}

QString SystemStandardPaths::documents() const
{
    return ensured(QStandardPaths::DocumentsLocation);
}

QString SystemStandardPaths::appData() const
{
    // Qt builds this path from the organisation and application names, so set both before the
    // first call.
    return ensured(QStandardPaths::AppDataLocation);
}

QString SystemStandardPaths::temporary() const
{
    return ensured(QStandardPaths::TempLocation);
}

QString SystemStandardPaths::downloads() const
{
    const QString path = ensured(QStandardPaths::DownloadLocation);
    return path.isEmpty() ? documents() : path;
}

} // namespace orvella
