/*
 * Turns asset and icon names into paths of the compiled-in SVG files, registering those resources
 * before a path is given out.
 */
#include "auth/ui/auth_resources.h"

#include "core/ui/resources_once.h"

#include <QFile>
#include <QFileInfo>

// Outside every namespace, as the resource system asks.
static void initAuthResources()
{
    Q_INIT_RESOURCE(auth);
}

namespace orvella::auth_resources {

void ensureLoaded()
{
    ui::registerResourcesOnce<&initAuthResources>();
}

QString assetPath(const QString& assetName)
{
    ensureLoaded();
    // Folders and the last extension are dropped: "assets/images/business_image.png" keeps
    // "business_image". The existence check relies on the registration above.
    const QString path = QStringLiteral(":/auth/images/") + QFileInfo(assetName).completeBaseName()
                         + QStringLiteral(".svg");
    return QFile::exists(path) ? path : QString();
}

QString iconPath(const QString& name)
{
    ensureLoaded();
    return QStringLiteral(":/auth/icons/") + name + QStringLiteral(".svg");
}

} // namespace orvella::auth_resources
