#include "core/widgets/denied_page.h"

#include "core/widgets/permit_deny_widget.h"

#include <QVBoxLayout>
#include <QWidget>

namespace orvella {

QWidget* deniedPage(const QString& name, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    auto* column = new QVBoxLayout(page);
    column->addWidget(new PermitDenyWidget(page), 0, Qt::AlignCenter);
    return page;
}

} // namespace orvella
