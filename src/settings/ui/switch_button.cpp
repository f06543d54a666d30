/*
 * Paints an on/off switch whose look follows the checked state and the focus; clicks and Space
 * come from QAbstractButton.
 */
#include "settings/ui/switch_button.h"

#include "core/ui/theme_roles.h"
#include "settings/ui/settings_style.h"

#include <QPainter>

namespace orvella::settings {

SwitchButton::SwitchButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

void SwitchButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 3, -1, -3);
    painter.setPen(hasFocus() ? QPen(ui::role::kPrimary, 1.5) : Qt::NoPen);
    painter.setBrush(isChecked() ? ui::role::kPrimary : ui::role::kBorderStrong);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // The knob's box is 4 taller than the track. At 46 x 26 the track is 20 high, so d is 24 and x
    // is 22 when checked, 0 when not; the circle then spans 23 to 45 or 1 to 23.
    const qreal d = track.height() + 4;
    const qreal x = isChecked() ? rect().width() - d : 0;
    painter.setPen(QPen(QColor(0, 0, 0, 30), 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x + 1, (height() - d) / 2 + 0.5, d - 2, d - 2));
}

} // namespace orvella::settings
