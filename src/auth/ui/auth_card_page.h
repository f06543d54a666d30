#pragma once

#include <QColor>
#include <QMargins>

class QScrollArea;
class QWidget;

namespace orvella {

class RoundedCard;

// The card both auth frames stand on their background, and the scrolling page that centres it.
namespace auth_card {

// Room kept inside the card's widget for its shadow (blur 32, 14 downward).
inline constexpr QMargins kShadowRoom{24, 20, 24, 46};

// Radius 24, the fill, a black shadow at shadowOpacity with its room kept, and at most
// maxWidth wide besides that room.
void dress(RoundedCard* card, const QColor& fill, qreal shadowOpacity, int maxWidth);

// Fills background with a scroll area (no frame, no bars, the background showing through)
// whose page holds card centred both ways, margins around it.
QScrollArea* centreOn(QWidget* background, RoundedCard* card, const QMargins& margins);

} // namespace auth_card

} // namespace orvella
