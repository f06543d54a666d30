/*
 * Draws the button and turns presses into activated(). Mouse and keyboard presses all end in
 * clicked(), where the busy flag decides whether they go further. setBusy() runs the endless
 * animation, whose ticks move m_angle and repaint, and paintEvent() picks the ring or the label by
 * the same flag.
 */
#include "auth/ui/auth_action_button.h"

#include "auth/ui/auth_raised_panel.h"
#include "auth/ui/auth_style.h"
#include "core/ui/endless_animation.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace orvella {

AuthActionButton::AuthActionButton(const QString& label, QWidget* parent)
    : QAbstractButton(parent)
    , m_spin(ui::endlessAnimation(this, 0.0, 360.0, kTurnMs, [this](const QVariant& value) {
        m_angle = value.toReal();
        update();
    }))
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The button stays enabled while busy and clicked() still fires, so users of this class should
    // connect to activated().
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!m_busy)
            emit activated();
    });
}

void AuthActionButton::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (m_busy)
        m_spin->start();
    else
        m_spin->stop();
    update();
}

QSize AuthActionButton::sizeHint() const
{
    // Padding of 16 above and below, content at least 20 high, and shadow room twice: a font
    // height of 20 or less gives 16 + 20 + 16 + 16 = 68.
    const int content = QFontMetrics(authFont(16, 600)).height();
    return {240, 16 + qMax(content, 20) + 16 + 2 * kShadowRoom};
}

QSize AuthActionButton::minimumSizeHint() const
{
    return {120, sizeHint().height()};
}

void AuthActionButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void AuthActionButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves 4 pixels at the top and sides and 12 below, where the shadow falls; a height of 68
    // gives a box of 52.
    const QRectF box = QRectF(rect()).adjusted(kShadowRoom / 2.0, kShadowRoom / 2.0, -kShadowRoom / 2.0,
                                               -kShadowRoom * 1.5);
    const QPainterPath shape =
        paintRaisedPanel(p, box, 14, auth_colors::buttonTop, auth_colors::buttonBottom, 0.45f, 14, QPointF(0, 5));
    if (isDown() || underMouse() || hasFocus())
        p.fillPath(shape, auth_colors::white(isDown() ? 0.12 : 0.06));
    p.setPen(QPen(auth_colors::white(0.2), 1));
    p.drawPath(shape);

    if (m_busy) {
        const QRectF ring(box.center().x() - 9, box.center().y() - 9, 18, 18);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, counter-clockwise, so the negated angle turns
        // the ring clockwise. The 270-degree span leaves a quarter open, which makes the turning
        // visible.
        p.drawArc(ring, int(-m_angle * 16), 270 * 16);
    } else {
        p.setPen(Qt::white);
        p.setFont(authFont(16, 600));
        p.drawText(box, Qt::AlignCenter, text());
    }
    if (hasFocus()) {
        p.setPen(QPen(auth_colors::white(0.55), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(-2.5, -2.5, 2.5, 2.5), 16, 16);
    }
}

} // namespace orvella
