/*
 * Cleans or refuses text while it is typed into the phone and amount fields. The phone validator
 * rewrites the input instead of rejecting stray characters, and follows the field's textChanged
 * signal to know what stood there before the change.
 */
#include "parties/ui/party_input_rules.h"

#include "parties/logic/party_form_values.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace orvella::parties {

PhoneDigitsValidator::PhoneDigitsValidator(QLineEdit* edit, QObject* parent)
    : QValidator(parent)
{
    // The field's text while validating is already the changed one: keep the last one shown.
    if (edit) {
        m_shown = edit->text();
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_shown = text; });
    }
}

QValidator::State PhoneDigitsValidator::validate(QString& input, int& pos) const
{
    // Counts digits, not characters, so the cursor keeps its place: "98-76" with the cursor after
    // "98-7" becomes "9876" with the cursor at 3.
    const int digitsBeforeCursor = int(digitsOf(input.left(pos)).size());
    QString digits = digitsOf(input);
    if (digits.size() > kPhoneLength) {
        // With ten digits shown, an eleventh is refused and the field stays as it was. With four
        // shown, a long paste is cut to ten instead.
        if (m_shown.size() >= kPhoneLength)
            return Invalid;
        digits.truncate(kPhoneLength);
    }
    input = digits;
    pos = qMin(digitsBeforeCursor, int(digits.size()));
    return Acceptable;
}

QValidator* amountValidator(QObject* parent)
{
    // Each part is optional, so an empty text and a lone "." also pass; "12.5" passes and "1.2.3"
    // does not.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d*\\.?\\d*$")), parent);
}

} // namespace orvella::parties
