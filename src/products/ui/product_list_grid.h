#pragma once

#include "core/runtime/core_fwd.h"
#include "products/ui/product_list_card.h"
#include "products/stock/logic/product_search.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <vector>

namespace orvella::products {

// The product cards in a grid that paints only the cards in view, so a catalogue of tens of
// thousands of products scrolls and filters without a widget per card. Columns follow the
// width (productGridColumns), cards are 14 apart both ways and 0.94 times as high as wide.
//
// A card: the picture (or a letter placeholder) 120 high with the type badge and a round
// "more" button on it, the name on up to two lines, "#<code>", and the price beside the stock
// pill. A click on a card reports cardClicked; on its "more" button, menuRequested.
class ProductGridView final : public QAbstractScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductGridView)
public:
    static constexpr int kGap = 14;
    static constexpr int kPadding = 16; // above the first row and below the last
    static constexpr int kPictureHeight = 120;
    static constexpr int kMenuButton = 28;

    using Describe = std::function<ProductCardValues(const Product&)>;

    ProductGridView(PictureCache* pictures, Describe describe, QWidget* parent = nullptr);

    // Shows these rows of source (which must outlive the view or the next call) and scrolls to
    // the top.
    void setRows(const ProductSearchIndex* source, std::vector<int> rows);
    int count() const { return int(m_rows.size()); }
    const Product* productAt(int card) const;

    int columns() const;
    QSize cardSize() const;
    // Where a card and its "more" button are, in viewport coordinates (now, with the scroll).
    QRect cardRect(int card) const;
    QRect menuButtonRect(int card) const;
    // The card at a viewport position, or -1.
    int cardAt(QPoint position) const;
    // The cards drawn by the last paint.
    int paintedCards() const { return m_painted; }
    // Scrolls so that the card is in view.
    void showCard(int card);

signals:
    void cardClicked(int card);
    void menuRequested(int card, QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QRect contentRect(int card) const;
    void updateScrollRange();
    void paintCard(QPainter& painter, const QRect& box, const ProductCardValues& card, bool hovered);
    const QImage* picture(const QUrl& url);

    QPointer<PictureCache> m_pictures;
    Describe m_describe;
    const ProductSearchIndex* m_source = nullptr;
    std::vector<int> m_rows;
    QHash<QUrl, QImage> m_loaded;
    QHash<QUrl, bool> m_asked;
    int m_hovered = -1;
    int m_painted = 0;
};

} // namespace orvella::products
