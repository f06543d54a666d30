#pragma once

#include "core/widgets/text_field_options.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace orvella {

class RoundedCard;

// The pill-shaped form field: white, radius 24, a 1-pixel 0xFFE2E8F0 border and a soft shadow,
// 5 of margin above and below, with the label, the hint in grey and the suffix inside.
// The field's text lives in lineEdit() ("posModernTextFieldEdit"); a read-only field still
// reports taps (edit screens open a picker that way).
class PosModernTextField final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PosModernTextField)
public:
    explicit PosModernTextField(const TextFieldOptions& options, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return _edit; }
    QString text() const;
    void setText(const QString& text);
    // The label (when the field was made with one) and the hint.
    void setLabel(const QString& label);
    void setHint(const QString& hint);

    // The rounded white pill a field sits on, with the room for its shadow: other controls
    // that stand beside these fields sit on the same.
    static RoundedCard* makePill(QWidget* parent);
    // Runs the validator, shows its message under the field and says whether the text passed.
    bool validate();
    QString errorText() const;

Q_SIGNALS:
    void textChanged(const QString& text);
    void tapped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TextFieldOptions _options;
    QLineEdit* _edit;
    QLabel* _error;
};

} // namespace orvella
