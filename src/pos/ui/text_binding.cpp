/*
 * Ties a line edit and a text controller together with one connection in each direction, the
 * controller's text winning at the start.
 */
#include "pos/ui/text_binding.h"

#include "core/state/text_controller.h"

#include <QLineEdit>
#include <QPointer>

namespace orvella::pos {

void bindText(QLineEdit* field, state::TextController& controller)
{
    field->setText(controller.text());
    QObject::connect(field, &QLineEdit::textChanged, &controller, [&controller](const QString& text) {
        controller.setText(text);
    });
    QObject::connect(&controller, &state::TextController::textChanged, field, [field](const QString& text) {
        // Equal text ends the round trip: typing changes the controller, whose signal comes back
        // here. Otherwise the cursor is restored, cut to the new length: from 5 to 3 for "abc".
        if (field->text() == text)
            return;
        const int cursor = field->cursorPosition();
        field->setText(text);
        field->setCursorPosition(qMin(cursor, int(text.size())));
    });
}

} // namespace orvella::pos
