/*
 * Wraps a widget in a new page whose layout holds it in the middle.
 */
#include "core/widgets/centred_page.h"

#include <QVBoxLayout>
#include <QWidget>

namespace orvella {

QWidget* centredPage(QWidget* child, const QString& name, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    auto* column = new QVBoxLayout(page);
    // Two equal stretches split the spare height: 100 spare pixels give 50 on each side.
    column->addStretch(1);
    column->addWidget(child, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

} // namespace orvella
