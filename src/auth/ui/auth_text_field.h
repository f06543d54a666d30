#pragma once

#include "auth/ui/auth_input_decoration.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QSvgRenderer;

namespace orvella {

// A text field of the sign-in screens drawn with an AuthInputDecoration: the filled rounded
// box, the leading icon, the label (inside while the field is empty and unfocused, else
// floating in a gap of the top edge), white input text, an optional trailing widget and the
// validator's message under the box. Validation runs only when asked (validate()).
class AuthTextField final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuthTextField)
public:
    // validator answers a message for a text, or an empty text when it passes.
    using Validator = std::function<QString(const QString&)>;

    explicit AuthTextField(AuthInputDecoration decoration, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return m_edit; }
    QString text() const;
    void setValidator(Validator validator) { m_validator = std::move(validator); }
    // Takes ownership; placed inside the box at its right end.
    void setTrailing(QWidget* widget);
    // The decoration's label (the language may change while the field is shown).
    void setLabel(const QString& label);

    // Runs the validator and shows (or clears) its message; true when the text passed.
    bool validate();
    QString errorText() const { return m_error; }
    const AuthInputDecoration& decoration() const { return m_decoration; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // Return or Enter in the field.
    void submitted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int boxHeight() const;
    // Room above the outline for the upper half of the floating label.
    int topRoom() const;
    int errorHeight() const;
    QRectF boxRect() const;
    bool labelFloats() const;
    QFont labelFont(bool floating) const;
    void layOut();

    AuthInputDecoration m_decoration;
    QLineEdit* m_edit;
    QWidget* m_trailing = nullptr;
    QSvgRenderer* m_icon;
    Validator m_validator;
    QString m_error;
};

} // namespace orvella
