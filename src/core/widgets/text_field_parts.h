#pragma once

#include "core/widgets/text_field_options.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// The pieces the shared text fields have alike.
namespace orvella::text_field_parts {

// Gives edit the fields' look (ink text in 14 px medium on no background of its own, grey
// hint) and the options' input formatter, puts it last in column, column into row and the
// options' suffix, when given, after it (owned by box).
void placeEdit(QLineEdit* edit, const TextFieldOptions& options, QVBoxLayout* column, QHBoxLayout* row,
               QWidget* box);

// Runs the options' validator on text and shows its message in error (hidden when there is
// none). True when the text passed.
bool validate(const TextFieldOptions& options, const QString& text, QLabel* error);

// The message shown in error, or nothing while it is hidden.
QString shownError(const QLabel* error);

} // namespace orvella::text_field_parts
