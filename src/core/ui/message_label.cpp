/*
 * Builds the centred, wrapping label for a page message, fixed to plain text so that markup in it
 * shows literally.
 */
#include "core/ui/message_label.h"

#include <QLabel>

namespace orvella::ui {

QLabel* messageLabel(const QString& name, QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace orvella::ui
