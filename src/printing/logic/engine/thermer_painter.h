#pragma once

#include "printing/logic/engine/thermer_widget.h"

#include <QList>
#include <QSizeF>

class QPainter;

namespace orvella::printing {

class ThermerAlign;
class ThermerColumn;
class ThermerImage;
class ThermerRow;
class ThermerTable;
class ThermerText;

// One top-level element with its measured height.
struct LayoutItem
{
    ThermerWidgetPtr widget;
    double height = 0;
};

// Draws the top-level items of one receipt top down, each at the top the measurement gave it
// (the item heights plus the gap between items). An element that draws past its measured
// height overlaps what follows; nothing is clipped.
class ThermerPainter final
{
public:
    ThermerPainter(QList<LayoutItem> items, double itemGap, Qt::LayoutDirection textDirection);

    // size: the whole bitmap (printable width x total height). Throws ThermerError
    // ("Unknown widget type: <class name>") for an element outside the nine kinds.
    void paint(QPainter& canvas, QSizeF size) const;

private:
    void paintWidget(QPainter& canvas, const ThermerWidget& widget, QSizeF box, double y) const;
    void paintText(QPainter& canvas, const ThermerText& text, double width, double y) const;
    void paintRow(QPainter& canvas, const ThermerRow& row, double width, double y) const;
    void paintColumn(QPainter& canvas, const ThermerColumn& column, QSizeF box, double y) const;
    void paintAlign(QPainter& canvas, const ThermerAlign& align, double width, double y) const;
    void paintImage(QPainter& canvas, const ThermerImage& image, QSizeF box, double y) const;
    void paintTable(QPainter& canvas, const ThermerTable& table, double width, double y) const;
    void paintTableRow(QPainter& canvas, const ThermerTable& table, const ThermerWidgetList& cells,
                       const QList<double>& widths, double tableWidth, double rowHeight, double y) const;
    // A row of "-" across width at y, in either direction; gives its height.
    double paintHorizontalBorder(QPainter& canvas, double width, double y) const;
    // "|" glyphs stacked over height, centred on x.
    void paintVerticalBorder(QPainter& canvas, double x, double top, double height) const;
    void paintLine(QPainter& canvas, double width, double y) const;

    QList<LayoutItem> m_items;
    double m_itemGap;
    Qt::LayoutDirection m_direction;
};

} // namespace orvella::printing
