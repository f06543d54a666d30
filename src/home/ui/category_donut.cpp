/*
 * Draws the four shares of a CategorySplit as a ring and lets the pointer pick one slice. sweep()
 * turns the shares into angles for both painting and hit testing, so the slice drawn and the slice
 * picked agree. The mouse handlers feed setTouched(), which restarts one animation shared by all
 * slices; its ticks move m_thickness from m_fromThickness towards the target set by m_touched and
 * repaint. The centre texts follow m_touched too and fall back to the largest slice when it is -1.
 */
#include "home/ui/category_donut.h"

#include "home/ui/home_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>
#include <numbers>

namespace orvella::home {

CategoryDonut::CategoryDonut(const CategorySplit& split, QWidget* parent)
    : QWidget(parent)
    , m_split(split)
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("categoryDonut"));
    // Without tracking, move events arrive only while a button is held, and hovering would pick
    // nothing.
    setMouseTracking(true);
    setMinimumHeight(140);
    m_animation->setDuration(150);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const qreal t = value.toDouble();
        // Every slice is blended on each tick, so the one just left shrinks while the new one
        // grows: halfway from 20 to 28 a slice is 24 thick.
        for (std::size_t i = 0; i < 4; ++i) {
            const qreal target = int(i) == m_touched ? kTouchedThickness : kThickness;
            m_thickness[i] = m_fromThickness[i] + (target - m_fromThickness[i]) * t;
        }
        update();
    });
}

QColor CategoryDonut::sliceColor(int slice)
{
    switch (slice) {
    case CategorySplit::SalesSlice:
        return style::kSales;
    case CategorySplit::PurchasesSlice:
        return style::kPurchase;
    case CategorySplit::IncomeSlice:
        return style::kViolet;
    default:
        return style::kRed;
    }
}

QString CategoryDonut::centreLabel() const
{
    return sliceLabel(m_split.centreSlice(m_touched));
}

QString CategoryDonut::centreShare() const
{
    return shareText(m_split.shares[std::size_t(m_split.centreSlice(m_touched))]);
}

std::array<std::pair<qreal, qreal>, 4> CategoryDonut::sweep() const
{
    double total = 0;
    for (int i = 0; i < 4; ++i)
        total += m_split.sliceValue(i);
    std::array<std::pair<qreal, qreal>, 4> angles{};
    qreal start = 0;
    for (int i = 0; i < 4; ++i) {
        // Dividing by the sum of the drawn values, not by 100, keeps the ring at 360 degrees even
        // where the minimum raised a slice. Shares 75, 25, 0, 0 sum to 100.002 as drawn, so the
        // first slice spans just under 270 degrees.
        const qreal span = total > 0 ? 360.0 * m_split.sliceValue(i) / total : 90.0;
        angles[std::size_t(i)] = {start, span};
        start += span;
    }
    return angles;
}

int CategoryDonut::sliceAt(QPointF point) const
{
    const QPointF centre = QRectF(rect()).center();
    const QPointF d = point - centre;
    const qreal distance = std::hypot(d.x(), d.y());
    if (distance < kHole)
        return -1;
    // Clockwise from 3 o'clock, as the slices are laid out.
    qreal angle = std::atan2(d.y(), d.x()) * 180 / std::numbers::pi;
    // atan2 gives -180 to 180, while the slices run from 0 to 360: a point straight above the
    // centre comes out as -90 and becomes 270.
    if (angle < 0)
        angle += 360;
    const auto angles = sweep();
    for (int i = 0; i < 4; ++i) {
        const auto [start, span] = angles[std::size_t(i)];
        // The ring's outer edge is the slice's current, possibly still animating thickness. The
        // painted gaps are not excluded, so a point in a gap belongs to the slice whose span holds
        // it.
        if (angle >= start && angle < start + span)
            return distance <= kHole + m_thickness[std::size_t(i)] ? i : -1;
    }
    return -1;
}

void CategoryDonut::setTouched(int index)
{
    if (index == m_touched)
        return;
    m_touched = index;
    // Starting from the thicknesses as they stand avoids a jump when the pointer changes slices in
    // mid-animation.
    m_fromThickness = m_thickness;
    m_animation->stop();
    m_animation->start();
    update();
    emit touchedChanged(index);
}

void CategoryDonut::mouseMoveEvent(QMouseEvent* event)
{
    setTouched(sliceAt(event->position()));
}

void CategoryDonut::mousePressEvent(QMouseEvent* event)
{
    setTouched(sliceAt(event->position()));
}

void CategoryDonut::mouseReleaseEvent(QMouseEvent*)
{
    // A release ends the interaction; the next move over a slice picks it again.
    setTouched(-1);
}

void CategoryDonut::leaveEvent(QEvent*)
{
    setTouched(-1);
}

void CategoryDonut::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const auto angles = sweep();
    for (int i = 0; i < 4; ++i) {
        const auto [start, span] = angles[std::size_t(i)];
        const qreal outer = kHole + m_thickness[std::size_t(i)];
        // The gap between slices: each side gives up half of it, measured along the middle.
        const qreal middle = (kHole + outer) / 2;
        // At the normal thickness the middle radius is 42, so half the gap, 1.5 pixels, is about 2
        // degrees. The cap at half the span leaves a very thin slice with no sweep instead of a
        // negative one, and it is then not drawn.
        const qreal trim = std::min<qreal>(span / 2, (kGap / 2) / middle * 180 / std::numbers::pi);
        const qreal from = start + trim;
        const qreal sweepAngle = span - 2 * trim;
        if (sweepAngle <= 0)
            continue;
        QPainterPath path;
        const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
        const QRectF innerBox(centre.x() - kHole, centre.y() - kHole, 2 * kHole, 2 * kHole);
        // Qt counts angles counter-clockwise: negate them to go clockwise.
        path.arcMoveTo(outerBox, -from);
        path.arcTo(outerBox, -from, -sweepAngle);
        // The inner arc runs backwards from the end angle, so the outline goes out along one edge
        // and returns along the other; arcTo adds the first straight edge, closeSubpath the
        // second.
        path.arcTo(innerBox, -(from + sweepAngle), sweepAngle);
        path.closeSubpath();
        painter.fillPath(path, sliceColor(i));
    }
    painter.setPen(style::kInk);
    painter.setFont(style::pixelFont(11, QFont::DemiBold));
    const QRectF hole(centre.x() - kHole, centre.y() - kHole, 2 * kHole, 2 * kHole);
    painter.drawText(hole.adjusted(0, 0, 0, -hole.height() / 2), Qt::AlignHCenter | Qt::AlignBottom, centreLabel());
    painter.setFont(style::pixelFont(13, QFont::ExtraBold));
    painter.drawText(hole.adjusted(0, hole.height() / 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, centreShare());
}

} // namespace orvella::home
