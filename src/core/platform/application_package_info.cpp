/*
 * Asks QCoreApplication for the name and version at each call, so values the host sets after
 * construction still count, and falls back to built-in texts while they are empty.
 */
#include "core/platform/application_package_info.h"

#include <QCoreApplication>

namespace orvella {

ApplicationPackageInfo::ApplicationPackageInfo(QObject* parent)
    : PackageInfo(parent)
{
}

QString ApplicationPackageInfo::appName() const
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Orvella") : name;
}

QString ApplicationPackageInfo::version() const
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral(ORVELLA_PROJECT_VERSION) : version;
}

} // namespace orvella
