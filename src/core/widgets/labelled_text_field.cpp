/*
 * Builds a PosModernTextField from a few strings, setting only label, hint and validator; the
 * other options keep their defaults.
 */
#include "core/widgets/labelled_text_field.h"

#include "core/widgets/pos_modern_text_field.h"
#include "core/widgets/text_field_options.h"

#include <utility>

namespace orvella {

PosModernTextField* labelledTextField(const QString& name, const QString& label, const QString& hint,
    const QString& text, QWidget* parent, std::function<QString(const QString&)> validator)
{
    TextFieldOptions options;
    options.label = label;
    options.hint = hint;
    options.validator = std::move(validator);
    auto* field = new PosModernTextField(options, parent);
    // Set after construction, so this name replaces one the constructor may have given.
    field->setObjectName(name);
    field->setText(text);
    return field;
}

} // namespace orvella
