/*
 * Shows one party with its balances, addresses and transactions, and starts editing or deleting
 * it. The constructor builds all widgets with empty texts first and then watches three providers,
 * whose callbacks write into those widgets. showParty fills the texts from the current party list,
 * while showBusiness picks the visible page of the header's button stack and of the body stack
 * from the business record and the user's rights. Edit and delete are coroutines that both begin
 * with askBranch and share m_asking, so that one of them runs at a time. After each wait they must
 * know that the page still exists before they touch a member.
 */
#include "dues/ui/customer_details.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/l10n/s.h"
#include "core/navigation/navigator.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/session/session.h"
#include "core/session/ui/branch_prompt_allows.h"
#include "core/session/user_permission_notifier.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/see_through_scroll.h"
#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/page_escape.h"
#include "core/widgets/permit_deny_widget.h"
#include "core/widgets/picture_cache.h"
#include "dues/logic/due_rules.h"
#include "dues/ui/due_style.h"
#include "dues/ui/party_details_parts.h"
#include "dues/ui/party_transactions_section.h"
#include "parties/logic/party_providers.h"
#include "parties/logic/party_repository.h"
#include "parties/ui/party_delete_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::dues {

namespace st = due_style;

namespace {

// Indexes into m_buttons; buildHeader must add the pages in this order.
enum ButtonsPage { NoButtons, Buttons, BusinessFailed };
// Indexes into m_bodyStack; the constructor must add the pages in this order.
enum BodyPage { Denied, Body, BodyLoading };

// Puts the label into a new row beside its icon and makes the row its parent, so the label may
// come without one. Hiding the returned row hides icon and text together.
QWidget* iconRow(st::Icon glyph, QLabel* text, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = ui::row(row, {0, 0, 0, 0}, 6);
    auto* icon = new QLabel(row);
    icon->setPixmap(st::pixmap(glyph, ui::role::kMuted, 15));
    layout->addWidget(icon);
    text->setParent(row);
    layout->addWidget(text, 1);
    return row;
}

// Compares by value, so 7 and 7.0 are the same id. Two missing ids do not match; otherwise any
// record without an id would pass for this party.
bool sameId(const std::optional<JsonNumber>& a, const std::optional<JsonNumber>& b)
{
    return a && b && a->toDouble() == b->toDouble();
}

} // namespace

// The party is copied into m_handedOver before it is moved into m_party. Members are initialised
// in the order of their declaration, not of this list, so m_handedOver has to be declared first or
// it would copy an emptied party.
CustomerDetails::CustomerDetails(
    AppContext& context, parties::Party party, PartyDetailsActions actions, QWidget* parent)
    : ContextScreen(context, parent)
    , m_handedOver(party)
    , m_party(std::move(party))
    , m_actions(std::move(actions))
    , m_pictures(new PictureCache(this))
{
    setObjectName(QStringLiteral("customerDetails"));
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("customerDetailsPage"));
    auto* column = ui::column(m_body, 16);
    column->addWidget(buildHeader());

    m_bodyStack = new QStackedWidget(m_body);
    // The page narrows with the window whatever the permission card would like.
    m_bodyStack->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The first page added gets index 0, which is Denied; the scroll area and the loading page
    // follow as Body and BodyLoading.
    auto* denied = new PermitDenyWidget(m_bodyStack);
    denied->setObjectName(QStringLiteral("customerDetailsDenied"));
    m_bodyStack->addWidget(denied);

    const ui::SeeThroughScroll body = ui::seeThroughScroll(
        m_bodyStack, QStringLiteral("customerDetailsBody"), QStringLiteral("customerDetailsContent"));
    m_scroll = body.scroll;
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* content = body.holder;
    auto* contentColumn = ui::column(content, {0, 0, 0, 12}, 16);
    QWidget* profile = buildProfile(content);
    QWidget* address = buildAddress(content);
    // 900 is the content width from which due_rules.h puts the two cards side by side; the two
    // values have to change together.
    m_cards = new BreakRow(profile, address, 900, 7, 5, 12, content);
    contentColumn->addWidget(m_cards);
    m_transactions = new PartyTransactionsSection(m_context, m_actions, content);
    m_transactions->setScrollArea(m_scroll);
    contentColumn->addWidget(m_transactions);
    contentColumn->addStretch(1);
    // Set only after the content has its layout: QScrollArea does not show a widget whose layout
    // is added later. From here on the scroll area owns the content.
    m_scroll->setWidget(content);
    m_bodyStack->addWidget(m_scroll);
    m_bodyStack->addWidget(ui::loadingPage(QStringLiteral("customerDetailsLoading"), m_bodyStack));
    column->addWidget(m_bodyStack, 1);

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(m_body, m_container, this));

    // The guard makes a late Escape do nothing once the page has been destroyed.
    ui::leaveOnEscape(this, [self = QPointer<CustomerDetails>(this)] {
        if (self)
            self->close();
    });

    applyMargins();
    // The watches start after all widgets exist, because their callbacks write into them. A change
    // of rights also runs showBusiness, since the body page depends on both. The two direct calls
    // below fill the page at once instead of waiting for a first change.
    m_partiesWatch = m_container.watch(parties::partiesProvider, this, [this](const auto&) { showParty(); });
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) { showBusiness(); });
    m_rightsWatch = m_container.watch(userPermissionProvider, this, [this](const auto&) { showBusiness(); });
    showParty();
    showBusiness();
}

