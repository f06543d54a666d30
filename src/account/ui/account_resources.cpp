#include "account/ui/account_resources.h"

#include "core/ui/resources_once.h"

// Outside every namespace, as the resource system asks.
static void initAccountResources()
{
    Q_INIT_RESOURCE(account);
}

namespace orvella::account_resources {

void ensureLoaded()
{
    ui::registerResourcesOnce<&initAccountResources>();
}

QString iconPath(const QString& name)
{
    ensureLoaded();
    return QStringLiteral(":/account/icons/") + name + QStringLiteral(".svg");
}

} // namespace orvella::account_resources
