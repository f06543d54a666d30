#pragma once

#include <QGradientStops>
#include <QPointer>
#include <QWidget>

namespace orvella {

// The selected item of the expanded sidebar. It paints, behind its child, the part of the
// page gradient that lies at its place in the window, with concave corners that join the
// panel 14 above and 14 below it. The corners lie outside the item's own box, so they are
// drawn by a sibling that floats over the neighbouring rows and ignores the mouse.
class ActiveSidebarItemWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ActiveSidebarItemWidget)
public:
    // Takes ownership of `child` (the icon and label row); the widget lays it out over its box.
    ActiveSidebarItemWidget(QWidget* child, QColor sidebarColor, QGradientStops pageGradient,
                            QWidget* parent = nullptr);
    ~ActiveSidebarItemWidget() override;

    // The item's top-left corner in window coordinates as last measured; (26, 150) until the
    // first measurement after it was shown.
    QPointF itemOffset() const { return _itemOffset; }
    QWidget* child() const { return _child; }

Q_SIGNALS:
    void itemOffsetChanged(QPointF offset);

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void measure();
    void placeCorners();
    void paintCorners(QPainter& painter);

    class Corners;

    QWidget* _child;
    QColor _sidebarColor;
    QGradientStops _pageGradient;
    QPointF _itemOffset{26, 150};
    bool _measureQueued = false;
    QPointer<QWidget> _corners;
};

} // namespace orvella
