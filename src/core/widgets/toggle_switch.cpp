/*
 * Paints a checkable button as a track with a knob, taking its measures from the look copied at
 * construction. Clicks, keys and the checked state come from QAbstractButton; the state is read at
 * each paint, so the knob jumps between its ends without passing through positions in between.
 */
#include "core/widgets/toggle_switch.h"

#include <QPainter>

namespace orvella::ui {

ToggleSwitch::ToggleSwitch(const SwitchLook& look, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    if (m_look.focusRing)
        setFocusPolicy(Qt::StrongFocus);
    if (m_look.fixedSize)
        setFixedSize(sizeHint());
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).marginsRemoved(m_look.trackInset);
    painter.setPen(m_look.focusRing && hasFocus() ? QPen(m_look.on, 1.5) : Qt::NoPen);
    painter.setBrush(isChecked() ? m_look.on : m_look.off);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    painter.setBrush(Qt::white);
    if (m_look.knob == SwitchLook::Knob::Raised) {
        // A track 20 high in a widget 40 wide gives d = 24, and x is 0 when off or 16 when on.
        const qreal d = track.height() + 4;
        const qreal x = isChecked() ? rect().width() - d : 0;
        painter.setPen(QPen(QColor(0, 0, 0, 30), 1));
        // Drawn 1 in from each side of d, which leaves room for the edge line.
        painter.drawEllipse(QRectF(x + 1, (height() - d) / 2 + 0.5, d - 2, d - 2));
        return;
    }
    // A track 24 high with a vertical inset of 2 gives a knob of 20.
    const qreal d = track.height() - 2 * m_look.knobInset.y();
    const qreal x = isChecked() ? track.right() - m_look.knobInset.x() - d : track.left() + m_look.knobInset.x();
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(x, track.top() + m_look.knobInset.y(), d, d));
}

} // namespace orvella::ui
