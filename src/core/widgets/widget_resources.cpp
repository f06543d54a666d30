#include "core/widgets/widget_resources.h"

#include "core/ui/resources_once.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares a function of the global namespace.
static void initWidgetResources()
{
    Q_INIT_RESOURCE(widgets);
}

namespace orvella::widget_resources {

void ensureLoaded()
{
    ui::registerResourcesOnce<&initWidgetResources>();
}

QString path(const QString& name)
{
    ensureLoaded();
    return QStringLiteral(":/widgets/") + name;
}

} // namespace orvella::widget_resources
