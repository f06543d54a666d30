/*
 * Paints a box with rounded corners, soft shadows, a fill or gradient and an inner border, behind
 * whatever children the widget holds. The setters store a value and schedule a repaint; paintEvent
 * draws everything from that state. The box can be smaller than the widget: the shadow room is the
 * strip around it where shadows are drawn, and boxRect() is the one place that subtracts it.
 */
#include "core/widgets/rounded_card.h"

#include "core/ui/layout_kit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace orvella {

RoundedCard::RoundedCard(QWidget* parent) : QWidget(parent)
{
    // The corners and the shadow room are not filled by paintEvent, so the parent's background
    // shows there.
    setAttribute(Qt::WA_NoSystemBackground);
}

RoundedCard* RoundedCard::alone(QWidget* page, const QMargins& margins, QColor fill, qreal radius)
{
    auto* outer = ui::column(page, margins);
    auto* card = new RoundedCard(page);
    card->setFill(fill);
    card->setRadius(radius);
    outer->addWidget(card);
    return card;
}

void RoundedCard::setFill(QColor color)
{
    _fill = color;
    // paintEvent prefers a gradient whenever there is one, so a leftover gradient would hide the
    // new colour.
    _gradient.clear();
    update();
}

void RoundedCard::setGradient(QGradientStops stops, bool horizontal)
{
    _gradient = std::move(stops);
    _horizontal = horizontal;
    update();
}

void RoundedCard::setCorners(Corners corners)
{
    _corners = corners;
    update();
}

void RoundedCard::setBorder(QColor color, qreal width)
{
    _borderColor = color;
    _borderWidth = width;
    update();
}

void RoundedCard::setShadows(QList<BoxShadow> shadows)
{
    _shadows = std::move(shadows);
    update();
}

void RoundedCard::setShadowRoom(QMargins room)
{
    // The layout's margins grow by the room so that children stay inside the box.
    const QMargins old = _room;
    _room = room;
    const QMargins m = contentsMargins();
    // Taking the old room off first keeps repeated calls from adding up: margins of 0 with a room
    // of 8 become 8, and a second call with 8 leaves 8.
    setContentsMargins(m - old + room);
    update();
}

QRectF RoundedCard::boxRect() const
{
    return QRectF(rect()).adjusted(_room.left(), _room.top(), -_room.right(), -_room.bottom());
}

// Runs clockwise from the end of the top left corner. Each arc lies in a square of twice its
// radius and sweeps -90 degrees, which is clockwise in Qt. The radii are used as given, not
// limited to half the box.
QPainterPath RoundedCard::boxPath() const
{
    const QRectF r = boxRect();
    QPainterPath path;
    const Corners c = _corners;
    path.moveTo(r.left() + c.topLeft, r.top());
    path.lineTo(r.right() - c.topRight, r.top());
    path.arcTo(QRectF(r.right() - 2 * c.topRight, r.top(), 2 * c.topRight, 2 * c.topRight), 90, -90);
    path.lineTo(r.right(), r.bottom() - c.bottomRight);
    path.arcTo(QRectF(r.right() - 2 * c.bottomRight, r.bottom() - 2 * c.bottomRight,
                      2 * c.bottomRight, 2 * c.bottomRight), 0, -90);
    path.lineTo(r.left() + c.bottomLeft, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * c.bottomLeft, 2 * c.bottomLeft, 2 * c.bottomLeft),
               270, -90);
    path.lineTo(r.left(), r.top() + c.topLeft);
    path.arcTo(QRectF(r.left(), r.top(), 2 * c.topLeft, 2 * c.topLeft), 180, -90);
    path.closeSubpath();
    return path;
}

void RoundedCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = boxPath();
    // Drawn first, so that the fill covers the part of a shadow that lies under the box.
    for (const BoxShadow& shadow : std::as_const(_shadows))
        paintSoftShadow(painter, path, shadow);
    if (_gradient.isEmpty()) {
        painter.fillPath(path, _fill);
    } else {
        const QRectF r = boxRect();
        // A gradient that is not horizontal runs diagonally, from the top left to the bottom right
        // corner.
        QLinearGradient g(r.topLeft(), _horizontal ? r.topRight() : r.bottomRight());
        g.setStops(_gradient);
        painter.fillPath(path, g);
    }
    if (_borderWidth > 0 && _borderColor.isValid() && _borderColor.alpha() > 0) {
        // A stroke twice as wide, clipped to the box: the border lies inside it.
        painter.save();
        painter.setClipPath(path);
        painter.setPen(QPen(_borderColor, _borderWidth * 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.restore();
    }
}

} // namespace orvella
