#include "account/ui/account_widgets.h"

#include "account/ui/account_screen_hooks.h"
#include "auth/ui/auth_resources.h"
#include "auth/ui/auth_style.h"
#include "core/navigation/navigator.h"
#include "core/runtime/app_context.h"
#include "core/shell/global_popup.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/gradient_text_field.h"
#include "core/l10n/s.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace orvella::account_widgets {

QFont pixelFont(int pixelSize, int weight)
{
    QFont f;
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    return f;
}

QLabel* label(const QString& text, const QFont& font, const QColor& colour, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name(QColor::HexArgb)));
    l->setWordWrap(true);
    return l;
}

void setSpacedText(QLabel* label, const QString& html)
{
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("<div style=\"line-height: 135%;\">") + html + QStringLiteral("</div>"));
}

QPushButton* linkButton(const QString& text, QWidget* parent, const QColor& colour)
{
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(authFont(14, 700));
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                         " padding: 6px 4px; }"
                                         "QPushButton:hover, QPushButton:focus { text-decoration: underline; }")
                              .arg(colour.name()));
    return button;
}

namespace {

// An icon of the sign-in set (drawn in white) in another colour.
QIcon tintedIcon(const QString& path, const QColor& colour)
{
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
        painter.fillRect(pixmap.rect(), QColor(colour.red(), colour.green(), colour.blue()));
        painter.end();
        if (colour.alpha() < 255) {
            QPixmap faded(side, side);
            faded.fill(Qt::transparent);
            QPainter fade(&faded);
            fade.setOpacity(colour.alphaF());
            fade.drawPixmap(0, 0, pixmap);
            fade.end();
            pixmap = faded;
        }
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QToolButton* passwordToggle(const QString& objectName, QWidget* parent, const QColor& colour)
{
    auto* toggle = new QToolButton(parent);
    toggle->setProperty("iconColour", colour);
    toggle->setObjectName(objectName);
    toggle->setFocusPolicy(Qt::NoFocus);
    toggle->setCursor(Qt::PointingHandCursor);
    toggle->setAutoRaise(true);
    toggle->setIconSize(QSize(18, 18));
    toggle->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 6px; }"));
    showPasswordState(toggle, true);
    return toggle;
}

void showPasswordState(QToolButton* toggle, bool hidden)
{
    const QColor colour = toggle->property("iconColour").value<QColor>();
    toggle->setIcon(tintedIcon(auth_resources::iconPath(hidden ? QStringLiteral("eye_off") : QStringLiteral("eye")), colour));
    toggle->setProperty("textHidden", hidden);
}

GradientTextField* passwordField(const QString& label, const QString& objectName,
                                 std::function<QString(const QString&)> validator, QWidget* parent)
{
    // The field sits on a white card: the eye is grey there.
    auto* toggle = passwordToggle(objectName + QStringLiteral("Toggle"), nullptr, QColor(0x4B, 0x55, 0x63));
    TextFieldOptions options;
    options.label = label;
    options.hint = QStringLiteral("********");
    options.obscureText = true;
    options.suffix = toggle;
    options.validator = std::move(validator);
    auto* field = new GradientTextField(options, parent);
    field->lineEdit()->setObjectName(objectName);
    // Each eye button changes its own field alone.
    QObject::connect(toggle, &QToolButton::clicked, field, [field, toggle] {
        const bool hidden = !toggle->property("textHidden").toBool();
        field->setObscureText(hidden);
        showPasswordState(toggle, hidden);
    });
    return field;
}

std::function<QString(const QString&)> matchingPassword(const GradientTextField* first)
{
    return [first](const QString& text) {
        if (text.isEmpty())
            return S::current().passwordCannotBeEmpty();
        if (text != first->text())
            return S::current().passwordsDoNotMatch();
        return QString();
    };
}

void fillPage(QWidget* page, QWidget* body, const AppContext& context)
{
    auto* layout = ui::column(page, {0, 0, 0, 0});
    if (context.container)
        layout->addWidget(new GlobalPopup(body, *context.container, page));
    else
        layout->addWidget(body);
}

void styleGradientButton(QPushButton* button)
{
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                                         " stop:0 #4A7285, stop:1 #335363); color: white; border: none;"
                                         " border-radius: 12px; padding: 8px 24px; font-weight: 600; }"
                                         "QPushButton:focus { border: 2px solid #0077A3; }"));
}

navigation::Navigator* navigatorFor(const QWidget* page, const AppContext& context)
{
    if (auto* nav = navigation::Navigator::of(page))
        return nav;
    return context.rootNavigator;
}

void leaveForSignIn(const QWidget* page, const AppContext& context, const QLoggingCategory& log)
{
    navigation::Navigator* nav = navigatorFor(page, context);
    if (!nav)
        return;
    if (nav->canPop()) {
        nav->pop();
        return;
    }
    try {
        nav->replaceAll(QString::fromLatin1(kAccountSignInRoute));
    } catch (const std::exception& e) {
        qCWarning(log) << "Sign-in not opened:" << e.what();
    }
}

bool showOutcome(QWidget* page, ui::LoadingOverlay* overlay, bool ok, const QString& message)
{
    if (overlay)
        overlay->dismiss();
    if (!page)
        return false;
    ui::TolvaneCustomSnackBar::show(page, ok, message);
    return ok;
}

} // namespace orvella::account_widgets
