/*
 * Shows the suppliers to choose from when a purchase is started. Two reads drive the page: the
 * business information decides whether the page shows at all, and the party list then decides what
 * its inner area shows. Changes in either read run showState(), which picks the pages of both
 * stacks and, once there are suppliers, calls showCards(). The search text also leads to
 * showCards(), which rebuilds the cards from the last list kept in m_parties. A tapped card ends
 * in choose(), which renews the cart before it opens the purchase page.
 */
#include "purchases/ui/purchase_contacts.h"

#include "core/l10n/s.h"
#include "core/net/api_config.h"
#include "core/net/network_manager.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/session.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/flat_icon_button.h"
#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/ui/see_through_scroll.h"
#include "core/ui/text_look.h"
#include "core/widgets/empty_widget.h"
#include "core/widgets/picture_url.h"
#include "core/widgets/retry_panel.h"
#include "parties/logic/party_providers.h"
#include "parties/ui/party_screens.h"
#include "purchases/logic/purchase_browse_rules.h"
#include "purchases/logic/purchase_cart_provider.h"
#include "purchases/ui/add_and_update_purchase_screen.h"
#include "purchases/ui/list_read_state.h"
#include "purchases/ui/purchase_navigation.h"
#include "purchases/ui/purchase_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::purchases {

namespace st = purchase_style;

