#pragma once

#include <QList>
#include <QWidget>

namespace orvella {

// Lays its tiles out in rows: as many columns as the width divided by (tile width + gap),
// rounded up, the tiles sharing the width equally; every tile has the same height and the
// gap is the same both ways. Its height follows from the rows, for a scroll area around it.
class TileGrid final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TileGrid)
public:
    TileGrid(int maxTileWidth, int tileHeight, int gap, QWidget* parent = nullptr);

    // Takes the tiles over (earlier ones are deleted).
    void setCards(const QList<QWidget*>& tiles);
    // Adds tiles after the ones it has (a long list builds its tiles as they come into view).
    void appendCards(const QList<QWidget*>& tiles);
    const QList<QWidget*>& cards() const { return m_tiles; }
    int columnsFor(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    int m_maxTileWidth;
    int m_tileHeight;
    int m_gap;
    QList<QWidget*> m_tiles;
};

} // namespace orvella
