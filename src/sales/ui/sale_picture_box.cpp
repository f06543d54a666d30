/*
 * Paints one of three states: a picked local file, a stored picture loaded over the network, or an
 * icon with a caption. The constructor starts the download, and setPicked() lays a local picture
 * over it without discarding it. Both end in update(), and paintEvent() asks shown() which state
 * applies. Clicks and the cross leave as signals, so the owner must call setPicked() itself to
 * change the picture.
 */
#include "sales/ui/sale_picture_box.h"

#include "core/net/api_config.h"
#include "core/net/network_manager.h"
#include "core/widgets/picture_url.h"
#include "core/l10n/s.h"
#include "sales/ui/widgets/sales_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>

namespace orvella::sales {

namespace ss = sales_style;

SalePictureBox::SalePictureBox(const std::optional<QString>& storedPath, QWidget* parent)
    : QFrame(parent)
    , m_remove(new QToolButton(this))
{
    setObjectName(QStringLiteral("editSalePicture"));
    setFixedHeight(52);
    setCursor(Qt::PointingHandCursor);
    m_remove->setObjectName(QStringLiteral("editSalePictureRemove"));
    m_remove->setIcon(ss::icon(ss::Icon::Close, Qt::white, 10));
    m_remove->setIconSize(QSize(10, 10));
    m_remove->setFixedSize(18, 18);
    m_remove->setCursor(Qt::PointingHandCursor);
    m_remove->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border: none; border-radius: 9px; }").arg(ss::kDanger.name()));
    m_remove->hide();
    connect(m_remove, &QToolButton::clicked, this, &SalePictureBox::removeRequested);

    if (storedPath && !storedPath->isEmpty()) {
        m_hasStoredPath = true;
        // The stored picture is the server's root address followed directly by the path.
        QPointer<SalePictureBox> self(this);
        // The download may finish after the box is gone, so the callback goes through the QPointer
        // rather than a bare this. Until then m_stored is a null image.
        fetchPicture(threadNetworkManager(), QUrl(APIConfig::domain() + *storedPath), this, [self](const QImage& image) {
            if (self) {
                self->m_stored = image;
                self->update();
            }
        });
    }
}

// Passing none clears the picked image and hides the cross, while m_stored stays, so the stored
// picture returns without a new download. A path that QImage cannot read still counts as picked.
void SalePictureBox::setPicked(const std::optional<QString>& path)
{
    m_isPicked = bool(path);
    m_picked = path ? QImage(*path) : QImage();
    m_remove->setVisible(m_isPicked);
    update();
}

// Follows the flags, not the images, so it answers Stored from construction on, even while the
// download is still running.
SalePictureBox::Shown SalePictureBox::shown() const
{
    if (m_isPicked)
        return Shown::Picked;
    return m_hasStoredPath ? Shown::Stored : Shown::Placeholder;
}

void SalePictureBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_remove->move(width() - m_remove->width() - 3, 3);
}

void SalePictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px border on whole pixels instead of smearing it over two.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(box, 10, 10);
    p.fillPath(clip, Qt::white);
    const QImage& picture = m_isPicked ? m_picked : m_stored;
    if (shown() != Shown::Placeholder && !picture.isNull()) {
        // Cropped to fill the box.
        p.setClipPath(clip);
        // Scaling in device pixels keeps the picture sharp on high-density screens. A 200 x 52 box
        // at ratio 2 asks for 400 x 104, so an 800 x 400 picture becomes 400 x 200. That is 200 x
        // 100 in logical units, drawn at y = (52 - 100) / 2 = -24, and the clip cuts off the
        // overhang.
        const QImage fitted = picture.scaled(size() * devicePixelRatioF(), Qt::KeepAspectRatioByExpanding,
            Qt::SmoothTransformation);
        const QSizeF logical = QSizeF(fitted.size()) / devicePixelRatioF();
        p.drawImage(QRectF(QPointF((width() - logical.width()) / 2, (height() - logical.height()) / 2), logical), fitted);
        p.setClipping(false);
    } else if (shown() == Shown::Placeholder) {
        const QPixmap icon = ss::pixmap(ss::Icon::Image, ui::role::kMuted, 20);
        const QString caption = S::of(this).image();
        const int textWidth = fontMetrics().horizontalAdvance(caption);
        // Centres icon (20), gap (8) and caption as one group: in a box 200 wide, a caption of 40
        // gives left = 66 and text at 94.
        const qreal left = (width() - (20 + 8 + textWidth)) / 2.0;
        p.drawPixmap(QPointF(left, (height() - 20) / 2.0), icon);
        p.setPen(ui::role::kMuted);
        p.drawText(QRectF(left + 28, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, caption);
    }
    p.setPen(QPen(ui::role::kBorder, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(clip);
}

void SalePictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The release also arrives when the pointer was dragged out with the button held, so the
    // position test lets the user cancel a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
    QFrame::mouseReleaseEvent(event);
}

} // namespace orvella::sales