namespace {

// These are positions in the two stacks, so their order must match the order in which the
// constructor adds the pages. In the area, listReadArea() adds the first two and the constructor
// adds the empty page and the list.
enum PageIndex { PageLoading, PageFailed, PageReady };
enum AreaIndex { AreaLoading, AreaFailed, AreaEmpty, AreaList };

// The 46 x 46 avatar: the party's picture, else its initials on the accent tint.
class SupplierAvatar final : public QWidget {
public:
    // The initials are worked out even when there is a picture, since they stand in until it
    // arrives, and the card also reads them for its hidden label.
    SupplierAvatar(const parties::Party& party, QWidget* parent)
        : QWidget(parent)
        , m_initials(supplierInitials(party.name))
    {
        setFixedSize(46, 46);
        if (party.image && !party.image->isEmpty()) {
            // The picture may arrive after the card has been deleted, as happens when the search
            // changes, so the callback holds a guarded pointer and does nothing once the avatar is
            // gone.
            QPointer<SupplierAvatar> self(this);
            fetchPicture(threadNetworkManager(), serverPictureUrl(*party.image, APIConfig::domain()), this,
                [self](const QImage& image) {
                    if (self) {
                        self->m_picture = image;
                        self->update();
                    }
                });
        }
    }
    const QString& initials() const { return m_initials; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // A null picture, whether not yet fetched or not readable, falls through to the initials.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel is taken off each side, which leaves a circle 45 across and keeps its
        // smoothed edge inside the widget.
        const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (!m_picture.isNull()) {
            QPainterPath clip;
            clip.addEllipse(circle);
            painter.setClipPath(clip);
            // Scales the picture to cover the circle and centres it, so the overhang is clipped
            // rather than the picture squeezed. A 90 x 180 picture becomes 45 x 90, and 22.5 is
            // cut off at the top and at the bottom.
            const QSizeF scaled
                = QSizeF(m_picture.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
            painter.drawImage(
                QRectF(circle.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled),
                m_picture);
            return;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::tint(ui::role::kAccent, 0.12));
        painter.drawEllipse(circle);
        painter.setPen(ui::role::kAccent);
        QFont font = painter.font();
        font.setPixelSize(16);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(circle, Qt::AlignCenter, m_initials);
    }

private:
    QString m_initials;
    QImage m_picture;
};

} // namespace

// Keeps its own copy of the party, so the card does not depend on the list it was made from. It
// only displays: the tap comes from TapCard and is connected by the page.
SupplierCard::SupplierCard(const parties::Party& party, const QString& currency, QWidget* parent)
    : TapCard(parent)
    , m_party(party)
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("supplierCard"));
    setCursor(Qt::PointingHandCursor);
    // Lets the card be reached with the Tab key; the focus rule in the style sheet then shows the
    // same border as hovering does.
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(ui::cardStyleSheet(objectName())
        + QStringLiteral("#supplierCard:hover, #supplierCard:focus { border: 1.5px solid %2; }"
                       "#supplierCardBottom { background: %3; border-bottom-left-radius: 16px;"
                       " border-bottom-right-radius: 16px; border-top: 1px solid %1; }")
            .arg(ui::role::kBorder.name(), ui::role::kAccent.name(), ui::role::kSurface.name()));
    auto* column = ui::column(this, {1, 1, 1, 1}, 0);

    auto* top = new QWidget(this);
    auto* topRow = ui::row(top, {14, 12, 14, 12}, 12);
    auto* avatar = new SupplierAvatar(party, top);
    auto* initials = new QLabel(avatar->initials(), top);
    initials->setObjectName(QStringLiteral("supplierCardInitials"));
    initials->hide(); // what the avatar shows, for readers of the card
    topRow->addWidget(avatar);
    auto* texts = ui::column(nullptr, 4);
    // A missing name and an empty one both show as a dash, so the row keeps its height.
    const QString nameText = party.name && !party.name->isEmpty() ? *party.name : QStringLiteral("\u2014");
    auto* name = new QLabel(top);
    name->setObjectName(QStringLiteral("supplierCardName"));
    name->setText(nameText);
    name->setToolTip(nameText);
    name->setMinimumWidth(40);
    // The name's own width is ignored, so a long one cannot widen the grid column. It may be cut
    // off, which is why the tooltip carries the full text.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ui::setTextLook(name, 15, 700, ui::role::kInk);
    texts->addWidget(name);
    auto* badgeRow = new QHBoxLayout;
    badgeRow->addWidget(ui::badge(s.supplier(), ui::role::kInfo, top));
    badgeRow->addStretch(1);
    texts->addLayout(badgeRow);
    topRow->addLayout(texts, 1);
    auto* arrow = new QLabel(top);
    arrow->setPixmap(st::pixmap(st::Icon::ChevronRight, ui::role::kMuted, 20));
    topRow->addWidget(arrow);
    column->addWidget(top);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("supplierCardBottom"));
    // Asks Qt to paint this plain widget's background from the style sheet, which gives it the
    // fill and the rounded lower corners.
    bottom->setAttribute(Qt::WA_StyledBackground);
    auto* bottomRow = ui::row(bottom, {14, 10, 14, 10});
    auto* balanceColumn = ui::column(nullptr, 2);
    auto* balanceLabel = new QLabel(QStringLiteral("Balance"), bottom);
    balanceLabel->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(ui::role::kMuted.name()));
    // The currency stands directly before the number, with no space added here. A party without a
    // due amount shows 0.
    auto* balance = new QLabel(currency + (party.due ? party.due->toString() : QStringLiteral("0")), bottom);
    balance->setObjectName(QStringLiteral("supplierCardBalance"));
    ui::setTextLook(balance, 15, 700, ui::role::kInk);
    balanceColumn->addWidget(balanceLabel);
    balanceColumn->addWidget(balance);
    bottomRow->addLayout(balanceColumn, 1);
    // One answer picks both the chip's text and its colour, so the two cannot disagree.
    const bool due = supplierHasDue(party);
    auto* chip = ui::badge(due ? s.due() : s.noDue(), due ? ui::role::kWarning : ui::role::kSuccess, bottom);
    chip->setObjectName(QStringLiteral("supplierCardChip"));
    bottomRow->addWidget(chip, 0, Qt::AlignVCenter);
    column->addWidget(bottom);
}

