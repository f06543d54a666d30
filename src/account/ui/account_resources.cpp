#include "account/ui/account_resources.h"

// Outside every namespace, as the resource system asks.
static void initAccountResources()
{
    Q_INIT_RESOURCE(account);
}

namespace orvella::account_resources {

void ensureLoaded()
{
    static const bool loaded = [] {
        initAccountResources();
        return true;
    }();
    Q_UNUSED(loaded);
}

QString iconPath(const QString& name)
{
    ensureLoaded();
    return QStringLiteral(":/account/icons/") + name + QStringLiteral(".svg");
}

} // namespace orvella::account_resources
