/*
 * Builds the waiting page by handing a narrow progress bar to the shared holding page.
 */
#include "ledger/ui/ledger_spinner_page.h"

#include "core/ui/holding_page.h"

#include <QProgressBar>

namespace orvella::ledger {

QWidget* ledgerSpinnerPage(QWidget* parent)
{
    auto* spinner = new QProgressBar;
    // An equal minimum and maximum make Qt show a busy bar without a percentage.
    spinner->setRange(0, 0);
    spinner->setMaximumWidth(160);
    return ui::holdingPage(spinner, QString(), parent);
}

} // namespace orvella::ledger
