#pragma once

#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Colours and type of the home screens (light palette only).
namespace orvella::home::style {

// The chart series and the cards' own tones.
inline constexpr QColor kSales{0x10, 0xB9, 0x81};    // sales: green, in charts and legends alike
inline constexpr QColor kPurchase{0x3B, 0x82, 0xF6}; // purchases: blue
inline constexpr QColor kViolet{0x8B, 0x5C, 0xF6};
inline constexpr QColor kRed{0xEF, 0x44, 0x44};
inline constexpr QColor kAmber{0xF5, 0x9E, 0x0B};
inline constexpr QColor kDivider{0x1F, 0x29, 0x37}; // grid and base lines (drawn at 20 %)
// The rest by role.
inline constexpr QColor kInk = ui::role::kTitle;
inline constexpr QColor kSlate = ui::role::kMuted;
inline constexpr QColor kMuted = ui::role::kFaint;
inline constexpr QColor kBorder = ui::role::kBorder;
inline constexpr QColor kDarkAccent = ui::role::kAccent; // the selected bottom-bar item
inline constexpr QColor kNavGrey = ui::role::kHint;

// A label in the given size, weight and colour.
QLabel* label(const QString& text, int pixelSize, int weight, const QColor& color, QWidget* parent);
// The filled Retry of a home screen's error, height pixels high and named name.
QPushButton* retryButton(const QString& text, const QString& name, int height, QWidget* parent);
// The shared helpers, as every screen has them (core/ui/style_kit.h).
using ui::css;
using ui::pixelFont;

} // namespace orvella::home::style