// Builds both stacks in full before any read is looked at, because showState() and showCards() use
// these widgets without checking them for null.
PurchaseContacts::PurchaseContacts(AppContext& context, QWidget* parent)
    : ContextScreen(context, parent)
{
    setObjectName(QStringLiteral("purchaseContacts"));
    const S& s = S::of(this);

    m_page = new QStackedWidget;
    m_page->addWidget(ui::loadingPage(QStringLiteral("purchaseContactsBusinessLoading"), m_page));
    m_pageMessage = ui::centredMessage(QStringLiteral("purchaseContactsBusinessError"), m_page);
    m_page->addWidget(m_pageMessage);

    // Made without a parent, since it is handed to the GlobalPopup further down, and that wrapper
    // is what becomes the ready page.
    auto* body = new QWidget;
    auto* column = ui::column(body, {24, 12, 24, 12}, 12);
    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(body);
    icon->setPixmap(st::pixmap(st::Icon::Store, ui::role::kAccent, 26));
    auto* title = ui::pageTitle(s.chooseSupplier(), QStringLiteral("purchaseContactsTitle"), body);
    header->addWidget(icon);
    header->addWidget(title);
    header->addStretch(1);
    column->addLayout(header);

    // Retrying refreshes the party list alone; its new state comes back through the watch set up
    // at the end of the constructor.
    const ListReadArea read = listReadArea(
        QStringLiteral("purchaseContacts"), body, [this] { m_container.refresh(parties::partiesProvider); });
    m_area = read.area;
    m_error = read.error;
    auto* empty = new EmptyWidget(s.noSupplier(), m_area);
    empty->setObjectName(QStringLiteral("purchaseContactsEmpty"));
    m_area->addWidget(empty);

    const ui::SeeThroughScroll list = ui::seeThroughScroll(
        m_area, QStringLiteral("purchaseContactsList"), QStringLiteral("supplierListHolder"));
    QScrollArea* scroll = list.scroll;
    QWidget* holder = list.holder;
    auto* listColumn = new QVBoxLayout(holder);
    listColumn->setContentsMargins(0, 0, 4, 80); // room for the floating button
    listColumn->setSpacing(12);
    // The search field lives on the list page, above the grid and outside it, so rebuilding the
    // cards leaves the typed text and the focus alone.
    m_searchField = new QLineEdit(holder);
    m_searchField->setObjectName(QStringLiteral("supplierSearch"));
    m_searchField->setPlaceholderText(s.search());
    m_searchField->addAction(st::icon(st::Icon::Search, ui::role::kMuted), QLineEdit::LeadingPosition);
    st::styleInput(m_searchField);
    m_searchField->setMinimumHeight(42);
    m_clear = ui::flatIconButton(
        st::icon(st::Icon::Close, ui::role::kMuted), QStringLiteral("supplierSearchClear"), m_searchField);
    m_clear->hide();
    connect(m_clear, &QToolButton::clicked, this, [this] {
        m_searchField->clear();
        m_search.clear();
        m_clear->hide();
        showCards();
    });
    connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The filter gets the text in lower case without outer spaces: "  Ab " becomes "ab". Text
        // made only of spaces counts as no search, so the clear button stays hidden.
        m_search = text.toLower().trimmed();
        m_clear->setVisible(!m_search.isEmpty());
        // No layout holds the clear button, so its place is worked out from the field's current
        // size: 8 pixels from the right edge and centred in height. In a field 300 wide, a button
        // 24 wide starts at 268.
        m_clear->move(m_searchField->width() - m_clear->sizeHint().width() - 8,
            (m_searchField->height() - m_clear->sizeHint().height()) / 2);
        showCards();
    });
    listColumn->addWidget(m_searchField);
    m_count = new QLabel(holder);
    m_count->setObjectName(QStringLiteral("supplierCount"));
    m_count->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border-radius: 10px; padding: 4px 12px;"
                       " font-size: 12px; font-weight: 600; }")
            .arg(ui::role::kAccent.name(), ui::css(ui::tint(ui::role::kAccent, 0.08))));
    listColumn->addWidget(m_count, 0, Qt::AlignLeft);
    m_gridHolder = new QWidget(holder);
    m_gridHolder->setObjectName(QStringLiteral("supplierGrid"));
    m_grid = ui::grid(m_gridHolder, {0, 0, 0, 0}, 16);
    // Equal stretch keeps both columns the same width, so a single supplier fills half the row
    // instead of all of it.
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnStretch(1, 1);
    listColumn->addWidget(m_gridHolder);
    listColumn->addStretch(1);
    // Called after the holder has its layout and contents, because QScrollArea expects the layout
    // to be in place when it takes the widget.
    scroll->setWidget(holder);
    m_area->addWidget(scroll);
    column->addWidget(m_area, 1);

    // A child of the body that is in no layout, so it can float over the list; placeAddButton()
    // gives it its place.
    m_add = st::primaryButton(QStringLiteral("Add Supplier"), body);
    m_add->setObjectName(QStringLiteral("addSupplierButton"));
    m_add->setIcon(st::icon(st::Icon::Plus, Qt::white));
    // Appended to the button's own style so the rest of that style stays. The radius is half the
    // least height of 42, which rounds the ends fully.
    m_add->setStyleSheet(m_add->styleSheet() + QStringLiteral("QPushButton { border-radius: 21px; }"));
    connect(m_add, &QPushButton::clicked, this,
        [this] { openPage(this, parties::makeAddParty(m_context), QStringLiteral("Add Supplier")); });
    // The body's size changes without this page being told directly, so its resize events are
    // watched to move the floating button along.
    body->installEventFilter(this);
    m_page->addWidget(new GlobalPopup(body, m_container, m_page));

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(m_page);

    // The watches come last, when all the widgets they lead to exist. The direct call after them
    // shows the present state without waiting for a change.
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) { showState(); });
    m_partiesWatch = m_container.watch(parties::partiesProvider, this, [this](const auto&) { showState(); });
    showState();
}

