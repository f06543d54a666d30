#pragma once

#include "core/ui/style_kit.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>

class QLabel;
class QLoggingCategory;
class QPushButton;
class QWidget;

namespace orvella {

struct AppContext;
class GradientTextField;
namespace ui {
class LoadingOverlay;
}

// Small pieces the account screens share.
namespace account_widgets {

// The application font at a pixel size and weight (100-900).
using ui::pixelFont;
// Sets text on a word-wrapped label with room between its lines (the font's own spacing is
// tight for wrapped sentences). The label shows it as rich text; its plain words stay.
void setSpacedText(QLabel* label, const QString& html);
// A flat text button in the link colour (#7FA7B8 by default), weight 700.
QPushButton* linkButton(const QString& text, QWidget* parent = nullptr, const QColor& colour = QColor(0x7F, 0xA7, 0xB8));
// The colour of a password field's eye on the dark frame: white at 70 %.
inline constexpr QColor kEyeOnDarkFrame{255, 255, 255, 178};
// A password field (hint "********", text hidden) with its own eye button, named
// objectName + "Toggle", that shows and hides this field alone. objectName goes to the line edit.
GradientTextField* passwordField(const QString& label, const QString& objectName,
                                 std::function<QString(const QString&)> validator, QWidget* parent = nullptr);
// The check of a repeated password: not empty and the same as the text of first.
std::function<QString(const QString&)> matchingPassword(const GradientTextField* first);

// The whole of page for body: inside the global popup when the context has a container.
void fillPage(QWidget* page, QWidget* body, const AppContext& context);

// The gradient look of a screen's main button, with the pointing-hand cursor.
void styleGradientButton(QPushButton* button);

// Leaves page: back to the page below it, or sign-in in its place when it is the only page.
// A sign-in that cannot be opened is logged to log.
void leaveForSignIn(const QWidget* page, const AppContext& context, const QLoggingCategory& log);

// The end of a screen's request: dismisses overlay, then, while page is still there, shows
// message in the snack bar. True when page is still there and the request succeeded.
bool showOutcome(QWidget* page, ui::LoadingOverlay* overlay, bool ok, const QString& message);

} // namespace account_widgets
} // namespace orvella
