/*
 * Paints a centred row of dots with a wider one for the current page. paintEvent() takes its
 * geometry from dotRect(), and setCurrent() needs just a repaint because the row's total width is
 * the same whichever dot is current.
 */
#include "auth/ui/page_indicator.h"

#include <QPainter>

namespace orvella {

namespace {
constexpr qreal kDot = 8;
constexpr qreal kGap = 8;
const QColor kColour(0x24, 0x36, 0x42);
} // namespace

PageIndicator::PageIndicator(int count, QWidget* parent)
    : QWidget(parent)
    , m_count(count)
{
    setObjectName(QStringLiteral("pageIndicator"));
    setFixedHeight(int(kDot));
}

void PageIndicator::setCurrent(int index)
{
    if (index == m_current)
        return;
    m_current = index;
    update();
}

QSize PageIndicator::sizeHint() const
{
    return {int(m_count * kDot + (m_count - 1) * kGap + 2 * kDot), int(kDot)};
}

QRectF PageIndicator::dotRect(int index) const
{
    const qreal total = m_count * kDot + (m_count - 1) * kGap + 2 * kDot;
    qreal x = (width() - total) / 2;
    // Dots before index push it right, the wide one by 32 instead of 16. Three dots in a width of
    // 100 with 1 current: total 56, start 22, so dot 2 is at 22 + 16 + 32 = 70.
    for (int i = 0; i < index; ++i)
        x += (i == m_current ? 3 * kDot : kDot) + kGap;
    return {x, (height() - kDot) / 2, index == m_current ? 3 * kDot : kDot, kDot};
}

void PageIndicator::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < m_count; ++i) {
        QColor c = kColour;
        if (i != m_current)
            c.setAlphaF(0.2f);
        p.setBrush(c);
        p.drawRoundedRect(dotRect(i), kDot / 2, kDot / 2);
    }
}

} // namespace orvella
