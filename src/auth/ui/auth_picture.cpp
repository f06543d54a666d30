/*
 * Shows an SVG picture at a set height, keeping its proportions and centring it in whatever width
 * the layout gives. The renderer is loaded once in the constructor; the height drives the size
 * hint, while the inset matters only when painting. A picture that cannot be loaded leaves the
 * widget blank but still takes up its height.
 */
#include "auth/ui/auth_picture.h"

#include "auth/ui/auth_resources.h"

#include <QPainter>
#include <QSvgRenderer>

namespace orvella {

AuthPicture::AuthPicture(const QString& assetName, int height, QWidget* parent)
    : QWidget(parent)
    , m_asset(assetName)
    , m_renderer(new QSvgRenderer(auth_resources::assetPath(assetName), this))
    , m_height(height)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AuthPicture::setPictureHeight(int height)
{
    m_height = height;
    setFixedHeight(height);
    updateGeometry();
    update();
}

void AuthPicture::setHorizontalInset(int inset)
{
    m_inset = inset;
    update();
}

QSize AuthPicture::sizeHint() const
{
    const QSize natural = m_renderer->isValid() ? m_renderer->defaultSize() : QSize(m_height, m_height);
    // A drawing of 300 x 200 at height 100 gives 300 * 100 / 200 = 150. Multiplying first keeps
    // the integer division from dropping the ratio.
    const int width = natural.height() > 0 ? natural.width() * m_height / natural.height() : m_height;
    return {width, m_height};
}

void AuthPicture::paintEvent(QPaintEvent*)
{
    if (!m_renderer->isValid())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QSizeF picture = m_renderer->defaultSize();
    // The inset shrinks the box, but the centring below uses the full width, so it is split
    // between both sides: 400 wide with an inset of 60 leaves at least 30 free left and right.
    const QSizeF box(qMax(0, width() - m_inset), height());
    picture.scale(box, Qt::KeepAspectRatio);
    const QRectF target((width() - picture.width()) / 2, (height() - picture.height()) / 2, picture.width(),
                        picture.height());
    m_renderer->render(&p, target);
}

} // namespace orvella
