/*
 * Lays out one product as a tappable card: round picture, name above stock text, and price at the
 * right. Everything is set in the constructor from the values passed in; just the picture can
 * change later, when a fetched image replaces the placeholder. The stock text alone decides its
 * colours, through stockLabelTone().
 */
#include "sales/ui/product_card.h"

#include "core/net/api_config.h"
#include "core/net/network_manager.h"
#include "core/session/session.h"
#include "core/ui/layout_kit.h"
#include "core/ui/text_look.h"
#include "core/widgets/picture_url.h"
#include "sales/logic/sale_screen/sale_product_rows.h"
#include "sales/ui/widgets/sales_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace orvella::sales {

namespace ss = sales_style;

namespace {

constexpr int kPicture = 50;

// Draws on a pixmap of 100 by 100 pixels with a ratio of 2, so painter coordinates run from 0 to
// 50 and the picture stays sharp on dense displays. A null image gives the placeholder: a 24 pixel
// icon, inset by (50 - 24) / 2 = 13.
QPixmap roundPicture(const QImage& image)
{
    QPixmap out(kPicture * 2, kPicture * 2);
    out.setDevicePixelRatio(2);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(QRectF(0, 0, kPicture, kPicture));
    p.setClipPath(clip);
    if (image.isNull()) {
        p.fillPath(clip, ui::role::kSurface);
        const QPixmap icon = ss::pixmap(ss::Icon::Image, ui::role::kMuted, 24);
        p.drawPixmap(QPointF((kPicture - 24) / 2.0, (kPicture - 24) / 2.0), icon);
    } else {
        // Fills the circle without distortion by cropping the longer side evenly. A 400 by 200
        // image is scaled to 200 by 100, and the source rectangle starts at x = (200 - 100) / 2 =
        // 50. That rectangle is in image pixels, the target in painter units.
        const QImage fitted = image.scaled(QSize(kPicture, kPicture) * 2, Qt::KeepAspectRatioByExpanding,
            Qt::SmoothTransformation);
        p.drawImage(QRectF(0, 0, kPicture, kPicture), fitted,
            QRectF((fitted.width() - kPicture * 2) / 2.0, (fitted.height() - kPicture * 2) / 2.0, kPicture * 2,
                kPicture * 2));
    }
    return out;
}

} // namespace

ProductCard::ProductCard(const QString& productName, const JsonNumber& price, const QString& stockText,
    const std::optional<QString>& productImage, QWidget* parent)
    : TapCard(parent)
{
    setObjectName(QStringLiteral("productCard"));
    setCursor(Qt::PointingHandCursor);
    // Lets the card take focus by Tab as well as by click, which the focus border in the style
    // below relies on.
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(QStringLiteral("#productCard { background: white; border: 1px solid %1; border-radius: 12px; }"
                                 "#productCard:focus { border: 1.5px solid %2; }")
                      .arg(ui::role::kBorder.name(), ui::role::kAccent.name()));
    auto* row = ui::row(this, {12, 8, 14, 8}, 12);

    auto* picture = new QLabel(this);
    picture->setFixedSize(kPicture, kPicture);
    // The placeholder goes in first and stays when the product has no image, an empty image name
    // or a fetch that yields a null image.
    picture->setPixmap(roundPicture({}));
    row->addWidget(picture);
    if (productImage && !productImage->isEmpty()) {
        // The reply may arrive after the card is gone, so the label is reached through a guarded
        // pointer.
        QPointer<QLabel> target(picture);
        fetchPicture(threadNetworkManager(), serverPictureUrl(*productImage, APIConfig::domain()), picture,
            [target](const QImage& image) {
                if (target && !image.isNull())
                    target->setPixmap(roundPicture(image));
            });
    }

    auto* texts = ui::column(nullptr, 4);
    auto* name = new QLabel(productName, this);
    name->setObjectName(QStringLiteral("productCardName"));
    name->setWordWrap(true);
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 6);
    // The name takes the row's free width (a wrapped label alone would ask for very little).
    name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    name->setMinimumWidth(120);
    ui::setTextLook(name, 14, 600, ui::role::kInk);
    texts->addWidget(name);
    QLabel* stock = nullptr;
    // Each tone has to create the label, because the code after the switch uses it unchecked; a
    // new tone needs its own case here.
    switch (stockLabelTone(stockText)) {
    case StockLabelTone::Empty:
        stock = ss::badge(stockText, ss::kDanger, this);
        break;
    case StockLabelTone::Combo:
        stock = ss::badge(stockText, ui::role::kInfo, this);
        break;
    case StockLabelTone::Plain:
        stock = new QLabel(stockText, this);
        stock->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(ui::role::kMuted.name()));
        break;
    }
    stock->setObjectName(QStringLiteral("productCardStock"));
    // Keeps the badge as wide as its text instead of stretching over the whole column.
    stock->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    texts->addWidget(stock);
    row->addLayout(texts, 1);

    auto* amount = new QLabel(orvella::currency() + plainPriceText(price), this);
    amount->setObjectName(QStringLiteral("productCardPrice"));
    // The price does not grow past its text, so spare width goes to the name column.
    amount->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    ui::setTextLook(amount, 15, 700, ui::role::kAccent);
    row->addWidget(amount);
}

} // namespace orvella::sales
