/*
 * Sets how sidebar items take focus and turns key presses into a move of the focus or an opening.
 * handleKey() steps through positions in order, not through indices, and a false result leaves the
 * key to the caller.
 */
#include "core/shell/sidebar_keys.h"

#include "core/widgets/focus_ring.h"

#include <QKeyEvent>
#include <QWidget>

namespace orvella::sidebar_keys {

void prepareItem(QWidget* item, bool selected, const QColor& ring, qreal radius, const QMargins& margins)
{
    // Qt::NoFocus keeps out Tab and clicks but not setFocus(), which is how handleKey() reaches
    // unselected items.
    item->setFocusPolicy(selected ? Qt::TabFocus : Qt::NoFocus);
    FocusRing::attach(item, ring, radius, margins);
}

bool handleKey(const QKeyEvent& key, int index, const QList<int>& order,
               const std::function<QWidget*(int)>& widgetOf, const std::function<void(int)>& open)
{
    if (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const qsizetype at = order.indexOf(index);
    if (at < 0)
        return false;
    qsizetype target = -1;
    switch (key.key()) {
    case Qt::Key_Up:
        // Clamped, not wrapped: Up on the first item targets that item again and still counts as
        // handled.
        target = std::max<qsizetype>(0, at - 1);
        break;
    case Qt::Key_Down:
        target = std::min<qsizetype>(order.size() - 1, at + 1);
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = order.size() - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        open(index);
        return true;
    default:
        return false;
    }
    // Without a widget for the target the focus stays, yet the key is still consumed.
    if (QWidget* next = widgetOf(order.at(target)))
        next->setFocus(key.key() == Qt::Key_Up || key.key() == Qt::Key_Home ? Qt::BacktabFocusReason
                                                                             : Qt::TabFocusReason);
    return true;
}

} // namespace orvella::sidebar_keys
