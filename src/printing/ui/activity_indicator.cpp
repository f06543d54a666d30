#include "printing/ui/activity_indicator.h"

#include <QPainter>

using namespace std::chrono_literals;

namespace orvella::printing {

ActivityIndicator::ActivityIndicator(int radius, QColor colour, QWidget* parent)
    : TurningWidget(600ms, parent)
    , m_radius(radius)
    , m_colour(colour)
{
    setFixedSize(sizeHint());
}

void ActivityIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = rect().center() + QPointF(0.5, 0.5);
    const double inner = m_radius * 0.45;
    // The ring moves a spoke at a time: twelve steps of 30 degrees a turn.
    const int leading = int(angle() / 30) * 30;
    // Twelve spokes, fading behind the leading one.
    for (int i = 0; i < 12; ++i) {
        QColor colour = m_colour;
        colour.setAlphaF(float(0.25 + 0.75 * ((12 - i) % 12) / 12.0));
        QPen pen(colour, std::max(1.5, m_radius / 5.0), Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.save();
        painter.translate(centre);
        painter.rotate(leading - i * 30);
        painter.drawLine(QPointF(0, -inner), QPointF(0, -m_radius));
        painter.restore();
    }
}

} // namespace orvella::printing
