/*
 * Builds a horizontal line frame, coloured through the style sheet's color property, which the
 * frame draws with.
 */
#include "core/ui/rule_line.h"

#include <QFrame>

namespace orvella::ui {

QFrame* ruleLine(QWidget* parent, const QColor& colour)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    return line;
}

} // namespace orvella::ui
