#include "core/navigation/navigator.h"

#include <QApplication>

namespace orvella::navigation {

namespace {

bool takesTab(const QWidget* widget, const QWidget* page)
{
    return widget != page && page->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus)
        && !widget->focusProxy() && widget->isVisibleTo(page) && widget->isEnabled();
}

} // namespace

bool Navigator::focusNextPrevChild(bool next)
{
    QWidget* page = currentPage();
    QWidget* focus = QApplication::focusWidget();
    if (!page || !focus || !page->isAncestorOf(focus))
        return QStackedWidget::focusNextPrevChild(next);
    // The window's focus chain is a ring: the page's widgets in it, in its order, from the one
    // after the focus; the page's own order (setTabOrder) is kept.
    QWidget* widget = focus;
    for (;;) {
        widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain();
        if (!widget || widget == focus)
            return true; // nothing else on the page takes the focus: it stays
        if (takesTab(widget, page)) {
            widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

} // namespace orvella::navigation
