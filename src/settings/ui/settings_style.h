#pragma once

#include "core/l10n/follow_language.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace orvella::state {
class ProviderContainer;
}

// The look the settings screens share, and the habits every one of them has.
namespace orvella::settings::style {

QFont font(int pixelSize, int weight = 400);
// A plain-text label (server and user texts are never read as markup).
QLabel* label(const QString& text, int pixelSize, int weight, const QColor& colour, QWidget* parent);
// The page's title bar: the title (it follows the language) at the left, no back control (the
// shell has it), then trailing when given.
QWidget* titleBar(l10n::Getter title, QWidget* parent, QWidget* trailing = nullptr);
// A page's body (no margins, no spacing) and its column, the page's title bar first in it.
struct TitledBody {
    QWidget* body;
    QVBoxLayout* column;
};
TitledBody titledBody(l10n::Getter title);
// A white rounded panel.
QWidget* panel(QWidget* parent);
// The filled button of a form's main action, and the outlined one of a side action.
QPushButton* primaryButton(const QString& text, QWidget* parent);
QPushButton* outlinedButton(const QString& text, QWidget* parent);
// A form's Save button (its text follows the language), named name; a click runs save.
QPushButton* saveButton(const char* name, QWidget* parent, QObject* context, const std::function<void()>& save);

// The page behind a form while its record loads: a busy bar in the middle, named name.
QWidget* loadingPage(const char* name);
// Lays body out as the whole of page, under the offline cover when there is a container.
void installBody(QWidget* page, QWidget* body, state::ProviderContainer* container);

// Escape closes page through the navigator that holds it (as the shell's back control does),
// when it is not that navigator's first page; an open drop-down takes Escape for itself. A form
// (form: true) whose fields the user has changed asks before it is left.
void closeOnEscape(QWidget* page, bool form = false);
// Ctrl+Return anywhere on page runs action (the form's Continue or Save), and so does a Return
// that no field of the page took.
void submitOnCtrlReturn(QWidget* page, QWidget* context, const std::function<void()>& action);

} // namespace orvella::settings::style
