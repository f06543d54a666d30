/*
 * Sets up the line edit inside a text field and shows the result of its validation. The error
 * label itself holds that result: validate writes its text and visibility, and shownError reads
 * them back.
 */
#include "core/widgets/text_field_parts.h"

#include "core/widgets/widget_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvella::text_field_parts {

namespace wc = widget_colors;

void placeEdit(QLineEdit* edit, const TextFieldOptions& options, QVBoxLayout* column, QHBoxLayout* row,
               QWidget* box)
{
    edit->setFont(wc::font(14, 500));
    // No padding of the theme's own: the text lines up with the label above it.
    edit->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; padding: 0; color: %1; }")
                            .arg(wc::kInk.name()));
    QPalette pal = edit->palette();
    pal.setColor(QPalette::PlaceholderText, wc::kHintGrey);
    edit->setPalette(pal);
    if (options.inputFormatter)
        edit->setValidator(options.inputFormatter);
    column->addWidget(edit);
    row->addLayout(column, 1);
    if (options.suffix) {
        // The row may not belong to a widget yet, so the parent is set here rather than left to
        // the layout.
        options.suffix->setParent(box);
        row->addWidget(options.suffix);
    }
}

bool validate(const TextFieldOptions& options, const QString& text, QLabel* error)
{
    // Without a validator any text passes, which also clears an earlier message.
    const QString message = options.validator ? options.validator(text) : QString();
    error->setText(message);
    error->setVisible(!message.isEmpty());
    return message.isEmpty();
}

QString shownError(const QLabel* error)
{
    // isHidden reads the label's own flag, so a message still counts while the window around it is
    // not on screen.
    return error->isHidden() ? QString() : error->text();
}

} // namespace orvella::text_field_parts
