/*
 * Paints a title in a rounded white box with a soft shadow and a triangular pointer below it.
 * boxRect measures the title and is the shared geometry: sizeHint derives the widget's size from
 * it, and paintEvent draws into it. The shadow is rendered into m_shadow and reused until the
 * widget's size changes.
 */
#include "home/ui/bubble_heading.h"

#include "core/widgets/soft_shadow.h"
#include "home/ui/home_style.h"

#include <QFontMetricsF>
#include <QPainter>

namespace orvella::home {

namespace {

// Space left, above and right of the box for the shadow to spread into; painting beyond the widget
// is clipped.
constexpr qreal kShadowRoom = 5;

// Used for both measuring and drawing; a different font in either place would make the text miss
// its box.
QFont titleFont()
{
    QFont f = style::pixelFont(15, QFont::ExtraBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    return f;
}

} // namespace

QPainterPath TrianglePainter::path(QSizeF size)
{
    QPainterPath p;
    p.moveTo(0, 0);
    // y grows downwards, so this is the tip, pointing down at the middle of the width.
    p.lineTo(size.width() / 2, size.height());
    p.lineTo(size.width(), 0);
    p.closeSubpath();
    return p;
}

void TrianglePainter::paint(QPainter& painter, QSizeF size) const
{
    painter.fillPath(path(size), color);
}

BubbleHeading::BubbleHeading(const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
{
    setObjectName(QStringLiteral("bubbleHeading"));
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QRectF BubbleHeading::boxRect() const
{
    const QFontMetricsF metrics(titleFont());
    const QSizeF text(metrics.horizontalAdvance(m_title), metrics.height());
    return QRectF(kShadowRoom, kShadowRoom, text.width() + 2 * kPadding.width(), text.height() + 2 * kPadding.height());
}

QSize BubbleHeading::sizeHint() const
{
    const QRectF box = boxRect();
    // Rounded up so that a fractional edge does not lose its last pixel.
    return QSize(int(std::ceil(box.right() + kShadowRoom)), int(std::ceil(box.bottom() + kPointerBelow)) + kSpaceBelow);
}

void BubbleHeading::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = boxRect();
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    // A null pixmap has size 0 x 0, so the first paint fills the cache as well.
    if (m_shadow.size() != size()) {
        m_shadow = QPixmap(size());
        // A new pixmap's contents are undefined, so it is cleared before the shadow is painted.
        m_shadow.fill(Qt::transparent);
        QPainter p(&m_shadow);
        paintSoftShadow(p, shape, BoxShadow{QColor(15, 23, 42, 22), 5, 0, QPointF(0, 2)});
    }
    painter.drawPixmap(0, 0, m_shadow);
    painter.fillPath(shape, Qt::white);
    // The pointer starts a little inside the box so that the two fills join.
    painter.save();
    // Places the triangle's top left corner so that its tip ends exactly kPointerBelow under the
    // box. The saved state is restored afterwards because the text is placed in widget
    // coordinates.
    painter.translate(box.left() + kPointerLeft, box.bottom() + kPointerBelow - kPointer.height());
    TrianglePainter{Qt::white}.paint(painter, kPointer);
    painter.restore();
    painter.setFont(titleFont());
    painter.setPen(style::kInk);
    // Taking the padding off again leaves the rectangle boxRect measured for the text.
    painter.drawText(box.adjusted(kPadding.width(), kPadding.height(), -kPadding.width(), -kPadding.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, m_title);
}

} // namespace orvella::home
