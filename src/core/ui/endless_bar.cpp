/*
 * Builds a progress bar in its busy state.
 */
#include "core/ui/endless_bar.h"

#include <QProgressBar>

namespace orvella::ui {

QProgressBar* endlessBar(QWidget* parent, const QString& name)
{
    auto* bar = new QProgressBar(parent);
    if (!name.isEmpty())
        bar->setObjectName(name);
    // Equal limits of 0 make QProgressBar show movement instead of a share done.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    return bar;
}

} // namespace orvella::ui
