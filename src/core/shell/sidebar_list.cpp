/*
 * Sets up the scroll area, gives it its content and swaps single items while the list stays in
 * place. remakeItem() looks the old item up, has the new one made, hands both to replaceItem() and
 * then records the new one.
 */
#include "core/shell/sidebar_list.h"

#include "core/shell/scroll_more_hint.h"
#include "core/widgets/widget_colors.h"

#include <QBoxLayout>
#include <QScrollArea>

namespace orvella::sidebar_list {

void prepareScroll(QScrollArea* scroll)
{
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    // The application's style sheet polishes scroll areas to fill their viewport.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget, QScrollArea > QWidget > QWidget"
                                         " { background: transparent; }"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This only hides the bar; its range and value still follow the content, and ScrollMoreHint
    // reads them.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
}

void setContent(QScrollArea* scroll, QWidget* content)
{
    scroll->setWidget(content);
    // setWidget() turns the filling on.
    content->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    new ScrollMoreHint(scroll, widget_colors::kSidebar);
}

void replaceItem(QBoxLayout* list, QWidget* old, QWidget* fresh, QObject* filter)
{
    // Must be read before old is hidden, because hiding a widget takes its focus away.
    const bool hadFocus = old->hasFocus();
    fresh->setParent(old->parentWidget());
    list->replaceWidget(old, fresh);
    old->removeEventFilter(filter);
    old->hide();
    old->deleteLater();
    fresh->show();
    if (hadFocus)
        fresh->setFocus(Qt::TabFocusReason);
}

void remakeItem(QBoxLayout* list, QHash<int, QPointer<QWidget>>& items, int index,
                const std::function<QWidget*(int)>& make, QObject* filter)
{
    QWidget* old = items.value(index);
    // Covers both an index that was never entered and an item already deleted, as the QPointer is
    // null in either case.
    if (!old)
        return;
    QWidget* fresh = make(index);
    replaceItem(list, old, fresh, filter);
    items.insert(index, fresh);
}

} // namespace orvella::sidebar_list
