/*
 * Draws a checkable button as a sliding switch; QAbstractButton keeps the state and handles the
 * clicks.
 */
#include "tax/ui/toggle_switch.h"

#include "core/ui/theme_roles.h"
#include "tax/ui/tax_style.h"

#include <QPainter>

namespace orvella::tax {

ToggleSwitch::ToggleSwitch(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? ui::role::kSuccess : ui::role::kBorderStrong);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // At 46 by 26 the track is 44 by 24 and the knob 18 wide, with its left edge at 4 when off and
    // 24 when on.
    const qreal d = track.height() - 6;
    const qreal x = isChecked() ? track.right() - 3 - d : track.left() + 3;
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 3, d, d));
}

} // namespace orvella::tax
