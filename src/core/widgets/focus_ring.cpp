/*
 * A transparent child widget lies over its target and draws a rounded outline while focus given by
 * the keyboard lasts. The target's events arrive through eventFilter(), which records how the
 * focus came and calls follow(). That method alone sets geometry, visibility and stacking order;
 * paintEvent() only draws.
 */
#include "core/widgets/focus_ring.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>

namespace orvella {

FocusRing* FocusRing::attach(QWidget* target, QColor colour, qreal radius, QMargins margins)
{
    return new FocusRing(target, colour, radius, margins);
}

FocusRing::FocusRing(QWidget* target, QColor colour, qreal radius, QMargins margins)
    : QWidget(target)
    , m_target(target)
    , m_colour(colour)
    , m_radius(radius)
    , m_margins(margins)
{
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // As a child of the target, the ring shares its coordinates and is deleted with it, so a move
    // of the target needs no handling here; a resize does.
    target->installEventFilter(this);
    hide();
    follow();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::FocusIn: {
            // Only focus moved by the keyboard shows: not the window's first focus, not a click.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            m_byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                || reason == Qt::ShortcutFocusReason;
            follow();
            break;
        }
        case QEvent::FocusOut:
            m_byKeyboard = false;
            follow();
            break;
        case QEvent::Resize:
            follow();
            break;
        default:
            break;
        }
    }
    // The base class returns false, so the target still handles the event itself.
    return QWidget::eventFilter(watched, event);
}

void FocusRing::follow()
{
    if (!m_target)
        return;
    setGeometry(m_target->rect().marginsRemoved(m_margins));
    const bool show = m_byKeyboard && m_target->hasFocus();
    setVisible(show);
    if (show)
        raise();
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_colour, 2);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath ring;
    // The pen is 2 wide and centred on the path, so an inset of 1 keeps the whole stroke inside
    // the widget.
    ring.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), m_radius, m_radius);
    painter.drawPath(ring);
}

} // namespace orvella
