/*
 * Positions tiles by hand instead of through a QLayout. Each change of the tiles or of the size
 * runs place again, which derives columns and tile width from the current width and sets the
 * minimum height to match. columnsFor and heightForWidth hold the arithmetic that placing and size
 * hints share.
 */
#include "core/widgets/tile_grid.h"

#include <QResizeEvent>

namespace orvella {

TileGrid::TileGrid(int maxTileWidth, int tileHeight, int gap, QWidget* parent)
    : QWidget(parent)
    , m_maxTileWidth(maxTileWidth)
    , m_tileHeight(tileHeight)
    , m_gap(gap)
{
    setObjectName(QStringLiteral("tileGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TileGrid::setCards(const QList<QWidget*>& tiles)
{
    // The old tiles are deleted before the new ones are added, so the new list must not contain
    // any of them.
    qDeleteAll(m_tiles);
    m_tiles.clear();
    appendCards(tiles);
}

void TileGrid::appendCards(const QList<QWidget*>& tiles)
{
    for (QWidget* tile : tiles) {
        tile->setParent(this);
        // A child given to a parent that is already visible stays hidden until it is shown.
        tile->show();
        m_tiles.append(tile);
    }
    place();
    updateGeometry();
}

int TileGrid::columnsFor(int width) const
{
    const int step = m_maxTileWidth + m_gap;
    // Rounds up: tiles of 200 with a gap of 10 in a width of 500 give (500 + 209) / 210 = 3
    // columns, which place then makes (500 - 20) / 3 = 160 wide.
    return qMax(1, (qMax(0, width) + step - 1) / step);
}

int TileGrid::heightForWidth(int width) const
{
    if (m_tiles.isEmpty())
        return 0;
    const int columns = columnsFor(width);
    const int rows = int((m_tiles.size() + columns - 1) / columns);
    return rows * m_tileHeight + (rows - 1) * m_gap;
}

QSize TileGrid::sizeHint() const
{
    const int width = m_maxTileWidth * 2 + m_gap;
    return { width, heightForWidth(width) };
}

void TileGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void TileGrid::place()
{
    const int width = this->width();
    const int columns = columnsFor(width);
    const int tileWidth = qMax(0, (width - (columns - 1) * m_gap) / columns);
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        const int row = int(i / columns);
        const int column = int(i % columns);
        m_tiles[i]->setGeometry(
            column * (tileWidth + m_gap), row * (m_tileHeight + m_gap), tileWidth, m_tileHeight);
    }
    // Depends on the width alone, so a resize caused by this sets the same value again and
    // settles.
    setMinimumHeight(heightForWidth(width));
}

} // namespace orvella
