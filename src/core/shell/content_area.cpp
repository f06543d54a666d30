/*
 * Hosts the navigator and clips it to a shape with a widget mask, which also cuts child widgets.
 * The shape depends on both the size and the body's corner, so a resize and setBodyCorner each
 * recompute it.
 */
#include "core/shell/content_area.h"

#include "core/navigation/navigator.h"
#include "core/ui/layout_kit.h"

#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

#include <algorithm>

namespace orvella {

namespace {
constexpr qreal kBottomRadius = 26;
}

ContentArea::ContentArea(QWidget* parent)
    : QWidget(parent)
    , m_navigator(new navigation::Navigator(this))
{
    setObjectName(QStringLiteral("contentArea"));
    m_navigator->setObjectName(QStringLiteral("shellNavigator"));
    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(m_navigator);
}

void ContentArea::setBodyCorner(qreal radius, qreal rightGap)
{
    m_bodyRadius = radius;
    m_bodyGap = rightGap;
    updateMask();
}

void ContentArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateMask();
}

void ContentArea::updateMask()
{
    // Square top corners, round bottom ones.
    const QRectF box = rect();
    // Limited to half of each side so that the two arcs cannot overlap: a box 40 wide gets a
    // radius of 20.
    const qreal r = std::min({kBottomRadius, box.width() / 2, box.height() / 2});
    QPainterPath clip;
    clip.moveTo(box.topLeft());
    clip.lineTo(box.topRight());
    clip.lineTo(box.right(), box.bottom() - r);
    // Angles run counter-clockwise, so the negative sweep turns clockwise from the right edge down
    // to the bottom edge.
    clip.arcTo(QRectF(box.right() - 2 * r, box.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    clip.lineTo(box.left() + r, box.bottom());
    clip.arcTo(QRectF(box.left(), box.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
    clip.closeSubpath();
    if (m_bodyRadius > m_bodyGap && !box.isEmpty()) {
        // Within the body: its top right corner runs m_bodyGap beyond the content's right edge.
        QPainterPath body;
        const qreal R = m_bodyRadius;
        // Extended by R to the left and below, so that only the top right rounding reaches the
        // content. With a radius of 20 and a gap of 8, the cut takes the last 12 along the top and
        // 4 down the right edge. A gap as large as the radius would leave nothing to cut.
        body.addRoundedRect(QRectF(box.left() - R, box.top(), box.width() + m_bodyGap + R, box.height() + R), R, R);
        clip = clip.intersected(body);
    }
    if (r > 0 || m_bodyRadius > m_bodyGap)
        setMask(QRegion(clip.toFillPolygon().toPolygon()));
    else
        clearMask();
}

} // namespace orvella
