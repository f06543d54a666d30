#include "auth/ui/auth_resources.h"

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
    static const bool loaded = [] {
        initAuthResources();
        return true;
    }();
    Q_UNUSED(loaded);
}

QString assetPath(const QString& assetName)
{
    ensureLoaded();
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
