/*
 * Draws a sidebar tile whose selected and hovered looks fade in and out, and passes clicks on.
 * Hover and selection changes set a flag and restart one shared animation through animateTo();
 * each tick moves _selectedMix and _hoverMix towards their flags and asks for a repaint.
 * paintEvent() reads the mixes to draw the tile, while the widget behind draws the shadow from the
 * same selection mix.
 */
#include "core/widgets/collapsed_sidebar_item_widget.h"

#include "core/widgets/sidebar_label_bubble.h"
#include "core/widgets/soft_shadow.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace orvella {

namespace {
const QRectF kTile(0, 0, 48, 48);

// Multiplies the colour's own alpha instead of replacing it, so a translucent colour keeps its
// proportion: 0.35 at factor 0.5 becomes 0.175.
QColor scaled(QColor c, qreal factor)
{
    c.setAlphaF(static_cast<float>(c.alphaF() * factor));
    return c;
}
} // namespace

CollapsedSidebarItemWidget::CollapsedSidebarItemWidget(QVariantMap item, bool isSelected,
                                                       std::function<void()> onTap, QIcon icon,
                                                       QGradientStops activeGradient,
                                                       QColor activeColor, QWidget* parent)
    : QWidget(parent), _item(std::move(item)), _isSelected(isSelected), _onTap(std::move(onTap)),
      _icon(std::move(icon)), _activeGradient(std::move(activeGradient)),
      _activeColor(activeColor), _fade(new QVariantAnimation(this)),
      _selectedMix(isSelected ? 1 : 0)
{
    setObjectName(QStringLiteral("collapsedSidebarItem"));
    setFixedSize(48, 56);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    _fade->setDuration(200);
    connect(_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant&) {
        const qreal t = _fade->currentValue().toReal();
        // One clock drives both mixes, and max and min keep them from jumping when it restarts. A
        // hover left at 0.4 stays there until t passes 0.6, then falls to 0, while a finished
        // selection stays at 1.
        _selectedMix = _isSelected ? std::max(_selectedMix, t) : std::min(_selectedMix, 1 - t);
        _hoverMix = _isHovered ? std::max(_hoverMix, t) : std::min(_hoverMix, 1 - t);
        update();
        // The shadow lies on the widget behind.
        if (QWidget* behind = parentWidget())
            behind->update(geometry().adjusted(-24, -24, 24, 24));
    });
}

CollapsedSidebarItemWidget::~CollapsedSidebarItemWidget()
{
    // The bubble lives in the window, not in this item.
    delete _bubble;
}

bool CollapsedSidebarItemWidget::isBubbleShowing() const
{
    return _bubble && _bubble->isShowing();
}

void CollapsedSidebarItemWidget::setSelected(bool selected)
{
    if (selected == _isSelected)
        return;
    _isSelected = selected;
    animateTo();
}

// The stop matters: start() does nothing on an animation that is already running, so a change in
// mid-fade would not get its full run.
void CollapsedSidebarItemWidget::animateTo()
{
    _fade->stop();
    _fade->setStartValue(0.0);
    _fade->setEndValue(1.0);
    _fade->start();
}

void CollapsedSidebarItemWidget::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    _isHovered = true;
    animateTo();
    // The bubble is made on the first hover and then reused. The QPointer turns null if the bubble
    // is destroyed elsewhere, and the next hover then makes a new one.
    if (!_bubble)
        _bubble = new SidebarLabelBubble(_item.value(QStringLiteral("label")).toString(), this);
    if (!_bubble->isShowing())
        _bubble->showBeside();
}

void CollapsedSidebarItemWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    _isHovered = false;
    animateTo();
    if (isBubbleShowing())
        _bubble->hideBubble();
}

void CollapsedSidebarItemWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // The strip below the tile, y 48 to 56, belongs to the widget but does not count as a click.
    if (event->button() != Qt::LeftButton || !kTile.contains(event->position())) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (isBubbleShowing())
        _bubble->hideBubble();
    if (_onTap)
        _onTap();
    Q_EMIT tapped();
}

QRectF CollapsedSidebarItemWidget::tileRect()
{
    return kTile;
}

void CollapsedSidebarItemWidget::paintSelectionShadow(QPainter& painter, const QRectF& tile, qreal mix,
                                                      const QColor& activeColor)
{
    if (mix <= 0)
        return;
    QPainterPath shape;
    shape.addRoundedRect(tile, 14, 14);
    paintSoftShadow(painter, shape, BoxShadow{scaled(QColor(0, 0, 0, 89), mix), 14, 1, QPointF(0, 5)});
    paintSoftShadow(painter, shape, BoxShadow{scaled(activeColor, 0.3 * mix), 8, 0, QPointF(0, 2)});
}

void CollapsedSidebarItemWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(kTile, 14, 14);
    // Tests the mix and not _isSelected, so the gradient is still drawn while a deselected tile
    // fades out.
    if (_selectedMix > 0) {
        QLinearGradient fill(kTile.topLeft(), kTile.bottomRight());
        // Works on a copy: scaling the member's stops would fade them further with every repaint.
        QGradientStops stops = _activeGradient;
        for (auto& stop : stops)
            stop.second = scaled(stop.second, _selectedMix);
        fill.setStops(stops);
        painter.fillPath(tile, fill);
    }
    if (!_isSelected && _hoverMix > 0)
        painter.fillPath(tile, QColor(255, 255, 255, static_cast<int>(20 * _hoverMix)));
    const QRect iconBox(13, 13, 22, 22);
    _icon.paint(&painter, iconBox);
}

} // namespace orvella
