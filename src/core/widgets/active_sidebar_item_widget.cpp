/*
 * Draws the selected sidebar row as a piece of a gradient that spans the window. The item paints
 * its body and a sibling widget paints the concave corners; both use the same colours, window size
 * and _itemOffset, so that the gradient runs on across their edges. Show, move, resize and paint
 * events all call measure(), which puts off one measurement to the event loop, places the corners
 * and repaints both widgets if the offset has changed.
 */
#include "core/widgets/active_sidebar_item_widget.h"

#include "core/ui/layout_kit.h"
#include "core/widgets/curved_sidebar_item_painter.h"
#include "core/widgets/sidebar_paths.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace orvella {

// The two concave corners, painted beside the item in its parent's coordinates.
class ActiveSidebarItemWidget::Corners final : public QWidget
{
public:
    explicit Corners(ActiveSidebarItemWidget* item, QWidget* parent)
        : QWidget(parent), _item(item)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!_item)
            return;
        QPainter painter(this);
        // This widget starts 14 above the item. Moving the origin down by 14 lets paintCorners()
        // draw in the item's coordinates, where y = -14 falls on this widget's top edge.
        painter.translate(0, 14);
        _item->paintCorners(painter);
    }

private:
    QPointer<ActiveSidebarItemWidget> _item;
};

ActiveSidebarItemWidget::ActiveSidebarItemWidget(QWidget* child, QColor sidebarColor,
                                                 QGradientStops pageGradient, QWidget* parent)
    : QWidget(parent), _child(child), _sidebarColor(sidebarColor),
      _pageGradient(std::move(pageGradient))
{
    setObjectName(QStringLiteral("activeSidebarItem"));
    auto* layout = ui::column(this, {0, 0, 0, 0});
    if (_child)
        layout->addWidget(_child);
}

ActiveSidebarItemWidget::~ActiveSidebarItemWidget()
{
    // The corners are a child of the item's parent and would stay behind without this. If the
    // parent has destroyed them first, the QPointer is null and the delete does nothing.
    delete _corners;
}

void ActiveSidebarItemWidget::measure()
{
    // Runs after the current frame; a changed position is stored and painted once more,
    // and the next measurement finds no change and stops.
    if (_measureQueued)
        return;
    _measureQueued = true;
    // One pass serves all the move, resize, show and paint events that come before it. With this
    // as the context object, the call is dropped if the item is destroyed first.
    QTimer::singleShot(0, this, [this] {
        _measureQueued = false;
        // The last offset is kept while the item is hidden or empty; showEvent() asks for a new
        // measurement.
        if (!isVisible() || size().isEmpty())
            return;
        placeCorners();
        const QPointF offset = mapTo(window(), QPoint(0, 0));
        if (offset != _itemOffset) {
            _itemOffset = offset;
            Q_EMIT itemOffsetChanged(offset);
            update();
            if (_corners)
                _corners->update();
        }
    });
}

void ActiveSidebarItemWidget::placeCorners()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    // The corners must share the item's parent, because their geometry is set in its coordinates;
    // after a change of parent they are made again.
    if (!_corners || _corners->parentWidget() != parent) {
        delete _corners;
        _corners = new Corners(this, parent);
    }
    // An item at y = 100 with height 48 gets corners at y = 86 with height 76. They are raised so
    // that neighbouring rows do not cover them.
    _corners->setGeometry(geometry().adjusted(0, -14, 0, 14));
    _corners->show();
    _corners->raise();
}

void ActiveSidebarItemWidget::paintCorners(QPainter& painter)
{
    const CurvedSidebarItemPainter itemPainter(_sidebarColor, _pageGradient,
                                               window() ? QSizeF(window()->size()) : QSizeF(),
                                               _itemOffset);
    const QRectF area = itemPainter.gradientRect();
    QLinearGradient shader(area.topLeft(), area.bottomRight());
    shader.setStops(_pageGradient);
    const QSizeF box = size();
    painter.setRenderHint(QPainter::Antialiasing);
    // The order matters: each corner rectangle is filled with the gradient first, then the path in
    // the sidebar colour covers part of it, and what stays visible is the curve.
    painter.fillRect(sidebar_paths::curvedItemUpperCornerRect(box), shader);
    painter.fillPath(sidebar_paths::curvedItemUpperCornerPath(box), _sidebarColor);
    painter.fillRect(sidebar_paths::curvedItemLowerCornerRect(box), shader);
    painter.fillPath(sidebar_paths::curvedItemLowerCornerPath(box), _sidebarColor);
}

void ActiveSidebarItemWidget::paintEvent(QPaintEvent*)
{
    // The item's own box: the body. The corners outside it are the sibling's.
    QPainter painter(this);
    const CurvedSidebarItemPainter itemPainter(_sidebarColor, _pageGradient,
                                               window() ? QSizeF(window()->size()) : QSizeF(),
                                               _itemOffset);
    itemPainter.paint(painter, size());
    // When only an ancestor moves, the item gets no move event although its place in the window
    // changes; measuring after a paint catches that.
    measure();
}

void ActiveSidebarItemWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    measure();
}

void ActiveSidebarItemWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    measure();
}

void ActiveSidebarItemWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    measure();
}

void ActiveSidebarItemWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A sibling does not follow the item's visibility, so it has to be hidden by hand;
    // placeCorners() shows it again.
    if (_corners)
        _corners->hide();
}

} // namespace orvella
