/*
 * Makes a centred label with the screen's name; it has no parent, so the caller owns it.
 */
#include "auth/ui/auth_screen_hooks.h"

#include <QLabel>

namespace orvella {

QWidget* authStandInPage(const QString& name)
{
    auto* page = new QLabel(name);
    page->setObjectName(QStringLiteral("authStandIn-") + name);
    page->setAlignment(Qt::AlignCenter);
    return page;
}

} // namespace orvella
