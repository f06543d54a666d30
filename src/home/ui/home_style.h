#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// Colours and type of the home screens (light palette only).
namespace orvella::home::style {

inline const QColor kSales{0x10, 0xB9, 0x81};    // sales: green, in charts and legends alike
inline const QColor kPurchase{0x3B, 0x82, 0xF6}; // purchases: blue
inline const QColor kViolet{0x8B, 0x5C, 0xF6};
inline const QColor kRed{0xEF, 0x44, 0x44};
inline const QColor kAmber{0xF5, 0x9E, 0x0B};
inline const QColor kInk{0x0F, 0x17, 0x2A};
inline const QColor kSlate{0x64, 0x74, 0x8B};
inline const QColor kMuted{0x94, 0xA3, 0xB8};
inline const QColor kBorder{0xE2, 0xE8, 0xF0};
inline const QColor kDarkAccent{0x24, 0x36, 0x42}; // the selected bottom-bar item
inline const QColor kNavGrey{0x82, 0x82, 0x82};
inline const QColor kDivider{0x1F, 0x29, 0x37};   // grid and base lines (drawn at 20 %)

QFont font(int pixelSize, int weight = QFont::Normal);
// A label in the given size, weight and colour.
QLabel* label(const QString& text, int pixelSize, int weight, const QColor& color, QWidget* parent);
// "rgba(r, g, b, a)" for style sheets.
QString css(const QColor& color);

} // namespace orvella::home::style
