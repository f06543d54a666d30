#pragma once

#include <QColor>

#include <optional>

namespace orvella::xlsx {

enum class CellAlign { General, Left, Center, Right };

// The look of written cells (header rows, totals).
struct CellStyle
{
    bool bold = false;
    std::optional<QColor> fill;
    std::optional<QColor> fontColor;
    std::optional<double> fontSize;
    CellAlign align = CellAlign::General;
    bool thinBorder = false;
    // Long texts break into lines within the column's width.
    bool wrap = false;

    bool operator==(const CellStyle&) const = default;
};

} // namespace orvella::xlsx
