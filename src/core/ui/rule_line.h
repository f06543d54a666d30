#pragma once

#include "core/ui/theme_roles.h"

#include <QColor>

class QFrame;
class QWidget;

namespace orvella::ui {

// A horizontal rule between the parts of a sheet or card: a line frame drawn in colour.
QFrame* ruleLine(QWidget* parent, const QColor& colour = role::kBorder);

} // namespace orvella::ui
