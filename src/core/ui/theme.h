#pragma once

#include "core/ui/app_text_theme.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

namespace orvella::ui {

// A theme as the widgets take it: the colours, the text roles, a palette, a style sheet and
// the default font. Sizes are window pixels: the design sizes times the screen-size scaling
// it was built for.
struct Theme
{
    bool dark = false;
    QString family;

    QColor pageBackground;
    QColor primary;
    QColor onPrimary;
    QColor secondary;
    QColor onSecondary;
    QColor tertiary;
    QColor onTertiary;
    QColor error;
    QColor onError;
    QColor surface;
    QColor onSurface;
    QColor background;
    QColor onBackground;
    QColor card;
    QColor disabled;

    QColor appBarBackground;
    QColor appBarForeground;
    QColor appBarShadow;
    TextStyle appBarTitle;

    QColor inputFill;
    // In window pixels: the design lengths (radius 14, padding 8 by 12) scaled.
    qreal inputRadius = 14;
    qreal inputPaddingVertical = 8;
    qreal inputPaddingHorizontal = 12;

    TextTheme text;

    QPalette palette;
    QString styleSheet;
    QFont font;
};

} // namespace orvella::ui
