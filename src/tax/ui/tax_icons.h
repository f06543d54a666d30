#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace orvella::tax {

// The small line icons of the tax screens, drawn from vector outlines in one colour.
enum class TaxIcon { Percent, Group, Receipt, Edit, Delete, Add, Search, Close, Check, Refresh, ArrowDown, Toggle };

QIcon taxIcon(TaxIcon icon, QColor color);
QPixmap taxIconPixmap(TaxIcon icon, QColor color, int size);

} // namespace orvella::tax
