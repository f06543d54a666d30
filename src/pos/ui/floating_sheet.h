#pragma once

#include "core/widgets/overlay_dialog.h"

#include <QString>

namespace orvella::pos {

// A sheet of the point of sale that floats above the window's bottom edge: a dialog along the
// bottom (object name `name`, a lighter barrier) whose content is a clear frame holding a white
// card (`cardName`, the corner radius given, at most maxWidth wide), 16 from the sides and
// `bottom` above the edge. The caller fills the card and hands the frame to the dialog.
struct FloatingSheet {
    OverlayDialog* dialog = nullptr;
    QWidget* frame = nullptr;
    QWidget* card = nullptr;
};

FloatingSheet floatingSheet(
    QWidget* context, const QString& name, const QString& cardName, int radius, int maxWidth, int bottom);

} // namespace orvella::pos
