#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace orvella {

struct AppContext;
namespace navigation {
class Navigator;
}

// Small pieces the account screens share.
namespace account_widgets {

// The application font at a pixel size and weight (100-900).
QFont pixelFont(int pixelSize, int weight);
// A word-wrapped label in a font and colour on a transparent background.
QLabel* label(const QString& text, const QFont& font, const QColor& colour, QWidget* parent = nullptr);
// A flat text button in the link colour (#7FA7B8 by default), weight 700.
QPushButton* linkButton(const QString& text, QWidget* parent = nullptr, const QColor& colour = QColor(0x7F, 0xA7, 0xB8));
// The eye button at the end of a password field; hidden: the field hides its text.
QToolButton* passwordToggle(const QString& objectName, QWidget* parent = nullptr);
void showPasswordState(QToolButton* toggle, bool hidden);
// The navigator that shows page, else the context's root navigator.
navigation::Navigator* navigatorFor(const QWidget* page, const AppContext& context);

} // namespace account_widgets
} // namespace orvella
