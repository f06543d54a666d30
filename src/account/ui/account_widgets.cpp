/*
 * Supplies the widgets, the page frame and the end-of-request steps that the account screens
 * share. A screen wraps its body with fillPage, builds its inputs from passwordField and
 * matchingPassword, and hands the result of a request to showOutcome, which tells it whether to go
 * on. Nothing is kept here between calls; an eye button's state lives in its own "textHidden"
 * property.
 */
#include "account/ui/account_widgets.h"

#include "account/ui/account_screen_hooks.h"
#include "auth/ui/auth_form_kit.h"
#include "auth/ui/auth_style.h"
#include "core/navigation/navigator.h"
#include "core/runtime/app_context.h"
#include "core/shell/global_popup.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/gradient_text_field.h"
#include "core/l10n/s.h"

#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace orvella::account_widgets {

// html goes into the markup unchanged, so plain text has to be escaped first, as CheckEmailDialog
// does with toHtmlEscaped.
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
    // colour.name() gives "#rrggbb", for example "#7fa7b8" for the default, so an alpha in colour
    // is dropped.
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                         " padding: 6px 4px; }"
                                         "QPushButton:hover, QPushButton:focus { text-decoration: underline; }")
                              .arg(colour.name()));
    return button;
}

GradientTextField* passwordField(const QString& label, const QString& objectName,
                                 std::function<QString(const QString&)> validator, QWidget* parent)
{
    // The field sits on a white card: the eye is grey there.
    auto* toggle = authEyeButton(objectName + QStringLiteral("Toggle"), QColor(0x4B, 0x55, 0x63));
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
        // The new state is the reverse of the button's property; field and eye get the same value
        // so that they stay in step.
        const bool hidden = !toggle->property("textHidden").toBool();
        field->setObscureText(hidden);
        showAuthEye(toggle, hidden);
    });
    return field;
}

// The lambda reads first when it runs, so a later edit there counts too: "abc1" against "abc1"
// passes, and fails once first holds "abc2". It keeps a bare pointer, so first must live as long
// as the check can run.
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

void leaveForSignIn(const QWidget* page, const AppContext& context, const QLoggingCategory& log)
{
    navigation::Navigator* nav = authNavigatorFor(page, context);
    if (!nav)
        return;
    // Popping is tried first because replaceAll would also drop the page that opened this one.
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
    // The overlay goes even when the page is gone; a page closed during the request would
    // otherwise leave it up.
    if (overlay)
        overlay->dismiss();
    // This is false even when ok is true, so after a false the caller must check its page before
    // touching it.
    if (!page)
        return false;
    ui::TolvaneCustomSnackBar::show(page, ok, message);
    return ok;
}

} // namespace orvella::account_widgets
