#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include <limits>

namespace orvella::pdf {

// Lengths are PDF points (1/72 inch); the writer runs at 72 dpi so one unit is one point.
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
inline constexpr double kMm = 72.0 / 25.4;

struct EdgeInsets
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    static constexpr EdgeInsets all(double v) { return { v, v, v, v }; }
    static constexpr EdgeInsets symmetric(double horizontal, double vertical)
    {
        return { horizontal, vertical, horizontal, vertical };
    }
    static constexpr EdgeInsets only(double l, double t, double r, double b) { return { l, t, r, b }; }
    constexpr double horizontal() const { return left + right; }
    constexpr double vertical() const { return top + bottom; }
};

// Where a child sits inside a larger box: x and y run from -1 (start) to 1 (end).
struct Alignment
{
    double x = 0;
    double y = 0;

    static constexpr Alignment topLeft() { return { -1, -1 }; }
    static constexpr Alignment topCenter() { return { 0, -1 }; }
    static constexpr Alignment topRight() { return { 1, -1 }; }
    static constexpr Alignment centerLeft() { return { -1, 0 }; }
    static constexpr Alignment center() { return { 0, 0 }; }
    static constexpr Alignment centerRight() { return { 1, 0 }; }
    static constexpr Alignment bottomLeft() { return { -1, 1 }; }
    static constexpr Alignment bottomCenter() { return { 0, 1 }; }
    static constexpr Alignment bottomRight() { return { 1, 1 }; }

    // Offset of a child of size inner inside outer.
    QPointF offset(QSizeF outer, QSizeF inner) const
    {
        return { (outer.width() - inner.width()) * (x + 1) / 2, (outer.height() - inner.height()) * (y + 1) / 2 };
    }
};

struct BorderSide
{
    QColor color = Qt::black;
    double width = 0; // 0: no line

    bool visible() const { return width > 0 && color.alpha() > 0; }
};

struct Border
{
    BorderSide left;
    BorderSide top;
    BorderSide right;
    BorderSide bottom;

    static Border all(QColor color = Qt::black, double width = 1)
    {
        const BorderSide side { color, width };
        return { side, side, side, side };
    }
    bool uniform() const
    {
        auto same = [](const BorderSide& a, const BorderSide& b) { return a.width == b.width && a.color == b.color; };
        return same(left, top) && same(left, right) && same(left, bottom);
    }
    bool any() const { return left.visible() || top.visible() || right.visible() || bottom.visible(); }
};

// The sizes a child may take, as in a box layout: minimum and maximum width and height.
struct Constraints
{
    double minWidth = 0;
    double maxWidth = kInfinity;
    double minHeight = 0;
    double maxHeight = kInfinity;

    static Constraints tight(QSizeF size) { return { size.width(), size.width(), size.height(), size.height() }; }
    static Constraints loose(QSizeF size) { return { 0, size.width(), 0, size.height() }; }
    Constraints loosened() const { return { 0, maxWidth, 0, maxHeight }; }
    Constraints deflate(const EdgeInsets& e) const;
    QSizeF constrain(QSizeF size) const;
    bool boundedWidth() const { return maxWidth < kInfinity; }
    bool boundedHeight() const { return maxHeight < kInfinity; }
};

} // namespace orvella::pdf
