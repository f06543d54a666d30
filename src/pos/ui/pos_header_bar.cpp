/*
 * Shows the business, its active branch and the number of cart lines, and asks for the branch list
 * through branchesRequested. refresh() reads everything from the sale state and fills in fallbacks
 * for what is missing. The constructor connects to none of the state's signals, so after its own
 * first call the owner has to call refresh() when the business or the cart changes.
 */
#include "pos/ui/pos_header_bar.h"

#include "core/net/api_config.h"
#include "core/net/network_manager.h"
#include "core/ui/panel_parts.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/picture_url.h"
#include "pos/logic/pos_sale_state.h"
#include "pos/ui/pos_style.h"
#include "sales/logic/cart_notifier.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::pos {

namespace ps = pos_style;

PosHeaderBar::PosHeaderBar(PosSaleState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    ui::styleAsCard(this, QStringLiteral("posHeaderBar"));
    auto* row = ui::row(this, {14, 10, 14, 10}, 12);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("posBusinessPicture"));
    m_picture->setFixedSize(42, 42);
    m_picture->setAlignment(Qt::AlignCenter);
    row->addWidget(m_picture);

    auto* names = ui::column(nullptr, 2);
    m_name = ps::label(QString(), 15, 700, ui::role::kInk, this);
    m_name->setObjectName(QStringLiteral("posBusinessName"));
    names->addWidget(m_name);
    m_branchRow = new QWidget(this);
    m_branchRow->setObjectName(QStringLiteral("posBranchRow"));
    m_branchRow->setCursor(Qt::PointingHandCursor);
    // A plain widget has no clicked signal, so eventFilter() watches the row for a mouse release.
    // The labels inside pass their mouse events up to the row, which makes the whole line
    // clickable.
    m_branchRow->installEventFilter(this);
    auto* branchLine = ui::row(m_branchRow, {0, 0, 0, 0}, 4);
    auto* branchIcon = new QLabel(m_branchRow);
    branchIcon->setPixmap(ps::pixmap(ps::Icon::Branch, ui::role::kMuted, 14));
    branchLine->addWidget(branchIcon);
    m_branch = ps::label(QString(), 12, 500, ui::role::kMuted, m_branchRow);
    m_branch->setObjectName(QStringLiteral("posBranchName"));
    branchLine->addWidget(m_branch);
    auto* arrow = new QLabel(m_branchRow);
    arrow->setPixmap(ps::pixmap(ps::Icon::ChevronDown, ui::role::kMuted, 14));
    branchLine->addWidget(arrow);
    branchLine->addStretch(1);
    names->addWidget(m_branchRow);
    row->addLayout(names, 1);

    auto* chip = new QWidget(this);
    chip->setObjectName(QStringLiteral("posCartChip"));
    chip->setAttribute(Qt::WA_StyledBackground);
    // The selector names the chip, so the background does not spread to the icon and the badge
    // inside it.
    chip->setStyleSheet(QStringLiteral("#posCartChip { background: %1; border-radius: 10px; }")
                            .arg(ui::role::kSurface.name()));
    chip->setFixedSize(48, 38);
    auto* cartIcon = new QLabel(chip);
    cartIcon->setPixmap(ps::pixmap(ps::Icon::Cart, ui::role::kAccent, 22));
    // Placed by hand, without a layout, so that the badge can overlap the icon: the icon spans x
    // 10 to 32 and the badge starts at 28.
    cartIcon->setGeometry(10, 8, 22, 22);
    m_badge = new QLabel(chip);
    m_badge->setObjectName(QStringLiteral("posCartBadge"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: 8px; font-size: 10px;"
                                          " font-weight: 700; }")
                               .arg(ui::role::kDanger.name()));
    m_badge->setGeometry(28, 2, 18, 16);
    row->addWidget(chip);

    auto* branches = ps::iconButton(ps::Icon::Branch, QStringLiteral("Branches"), this, 38);
    branches->setObjectName(QStringLiteral("posBranchesButton"));
    connect(branches, &QToolButton::clicked, this, &PosHeaderBar::branchesRequested);
    row->addWidget(branches);

    refresh();
}

bool PosHeaderBar::eventFilter(QObject* watched, QEvent* event)
{
    // A release on the branch line does the same as the branches button and is consumed here.
    if (watched == m_branchRow && event->type() == QEvent::MouseButtonRelease) {
        emit branchesRequested();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PosHeaderBar::refresh()
{
    const std::optional<BusinessInformationModel> business = m_state.business();
    // Points into the local copy above, so it is valid only within this call. It is null when
    // there is no business or it has no data.
    const BusinessInfoData* data = business && business->data ? &*business->data : nullptr;
    const QString company = data && data->companyName ? *data->companyName : QString();
    m_name->setText(company.isEmpty() ? QStringLiteral("Orvella") : company);
    QString branch;
    if (data && data->user && data->user->activeBranch && data->user->activeBranch->name)
        branch = *data->user->activeBranch->name;
    // An unnamed branch takes the company's name, and a fixed text if that is missing as well.
    if (branch.isEmpty())
        branch = company.isEmpty() ? QStringLiteral("Main Branch") : company;
    m_branch->setText(branch);

    const QString picture = data && data->pictureUrl ? *data->pictureUrl : QString();
    // Cart changes also lead through here, so the picture is fetched again only if its address
    // differs from the last one. The null test covers the first call, where an empty address
    // equals the initial one and the store icon still has to be set.
    if (picture != m_pictureUrl || m_picture->pixmap().isNull()) {
        m_pictureUrl = picture;
        // Stands in until the download is done, and stays if there is no address or the image
        // comes back null.
        m_picture->setPixmap(ps::pixmap(ps::Icon::Store, ui::role::kAccent, 30));
        if (!picture.isEmpty()) {
            fetchPicture(threadNetworkManager(), serverPictureUrl(picture, APIConfig::domain()), this,
                         [this](const QImage& image) {
                             if (image.isNull())
                                 return;
                             // Twice the label's 42 pixels, matched by the device pixel ratio of 2
                             // below, to stay sharp on dense screens.
                             QPixmap covered(42 * 2, 42 * 2);
                             covered.fill(Qt::transparent);
                             QPainter painter(&covered);
                             painter.setRenderHint(QPainter::Antialiasing);
                             QPainterPath clip;
                             clip.addRoundedRect(QRectF(0, 0, 84, 84), 16, 16);
                             painter.setClipPath(clip);
                             // Fills the square and trims the overhang: a 300 by 100 image becomes
                             // 252 by 84 and is drawn at x = (84 - 252) / 2 = -84, which leaves
                             // its middle third visible.
                             const QImage scaled = image.scaled(84, 84, Qt::KeepAspectRatioByExpanding,
                                                                Qt::SmoothTransformation);
                             painter.drawImage(QPointF((84 - scaled.width()) / 2.0, (84 - scaled.height()) / 2.0), scaled);
                             painter.end();
                             covered.setDevicePixelRatio(2);
                             m_picture->setPixmap(covered);
                         });
        }
    }

    const qsizetype lines = m_state.cart().cartItemList.size();
    // An empty cart shows no badge instead of a zero.
    m_badge->setVisible(lines > 0);
    m_badge->setText(QString::number(lines));
}

} // namespace orvella::pos
