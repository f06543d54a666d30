#pragma once

#include <QColor>

// The colours the report screens of this folder paint their figures, tabs, tiles and cards in.
namespace orvella::reports::colours {

// Money in, sales, profit.
inline const QColor kGreen(16, 185, 129);
// Money out, loss.
inline const QColor kRed(0xF2, 0x3B, 0x3D);
// Running balances and titles: the brand's slate.
inline const QColor kDark(0x24, 0x36, 0x42);
inline const QColor kBlue(59, 130, 246);
inline const QColor kAmber(245, 158, 11);
inline const QColor kViolet(139, 92, 246);
inline const QColor kIndigo(99, 102, 241);
inline const QColor kRose(244, 63, 94);
inline const QColor kTeal(20, 184, 166);

} // namespace orvella::reports::colours
