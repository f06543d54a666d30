/*
 * Places equally sized cards in rows and derives its own height from the width. columnsFor is the
 * shared base: heightForWidth counts rows with it and place sets the geometry with it, so both
 * agree. New cards and each resize lead to place.
 */
#include "catalogue/widgets/catalogue_grid.h"

#include <QResizeEvent>

namespace orvella::catalogue {

CatalogueGrid::CatalogueGrid(int maxCardWidth, int cardHeight, int gap, QWidget* parent)
    : QWidget(parent)
    , m_maxCardWidth(maxCardWidth)
    , m_cardHeight(cardHeight)
    , m_gap(gap)
{
    setObjectName(QStringLiteral("catalogueGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CatalogueGrid::setCards(const QList<QWidget*>& cards)
{
    // The earlier cards are deleted first, so the new list must not contain any of them.
    qDeleteAll(m_cards);
    m_cards = cards;
    for (QWidget* card : m_cards) {
        card->setParent(this);
        card->show();
    }
    place();
    updateGeometry();
}

int CatalogueGrid::columnsFor(int width) const
{
    // Division rounded up: with cards of 290 and a gap of 12 the step is 302, and a width of 700
    // gives (700 + 301) / 302 = 3 columns.
    const int step = m_maxCardWidth + m_gap;
    return qMax(1, (qMax(0, width) + step - 1) / step);
}

int CatalogueGrid::heightForWidth(int width) const
{
    // Without this, zero rows would give a height of minus one gap.
    if (m_cards.isEmpty())
        return 0;
    const int columns = columnsFor(width);
    // Rounded up as well: 7 cards in 3 columns need 3 rows, which at height 68 and gap 12 makes 3
    // * 68 + 2 * 12 = 228.
    const int rows = int((m_cards.size() + columns - 1) / columns);
    return rows * m_cardHeight + (rows - 1) * m_gap;
}

QSize CatalogueGrid::sizeHint() const
{
    const int width = m_maxCardWidth * 2 + m_gap;
    return { width, heightForWidth(width) };
}

void CatalogueGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void CatalogueGrid::place()
{
    const int width = this->width();
    const int columns = columnsFor(width);
    const int cardWidth = qMax(0, (width - (columns - 1) * m_gap) / columns);
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        const int row = int(i / columns);
        const int column = int(i % columns);
        m_cards[i]->setGeometry(
            column * (cardWidth + m_gap), row * (m_cardHeight + m_gap), cardWidth, m_cardHeight);
    }
    // Keeps a surrounding scroll area from squeezing the rows; it scrolls instead.
    setMinimumHeight(heightForWidth(width));
}

} // namespace orvella::catalogue