CustomerDetails::~CustomerDetails() = default;

QWidget* CustomerDetails::buildHeader()
{
    auto* header = st::card(QStringLiteral("customerDetailsHeader"), m_body);
    header->setFixedHeight(74);
    auto* row = ui::row(header, {20, 0, 14, 0}, 12);
    auto* icon = new QLabel(header);
    icon->setPixmap(st::pixmap(st::Icon::Person, ui::role::kAccent, 24));
    row->addWidget(icon);
    m_title = new ElidedLabel({}, header);
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_title->setObjectName(QStringLiteral("customerDetailsTitle"));
    m_title->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 20px; font-weight: 700; }")
                               .arg(ui::role::kInk.name()));
    row->addWidget(m_title, 1);

    m_buttons = new QStackedWidget(header);
    // The empty widget takes index 0 (NoButtons), so the header shows no buttons before the
    // business record is there.
    m_buttons->addWidget(new QWidget(m_buttons));
    auto* buttons = new QWidget(m_buttons);
    buttons->setObjectName(QStringLiteral("customerDetailsButtons"));
    auto* buttonRow = ui::row(buttons, {0, 0, 0, 0}, 8);
    QToolButton* edit = st::headerButton(st::Icon::Edit, ui::role::kAccent, QStringLiteral("Edit"), buttons);
    edit->setObjectName(QStringLiteral("customerDetailsEdit"));
    // The returned task is dropped, but a QCoro task starts at once and runs on without its
    // handle. The coroutine can therefore outlive the page and has to guard itself.
    connect(edit, &QToolButton::clicked, this, [this] { editParty(); });
    QToolButton* remove
        = st::headerButton(st::Icon::Delete, ui::role::kDanger, QStringLiteral("Delete"), buttons);
    remove->setObjectName(QStringLiteral("customerDetailsDelete"));
    connect(remove, &QToolButton::clicked, this, [this] { deleteParty(); });
    // Close shares its page with Edit and Delete, so it is hidden while the business record is
    // loading or has failed. The Escape shortcut does not depend on this stack.
    QToolButton* closing
        = st::headerButton(st::Icon::Close, ui::role::kMuted, QStringLiteral("Close"), buttons);
    closing->setObjectName(QStringLiteral("customerDetailsClose"));
    connect(closing, &QToolButton::clicked, this, &CustomerDetails::close);
    buttonRow->addWidget(edit);
    buttonRow->addWidget(remove);
    buttonRow->addWidget(closing);
    m_buttons->addWidget(buttons);
    m_businessError = ui::centredMessage(QStringLiteral("customerDetailsBusinessError"), m_buttons);
    m_buttons->addWidget(m_businessError);
    m_buttons->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->addWidget(m_buttons);
    return header;
}

