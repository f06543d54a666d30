/*
 * Paints a filled circle with a short text taken from the name, at a size fixed on construction.
 */
#include "core/widgets/circle_avatar_widget.h"

#include "core/widgets/widget_colors.h"

#include <QPainter>
#include <QPainterPath>

namespace orvella {

// Only a negative width or height makes the size invalid and brings in 50 x 50; 0 x 0 is kept.
CircleAvatarWidget::CircleAvatarWidget(const QString& name, QSize size, QWidget* parent)
    : QWidget(parent), _name(name), _size(size.isValid() ? size : QSize(50, 50))
{
    setObjectName(QStringLiteral("circleAvatar"));
    setFixedSize(_size);
}

// Takes leading characters, not word initials: "Jane Doe" gives "Ja".
QString CircleAvatarWidget::initials(const QString& name)
{
    return name.size() > 1 ? name.left(2) : name;
}

void CircleAvatarWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    painter.fillPath(circle, QColor(0xFFFEF0F1));
    painter.setClipPath(circle);
    painter.setPen(widget_colors::kSidebar);
    painter.setFont(widget_colors::font(16, 500));
    painter.drawText(rect(), Qt::AlignCenter, shownText());
}

} // namespace orvella
