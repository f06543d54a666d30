/*
 * Loads a PDF from memory and stacks its pages as tiles in a scroll area. setPdf() replaces the
 * document and makes a PageTile for each page, layoutPages() gives each tile a size from its
 * page's proportions and the room in the viewport, and the tile renders its page when it is first
 * painted at that size. A resize runs layoutPages() again, and a tile whose size changes drops its
 * picture and renders anew. The tiles draw from the one shared QPdfDocument, so they must go
 * before it is closed or reloaded.
 */
#include "products/labels/ui/label_pdf_view.h"

#include "core/widgets/soft_shadow.h"
#include "products/labels/ui/label_style.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPdfDocument>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace orvella::products::labels {

namespace ls = label_style;

namespace {

constexpr int kMargin = 16;
constexpr int kShadowRoom = kMargin / 2; // two tiles' room make the 16 px between pages
constexpr qreal kRadius = 8;
// A4 pages are shown about as wide as on paper; the small roll pages three times their size.
constexpr double kSheetWidth = 720;
constexpr double kRollZoom = 3;

// One page, rendered when first painted at its size.
class PageTile final : public QWidget
{
public:
    PageTile(QPdfDocument& document, int page, QWidget* parent)
        : QWidget(parent)
        , m_document(document)
        , m_page(page)
    {
        setObjectName(QStringLiteral("labelPdfPage"));
    }

    // size is that of the paper alone; the tile adds 8 px on each side for the shadow, so 720 x
    // 1018 becomes 736 x 1034. An unchanged size keeps the rendered picture, which spares work
    // while the window is dragged.
    void setPageSize(QSize size)
    {
        const QSize outer = size + QSize(2 * kShadowRoom, 2 * kShadowRoom);
        if (outer != this->size()) {
            setFixedSize(outer);
            m_rendered = QImage();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF paper = QRectF(rect()).adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
        QPainterPath shape;
        shape.addRoundedRect(paper, kRadius, kRadius);
        paintElevationShadow(painter, shape, QColor(0, 0, 0, 60), 4);
        painter.fillPath(shape, Qt::white);
        const qreal ratio = devicePixelRatioF();
        if (m_rendered.isNull()) {
            // Rendered in device pixels and then marked with the ratio: at ratio 2 a paper 600
            // wide gives a picture 1200 wide that still draws 600 wide, and sharp.
            m_rendered = m_document.render(m_page, (paper.size() * ratio).toSize());
            m_rendered.setDevicePixelRatio(ratio);
        }
        // The clip is set after the shadow, which lies outside the rounded shape and would be cut
        // off by it.
        painter.setClipPath(shape);
        painter.drawImage(paper.topLeft(), m_rendered);
    }

private:
    QPdfDocument& m_document;
    int m_page;
    QImage m_rendered;
};

} // namespace

LabelPdfView::LabelPdfView(QWidget* parent)
    : QScrollArea(parent)
    , m_document(new QPdfDocument(this))
{
    setObjectName(QStringLiteral("labelPdfView"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_holder = new QWidget(this);
    m_holder->setObjectName(QStringLiteral("labelPdfPages"));
    m_holder->setStyleSheet(
        QStringLiteral("#labelPdfPages { background: %1; }").arg(ui::role::kSunken.name()));
    auto* column = new QVBoxLayout(m_holder);
    // The tiles bring 8 px of room of their own, so 8 px here makes 16 px at the edges, the same
    // as between pages.
    column->setContentsMargins(kMargin - kShadowRoom, kMargin - kShadowRoom, kMargin - kShadowRoom,
                               kMargin - kShadowRoom);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_error = new QLabel(m_holder);
    m_error->setObjectName(QStringLiteral("labelPdfError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(ui::role::kDanger.name()));
    m_error->hide();
    column->addWidget(m_error);
    setWidget(m_holder);
}

LabelPdfView::~LabelPdfView() = default;

void LabelPdfView::setPdf(const QByteArray& pdf)
{
    // The old tiles refer to the document, and the document reads from m_bytes through a buffer.
    // So the tiles go first, then the document is closed, and then the bytes are replaced.
    qDeleteAll(m_tiles);
    m_tiles.clear();
    m_document->close();
    m_bytes = pdf;
    auto* buffer = new QBuffer(&m_bytes, m_document);
    buffer->open(QIODevice::ReadOnly);
    m_document->load(buffer);
    if (m_document->status() != QPdfDocument::Status::Ready || m_document->pageCount() == 0) {
        m_error->setText(QStringLiteral("The labels cannot be shown: the document could not be read"));
        m_error->show();
        return;
    }
    m_error->hide();
    auto* column = static_cast<QVBoxLayout*>(m_holder->layout());
    for (int page = 0; page < m_document->pageCount(); ++page) {
        auto* tile = new PageTile(*m_document, page, m_holder);
        column->addWidget(tile, 0, Qt::AlignHCenter);
        m_tiles.append(tile);
    }
    layoutPages();
}

int LabelPdfView::pageCount() const
{
    return hasError() ? 0 : m_document->pageCount();
}

bool LabelPdfView::hasError() const
{
    // isHidden() reflects the label's own hide(), so the answer also holds before the view is on
    // screen. Until a first setPdf() the document is not Ready, which counts as an error with no
    // pages.
    return !m_error->isHidden() || m_document->status() != QPdfDocument::Status::Ready;
}

QSizeF LabelPdfView::pageSize(int page) const
{
    return m_document->pagePointSize(page);
}

void LabelPdfView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    layoutPages();
}

void LabelPdfView::layoutPages()
{
    // Leaves the margins and 16 px more free, but never goes below 120 px in a very narrow window.
    const double room = std::max(120, viewport()->width() - 2 * kMargin - 16);
    for (int page = 0; page < m_tiles.size(); ++page) {
        const QSizeF points = m_document->pagePointSize(page);
        if (points.isEmpty())
            continue;
        // A page over 300 points wide counts as a sheet. With 552 px of room, an A4 page of 595 x
        // 842 points wants 720, gets 552 and becomes 781 high. A roll page 200 points wide wants
        // 600 and is cut to 552 too.
        const double wanted = points.width() > 300 ? kSheetWidth : points.width() * kRollZoom;
        const double width = std::min(wanted, room);
        const QSize size(int(width), int(width * points.height() / points.width()));
        static_cast<PageTile*>(m_tiles.at(page))->setPageSize(size);
    }
}

} // namespace orvella::products::labels