// Creates the identity block and the balance boxes without any party data; showParty fills them in
// later through the member pointers set here.
QWidget* CustomerDetails::buildProfile(QWidget* parent)
{
    const S& s = S::of(this);
    auto* card = st::card(QStringLiteral("partyProfileCard"), parent);
    auto* column = ui::column(card, {20, 18, 20, 18});

    auto* identity = new QWidget(card);
    auto* identityRow = ui::row(identity, {0, 0, 0, 0}, 14);
    m_picture = new PartyPicture(60, m_pictures, identity);
    identityRow->addWidget(m_picture, 0, Qt::AlignTop);
    auto* texts = ui::column(nullptr, 4);
    auto* nameRow = ui::row(nullptr, 8);
    m_name = new ElidedLabel({}, identity);
    m_name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_name->setObjectName(QStringLiteral("partyName"));
    m_name->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 18px; font-weight: 700; }")
                              .arg(ui::role::kInk.name()));
    nameRow->addWidget(m_name);
    m_typeChip = ui::badge(QString(), ui::role::kAccent, identity);
    m_typeChip->setObjectName(QStringLiteral("partyTypeChip"));
    nameRow->addWidget(m_typeChip);
    nameRow->addStretch(1);
    texts->addLayout(nameRow);
    // Made without a parent on purpose of iconRow, which takes the label into its row.
    m_phone = st::text(QString(), 13, 500, ui::role::kMuted, nullptr, QStringLiteral("partyPhone"));
    m_phoneRow = iconRow(st::Icon::Phone, m_phone, identity);
    texts->addWidget(m_phoneRow);
    m_email = new ElidedLabel;
    m_email->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_email->setObjectName(QStringLiteral("partyEmail"));
    m_email->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 13px; font-weight: 500; }")
                               .arg(ui::role::kMuted.name()));
    m_emailRow = iconRow(st::Icon::Mail, m_email, identity);
    texts->addWidget(m_emailRow);
    texts->addStretch(1);
    identityRow->addLayout(texts, 1);

    auto* balances = new QWidget(card);
    auto* balanceRow = ui::row(balances, {0, 0, 0, 0}, 10);
    // The object names passed here also decide which member receives the amount label, see
    // balanceBox.
    balanceRow->addWidget(balanceBox(QStringLiteral("partyDueBalance"), int(st::Icon::TrendDown),
        ui::role::kDanger, s.dueBalance(), balances));
    balanceRow->addWidget(balanceBox(QStringLiteral("partyWalletBalance"), int(st::Icon::Wallet),
        ui::role::kSuccess, s.walletBalance(), balances));

    // 480 is the inner width from which due_rules.h puts the balance boxes beside the identity
    // block.
    m_identityRow = new BreakRow(identity, balances, 480, 1, 0, 12, card);
    m_identityRow->setSecondAtEnd(true);
    column->addWidget(m_identityRow);
    return card;
}

// Builds one tinted balance box and stores its amount label in m_due or m_wallet. glyph is an
// st::Icon passed as an int and cast back below, so it must hold one of that enum's values.
QWidget* CustomerDetails::balanceBox(const QString& name, int glyph, const QColor& colour, const QString& label, QWidget* parent)
{
    auto* box = new QFrame(parent);
    box->setObjectName(name + QStringLiteral("Box"));
    // The frame is named after the label plus "Box": for "partyDueBalance" the rule matches
    // #partyDueBalanceBox, so the background stays off the labels inside.
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 12px; }")
                           .arg(box->objectName(), ui::css(ui::tint(colour, 0.07))));
    auto* row = ui::row(box, {12, 10, 16, 10}, 10);
    auto* tile = new QLabel(box);
    // A glyph of 20 centred in a tile of 36 leaves 8 on each side.
    tile->setFixedSize(36, 36);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(st::pixmap(st::Icon(glyph), colour, 20));
    tile->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 10px; }")
                            .arg(ui::css(ui::tint(colour, 0.14))));
    row->addWidget(tile);
    auto* texts = ui::column(nullptr, 0);
    texts->addWidget(st::text(label, 12, 500, ui::role::kMuted, box));
    QLabel* amount = st::text(QString(), 16, 700, colour, box, name);
    texts->addWidget(amount);
    row->addLayout(texts);
    // Any name other than "partyDueBalance" ends up in m_wallet. A third box would overwrite that
    // pointer, and showParty would then fill the wrong label.
    if (name == QLatin1String("partyDueBalance"))
        m_due = amount;
    else
        m_wallet = amount;
    return box;
}

QWidget* CustomerDetails::buildAddress(QWidget* parent)
{
    auto* card = st::card(QStringLiteral("partyAddressCard"), parent);
    auto* column = ui::column(card, {20, 18, 20, 18}, 12);
    auto* heading = ui::row(nullptr, 8);
    auto* icon = new QLabel(card);
    icon->setPixmap(st::pixmap(st::Icon::MapPin, ui::role::kAccent, 20));
    heading->addWidget(icon);
    heading->addWidget(st::text(QStringLiteral("Address Information"), 16, 700, ui::role::kInk, card));
    heading->addStretch(1);
    column->addLayout(heading);
    // Adds one caption and value row to the card and returns the value label for showParty to
    // fill. The fixed caption width makes both addresses start at the same place, 110 plus the gap
    // of 8 from the left.
    const auto item = [&](const QString& label, const QString& name) {
        auto* row = ui::row(nullptr, 8);
        QLabel* caption = st::text(label, 12, 600, ui::role::kMuted, card);
        caption->setFixedWidth(110);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        row->addWidget(caption, 0, Qt::AlignTop);
        QLabel* text = st::text(QString(), 13, 500, ui::role::kInk, card, name);
        // The horizontal scroll bar is off, so a long address has to wrap to stay readable.
        text->setWordWrap(true);
        row->addWidget(text, 1);
        column->addLayout(row);
        return text;
    };
    m_billing = item(QStringLiteral("Billing Address"), QStringLiteral("partyBillingAddress"));
    m_shipping = item(QStringLiteral("Shipping Address"), QStringLiteral("partyShippingAddress"));
    column->addStretch(1);
    return card;
}

