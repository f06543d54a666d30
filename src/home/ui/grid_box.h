#pragma once

#include "home/logic/home_layout.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace orvella::home {

// Items in rows of equal cells, `spacing` apart in both directions. The shape (columns and
// row height) follows the box's own width through `shape`; the box takes the height of all
// its rows.
class GridBox final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridBox)
public:
    using Shape = std::function<layout::GridShape(int width)>;

    GridBox(int spacing, Shape shape, QWidget* parent = nullptr);

    void setShape(Shape shape);
    void addItem(QWidget* item);
    const QList<QPointer<QWidget>>& items() const { return m_items; }
    layout::GridShape shape() const { return m_shape ? m_shape(width()) : layout::GridShape{1, 0}; }
    // Lays the items out again (the shape may follow something else than the box's width).
    void relayout();

    // A shape with a fixed column count and row height.
    static Shape fixed(std::function<int(int width)> columns, std::function<int(int width)> rowHeight);
    // Columns from columns(width); rows as high as a cell's width divided by aspect(width).
    static Shape aspect(std::function<int(int width)> columns, std::function<double(int width)> aspect,
                        int spacing);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_spacing;
    Shape m_shape;
    QList<QPointer<QWidget>> m_items;
};

} // namespace orvella::home
