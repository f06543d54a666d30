/*
 * Draws a party's round picture, or its initials instead, and lays two widgets in a row that turns
 * into a column when narrow. The picture comes through a callback from the picture cache, which
 * stores it and asks for a repaint; painting only reads what is stored. The row rearranges itself
 * from its resize event, and touches its layout only when the width crosses the threshold or the
 * call is forced.
 */
#include "dues/ui/party_details_parts.h"

#include "core/net/api_config.h"
#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/picture_cache.h"
#include "core/widgets/picture_url.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>

namespace orvella::dues {

PartyPicture::PartyPicture(int size, PictureCache* pictures, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
    , m_pictures(pictures)
{
    setObjectName(QStringLiteral("partyPicture"));
    setFixedSize(size, size);
}

void PartyPicture::setParty(const QString& imagePath, const QString& initials)
{
    m_initials = initials;
    // The same path keeps the picture already held and sends no new request; only the initials can
    // change then.
    if (imagePath != m_path) {
        m_path = imagePath;
        m_picture = QImage();
        if (!imagePath.isEmpty() && m_pictures) {
            QPointer<PartyPicture> self(this);
            const QString asked = imagePath;
            m_pictures->request(serverPictureUrl(imagePath, APIConfig::domain()), this, [self, asked](const QImage& image) {
                // An answer can come after the party has changed: if A is asked for and then B,
                // A's late image no longer matches m_path and is dropped.
                if (self && self->m_path == asked) {
                    self->m_picture = image;
                    self->update();
                }
            });
        }
    }
    update();
}

void PartyPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (!m_picture.isNull()) {
        QPainterPath circle;
        circle.addEllipse(box);
        painter.save();
        painter.setClipPath(circle);
        const qreal ratio = devicePixelRatioF();
        // Scaled in device pixels to cover the box, then cropped evenly on both sides. With m_size
        // 42 and a ratio of 2 the target is 80 by 80; a picture of 200 by 100 becomes 160 by 80,
        // and source starts at x 40.
        const QImage scaled = m_picture.scaled((box.size() * ratio).toSize(), Qt::KeepAspectRatioByExpanding,
            Qt::SmoothTransformation);
        const QRectF source((scaled.width() - box.width() * ratio) / 2, (scaled.height() - box.height() * ratio) / 2,
            box.width() * ratio, box.height() * ratio);
        painter.drawImage(box, scaled, source);
        painter.restore();
        painter.setPen(QPen(ui::role::kBorder, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::tint(ui::role::kAccent, 0.10));
    painter.drawEllipse(box);
    QFont font = this->font();
    // Three tenths of the size but at least 10 pixels: a size of 64 gives 19, and 30 gives 10
    // rather than 9.
    font.setPixelSize(qMax(10, m_size * 3 / 10));
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(ui::role::kAccent);
    painter.drawText(box, Qt::AlignCenter, m_initials);
}

BreakRow::BreakRow(QWidget* first, QWidget* second, int threshold, int firstStretch, int secondStretch, int spacing,
    QWidget* parent)
    : QWidget(parent)
    , m_first(first)
    , m_second(second)
    , m_threshold(threshold)
    , m_firstStretch(firstStretch)
    , m_secondStretch(secondStretch)
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(spacing);
    m_layout->addWidget(first, firstStretch, Qt::AlignTop);
    m_layout->addWidget(second, secondStretch, Qt::AlignTop);
    arrange(0, true);
}

void BreakRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width(), false);
}

void BreakRow::arrange(int width, bool force)
{
    const bool side = width >= m_threshold;
    if (side == m_sideBySide && !force)
        return;
    m_sideBySide = side;
    m_layout->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // In a column the stretches would share out height instead of width, so they are 0 there.
    m_layout->setStretchFactor(m_first, side ? m_firstStretch : 0);
    m_layout->setStretchFactor(m_second, side ? m_secondStretch : 0);
    m_layout->setAlignment(m_first, Qt::AlignTop);
    // With no alignment flags the second widget fills its cell; AlignRight holds it to its
    // preferred width at the right edge.
    m_layout->setAlignment(m_second, side ? (m_secondAtEnd ? Qt::AlignTop | Qt::AlignRight : Qt::AlignTop) : Qt::Alignment());
}

} // namespace orvella::dues
