#pragma once

#include <QColor>
#include <QString>

class QFont;
class QLabel;
class QToolButton;
class QWidget;

namespace orvella {

struct AppContext;
class AuthTextField;
namespace navigation {
class Navigator;
}

// The fields, eye button and small pieces the sign-in and account screens share.

// The e-mail field: the "mail" icon, the e-mail label (it follows the language), e-mail input
// hints and the e-mail check. objectName goes to the line edit, objectName + "Field" to the field.
AuthTextField* authEmailField(const QString& objectName, QWidget* parent);

// The password field: the "lock" icon, the password label (it follows the language), its text
// hidden and the password check, with an eye button at its end (objectName + "Toggle") that
// shows the text and hides it again. objectName goes to the line edit, objectName + "Field"
// to the field. eyeColour: the colour the eye is drawn in; without one, the icon's own white.
AuthTextField* authPasswordField(const QString& objectName, QWidget* parent, const QColor& eyeColour = QColor());
// True while field hides its text.
bool authTextHidden(const AuthTextField* field);

// The eye button at the end of a password field, showing a hidden text. colour: the colour the
// eye is drawn in; without one, the icon's own white.
QToolButton* authEyeButton(const QString& objectName, const QColor& colour = QColor(), QWidget* parent = nullptr);
// Shows on an eye button whether its field hides its text.
void showAuthEye(QToolButton* eye, bool hidden);

// A word-wrapped label in a font and colour on a transparent background.
QLabel* authLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent = nullptr);

// The navigator that shows page, else the context's root navigator.
navigation::Navigator* authNavigatorFor(const QWidget* page, const AppContext& context);

} // namespace orvella
