#pragma once

#include <QMargins>

class QWidget;

namespace orvella::ui {

// The content of holder inside margins: as wide as holder allows up to maxWidth, and centred
// across it once holder is wider.
QWidget* centredContent(QWidget* holder, const QMargins& margins, int maxWidth);

} // namespace orvella::ui
