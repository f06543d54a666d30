/*
 * Paints products as a scrolling grid of cards and reports clicks on them. No card is a widget: a
 * card is a position in m_rows, which holds indexes into the product source, and its place is
 * computed from the viewport width and the scroll value. Painting, hit testing and scrolling share
 * this geometry, so they agree as long as it is changed in one place. Card values are asked for
 * through m_describe while painting, and pictures are requested the first time their card is
 * painted, with a repaint once they arrive.
 */
#include "products/ui/product_list_grid.h"

#include "core/widgets/picture_cache.h"
#include "products/ui/widgets/product_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include <cmath>

namespace orvella::products {

namespace {

QFont pixelFont(const QFont& base, int pixels, int weight)
{
    QFont font = base;
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Text cut to at most lines lines of width, the last ending in an ellipsis when it overflows.
QStringList wrapped(const QString& text, const QFontMetrics& metrics, int width, int lines)
{
    QStringList out;
    QString rest = text;
    while (!rest.isEmpty() && out.size() < lines) {
        // The last permitted line takes all the remaining text and lets elidedText shorten it;
        // earlier lines end the loop here as soon as the rest fits.
        if (out.size() == lines - 1 || metrics.horizontalAdvance(rest) <= width) {
            out << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        int cut = int(rest.size());
        // Stops at one character even if that is too wide, so each round consumes some text and
        // the loop ends.
        while (cut > 1 && metrics.horizontalAdvance(rest.left(cut)) > width)
            --cut;
        // Looks one character past the cut, so a word that ends exactly there stays whole. For
        // "Green tea box" with 9 characters fitting, the blank at index 9 is found and the line is
        // "Green tea"; without the extra character it would be "Green". A word without a blank is
        // split at the cut.
        const qsizetype blank = rest.left(cut + 1).lastIndexOf(QLatin1Char(' '));
        if (blank > 0)
            cut = int(blank);
        out << rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
    }
    return out;
}

} // namespace

ProductGridView::ProductGridView(PictureCache* pictures, Describe describe, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_pictures(pictures)
    , m_describe(std::move(describe))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, move events arrive only while a button is held, and cards would not light
    // up under the pointer.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; }"));
    verticalScrollBar()->setSingleStep(40);
}

// Keeps the source pointer without copying the products, so the source must stay alive and its
// indexes valid while these rows are shown. Rows need a non-null source, because paintEvent
// dereferences productAt without a check. The hovered card is dropped because its number referred
// to the old rows.
void ProductGridView::setRows(const ProductSearchIndex* source, std::vector<int> rows)
{
    m_source = source;
    m_rows = std::move(rows);
    m_hovered = -1;
    updateScrollRange();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

const Product* ProductGridView::productAt(int card) const
{
    if (!m_source || card < 0 || std::size_t(card) >= m_rows.size())
        return nullptr;
    return &m_source->at(m_rows[std::size_t(card)]);
}

int ProductGridView::columns() const
{
    return productGridColumns(viewport()->width());
}

QSize ProductGridView::cardSize() const
{
    const int cols = columns();
    // The gaps lie only between columns, so 4 columns subtract 3 gaps. A viewport narrower than
    // its gaps gives width 0, which cardAt checks for.
    const int width = qMax(0, (viewport()->width() - (cols - 1) * kGap) / cols);
    // The height follows the width, for example 188 for a card 200 wide, so resizing changes the
    // row height as well.
    return { width, int(std::lround(width * 0.94)) };
}

// The card's place in the whole content, before scrolling. With 4 columns, card 6 lies in row 1,
// column 2, both counted from 0. cardRect shifts this to viewport coordinates.
QRect ProductGridView::contentRect(int card) const
{
    const int cols = columns();
    const QSize size = cardSize();
    const int row = card / cols;
    const int column = card % cols;
    return { column * (size.width() + kGap), kPadding + row * (size.height() + kGap), size.width(),
        size.height() };
}

QRect ProductGridView::cardRect(int card) const
{
    return contentRect(card).translated(0, -verticalScrollBar()->value());
}

QRect ProductGridView::menuButtonRect(int card) const
{
    const QRect box = cardRect(card);
    // Must match the circle drawn by paintCard, or clicks would miss the visible button.
    return { box.right() - 14 - kMenuButton, box.top() + 14, kMenuButton, kMenuButton };
}

int ProductGridView::cardAt(QPoint position) const
{
    const int cols = columns();
    const QSize size = cardSize();
    if (size.width() <= 0)
        return -1;
    const int y = position.y() + verticalScrollBar()->value() - kPadding;
    // Needed before dividing: integer division rounds toward zero, so a point in the top padding
    // would otherwise count as row 0.
    if (y < 0 || position.x() < 0)
        return -1;
    const int row = y / (size.height() + kGap);
    const int column = position.x() / (size.width() + kGap);
    if (column >= cols)
        return -1;
    const int card = row * cols + column;
    // The division assigns each gap to the card before it, so the final contains test is what
    // rejects clicks between cards.
    if (std::size_t(card) >= m_rows.size() || !cardRect(card).contains(position))
        return -1;
    return card;
}

// Scrolls just far enough to bring the card into view, leaving kPadding beside it; a card already
// fully visible causes no movement. The comparison is in content coordinates, and the scroll bar
// limits the value to its range.
void ProductGridView::showCard(int card)
{
    const QRect box = contentRect(card);
    QScrollBar* bar = verticalScrollBar();
    if (box.top() < bar->value())
        bar->setValue(box.top() - kPadding);
    else if (box.bottom() > bar->value() + viewport()->height())
        bar->setValue(box.bottom() + kPadding - viewport()->height());
}

void ProductGridView::updateScrollRange()
{
    const int cols = columns();
    // Rounds up so that a partly filled last row counts: 9 cards in 4 columns give (9 + 3) / 4 = 3
    // rows.
    const int rows = int((m_rows.size() + std::size_t(cols) - 1) / std::size_t(cols));
    const int height = rows == 0 ? 0 : 2 * kPadding + rows * cardSize().height() + (rows - 1) * kGap;
    verticalScrollBar()->setPageStep(viewport()->height());
    // The largest scroll value is the content height less the viewport height, or 0 when
    // everything fits.
    verticalScrollBar()->setRange(0, qMax(0, height - viewport()->height()));
}

void ProductGridView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new width can change the column count and the card height, and with them the number of
    // rows and the total height.
    updateScrollRange();
}

// Returns the picture if it is there, or nullptr while it is pending or if it came back null. A
// null image stays in m_loaded, so it is not asked for again. The pointer refers to the entry
// inside m_loaded and is meant for use at once.
const QImage* ProductGridView::picture(const QUrl& url)
{
    if (const auto found = m_loaded.constFind(url); found != m_loaded.constEnd())
        return found->isNull() ? nullptr : &*found;
    if (m_pictures && !m_asked.contains(url)) {
        // Marked before the request, so that repaints while it is pending do not ask again.
        m_asked.insert(url, true);
        QPointer<QWidget> area(viewport());
        m_pictures->request(url, this, [this, url, area](const QImage& image) {
            m_loaded.insert(url, image);
            if (area)
                area->update();
        });
        // A picture already fetched arrives at once.
        if (const auto found = m_loaded.constFind(url); found != m_loaded.constEnd() && !found->isNull())
            return &*found;
    }
    return nullptr;
}

void ProductGridView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    m_painted = 0;
    if (m_rows.empty())
        return;
    const int cols = columns();
    const QSize size = cardSize();
    const int step = size.height() + kGap;
    const int top = verticalScrollBar()->value();
    const QRect dirty = event->rect();
    // Only rows touching the dirty area are visited, so the cost depends on what is visible, not
    // on the number of products. Inside the top padding the numerator is negative, hence the lower
    // limit of 0.
    const int firstRow = qMax(0, (top + dirty.top() - kPadding) / step);
    const int lastRow = (top + dirty.bottom() - kPadding) / step;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < cols; ++column) {
            const int card = row * cols + column;
            // Cards are numbered row by row, so the first number past the end means that no later
            // card exists either.
            if (std::size_t(card) >= m_rows.size())
                return;
            const QRect box = cardRect(card);
            if (!box.intersects(dirty))
                continue;
            paintCard(painter, box, m_describe(*productAt(card)), card == m_hovered);
            ++m_painted;
        }
    }
}

