#include "printing/ui/activity_indicator.h"

#include <QPainter>
#include <QTimer>

namespace orvella::printing {

ActivityIndicator::ActivityIndicator(int radius, QColor colour, QWidget* parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_colour(colour)
    , m_timer(new QTimer(this))
{
    setFixedSize(sizeHint());
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        update();
    });
}

void ActivityIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = rect().center() + QPointF(0.5, 0.5);
    const double inner = m_radius * 0.45;
    // Twelve spokes, fading behind the leading one.
    for (int i = 0; i < 12; ++i) {
        QColor colour = m_colour;
        colour.setAlphaF(float(0.25 + 0.75 * ((12 - i) % 12) / 12.0));
        QPen pen(colour, std::max(1.5, m_radius / 5.0), Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.save();
        painter.translate(centre);
        painter.rotate(m_angle - i * 30);
        painter.drawLine(QPointF(0, -inner), QPointF(0, -m_radius));
        painter.restore();
    }
}

void ActivityIndicator::showEvent(QShowEvent* event)
{
    m_timer->start();
    QWidget::showEvent(event);
}

void ActivityIndicator::hideEvent(QHideEvent* event)
{
    m_timer->stop();
    QWidget::hideEvent(event);
}

} // namespace orvella::printing