// Asks anew on each call and stores nothing, so a check made after a wait uses the rights of that
// moment. The key must be plain Latin-1.
bool CustomerDetails::can(const char* key) const
{
    return PermissionService(m_container).hasPermission(QString::fromLatin1(key));
}

// Tells what the row has laid out, not what a width would give. Inside this class the name hides
// the free cardsSideBySide(int) of due_rules.h, which needs its namespace here; the same holds for
// balancesBeside below.
bool CustomerDetails::cardsSideBySide() const
{
    return m_cards->isSideBySide();
}

bool CustomerDetails::balancesBeside() const
{
    return m_identityRow->isSideBySide();
}

// Header and body are decided separately. With the right to read parties the body shows even while
// the business record is loading. Without it, a record or an error leads to Denied, and neither of
// them to BodyLoading, so that a user is not refused before the rights are known.
void CustomerDetails::showBusiness()
{
    const auto business = m_container.read(businessInfoProvider);
    // A record that failed to read again shows its error, not the buttons of the earlier one.
    if (business.hasError()) {
        m_businessError->setText(business.errorMessage());
        m_buttons->setCurrentIndex(BusinessFailed);
    } else if (business.hasValue()) {
        m_buttons->setCurrentIndex(Buttons);
    } else {
        m_buttons->setCurrentIndex(NoButtons);
    }
    // The body needs the right to read parties; the header stays either way. Until the rights
    // are known (no record yet, none before) the body waits.
    if (can("parties.read"))
        m_bodyStack->setCurrentIndex(Body);
    else
        m_bodyStack->setCurrentIndex(business.hasValue() || business.hasError() ? Denied : BodyLoading);
}

void CustomerDetails::showParty()
{
    // The list's current record of this party, so that an edit shows on return.
    m_party = m_handedOver;
    // The search needs a loaded list and an id. If either is missing, or no record matches, the
    // party handed to the constructor stays on show.
    const auto list = m_container.read(parties::partiesProvider);
    if (list.hasValue() && m_handedOver.id) {
        for (const parties::Party& candidate : *list.value()) {
            if (sameId(candidate.id, m_handedOver.id)) {
                m_party = candidate;
                break;
            }
        }
    }
    const S& s = S::of(this);
    const QString symbol = orvella::currency();
    // The title follows the exact spelling of the type: "Supplier" gives the supplier title, while
    // "supplier" or no type gives the customer one.
    m_title->setFullText(isSupplierPage(m_party) ? s.supplierDetails() : s.CustomerDetails());
    // A missing image is passed as an empty string together with the initials; "acme ltd" gives
    // "AC".
    m_picture->setParty(m_party.image.value_or(QString()), partyInitials(m_party.name));
    m_name->setFullText(m_party.name.value_or(QString()));
    // The name shares its row with the type chip, so the layout is told to ask for its size again
    // after the text has changed.
    m_name->updateGeometry();
    m_typeChip->setText(m_party.type.value_or(QStringLiteral("Customer")));
    const QString phone = m_party.phone.value_or(QString());
    m_phone->setText(phone);
    // Hides the whole row, so that no icon is left standing without a number; the email row below
    // does the same.
    m_phoneRow->setVisible(!phone.isEmpty());
    const QString email = m_party.email.value_or(QString());
    m_email->setFullText(email);
    m_emailRow->setVisible(!email.isEmpty());
    m_due->setText(balanceText(symbol, m_party.due));
    m_wallet->setText(balanceText(symbol, m_party.wallet));
    m_billing->setText(partyAddressText(m_party.billingAddress));
    m_shipping->setText(partyAddressText(m_party.shippingAddress));
    // The transactions follow the party's id and kind; other changes leave them as they are.
    const bool kind = isSupplierPage(m_party);
    // Comparing the kind is enough, because a record taken from the list has the same id as the
    // party handed over. The empty m_shownKind lets the first call through. A new phone number or
    // a change from "Dealer" to "Retailer" leaves the transactions alone; a change to "Supplier"
    // sets the party again.
    if (!m_shownKind || *m_shownKind != kind) {
        m_shownKind = kind;
        m_transactions->setParty(m_party);
    }
}

