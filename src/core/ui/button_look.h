#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QPushButton;
class QWidget;

namespace orvella::ui {

// How a push button looks: its fill, text and border, its corners, padding and type, and what
// changes under the pointer, with the keyboard focus and while it is disabled. A colour left
// invalid, a width or size of 0 and a font left empty are not written at all.
struct ButtonLook
{
    QColor fill;
    QColor text;
    qreal borderWidth = 0; // 0 draws no border
    QColor border;
    int radius = 10;
    int paddingVertical = 0;
    int paddingHorizontal = 0;
    int fontSize = 0;
    int fontWeight = 0;
    QColor hoverFill;
    bool focusLikeHover = false; // the keyboard focus takes the hover fill
    qreal focusBorderWidth = 0; // the border the keyboard focus draws, 0 for none
    QColor focusBorder;
    QColor disabledFill;
    QColor disabledText;
    QColor disabledBorder;
    int minimumHeight = 0;
    int minimumWidth = 0;
    std::optional<QFont> font;
};

// The style sheet that draws look on a QPushButton.
QString buttonStyleSheet(const ButtonLook& look);

// Gives button the look: the pointing-hand cursor, the minimum size, the font and the style sheet.
void applyButtonLook(QPushButton* button, const ButtonLook& look);

// A push button with text in the look.
QPushButton* styledButton(const QString& text, const ButtonLook& look, QWidget* parent = nullptr);

} // namespace orvella::ui
