#pragma once

#include <QColor>
#include <QPainterPath>
#include <QSizeF>
#include <QWidget>

namespace orvella::home {

// The background of a folder card of size w x h: a back sheet in white blended 0.38 towards
// the accent, and over it the front, white blended 0.22 towards it, with a tab over the left
// 40 % of the top edge.
struct FolderPainter
{
    QColor color;

    // Linear blend of every channel, alpha included: t = 0 gives from, 1 gives to.
    static QColor blend(const QColor& from, const QColor& to, qreal t);
    // The rectangle (30, 8.8) .. (w - 2, h), its top-right, bottom-right and bottom-left corners
    // rounded by 16.
    static QPainterPath backSheet(QSizeF size);
    // The front with its tab; the tab's curve ends at (0.4 w + 24, 22).
    static QPainterPath front(QSizeF size);

    QColor backColor() const { return blend(Qt::white, color, 0.38); }
    QColor frontColor() const { return blend(Qt::white, color, 0.22); }
    void paint(QPainter& painter, QSizeF size) const;
};

// A folder-shaped frame: the child sits 22 pixels below the top over the painted folder.
class FolderCard final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderCard)
public:
    static constexpr int kChildTop = 22;

    FolderCard(const QColor& color, QWidget* child, QWidget* parent = nullptr);

    QColor color() const { return m_painter.color; }
    QWidget* child() const { return m_child; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FolderPainter m_painter;
    QWidget* m_child;
};

} // namespace orvella::home
