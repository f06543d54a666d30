/*
 * Lays a strip over the bottom edge of a scroll area and shows it while the vertical bar's value
 * is short of its maximum. The bar's signals and the area's resize and show events lead to
 * follow(), which places, shows or hides, and raises the strip.
 */
#include "core/shell/scroll_more_hint.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

namespace orvella {

ScrollMoreHint::ScrollMoreHint(QScrollArea* area, QColor panel)
    : QWidget(area)
    , m_area(area)
    , m_panel(panel)
{
    setObjectName(QStringLiteral("sidebarMoreBelow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    QScrollBar* bar = area->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, &ScrollMoreHint::follow);
    connect(bar, &QScrollBar::valueChanged, this, &ScrollMoreHint::follow);
    area->installEventFilter(this);
    follow();
}

bool ScrollMoreHint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        follow();
    return QWidget::eventFilter(watched, event);
}

void ScrollMoreHint::follow()
{
    // m_area is a QPointer and reads null once the area is destroyed, so a late call does nothing.
    if (!m_area)
        return;
    const QRect frame = m_area->rect();
    // QRect::bottom() is top + height - 1, hence the + 1: in an area 400 high the strip starts at
    // 399 + 1 - 28 = 372 and ends flush with the edge.
    setGeometry(frame.left(), frame.bottom() + 1 - kHeight, frame.width(), kHeight);
    const QScrollBar* bar = m_area->verticalScrollBar();
    setVisible(bar->value() < bar->maximum());
    raise();
}

void ScrollMoreHint::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor clear = m_panel;
    clear.setAlpha(0);
    QLinearGradient fade(0, 0, 0, height());
    fade.setColorAt(0, clear);
    // The panel colour is solid from 28 * 0.7 = 19.6 down, and the chevron spans 15 to 21.
    fade.setColorAt(0.7, m_panel);
    painter.fillRect(rect(), fade);
    // A small chevron pointing down, centred near the bottom.
    const qreal cx = width() / 2.0;
    const qreal cy = height() - 10.0;
    QPainterPath chevron;
    chevron.moveTo(cx - 6, cy - 3);
    chevron.lineTo(cx, cy + 3);
    chevron.lineTo(cx + 6, cy - 3);
    QPen pen(QColor(255, 255, 255, 180), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPath(chevron);
}

} // namespace orvella
