/*
 * Paints a faint full ring and, over it, a strong arc of 100 degrees placed by the base class's
 * current angle.
 */
#include "products/ui/widgets/product_spinner.h"

#include "core/ui/holding_page.h"
#include "products/ui/widgets/product_style.h"

#include <QPainter>

using namespace std::chrono_literals;

namespace orvella::products {

ProductSpinner::ProductSpinner(int size, QColor color, QWidget* parent)
    : TurningWidget(900ms, parent)
    , m_color(color)
{
    setFixedSize(size, size);
}

void ProductSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A tenth of the width but at least 2: size 36 gives 3.6, size 16 gives 2. Insetting by a full
    // line keeps the stroke from being clipped.
    const qreal line = qMax<qreal>(2, width() / 10.0);
    const QRectF box = QRectF(rect()).adjusted(line, line, -line, -line);
    painter.setPen(QPen(ui::tint(m_color, 0.18), line));
    painter.drawEllipse(box);
    // drawArc counts sixteenths of a degree, counterclockwise, so the negated start makes a
    // growing angle turn clockwise.
    painter.setPen(QPen(m_color, line, Qt::SolidLine, Qt::RoundCap));
    // Whole degrees, so that the arc moves in steps of one.
    painter.drawArc(box, -int(angle()) * 16, 100 * 16);
}

QWidget* spinnerPage(const QString& objectName, QWidget* parent)
{
    return ui::holdingPage(new ProductSpinner(36, ui::role::kAccent), objectName, parent);
}

} // namespace orvella::products
