#pragma once

#include "core/widgets/soft_shadow.h"

#include <QColor>
#include <QWidget>
#include <QGradientStops>
#include <QList>

namespace orvella {

// A plain box with a fill (colour or diagonal gradient), rounded corners, an optional border
// and soft shadows; the shadows are drawn inside the widget's margin `shadowRoom`. The
// building block of the cards, pills and sheets of the shared widgets.
class RoundedCard final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RoundedCard)
public:
    struct Corners
    {
        qreal topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;
    };

    explicit RoundedCard(QWidget* parent = nullptr);

    // A card that stands alone in page, margins inside page around it: filled with fill and
    // rounded by radius. The caller gives it its size and content.
    static RoundedCard* alone(QWidget* page, const QMargins& margins, QColor fill, qreal radius);

    void setFill(QColor color);
    // Top-left to bottom-right (or top to bottom with `vertical`).
    void setGradient(QGradientStops stops, bool horizontal = false);
    void setRadius(qreal radius) { setCorners({radius, radius, radius, radius}); }
    void setCorners(Corners corners);
    void setBorder(QColor color, qreal width);
    void setShadows(QList<BoxShadow> shadows);
    // Room around the box for its shadows; the box is the widget's rect shrunk by it.
    void setShadowRoom(QMargins room);
    QRectF boxRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPainterPath boxPath() const;

    QColor _fill{Qt::white};
    QGradientStops _gradient;
    bool _horizontal = false;
    Corners _corners;
    QColor _borderColor;
    qreal _borderWidth = 0;
    QList<BoxShadow> _shadows;
    QMargins _room;
};

} // namespace orvella
