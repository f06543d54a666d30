/*
 * Builds a light or dark theme and installs it application-wide. lightTheme and darkTheme choose
 * the colours and pass them to finish, which adds text styles and scaled metrics and derives the
 * palette, style sheet and default font. applyTheme copies the result into one function-local
 * static, read back through currentTheme, before handing the derived parts to the application.
 * Building a theme loads the fonts, so the QApplication has to exist by then.
 */
#include "core/ui/app_theme.h"

#include "core/ui/app_fonts.h"
#include "core/ui/theme_roles.h"

#include <QApplication>
#include <QStyleFactory>

namespace orvella::ui {

namespace {

QString hex(const QColor& c)
{
    // Opaque colours give #RRGGBB and others #AARRGGBB, the order Qt reads back; black with alpha
    // 0x1F gives #1f000000.
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

QPalette paletteOf(const Theme& t)
{
    QPalette p;
    // Both groups get the same colours, so a window looks no different after losing focus.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, t.pageBackground);
        p.setColor(group, QPalette::WindowText, t.onSurface);
        p.setColor(group, QPalette::Base, t.surface);
        p.setColor(group, QPalette::AlternateBase, t.inputFill);
        p.setColor(group, QPalette::Text, t.onSurface);
        p.setColor(group, QPalette::PlaceholderText, t.disabled);
        p.setColor(group, QPalette::Button, t.card);
        p.setColor(group, QPalette::ButtonText, t.onSurface);
        p.setColor(group, QPalette::Highlight, t.primary);
        p.setColor(group, QPalette::HighlightedText, t.onPrimary);
        p.setColor(group, QPalette::Link, t.primary);
        p.setColor(group, QPalette::ToolTipBase, t.card);
        p.setColor(group, QPalette::ToolTipText, t.onSurface);
        p.setColor(group, QPalette::BrightText, t.error);
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::HighlightedText}) {
        p.setColor(QPalette::Disabled, role, t.disabled);
    }
    p.setColor(QPalette::Disabled, QPalette::Window, t.pageBackground);
    p.setColor(QPalette::Disabled, QPalette::Base, t.surface);
    p.setColor(QPalette::Disabled, QPalette::Button, t.card);
    return p;
}

// Each arg call fills the lowest-numbered markers still left, so the order of the chain has to
// match the text: %1 and %2 together, %3 to %5 one by one, then %6 to %8 together.
QString styleSheetOf(const Theme& t)
{
    // Input fields: filled, rounded, no border line.
    return QStringLiteral(
               "QMainWindow, QDialog { background-color: %1; }\n"
               "QLineEdit, QPlainTextEdit, QTextEdit, QComboBox, QSpinBox, QDoubleSpinBox, "
               "QDateEdit, QTimeEdit {"
               " background-color: %2; border: none; border-radius: %3px;"
               " padding: %4px %5px; color: %6; selection-background-color: %7; }\n"
               "QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled, "
               "QComboBox:disabled { color: %8; }\n")
        .arg(hex(t.pageBackground), hex(t.inputFill))
        .arg(qRound(t.inputRadius))
        .arg(qRound(t.inputPaddingVertical))
        .arg(qRound(t.inputPaddingHorizontal))
        .arg(hex(t.onSurface), hex(t.primary), hex(t.disabled));
}

// Needs the colours set beforehand and must run once per theme: the metrics are multiplied in
// place, so a second pass would scale them again (10 at 1.5 gives 15, then 22.5).
Theme finish(Theme t, const QColor& textColor, qreal widthScale, qreal heightScale)
{
    t.family = AppFonts::mainFamily();
    t.text = AppTextTheme::getTextTheme(textColor, widthScale);
    t.appBarTitle = AppTextTheme::style(18, 700, t.appBarForeground, widthScale);
    t.inputRadius *= widthScale;
    t.inputPaddingVertical *= heightScale;
    t.inputPaddingHorizontal *= widthScale;
    t.palette = paletteOf(t);
    // Comes after the scaling, because the input radius and paddings are written into the text as
    // rounded pixels.
    t.styleSheet = styleSheetOf(t);
    t.font = t.text.bodyMedium.font();
    return t;
}

} // namespace

Theme lightTheme(qreal widthScale, qreal heightScale)
{
    Theme t;
    t.dark = false;
    t.pageBackground = Qt::white;
    t.primary = role::kPrimary;
    t.onPrimary = Qt::white;
    // Copies the value primary has now, so primary must be assigned first.
    t.secondary = t.primary;
    t.onSecondary = Qt::white;
    t.tertiary = t.primary;
    t.onTertiary = Qt::white;
    t.error = role::kError;
    t.onError = Qt::white;
    t.surface = Qt::white;
    t.onSurface = role::kOnSurface;
    t.background = Qt::white;
    t.onBackground = Qt::black;
    t.card = Qt::white;
    t.disabled = role::kDisabledText;
    t.appBarBackground = Qt::white;
    t.appBarForeground = role::kOnSurface;
    // Alpha 0x1F is 31 of 255, a black of about 12 percent opacity.
    t.appBarShadow = QColor::fromRgba(0x1F000000);
    t.inputFill = role::kFieldFill;
    return finish(t, role::kOnSurface, widthScale, heightScale);
}

Theme darkTheme(qreal widthScale, qreal heightScale)
{
    Theme t;
    t.dark = true;
    t.pageBackground = Qt::black;
    t.primary = QColor::fromRgba(0xFF00BAFF);
    t.onPrimary = Qt::white;
    t.secondary = t.primary;
    t.onSecondary = Qt::white;
    t.tertiary = t.primary;
    t.onTertiary = Qt::white;
    t.error = QColor::fromRgba(0xFFE85B5B);
    t.onError = Qt::black;
    t.surface = QColor::fromRgba(0xFF121212);
    t.onSurface = Qt::white;
    t.background = Qt::black;
    t.onBackground = Qt::white;
    t.card = QColor::fromRgba(0xFF121212);
    t.disabled = QColor::fromRgba(0xFF7A7A7A);
    t.appBarBackground = Qt::black;
    t.appBarForeground = Qt::white;
    t.appBarShadow = Qt::transparent;
    t.inputFill = QColor::fromRgba(0xFF121212);
    return finish(t, Qt::white, widthScale, heightScale);
}

namespace {
Theme& themeInForce()
{
    // Built on first use, so currentTheme gives the light theme at its default scales until
    // applyTheme replaces it.
    static Theme theme = lightTheme();
    return theme;
}
} // namespace

const Theme& currentTheme()
{
    return themeInForce();
}

void applyTheme(QApplication& app, const Theme& theme)
{
    // Stored first, since the setters below send change events and a handler that calls
    // currentTheme then already sees the new colours. References from currentTheme stay valid, but
    // their contents change here.
    themeInForce() = theme;
    // Fusion draws the palette as given, whatever the desktop's own style or dark mode says.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);
    app.setPalette(theme.palette);
    app.setFont(theme.font);
    app.setStyleSheet(theme.styleSheet);
}

} // namespace orvella::ui
