#pragma once

#include <QList>
#include <QWidget>

namespace orvella::catalogue {

// Lays its cards out in rows: as many columns as the width divided by (card width + gap),
// rounded up, the cards sharing the width equally; every card has the same height and the
// gap is the same both ways. Its height follows from the rows, for a scroll area around it.
class CatalogueGrid final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CatalogueGrid)
public:
    CatalogueGrid(int maxCardWidth, int cardHeight, int gap, QWidget* parent = nullptr);

    // Takes the cards over (earlier ones are deleted).
    void setCards(const QList<QWidget*>& cards);
    const QList<QWidget*>& cards() const { return m_cards; }
    int columnsFor(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    int m_maxCardWidth;
    int m_cardHeight;
    int m_gap;
    QList<QWidget*> m_cards;
};

} // namespace orvella::catalogue
