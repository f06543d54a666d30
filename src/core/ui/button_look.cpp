/*
 * Turns a ButtonLook into a Qt style sheet and puts it on a push button. styledButton creates the
 * button and hands it to applyButtonLook, which sets the cursor, minimum size and font on the
 * widget itself and takes the rest from buttonStyleSheet. Nothing is remembered between calls, so
 * a changed look has to be applied again.
 */
#include "core/ui/button_look.h"

#include "core/ui/style_kit.h"

#include <QPushButton>

namespace orvella::ui {

namespace {

// QColor::name() writes #rrggbb without the alpha, so it serves opaque colours only; translucent
// ones go through css().
QString colour(const QColor& color)
{
    return color.alpha() == 255 ? color.name() : css(color);
}

// A width of 1.5 and opaque red give "1.5px solid #ff0000".
QString border(qreal width, const QColor& color)
{
    return QStringLiteral("%1px solid %2").arg(QString::number(width), colour(color));
}

} // namespace

QString buttonStyleSheet(const ButtonLook& look)
{
    QString base = QStringLiteral("background: %1; color: %2; border: %3; border-radius: %4px; padding: %5px %6px;")
                       .arg(colour(look.fill), colour(look.text),
                           look.borderWidth > 0 ? border(look.borderWidth, look.border) : QStringLiteral("none"))
                       .arg(look.radius)
                       .arg(look.paddingVertical)
                       .arg(look.paddingHorizontal);
    if (look.fontSize > 0)
        base += QStringLiteral(" font-size: %1px;").arg(look.fontSize);
    if (look.fontWeight > 0)
        base += QStringLiteral(" font-weight: %1;").arg(look.fontWeight);
    QString sheet = QStringLiteral("QPushButton { %1 }").arg(base);

    // With no hover colour the rule is left out, and the base fill stays under the pointer.
    if (look.hoverFill.isValid()) {
        sheet += look.focusLikeHover ? QStringLiteral("QPushButton:hover, QPushButton:focus")
                                     : QStringLiteral("QPushButton:hover");
        sheet += QStringLiteral(" { background: %1; }").arg(colour(look.hoverFill));
    }

    // The declarations are collected first, so that a look with none of the three disabled colours
    // gets no empty rule.
    QString disabled;
    if (look.disabledFill.isValid())
        disabled += QStringLiteral(" background: %1;").arg(colour(look.disabledFill));
    if (look.disabledBorder.isValid())
        disabled += QStringLiteral(" border-color: %1;").arg(colour(look.disabledBorder));
    if (look.disabledText.isValid())
        disabled += QStringLiteral(" color: %1;").arg(colour(look.disabledText));
    if (!disabled.isEmpty())
        sheet += QStringLiteral("QPushButton:disabled {%1 }").arg(disabled);

    // Written after the disabled rule, so a focused button shows its focus border.
    if (look.focusBorderWidth > 0)
        sheet += QStringLiteral("QPushButton:focus { border: %1; }").arg(border(look.focusBorderWidth, look.focusBorder));
    return sheet;
}

void applyButtonLook(QPushButton* button, const ButtonLook& look)
{
    button->setCursor(Qt::PointingHandCursor);
    if (look.minimumHeight > 0)
        button->setMinimumHeight(look.minimumHeight);
    if (look.minimumWidth > 0)
        button->setMinimumWidth(look.minimumWidth);
    // A font-size or font-weight in the style sheet takes precedence over this font.
    if (look.font)
        button->setFont(*look.font);
    button->setStyleSheet(buttonStyleSheet(look));
}

QPushButton* styledButton(const QString& text, const ButtonLook& look, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    applyButtonLook(button, look);
    return button;
}

} // namespace orvella::ui
