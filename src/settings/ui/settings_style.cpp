/*
 * Builds the parts the settings pages are made of and wires their shared keys. A page usually
 * starts from titledBody, adds its content to the returned column and hands the body to
 * installBody, which puts it into the page's layout. Text that follows the language is set once on
 * creation and then bound with l10n::bindText. closeOnEscape and submitOnCtrlReturn add the
 * keyboard handling to a finished page widget.
 */
#include "settings/ui/settings_style.h"

#include "core/navigation/navigator.h"
#include "core/shell/global_popup.h"
#include "core/ui/button_look.h"
#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"
#include "core/l10n/s.h"
#include "core/widgets/page_escape.h"
#include "core/widgets/page_keys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>

namespace orvella::settings::style {

QFont font(int pixelSize, int weight)
{
    QFont f(QStringLiteral("Poppins"));
    f.setPixelSize(pixelSize);
    // The weights are on Qt 6's scale, where 400 is normal, 600 demi-bold and 700 bold.
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

QLabel* label(const QString& text, int pixelSize, int weight, const QColor& colour, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font(pixelSize, weight));
    // name() gives #RRGGBB and drops the alpha, so a translucent colour comes out opaque. The
    // transparent background lets the panel or tile behind the label show through.
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    return l;
}

QWidget* titleBar(l10n::Getter title, QWidget* parent, QWidget* trailing)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("settingsTitleBar"));
    // With 8 above and below, 40 pixels of height remain for the heading and the trailing widget.
    bar->setFixedHeight(56);
    auto* row = ui::row(bar, {24, 8, 24, 8});
    auto* heading = label((S().*title)(), 20, 700, ui::role::kInk, bar);
    heading->setObjectName(QStringLiteral("settingsTitle"));
    l10n::bindText(heading, title);
    row->addWidget(heading);
    row->addStretch(1);
    if (trailing) {
        // From here the bar owns trailing and deletes it with itself.
        trailing->setParent(bar);
        row->addWidget(trailing);
    }
    return bar;
}

QWidget* panel(QWidget* parent)
{
    auto* box = new QWidget(parent);
    ui::styleAsCard(box, QStringLiteral("settingsPanel"));
    return box;
}

QPushButton* primaryButton(const QString& text, QWidget* parent)
{
    return ui::styledButton(text,
        {.fill = ui::role::kAccent, .text = Qt::white, .paddingVertical = 8, .paddingHorizontal = 26,
            .hoverFill = ui::role::kAccentRaised, .focusLikeHover = true, .disabledFill = ui::role::kFaint,
            .minimumHeight = 44, .minimumWidth = 140, .font = font(15, 600)},
        parent);
}

TitledBody titledBody(l10n::Getter title)
{
    // The body has no parent yet; it belongs to the caller until it is laid into a page, for
    // example by installBody.
    auto* body = new QWidget;
    auto* column = ui::column(body, {0, 0, 0, 0}, 0);
    column->addWidget(titleBar(title, body));
    return { body, column };
}

QPushButton* saveButton(const char* name, QWidget* parent, QObject* context, const std::function<void()>& save)
{
    QPushButton* button = primaryButton(S::of(parent).save(), parent);
    button->setObjectName(QString::fromLatin1(name));
    l10n::bindText(button, &S::save);
    // context is the receiver, so the connection ends when it is destroyed and save cannot run on
    // a form that is gone.
    QObject::connect(button, &QPushButton::clicked, context, save);
    return button;
}

QPushButton* outlinedButton(const QString& text, QWidget* parent)
{
    return ui::styledButton(text,
        {.fill = Qt::white, .text = ui::role::kAccent, .borderWidth = 1.5, .border = ui::role::kAccent,
            .paddingVertical = 8, .paddingHorizontal = 22, .hoverFill = ui::role::kSunken, .focusLikeHover = true,
            .disabledText = ui::role::kFaint, .disabledBorder = ui::role::kBorderStrong, .minimumHeight = 42,
            .font = font(14, 600)},
        parent);
}

void closeOnEscape(QWidget* page, bool form)
{
    if (form)
        ui::watchUnsavedWork(page);
    ui::leaveOnEscape(page, [page] { ui::popPage(page); });
}

void submitOnCtrlReturn(QWidget* page, QWidget* context, const std::function<void()>& action)
{
    // Qt tells the main Return key from the keypad's Enter, so each needs its own shortcut.
    for (const QKeySequence& key :
        { QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter) }) {
        auto* shortcut = new QShortcut(key, page);
        // Limits the shortcut to when the focus is on page or inside it. The default reaches the
        // whole window, where two pages with the same keys would make the shortcut ambiguous and
        // neither would simply fire.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, context, action);
    }
    // A plain Return that no field took saves too.
    orvella::ui::submitOnReturn(page, [context = QPointer<QWidget>(context), action] {
        // This callback is given no receiver object, so the QPointer does what context does for
        // the shortcuts above: once context is destroyed, action no longer runs.
        if (context)
            action();
    });
}

QWidget* loadingPage(const char* name)
{
    return ui::loadingPage(QString::fromLatin1(name), nullptr, QSize(160, 0));
}

void installBody(QWidget* page, QWidget* body, state::ProviderContainer* container)
{
    auto* outer = ui::column(page, {0, 0, 0, 0});
    if (container)
        outer->addWidget(new GlobalPopup(body, *container, page));
    else
        outer->addWidget(body);
}

} // namespace orvella::settings::style
