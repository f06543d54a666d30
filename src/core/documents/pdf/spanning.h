#pragma once

#include <QPainter>
#include <QPointF>

namespace orvella::pdf {

// An element that a page flow may split between its pieces: a table between its rows (its
// repeated rows drawn again on top of every part), a wrap between its runs. Valid after the
// element's layout.
class Spanning
{
public:
    virtual ~Spanning() = default;

    virtual int pieceCount() const = 0;
    virtual double pieceHeight(int index) const = 0;
    // Space between two consecutive pieces.
    virtual double pieceGap() const { return 0; }
    // Height of what every part repeats above its pieces (a table's header rows).
    virtual double repeatedHeight() const { return 0; }
    // Paints pieces [first, last) with their top at origin, after the repeated rows if asked.
    virtual void paintPieces(QPainter& painter, QPointF origin, int first, int last, bool withRepeated) const = 0;
    // Prefer moving whole to the next page when the element fits on an empty page.
    virtual bool keepTogether() const { return false; }
};

} // namespace orvella::pdf
