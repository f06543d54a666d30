/*
 * Creates a transparent scroll area and its holder, with the holder not yet set as the area's
 * widget.
 */
#include "core/ui/see_through_scroll.h"

#include "core/ui/style_kit.h"

#include <QScrollArea>
#include <QWidget>

namespace orvella::ui {

SeeThroughScroll seeThroughScroll(QWidget* parent, const QString& scrollName, const QString& holderName)
{
    SeeThroughScroll out;
    out.scroll = new QScrollArea(parent);
    if (!scrollName.isEmpty())
        out.scroll->setObjectName(scrollName);
    out.scroll->setWidgetResizable(true);
    makeTransparent(out.scroll);
    out.holder = new QWidget(out.scroll);
    out.holder->setObjectName(holderName);
    // Bound to the holder's name, so the widgets placed inside keep their own backgrounds.
    out.holder->setStyleSheet(QStringLiteral("#%1 { background: transparent; }").arg(holderName));
    return out;
}

} // namespace orvella::ui