void ProductGridView::paintCard(
    QPainter& painter, const QRect& box, const ProductCardValues& card, bool hovered)
{
    const QFont base = font();
    painter.save();
    QPainterPath outline;
    // The half pixel inset centres a pen of width 1 on whole pixels, which keeps the border sharp
    // and inside the box.
    outline.addRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.setPen(QPen(hovered ? ui::role::kAccent : ui::role::kBorder, hovered ? 1.5 : 1));
    painter.setBrush(Qt::white);
    painter.drawPath(outline);

    // The picture area with rounded corners.
    const QRect pictureBox(box.left() + 8, box.top() + 8, box.width() - 16, kPictureHeight);
    QPainterPath pictureClip;
    pictureClip.addRoundedRect(pictureBox, 10, 10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::role::kSurface);
    painter.drawPath(pictureClip);
    // May start a request; until the image arrives, the card shows its letter instead.
    const QImage* image = card.picture.isEmpty() ? nullptr : picture(card.picture);
    if (image) {
        painter.save();
        painter.setClipPath(pictureClip);
        // Fits the whole picture without distortion: 400 x 200 in a 160 x 100 area becomes 160 x
        // 80, centred with surface colour above and below.
        const QSize fitted = image->size().scaled(pictureBox.size(), Qt::KeepAspectRatio);
        // QRect::center() rounds down, so the 1 corrects even sizes: for pixels 0 to 9 the centre
        // is 4, and 4 - 5 + 1 puts a full-width picture back at 0.
        const QRect target(pictureBox.center().x() - fitted.width() / 2 + 1,
            pictureBox.center().y() - fitted.height() / 2 + 1, fitted.width(), fitted.height());
        painter.drawImage(target, *image);
        painter.restore();
    } else {
        const QRect letter(pictureBox.center().x() - 17, pictureBox.center().y() - 17, 34, 34);
        painter.setBrush(ui::tint(ui::role::kAccent, 0.12));
        painter.drawRoundedRect(letter, 9, 9);
        painter.setPen(ui::role::kAccent);
        painter.setFont(pixelFont(base, 16, QFont::Bold));
        painter.drawText(letter, Qt::AlignCenter, QString(card.initial));
    }

    // The type badge and the "more" button on the picture.
    const QFont small = pixelFont(base, 11, QFont::DemiBold);
    if (!card.typeBadge.isEmpty()) {
        const QFontMetrics metrics(small);
        // At most half the picture's width, so a long type name is shortened before it reaches the
        // menu button.
        const QRect badge(pictureBox.left() + 8, pictureBox.top() + 8,
            qMin(pictureBox.width() / 2, metrics.horizontalAdvance(card.typeBadge) + 16), 22);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::role::kAccent);
        painter.drawRoundedRect(badge, 11, 11);
        painter.setPen(Qt::white);
        painter.setFont(small);
        painter.drawText(
            badge, Qt::AlignCenter, metrics.elidedText(card.typeBadge, Qt::ElideRight, badge.width() - 8));
    }
    const QRect more(box.right() - 14 - kMenuButton, box.top() + 14, kMenuButton, kMenuButton);
    painter.setPen(QPen(ui::role::kBorder, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(more);
    painter.drawPixmap(
        more.adjusted(6, 6, -6, -6), style::pixmap(style::Icon::MoreVertical, ui::role::kInk, 16));

    // Name, code, then price and stock at the bottom.
    const int inner = box.width() - 24;
    int y = pictureBox.bottom() + 10;
    const QFont nameFont = pixelFont(base, 13, QFont::Bold);
    const QFontMetrics nameMetrics(nameFont);
    painter.setFont(nameFont);
    painter.setPen(ui::role::kInk);
    for (const QString& line : wrapped(card.name, nameMetrics, inner, 2)) {
        painter.drawText(
            QRect(box.left() + 12, y, inner, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
        // Moves on by the lines really drawn, so the code sits directly under a name of one line
        // or two.
        y += nameMetrics.height();
    }
    if (!card.code.isEmpty()) {
        const QFont codeFont = pixelFont(base, 11, QFont::Normal);
        const QFontMetrics codeMetrics(codeFont);
        painter.setFont(codeFont);
        painter.setPen(ui::role::kMuted);
        painter.drawText(QRect(box.left() + 12, y + 1, inner, codeMetrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, codeMetrics.elidedText(card.code, Qt::ElideRight, inner));
    }

    // Price and pill hang from the bottom edge, not from y, so they line up across a row whatever
    // the length of the names.
    const int bottom = box.bottom() - 10;
    const QColor tone = card.inStock ? ui::role::kSuccess : ui::role::kDanger;
    const QFont pillFont = pixelFont(base, 11, QFont::DemiBold);
    const QFontMetrics pillMetrics(pillFont);
    // The 26 pixels hold the dot and the margins around the text. On a card 200 wide, inner is 176
    // and the pill stops at 98, which leaves room for the price.
    const int pillWidth = qMin(inner / 2 + 10, pillMetrics.horizontalAdvance(card.stock) + 26);
    const QRect pill(box.right() - 12 - pillWidth, bottom - 22, pillWidth, 22);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::tint(tone, 0.12));
    painter.drawRoundedRect(pill, 11, 11);
    painter.setBrush(tone);
    painter.drawEllipse(QPoint(pill.left() + 10, pill.center().y() + 1), 3, 3);
    painter.setPen(tone);
    painter.setFont(pillFont);
    painter.drawText(pill.adjusted(16, 0, -6, 0), Qt::AlignCenter,
        pillMetrics.elidedText(card.stock, Qt::ElideRight, pill.width() - 22));
    const QFont priceFont = pixelFont(base, 14, QFont::Bold);
    const QFontMetrics priceMetrics(priceFont);
    painter.setFont(priceFont);
    painter.setPen(ui::role::kInk);
    // The price gets what the pill leaves, less a gap of 6, so the pill has to be measured first.
    const int priceWidth = qMax(0, pill.left() - 6 - (box.left() + 12));
    painter.drawText(QRect(box.left() + 12, bottom - 22, priceWidth, 22), Qt::AlignLeft | Qt::AlignVCenter,
        priceMetrics.elidedText(card.price, Qt::ElideRight, priceWidth));
    painter.restore();
}

void ProductGridView::mouseMoveEvent(QMouseEvent* event)
{
    const int card = cardAt(event->position().toPoint());
    viewport()->setCursor(card >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Repaints only when the pointer reaches another card, not on each move.
    if (card != m_hovered) {
        m_hovered = card;
        viewport()->update();
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void ProductGridView::leaveEvent(QEvent* event)
{
    if (m_hovered >= 0) {
        m_hovered = -1;
        viewport()->update();
    }
    QAbstractScrollArea::leaveEvent(event);
}

void ProductGridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    const QPoint position = event->position().toPoint();
    const int card = cardAt(position);
    if (card < 0)
        return;
    // The button lies inside the card, so it is tested first; a click there opens the menu and
    // does not also count as a card click. The signal carries the button's lower left corner in
    // screen coordinates, as a popup menu needs.
    if (menuButtonRect(card).contains(position))
        emit menuRequested(card, viewport()->mapToGlobal(menuButtonRect(card).bottomLeft()));
    else
        emit cardClicked(card);
}

bool ProductGridView::viewportEvent(QEvent* event)
{
    // The pointer leaves the viewport, a child widget, so its Leave event is passed on by hand.
    // Otherwise the last card would keep its accent border, for example when the pointer moves
    // onto the scroll bar.
    if (event->type() == QEvent::Leave)
        leaveEvent(event);
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace orvella::products
