/*
 * Builds the greeting bar with its round avatar and fills them from a business record. setRecord
 * keeps the uncut name line and hands the picture path to the avatar; each resize cuts the line
 * again from the kept text. The avatar turns the path into an address, fetches the image and
 * paints it cropped to a circle. Clicks only leave as signals, so the owner decides what they do.
 */
#include "home/ui/home_header.h"

#include "core/net/api_config.h"
#include "core/net/network_manager.h"
#include "core/ui/flat_icon_button.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/picture_url.h"
#include "home/ui/home_glyphs.h"
#include "home/ui/home_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::home {

namespace {

// The button shows only a picture, so the tip also serves as its accessible name.
QToolButton* headerButton(glyphs::Glyph glyph, const QString& tip, const QString& name, QWidget* parent)
{
    auto* button = ui::flatIconButton(glyphs::icon(glyph, style::kDarkAccent), name, parent, 24, tip);
    button->setAccessibleName(tip);
    button->setFixedSize(36, 36);
    return button;
}

} // namespace

HomeHeader::HomeHeader(QWidget* parent)
    : HomeCard(parent)
    , m_name(nullptr)
    , m_avatar(new BusinessAvatar(this))
{
    setObjectName(QStringLiteral("homeHeader"));
    setRadius(20);
    // The shadow room lies inside the widget, so 80 + 2 * 6 = 92 leaves a box of 80.
    setFixedHeight(80 + 2 * kShadowRoom);
    auto* row = ui::row(this, {14, 4, 10, 4}, 8);
    auto* texts = ui::column(nullptr, 2);
    texts->addStretch();
    texts->addWidget(style::label(QStringLiteral("Welcome back,"), 13, QFont::Medium, style::kSlate, this));
    m_name = style::label(QString(), 18, QFont::ExtraBold, style::kInk, this);
    m_name->setObjectName(QStringLiteral("homeUserName"));
    // With Ignored the text's own width has no say in the layout. A long name then can't push the
    // buttons aside, and the label's width is the room showName may fill.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(m_name);
    texts->addStretch();
    row->addLayout(texts, 1);

    auto* refresh = headerButton(glyphs::Glyph::Refresh, QStringLiteral("Refresh"), QStringLiteral("homeRefresh"), this);
    auto* branches = headerButton(glyphs::Glyph::BranchArrow, QStringLiteral("Branches"), QStringLiteral("homeBranches"), this);
    row->addWidget(refresh);
    row->addWidget(branches);
    m_avatar->setToolTip(QStringLiteral("Profile"));
    row->addWidget(m_avatar);
    connect(refresh, &QToolButton::clicked, this, &HomeHeader::refreshRequested);
    connect(branches, &QToolButton::clicked, this, &HomeHeader::branchesRequested);
    connect(m_avatar, &BusinessAvatar::clicked, this, &HomeHeader::profileRequested);
}

QString HomeHeader::nameLineOf(const BusinessInformationModel& record)
{
    // The conditional yields a temporary optional, which the const reference keeps alive to the
    // end of the function.
    const std::optional<User>& user = record.data ? record.data->user : std::nullopt;
    // A missing user, a missing name and an empty name all give "Admin". The branch is added
    // independently, so a user without a name in a branch called North reads "Admin • North".
    QString name = user && user->name && !user->name->isEmpty() ? *user->name : QStringLiteral("Admin");
    if (user && user->activeBranch && user->activeBranch->name && !user->activeBranch->name->isEmpty())
        name += QStringLiteral(" • ") + *user->activeBranch->name;
    return name;
}

void HomeHeader::setRecord(const BusinessInformationModel& record)
{
    m_nameLine = nameLineOf(record);
    showName();
    m_avatar->setPicturePath(record.data ? record.data->pictureUrl.value_or(QString()) : QString());
}

void HomeHeader::showName()
{
    // Cuts from the kept line and not from the label's text, so a wider label gets the lost
    // letters back. The floor of 40 applies while the label is very narrow, such as before it is
    // laid out.
    m_name->setText(m_name->fontMetrics().elidedText(m_nameLine, Qt::ElideRight, std::max(40, m_name->width())));
}

void HomeHeader::resizeEvent(QResizeEvent* event)
{
    // The base class drops its cached shadow here, so the call has to stay.
    HomeCard::resizeEvent(event);
    showName();
}

BusinessAvatar::BusinessAvatar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("homeAvatar"));
    setAccessibleName(QStringLiteral("Profile"));
    setFixedSize(34, 34);
    setCursor(Qt::PointingHandCursor);
}

void BusinessAvatar::setPicturePath(const QString& path)
{
    const QString address = serverPictureUrl(path, APIConfig::domain()).toString();
    // Setting the same record again, as a refresh may do, neither fetches again nor makes the
    // picture flicker.
    if (address == m_address)
        return;
    m_address = address;
    // The old picture goes at once, so the storefront mark shows until the new one arrives.
    m_image = {};
    update();
    if (address.isEmpty())
        return;
    fetchPicture(threadNetworkManager(), QUrl(address), this, [this, address](const QImage& image) {
        // A reply can arrive after the path has changed again. If A is still loading when B is
        // set, A's image no longer matches m_address and is dropped.
        if (address == m_address) {
            m_image = image;
            update();
        }
    });
}

void BusinessAvatar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void BusinessAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    // The half-pixel inset keeps the smoothed edge of the circle inside the widget.
    circle.addEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.fillPath(circle, QColor(0xF1, 0xF5, 0xF9));
    if (!m_image.isNull()) {
        painter.setClipPath(circle);
        // Scales to cover the square in device pixels and then takes the middle. At a ratio of 1 a
        // 200 x 100 image becomes 68 x 34, and the source starts at x (68 - 34) / 2 = 17, so both
        // sides lose the same amount.
        const QImage fitted = m_image.scaled(size() * devicePixelRatioF(), Qt::KeepAspectRatioByExpanding,
                                             Qt::SmoothTransformation);
        const QSizeF target = QSizeF(size()) * devicePixelRatioF();
        const QRectF source((fitted.width() - target.width()) / 2, (fitted.height() - target.height()) / 2,
                            target.width(), target.height());
        painter.drawImage(QRectF(rect()), fitted, source);
        return;
    }
    const QPixmap mark = glyphs::pixmap(glyphs::Glyph::Storefront, style::kSlate, 18);
    // The offset of 8 centres the mark: (34 - 18) / 2. It has to follow any change of the avatar's
    // fixed size.
    painter.drawPixmap(QRectF(8, 8, 18, 18), mark, QRectF(QPointF(0, 0), mark.size()));
}

} // namespace orvella::home
