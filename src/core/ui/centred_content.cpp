/*
 * Lays a width-limited widget between two equal stretches and returns it for the caller to fill.
 */
#include "core/ui/centred_content.h"

#include "core/ui/layout_kit.h"

#include <QHBoxLayout>
#include <QWidget>

namespace orvella::ui {

QWidget* centredContent(QWidget* holder, const QMargins& margins, int maxWidth)
{
    auto* outer = row(holder, margins);
    auto* content = new QWidget(holder);
    content->setMaximumWidth(maxWidth);
    outer->addStretch(1);
    // At 100 to 1 the content gets nearly all the width until maxWidth stops it.
    outer->addWidget(content, 100);
    outer->addStretch(1);
    return content;
}

} // namespace orvella::ui
