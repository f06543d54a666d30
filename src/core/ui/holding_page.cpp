/*
 * Wraps a widget in a named page that centres it.
 */
#include "core/ui/holding_page.h"

#include <QVBoxLayout>
#include <QWidget>

namespace orvella::ui {

QWidget* holdingPage(QWidget* child, const QString& name, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    auto* column = new QVBoxLayout(page);
    // The alignment keeps the layout from stretching child over the whole page.
    column->addWidget(child, 0, Qt::AlignCenter);
    return page;
}

} // namespace orvella::ui
