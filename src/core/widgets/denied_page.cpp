/*
 * Wraps a new PermitDenyWidget in the shared holding page under the given name.
 */
#include "core/widgets/denied_page.h"

#include "core/ui/holding_page.h"
#include "core/widgets/permit_deny_widget.h"

namespace orvella {

QWidget* deniedPage(const QString& name, QWidget* parent)
{
    return ui::holdingPage(new PermitDenyWidget, name, parent);
}

} // namespace orvella
