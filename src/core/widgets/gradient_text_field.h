#pragma once

#include "core/widgets/text_field_options.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace orvella {

// A form field inside a 1.5-pixel frame painted with a horizontal gradient from 0xFF243642 to
// 0xFF3A5463 (radius 8), the field on the card colour. The label stands in the field while it
// is empty and unfocused and floats above the text otherwise; with obscureText set the text
// is hidden (setObscureText switches, for a show/hide suffix button).
class GradientTextField final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GradientTextField)
public:
    explicit GradientTextField(const TextFieldOptions& options, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return _edit; }
    QString text() const;
    void setObscureText(bool obscure);
    void setLabel(const QString& label);
    void setHint(const QString& hint);
    bool isLabelFloating() const;
    bool validate();
    QString errorText() const;

Q_SIGNALS:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshLabel();

    TextFieldOptions _options;
    QLineEdit* _edit;
    QLabel* _floating;
    QLabel* _error;
};

} // namespace orvella
