/*
 * Asks for more rows in two cases: the user scrolls near the end, or the rows leave nothing to
 * scroll.
 */
#include "core/ui/scroll_near_end.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <utility>

namespace orvella::ui {

void whenScrolledNearEnd(
    QAbstractScrollArea* scroll, int margin, QObject* receiver, std::function<void()> more)
{
    QScrollBar* bar = scroll->verticalScrollBar();
    QObject::connect(
        bar, &QScrollBar::valueChanged, receiver, [bar, margin, more = std::move(more)](int value) {
            // With maximum 1000 and margin 200, each change to 800 or above calls more, so it can
            // run repeatedly.
            if (value >= bar->maximum() - margin)
                more();
        });
}

void whenNothingToScroll(QAbstractScrollArea* scroll, QObject* receiver, std::function<void()> more)
{
    QTimer::singleShot(0, receiver, [scroll, more = std::move(more)] {
        if (scroll->verticalScrollBar()->maximum() == 0)
            more();
    });
}

} // namespace orvella::ui
