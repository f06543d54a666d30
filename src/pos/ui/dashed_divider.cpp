/*
 * Paints a row of evenly spread dashes, recomputing their positions from the current width at each
 * paint.
 */
#include "pos/ui/dashed_divider.h"

#include "pos/ui/pos_style.h"

#include <QPainter>

#include <cmath>

namespace orvella::pos {

DashedDivider::DashedDivider(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(9);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QList<qreal> DashedDivider::dashStarts(qreal width)
{
    QList<qreal> starts;
    const int count = int(std::floor(width / 7));
    if (count <= 0)
        return starts;
    // One dash has no gap, and the formula below would divide by zero.
    if (count == 1) {
        starts.append(0);
        return starts;
    }
    // Width 100 gives 14 dashes and a gap of (100 - 56) / 13, about 3.38, so the last starts at 96
    // and ends at 100.
    const qreal gap = (width - count * 4.0) / (count - 1);
    for (int i = 0; i < count; ++i)
        starts.append(i * (4.0 + gap));
    return starts;
}

void DashedDivider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::role::kFaint);
    const qreal y = height() / 2.0 - 0.5;
    for (const qreal x : dashStarts(width()))
        painter.drawRoundedRect(QRectF(x, y, 4, 1), 0.5, 0.5);
}

} // namespace orvella::pos
