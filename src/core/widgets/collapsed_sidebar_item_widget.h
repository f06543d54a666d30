#pragma once

#include <QGradientStops>
#include <QIcon>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class QPainter;
class QVariantAnimation;

namespace orvella {

class SidebarLabelBubble;

// An icon-only item of the collapsed sidebar: a 48 x 48 tile (8 below it) that shows the
// item's label in a bubble beside it while the mouse is over it. The selected tile's shadow
// is painted by the widget behind it (paintSelectionShadow), which is asked to repaint as the
// selection fades in and out.
class CollapsedSidebarItemWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CollapsedSidebarItemWidget)
public:
    // `item`: the sidebar item map; its "label" goes into the bubble (empty when absent).
    // `onTap` runs on a click after the bubble is hidden (tapped() is emitted as well).
    CollapsedSidebarItemWidget(QVariantMap item, bool isSelected, std::function<void()> onTap,
                               QIcon icon,
                               QGradientStops activeGradient = {{0.0, QColor(0xFF3A5463)},
                                                                {1.0, QColor(0xFF1A2A31)}},
                               QColor activeColor = QColor(0xFF3A5463),
                               QWidget* parent = nullptr);
    ~CollapsedSidebarItemWidget() override;

    bool isSelected() const { return _isSelected; }
    void setSelected(bool selected);
    bool isHovered() const { return _isHovered; }
    // The bubble, or null before the first hover.
    SidebarLabelBubble* bubble() const { return _bubble; }
    bool isBubbleShowing() const;

    QSize sizeHint() const override { return QSize(48, 56); }

    // How far the selected look has come in (0 plain, 1 fully selected).
    qreal selectedMix() const { return _selectedMix; }
    // The soft shadow under the selected tile, for the widget behind this one to paint: it
    // spreads beyond the item's own box, which would cut it off. tile: the tile's box in the
    // painter's coordinates.
    static void paintSelectionShadow(QPainter& painter, const QRectF& tile, qreal mix, const QColor& activeColor);
    QColor activeColor() const { return _activeColor; }
    // The 48 x 48 tile in this widget.
    static QRectF tileRect();

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void animateTo();

    QVariantMap _item;
    bool _isSelected;
    std::function<void()> _onTap;
    QIcon _icon;
    QGradientStops _activeGradient;
    QColor _activeColor;
    bool _isHovered = false;
    QPointer<SidebarLabelBubble> _bubble;
    QVariantAnimation* _fade;
    // 0: plain tile, 1: fully in its current look (selected or hovered).
    qreal _selectedMix;
    qreal _hoverMix = 0;
};

} // namespace orvella
