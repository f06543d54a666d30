#pragma once

#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace orvella::dues {

// The grid of a party's transactions: as many columns as transactionColumns gives for its
// width, cards 188 high and 10 apart both ways, as tall as its rows. It lives in the page's
// scroll area and makes only the cards of the rows in view (and one row either side); the
// others are made as they scroll into view and let go once well out of it (not the one with
// the focus).
class PartyTransactionGrid final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartyTransactionGrid)
public:
    using CardFactory = std::function<QWidget*(int index, QWidget* parent)>;

    explicit PartyTransactionGrid(QWidget* parent = nullptr);

    // The page's scroll area, whose view decides which rows are made.
    void setScrollArea(QScrollArea* scroll);
    // count records, each made by factory when its row comes into view; the earlier cards go.
    void setCards(int count, CardFactory factory);

    int count() const { return m_count; }
    int columns() const;
    // The cards made now, by their index.
    const QMap<int, QWidget*>& madeCards() const { return m_cards; }
    QWidget* cardAt(int index) const { return m_cards.value(index); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Makes and places the cards of the rows in view now (the scroll area calls it on every
    // scroll and resize).
    void updateVisible();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect geometryOf(int index, int columns, int width) const;

    int m_count = 0;
    CardFactory m_factory;
    QMap<int, QWidget*> m_cards;
    QPointer<QScrollArea> m_scroll;
};

} // namespace orvella::dues
