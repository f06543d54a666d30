/*
 * Answers colour questions from a widget's palette, or from the application's when no widget is
 * given.
 */
#include "core/widgets/theme_helpers.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace orvella {

namespace {
QPalette paletteOf(const QWidget* context)
{
    return context ? context->palette() : QApplication::palette();
}
} // namespace

QColor getTextColor(const QWidget* context)
{
    return paletteOf(context).color(QPalette::WindowText);
}

bool isDarkMode(const QWidget* context)
{
    const QPalette palette = paletteOf(context);
    // Dark means that the background is less light than its text; equal lightness counts as light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

} // namespace orvella
