/*
 * Paints a rounded box with an optional border over a blurred shadow that is kept in a pixmap. The
 * setters store a value and ask for a repaint; those that change the shadow's outline or colour
 * also drop the pixmap, and the next paint rebuilds it.
 */
#include "home/ui/home_card.h"

#include "core/widgets/soft_shadow.h"

#include <QPainter>
#include <QPainterPath>

namespace orvella::home {

HomeCard::HomeCard(QWidget* parent)
    : QWidget(parent)
{
    setContentsMargins(kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom);
}

void HomeCard::setRadius(qreal radius)
{
    m_radius = radius;
    // The widget's size stays the same here, so the size test in paintEvent would keep the shadow
    // of the old corners.
    m_shadowCache = {};
    update();
}

void HomeCard::setFill(const QColor& color)
{
    m_fill = color;
    update();
}

void HomeCard::setBorder(const QColor& color, qreal width)
{
    m_border = color;
    m_borderWidth = width;
    update();
}

void HomeCard::setShadowColor(const QColor& color)
{
    m_shadow = color;
    m_shadowCache = {};
    update();
}

QRectF HomeCard::boxRect() const
{
    return QRectF(rect()).adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
}

void HomeCard::resizeEvent(QResizeEvent* event)
{
    m_shadowCache = {};
    QWidget::resizeEvent(event);
}

void HomeCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(boxRect(), m_radius, m_radius);
    if (m_shadow.alpha() > 0) {
        // A dropped cache is a null pixmap of size 0 x 0, so this one test covers both it and a
        // changed size.
        if (m_shadowCache.size() != size()) {
            m_shadowCache = QPixmap(size());
            m_shadowCache.fill(Qt::transparent);
            QPainter shadow(&m_shadowCache);
            paintSoftShadow(shadow, box, BoxShadow{m_shadow, 6, 0, QPointF(0, 2)});
        }
        painter.drawPixmap(0, 0, m_shadowCache);
    }
    painter.fillPath(box, m_fill);
    if (m_borderWidth > 0 && m_border.isValid()) {
        painter.setPen(QPen(m_border, m_borderWidth));
        painter.drawPath(box);
    }
}

} // namespace orvella::home
