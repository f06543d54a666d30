/*
 * Stores a text and signals only real changes, which keeps two-way bindings from echoing
 * endlessly.
 */
#include "core/state/text_controller.h"

namespace orvella::state {

TextController::TextController(QObject* parent)
    : QObject(parent)
{
}

void TextController::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged(m_text);
}

} // namespace orvella::state