// Measures the window around the page, or the page itself when it is the window. At a width of 599
// the side margins are 16, at 600 they are 50.
void CustomerDetails::applyMargins()
{
    const QWidget* top = window();
    m_margin = pageSideMargin(top && top != this ? top->width() : width());
    m_body->layout()->setContentsMargins(m_margin, 16, m_margin, 12);
}

void CustomerDetails::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyMargins();
}

// The page may have come into another window since the constructor ran, so the margins are worked
// out again when it is shown.
void CustomerDetails::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    applyMargins();
}

// Hides QWidget::close, which is not virtual: a call through a QWidget pointer would close the
// widget without going through the navigation.
void CustomerDetails::close()
{
    navigation::popIfOnTop(this);
}

// Asks the branch question and returns its answer. Nothing is returned when another action is
// under way or the page went away during the wait; the caller must then stop without touching a
// member. With an answer, m_asking is still true and the caller has to reset it on every path, or
// both buttons stay dead.
QCoro::Task<std::optional<bool>> CustomerDetails::askBranch()
{
    if (m_asking)
        co_return std::nullopt;
    m_asking = true;
    QPointer<CustomerDetails> self(this);
    auto asking = branchPromptAllows(this, m_container);
    const bool allowed = co_await asking;
    if (!self)
        co_return std::nullopt;
    co_return allowed;
}

QCoro::Task<void> CustomerDetails::editParty()
{
    auto asking = askBranch();
    const std::optional<bool> allowed = co_await asking;
    // The flag is not reset here: it belongs to the other action, or the page no longer exists.
    if (!allowed)
        co_return;
    // Released this early because nothing below waits any more.
    m_asking = false;
    // The right is told whatever the branch prompt answered.
    if (!can("parties.update")) {
        ui::TolvaneCustomSnackBar::show(this, false, S::of(this).updatePartyWarn());
        co_return;
    }
    auto* navigator = navigation::Navigator::of(this);
    if (!*allowed || !navigator || !m_actions.editParty)
        co_return;
    // Hands over the current record, not the one the page was opened with. The result of the push
    // is not awaited; a saved change arrives through the watch on the party list.
    if (QWidget* form = m_actions.editParty(m_party))
        [[maybe_unused]] auto pushed = navigator->push(form, { QStringLiteral("Edit Party"), {} });
}

// Keeps m_asking set through the confirmation and the request, so neither a second delete nor an
// edit can start in between. Each exit that leaves the page standing has to reset it.
QCoro::Task<void> CustomerDetails::deleteParty()
{
    auto asking = askBranch();
    const std::optional<bool> allowed = co_await asking;
    if (!allowed)
        co_return;
    // An answer from askBranch means the page was still there, so the guard can begin here for the
    // two waits that follow.
    QPointer<CustomerDetails> self(this);
    if (!can("parties.delete")) {
        m_asking = false;
        ui::TolvaneCustomSnackBar::show(this, false, S::of(this).deletePartyWarn());
        co_return;
    }
    if (!*allowed) {
        m_asking = false;
        co_return;
    }
    auto confirming = parties::PartyDeleteDialog::confirm(this);
    const bool confirmed = co_await confirming;
    // The page can vanish while the dialog is open, so this comes before any use of a member, even
    // before the reset of m_asking.
    if (!self)
        co_return;
    if (!confirmed) {
        m_asking = false;
        co_return;
    }
    // The page closes itself once the party is gone; until the answer is handled the button
    // sends nothing more.
    QPointer<QWidget> button = findChild<QWidget*>(QStringLiteral("customerDetailsDelete"));
    if (button)
        button->setEnabled(false);
    auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(m_container));
    auto deleting = parties::partiesRepo().deleteParty(feedback, m_container, m_party.idText(), true);
    co_await deleting;
    // After a successful deletion the page may already be gone, and its flag and button with it.
    if (!self)
        co_return;
    // Reached when the page is still there after the answer, for example because the party was not
    // deleted; both locks are lifted so that the user can try again.
    m_asking = false;
    if (button)
        button->setEnabled(true);
}

} // namespace orvella::dues
