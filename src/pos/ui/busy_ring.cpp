/*
 * Paints three quarters of a circle, turned by the angle that TurningWidget supplies.
 */
#include "pos/ui/busy_ring.h"

#include <QPainter>

using namespace std::chrono_literals;

namespace orvella::pos {

BusyRing::BusyRing(const QColor& color, QWidget* parent)
    : TurningWidget(900ms, parent)
    , m_color(color)
{
    setFixedSize(18, 18);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BusyRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_color, 2.2, Qt::SolidLine, Qt::RoundCap));
    // The inset of 2 leaves room for half of the 2.2 pen, which would otherwise be clipped at the
    // edge.
    const QRectF ring = QRectF(rect()).adjusted(2, 2, -2, -2);
    // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock. The minus
    // makes a growing angle turn clockwise: 90 starts at -1440, which is six o'clock.
    painter.drawArc(ring, int(-angle() * 16), 270 * 16);
}

} // namespace orvella::pos
