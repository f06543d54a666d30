/*
 * Builds the stack in a fixed order: the spinner page goes in first, so it has index 0 and shows
 * at the start, and the error page gets index 1. Pages the caller adds begin at index 2.
 */
#include "products/ui/widgets/read_states.h"

#include "core/ui/holding_page.h"
#include "products/ui/widgets/product_spinner.h"
#include "products/ui/widgets/product_style.h"

#include <QLabel>
#include <QStackedWidget>

namespace orvella::products {

ReadStates readStates(
    const QString& stackName, const QString& loadingName, const QString& errorName, QWidget* parent)
{
    ReadStates states;
    states.stack = new QStackedWidget(parent);
    states.stack->setObjectName(stackName);
    states.stack->addWidget(spinnerPage(loadingName, states.stack));
    states.errorText = style::centredText(QString(), nullptr);
    states.stack->addWidget(ui::holdingPage(states.errorText, errorName, states.stack));
    return states;
}

} // namespace orvella::products
