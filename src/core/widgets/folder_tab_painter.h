#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>

#include <memory>

class QPainter;

namespace orvella {

// Paints the folder-tab background behind the shell's content: its shadow, then the shape
// filled with a linear gradient of `colors`.
class FolderTabPainter final
{
public:
    using Colors = std::shared_ptr<const QList<QColor>>;

    // `begin`, `end`: the gradient's direction as fractions of the box (top-left to
    // bottom-right by default).
    FolderTabPainter(Colors colors, QColor shadowColor, qreal tabWidth,
                     QPointF begin = QPointF(0, 0), QPointF end = QPointF(1, 1));

    // The colours the shell gives it: 0xFFE2F8EE at 55 %, white at 35 %, 0xFFF0E6FA at 55 %.
    static Colors defaultColors();
    static QColor defaultShadowColor() { return QColor(0, 0, 0, 26); }

    void paint(QPainter& painter, QSizeF size) const;
    // Repaints for another colour list object (even with equal colours), another shadow
    // colour or another tab width.
    bool shouldRepaint(const FolderTabPainter& old) const;

    qreal tabWidth() const { return _tabWidth; }

private:
    Colors _colors;
    QColor _shadowColor;
    qreal _tabWidth;
    QPointF _begin;
    QPointF _end;
};

} // namespace orvella
