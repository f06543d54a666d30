/*
 * Measures and paints a suggestion row straight from the model's product, without going through
 * data(). sizeHint() and paint() share the constants below and have to agree on the layout: the
 * picture at the left, the name, code line and batch lines stacked beside it. Pictures arrive
 * later than the row is first drawn: a paint that misses one requests it and draws a placeholder,
 * and its arrival causes a repaint that looks in the cache again.
 */
#include "products/labels/ui/product_suggestion_delegate.h"

#include "core/net/api_config.h"
#include "core/session/session.h"
#include "core/widgets/picture_cache.h"
#include "core/widgets/picture_url.h"
#include "products/labels/ui/label_style.h"
#include "products/labels/ui/product_suggestion_model.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

namespace orvella::products::labels {

namespace ls = label_style;

namespace {

constexpr int kPadding = 10;
constexpr int kPicture = 40;
constexpr int kNameHeight = 20;
constexpr int kLineHeight = 18;

QFont sized(QFont font, int pixels, int weight = QFont::Normal)
{
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    return font;
}

} // namespace

// The model and the cache are held by reference and must outlive the delegate, whose parent is the
// view.
ProductSuggestionDelegate::ProductSuggestionDelegate(const ProductSuggestionModel& model, PictureCache& pictures,
                                                     QAbstractItemView* view)
    : QStyledItemDelegate(view)
    , m_model(model)
    , m_pictures(pictures)
    , m_view(view)
{
}

QSize ProductSuggestionDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Product& product = m_model.product(index.row());
    const int batches = product.stocks ? int(product.stocks->size()) : 0;
    // The taller of picture and text decides, plus the padding above and below. Without batches
    // that is max(40, 20 + 18) + 20 = 60, with two batches max(40, 20 + 54) + 20 = 94. The lines
    // fit as long as paint() draws no more than one per stock entry.
    const int height = std::max(kPicture, kNameHeight + kLineHeight * (1 + batches)) + 2 * kPadding;
    return { option.rect.width() > 0 ? option.rect.width() : 400, height };
}

void ProductSuggestionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    const Product& product = m_model.product(index.row());
    const QRect rect = option.rect;
    // The view uses the same painter for other rows, so pen, font and clip must be put back at the
    // end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool current = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
    painter->fillRect(rect, current ? ui::role::kSunken : QColor(Qt::white));
    painter->setPen(ui::role::kBorder);
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    // The picture, fetched once per address; a placeholder until it has come.
    const QRect picture(rect.left() + kPadding, rect.top() + kPadding, kPicture, kPicture);
    const QUrl url = serverPictureUrl(product.productPicture.value_or(QString()), APIConfig::domain());
    QImage image;
    if (!url.isEmpty()) {
        if (m_pictures.has(url))
            image = m_pictures.known(url);
        else
            m_pictures.request(url, m_view, [view = m_view](const QImage&) { view->viewport()->update(); });
    }
    QPainterPath clip;
    clip.addRoundedRect(picture, 8, 8);
    painter->fillPath(clip, ui::role::kSunken);
    if (!image.isNull()) {
        painter->setClipPath(clip);
        painter->drawImage(picture, image.scaled(picture.size() * 2, Qt::KeepAspectRatioByExpanding,
                                                 Qt::SmoothTransformation));
        // With the clip left on, the texts to the right of the picture would be cut away.
        painter->setClipping(false);
    } else {
        painter->drawPixmap(
            picture.adjusted(8, 8, -8, -8), ls::pixmap(ls::Icon::Picture, ui::role::kMuted, 24));
    }

    // right() is the last pixel inside a rectangle: in a row starting at 0 the picture covers 10
    // to 49, so the texts start at 61.
    const int left = picture.right() + 12;
    const int right = rect.right() - kPadding;
    int y = rect.top() + kPadding;
    painter->setFont(sized(option.font, 14, QFont::DemiBold));
    painter->setPen(ui::role::kInk);
    painter->drawText(QRect(left, y, right - left, kNameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      suggestionName(product));
    y += kNameHeight;
    painter->setFont(sized(option.font, 12));
    painter->setPen(ui::role::kMuted);
    painter->drawText(QRect(left, y, right - left, kLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      suggestionCodeLine(product, m_model.texts()));
    y += kLineHeight;
    for (const SuggestionBatchLine& line : suggestionBatchLines(product, m_model.texts(), orvella::currency())) {
        const QRect box(left, y, right - left, kLineHeight);
        painter->setPen(ui::role::kAccent);
        // The price is drawn at the right end and its width then taken off the text's box: a price
        // 50 pixels wide removes 62, so a long text is cut off before it reaches the price.
        painter->drawText(box, Qt::AlignRight | Qt::AlignVCenter, line.price);
        painter->setPen(line.outOfStock ? ui::role::kDanger : ui::role::kSuccess);
        painter->drawText(box.adjusted(0, 0, -painter->fontMetrics().horizontalAdvance(line.price) - 12, 0),
                          Qt::AlignLeft | Qt::AlignVCenter, line.text);
        y += kLineHeight;
    }
    painter->restore();
}

} // namespace orvella::products::labels