PurchaseContacts::~PurchaseContacts() = default;

bool PurchaseContacts::eventFilter(QObject* watched, QEvent* event)
{
    // m_add is null until the constructor has made it. The event is only observed: it goes on to
    // the base class, so the body still gets its resize.
    if (m_add && watched == m_add->parentWidget() && event->type() == QEvent::Resize)
        placeAddButton();
    return QWidget::eventFilter(watched, event);
}

// Keeps the button 32 from the right and 24 from the bottom of the body, and at least 170 x 42 in
// size. In a body of 800 x 600, a button of that least size lands at 598, 534. Raising it keeps it
// above the list that it overlaps.
void PurchaseContacts::placeAddButton()
{
    if (!m_add || !m_add->parentWidget())
        return;
    QWidget* over = m_add->parentWidget();
    const QSize size = m_add->sizeHint().expandedTo(QSize(170, 42));
    m_add->setGeometry(
        over->width() - size.width() - 32, over->height() - size.height() - 24, size.width(), size.height());
    m_add->raise();
}

// Reads the cards back from the widget tree instead of keeping a second list, so there is nothing
// to update when cards are deleted.
QList<SupplierCard*> PurchaseContacts::cards() const
{
    return m_gridHolder->findChildren<SupplierCard*>(Qt::FindDirectChildrenOnly);
}

void PurchaseContacts::showState()
{
    const auto business = m_container.read(businessInfoProvider);
    // The value is asked for first, so business information that is there shows the page whatever
    // else the read reports. showListRead() works the other way round: for the party list, a
    // failure comes before a value.
    if (!business.hasValue()) {
        if (business.hasError()) {
            m_pageMessage->setText(business.errorMessage());
            m_page->setCurrentIndex(PageFailed);
        } else {
            m_page->setCurrentIndex(PageLoading);
        }
        return;
    }
    m_page->setCurrentIndex(PageReady);
    placeAddButton();
    const auto parties = m_container.read(parties::partiesProvider);
    if (!showListRead(parties, m_area, m_error, AreaFailed, AreaLoading))
        return;
    // Kept so that a search can filter again without another read. While the read waits or has
    // failed, the method has already returned and the former list stays untouched.
    m_parties = *parties.value();
    // This asks about the whole list, not the search result. A search that matches nothing stays
    // on the list page with a count of 0, so the field is still there to change it.
    if (!hasSuppliers(m_parties)) {
        m_area->setCurrentIndex(AreaEmpty);
        return;
    }
    m_area->setCurrentIndex(AreaList);
    showCards();
}

void PurchaseContacts::showCards()
{
    // Deleted at once rather than later, so the old cards leave the grid before the new ones take
    // their cells and cards() returns just the new ones.
    for (SupplierCard* card : cards())
        delete card;
    const QList<parties::Party> suppliers = supplierList(m_parties, m_search);
    m_count->setText(QString::number(suppliers.size()) + u' ' + S::of(this).supplier());
    const QString symbol = orvella::currency();
    for (qsizetype i = 0; i < suppliers.size(); ++i) {
        auto* card = new SupplierCard(suppliers.at(i), symbol, m_gridHolder);
        // The tap handler captures this copy, because the filtered list is gone when the method
        // returns.
        const parties::Party supplier = suppliers.at(i);
        connect(card, &SupplierCard::tapped, this, [this, supplier] { choose(supplier); });
        // Fills the rows from left to right: the fifth card, i = 4, goes to row 2, column 0.
        m_grid->addWidget(card, int(i / 2), int(i % 2));
    }
}

void PurchaseContacts::choose(const parties::Party& supplier)
{
    // A new purchase always starts from an empty cart.
    m_container.refresh(cartNotifierPurchaseNew);
    // Built after the refresh, so that what the new page reads from the cart provider is not the
    // cart of an earlier purchase.
    openPage(
        this, new AddAndUpdatePurchaseScreen(m_context, supplier, std::nullopt), S::of(this).addPurchase());
}

} // namespace orvella::purchases
