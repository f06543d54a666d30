/*
 * Builds the credential fields, their eye button and the labels of the auth screens. A shared
 * helper makes the field with its icon and language-following label; the e-mail and password
 * functions add their own check and input mode. The echo mode of the line edit is what tells
 * whether a password is hidden, and the eye button is redrawn from it after each click. The eye's
 * colour travels with the button as a property, so the icon can be changed later without passing
 * the colour again.
 */
#include "auth/ui/auth_form_kit.h"

#include "auth/ui/auth_input_decoration.h"
#include "auth/ui/auth_resources.h"
#include "auth/ui/auth_text_field.h"
#include "core/navigation/navigator.h"
#include "core/runtime/app_context.h"
#include "core/session/credential_checks.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"

#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QToolButton>

namespace orvella {

namespace {

// An icon of the sign-in set (drawn in white) in another colour.
QIcon tintedIcon(const QString& path, const QColor& colour)
{
    // Renders the drawing at 18, 36 and 54 pixels: the eye button's icon size and its double and
    // triple, so that the icon need not be enlarged on dense screens.
    QSvgRenderer renderer(path);
    QIcon icon;
    for (const int side : { 18, 36, 54 }) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, side, side));
        // Keeps the shape and its soft edges, takes the colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // Painted fully opaque on purpose; the colour's alpha is applied once, in the step below.
        painter.fillRect(pixmap.rect(), QColor(colour.red(), colour.green(), colour.blue()));
        // The painter has to let go of the pixmap before the pixmap is replaced or added to the
        // icon.
        painter.end();
        if (colour.alpha() < 255) {
            QPixmap faded(side, side);
            faded.fill(Qt::transparent);
            QPainter fade(&faded);
            // An alpha of 128 draws the tinted picture at about half strength, soft edges
            // included.
            fade.setOpacity(colour.alphaF());
            fade.drawPixmap(0, 0, pixmap);
            fade.end();
            pixmap = faded;
        }
        icon.addPixmap(pixmap);
    }
    return icon;
}

// A credential field with its icon and the label the language gives it; its line edit is
// named objectName, the field objectName + "Field".
AuthTextField* credentialField(const QString& icon, l10n::Getter label, const QString& objectName,
                               QWidget* parent)
{
    // label is a pointer to a member function of S, not a finished text, so the lambda below can
    // ask for the text again when the language changes.
    auto* field = new AuthTextField(authInputDecoration(icon, (S::of(parent).*label)()), parent);
    field->setObjectName(objectName + QStringLiteral("Field"));
    l10n::followLanguage(field, [field, label] { field->setLabel((S().*label)()); });
    field->lineEdit()->setObjectName(objectName);
    return field;
}

} // namespace

AuthTextField* authEmailField(const QString& objectName, QWidget* parent)
{
    auto* field = credentialField(QStringLiteral("mail"), &S::lableEmail, objectName, parent);
    field->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    field->setValidator(&credential_checks::email);
    return field;
}

// The eye is made without a parent and becomes the field's child in setTrailing. The click handler
// has field as its context, so the connection ends with the field.
AuthTextField* authPasswordField(const QString& objectName, QWidget* parent, const QColor& eyeColour)
{
    auto* field = credentialField(QStringLiteral("lock"), &S::lablePassword, objectName, parent);
    field->lineEdit()->setEchoMode(QLineEdit::Password);
    field->setValidator(&credential_checks::password);
    QToolButton* eye = authEyeButton(objectName + QStringLiteral("Toggle"), eyeColour);
    QObject::connect(eye, &QToolButton::clicked, field, [field, eye] {
        // This is the state to change to: a text that is visible now gives true, which hides it
        // and shows the crossed eye.
        const bool hidden = !authTextHidden(field);
        field->lineEdit()->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
        showAuthEye(eye, hidden);
    });
    field->setTrailing(eye);
    return field;
}

bool authTextHidden(const AuthTextField* field)
{
    // Only the Password mode counts as hidden; the other echo modes give false.
    return field->lineEdit()->echoMode() == QLineEdit::Password;
}

QToolButton* authEyeButton(const QString& objectName, const QColor& colour, QWidget* parent)
{
    auto* eye = new QToolButton(parent);
    // Has to be set before showAuthEye is called below, which reads the colour back from this
    // property.
    eye->setProperty("iconColour", colour);
    eye->setObjectName(objectName);
    // A click on the eye leaves the keyboard focus in the field, so typing can go on.
    eye->setFocusPolicy(Qt::NoFocus);
    eye->setCursor(Qt::PointingHandCursor);
    eye->setAutoRaise(true);
    eye->setIconSize(QSize(18, 18));
    eye->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 6px; }"));
    showAuthEye(eye, true);
    return eye;
}

void showAuthEye(QToolButton* eye, bool hidden)
{
    const QString path = auth_resources::iconPath(hidden ? QStringLiteral("eye_off") : QStringLiteral("eye"));
    const QColor colour = eye->property("iconColour").value<QColor>();
    // An invalid colour, the default, means no tint: the icon is used as it was drawn.
    eye->setIcon(colour.isValid() ? tintedIcon(path, colour) : QIcon(path));
    eye->setProperty("textHidden", hidden);
}

QLabel* authLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    // HexArgb writes the alpha as well (#AARRGGBB); the plain colour name would lose it and make a
    // translucent label opaque.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name(QColor::HexArgb)));
    label->setWordWrap(true);
    return label;
}

navigation::Navigator* authNavigatorFor(const QWidget* page, const AppContext& context)
{
    // A navigator found around the page wins, so nested navigation stays inside its own navigator.
    if (auto* nav = navigation::Navigator::of(page))
        return nav;
    return context.rootNavigator;
}

} // namespace orvella
