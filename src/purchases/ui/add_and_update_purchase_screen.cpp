/*
 * Shows the form that enters a new purchase or changes a recorded one, and saves it. The lines and
 * amounts live in the cart notifier, not in the widgets: fields and buttons change the cart, a
 * watch on it calls showCart, and that redraws the items and the summary. For a recorded purchase
 * the constructor fills the cart before it builds the page. save() locks form and cart until the
 * request has ended, and the coroutines that touch the screen after a wait hold a QPointer to it,
 * since it may be destroyed meanwhile.
 */
#include "purchases/ui/add_and_update_purchase_screen.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/l10n/s.h"
#include "core/navigation/navigator.h"
#include "core/payments/multi_payment_widget.h"
#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/business_repository.h"
#include "core/session/permission_service.h"
#include "core/session/session.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/centred_content.h"
#include "core/ui/endless_bar.h"
#include "core/ui/flat_icon_button.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/read_pages.h"
#include "core/ui/see_through_scroll.h"
#include "core/ui/text_look.h"
#include "core/widgets/focus_ring.h"
#include "core/widgets/pos_date_picker.h"
#include "core/widgets/pos_modern_text_field.h"
#include "purchases/logic/cart_notifier_purchase.h"
#include "purchases/logic/purchase_cart_provider.h"
#include "purchases/logic/purchase_prefill.h"
#include "purchases/ui/bulk_purchase_uploader.h"
#include "purchases/ui/purchase_items_panel.h"
#include "purchases/ui/purchase_line_sheet.h"
#include "purchases/ui/purchase_list_screen.h"
#include "purchases/ui/purchase_navigation.h"
#include "purchases/ui/purchase_products.h"
#include "purchases/ui/purchase_screen_hooks.h"
#include "purchases/ui/purchase_style.h"
#include "purchases/ui/purchase_summary_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::purchases {

namespace st = purchase_style;

namespace {

constexpr int kMaxWidth = 900;
const QString kGenerating = QStringLiteral("Generating...");

QString dateText(const QDateTime& date)
{
    // The C locale keeps the digits the same whatever language the application runs in.
    return QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd"));
}

// Typing cannot change such a field, so its text comes from the code alone, as the date does
// through pickDate. The suffix may be null.
PosModernTextField* readOnlyField(const char* name, const QString& label, QWidget* suffix, QWidget* parent)
{
    TextFieldOptions options;
    options.label = label;
    options.readOnly = true;
    options.suffix = suffix;
    auto* field = new PosModernTextField(options, parent);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

} // namespace

AddAndUpdatePurchaseScreen::AddAndUpdatePurchaseScreen(AppContext& context,
    std::optional<parties::Party> supplier, std::optional<PurchaseTransaction> purchaseTransaction,
    QWidget* parent)
    : ContextScreen(context, parent)
    , m_supplier(std::move(supplier))
    , m_purchase(std::move(purchaseTransaction))
{
    setObjectName(QStringLiteral("addAndUpdatePurchaseScreen"));
    // The context may have no clock service, hence the fallback to the system's time. For a new
    // purchase this moment, time of day included, is the purchase date until another day is
    // picked.
    auto* clock = context.service<Clock>(QString::fromLatin1(channels::clock));
    m_selectedDate = clock ? clock->now() : QDateTime::currentDateTime();
    if (m_purchase) {
        // The purchase keeps its own date and supplier; the cart takes its lines and amounts.
        if (const std::optional<QDateTime> recorded
            = purchaseDateTime(m_purchase->purchaseDate.value_or(QString())))
            m_selectedDate = *recorded;
        // Only the id and the name are taken over, so buildVendor finds no due amount and shows 0.
        // A supplier passed to the constructor is replaced by this one or, when the purchase has
        // no party, dropped.
        parties::Party party;
        if (m_purchase->party) {
            party.id = m_purchase->party->id;
            party.name = m_purchase->party->name;
            m_supplier = party;
        } else {
            m_supplier.reset();
        }
        // The recorded purchase always fills a new, empty cart.
        m_container.refresh(cartNotifierPurchaseNew);
        // The refresh has to come first, or the recorded lines would join those of an earlier
        // cart. The discount type returned here is kept in a member because the summary card that
        // will show it does not exist yet.
        m_initialDiscountType = fillCartFromPurchase(cart(), *m_purchase);
    }

    // The stack gets three pages in this order: the busy page, the error message and the form.
    // showBusiness switches between them according to the state of the business information.
    m_stack = new QStackedWidget;
    m_stack->addWidget(ui::loadingPage(QStringLiteral("purchaseScreenLoading"), m_stack));
    m_businessError = ui::centredMessage(QStringLiteral("purchaseScreenError"), m_stack);
    m_stack->addWidget(m_businessError);
    // buildPage sets m_paid, m_summary, m_items and m_payments, so the connections and first
    // displays below must come after it.
    m_stack->addWidget(buildPage());

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(m_stack, m_container, this));

    // Every change of the paid amount, typed or summed from the payment rows, reaches the cart.
    connect(m_paid, &QLineEdit::textChanged, this, [this](const QString& text) {
        // stopRebuild is true until m_initialized is set, which marks the change made by the
        // setText below as part of the set-up and not as the user's input.
        PurchasePriceInput input;
        input.receivedAmount = text;
        input.stopRebuild = !m_initialized;
        cart().calculatePrice(input);
    });
    // The text is set after the connection above, and that is what carries the recorded paid
    // amount into the cart. Set earlier, it would show in the field without reaching
    // calculatePrice from here.
    if (m_purchase && m_purchase->paidAmount)
        m_paid->setText(m_purchase->paidAmount->toString());
    m_initialized = true;

    connect(
        &cart(), &CartNotifierPurchase::overlayError, this, [this](const QString& text) { showError(text); });
    m_cartWatch
        = m_container.watch(cartNotifierPurchaseNew, this, [this](CartNotifierPurchase&) { showCart(); });
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) { showBusiness(); });
    // These two calls give the first display, so that the screen does not depend on a later change
    // to be filled.
    showBusiness();
    showCart();
    // A recorded purchase already has its invoice number in the field, put there by buildGeneral.
    // The returned task is dropped; a QCoro task runs on without its handle.
    if (!m_purchase)
        fetchInvoiceNumber();
}

AddAndUpdatePurchaseScreen::~AddAndUpdatePurchaseScreen()
{
    // The cart comes from the container and can outlast the screen. A screen destroyed during a
    // save has to release its lock here, or the next form could meet a cart that takes no change.
    if (m_lockedCart)
        m_lockedCart->setLocked(false);
}

CartNotifierPurchase& AddAndUpdatePurchaseScreen::cart() const
{
    // Looked up at each call and not kept, so a cart renewed by a refresh of the provider is the
    // one that gets used.
    return m_container.read(cartNotifierPurchaseNew);
}

QString AddAndUpdatePurchaseScreen::selectedDiscountType() const
{
    // Before buildPage has made the summary card, the type taken from the recorded purchase
    // answers; from then on the choice in the card does.
    return m_summary ? m_summary->discountType() : m_initialDiscountType;
}

QWidget* AddAndUpdatePurchaseScreen::buildPage()
{
    const S& s = S::of(this);
    const ui::SeeThroughScroll page
        = ui::seeThroughScroll(m_stack, QString(), QStringLiteral("purchaseScreenHolder"));
    QScrollArea* scroll = page.scroll;
    QWidget* holder = page.holder;
    auto* content = ui::centredContent(holder, { 24, 12, 24, 24 }, kMaxWidth);
    // showSaving disables this one widget, and Qt disables its children with it, so anything added
    // outside it would stay usable during a save.
    m_form = content;
    auto* column = ui::column(content, {0, 0, 0, 0}, 10);

    auto* title = new QLabel(m_purchase ? QStringLiteral("Update Purchase") : s.addPurchase(), content);
    title->setObjectName(QStringLiteral("purchaseScreenTitle"));
    ui::setTextLook(title, 22, 700, ui::role::kInk);
    column->addWidget(title);

    column->addWidget(st::heading(QStringLiteral("General Informations"), content));
    column->addWidget(buildGeneral(content));
    column->addWidget(st::heading(QStringLiteral("Vendor & Due Details"), content));
    column->addWidget(buildVendor(content));
    column->addWidget(st::heading(QStringLiteral("Inventory Items"), content));
    column->addWidget(buildItems(content));
    column->addWidget(st::heading(QStringLiteral("Financial Summary"), content));
    m_summary = new PurchaseSummaryCard(m_container, m_initialDiscountType, content);
    // The card is made before the payment widget because that widget takes the card's paid field
    // as an argument.
    m_paid = m_summary->paidField();
    column->addWidget(m_summary);

    auto* paymentCard = st::card(QStringLiteral("purchasePaymentCard"), content);
    auto* paymentColumn = ui::column(paymentCard, {18, 14, 18, 14});
    sales::MultiPaymentOptions options;
    options.showWalletOption = true;
    options.showChequeOption = false;
    // m_payments is not assigned until the widget's constructor has returned, so a call from
    // inside that constructor has to be caught by the null test.
    options.onPaymentsChanged = [this] {
        // From two rows on the amount is the sum of the rows and must not be typed over; with a
        // single row the field stays open.
        m_paid->setReadOnly(m_payments && m_payments->rowCount() >= 2);
        // The cart is told directly because textChanged is silent when the rows change but the
        // paid text stays the same.
        PurchasePriceInput input;
        input.receivedAmount = m_paid->text();
        cart().calculatePrice(input);
    };
    if (m_purchase && m_purchase->transactions)
        options.initialPayments = *m_purchase->transactions;
    m_payments = new sales::MultiPaymentWidget(m_container, m_paid, std::move(options), paymentCard);
    // A recorded purchase can start with several payment rows, so the rule of the callback is
    // applied again now that m_payments is set.
    m_paid->setReadOnly(m_payments->rowCount() >= 2);
    paymentColumn->addWidget(m_payments);
    column->addWidget(paymentCard);
    column->addWidget(buildButtons(content));
    column->addStretch(1);
    scroll->setWidget(holder);
    return scroll;
}

QWidget* AddAndUpdatePurchaseScreen::buildGeneral(QWidget* parent)
{
    const S& s = S::of(this);
    auto* card = st::card(QStringLiteral("purchaseGeneralCard"), parent);
    auto* row = ui::row(card, {16, 10, 16, 10}, 14);
    m_invoice = readOnlyField("purchaseInvoiceField", s.inv(), nullptr, card);
    if (m_purchase)
        m_invoice->setText(m_purchase->invoiceNumber.value_or(QString()));
    auto* pick = ui::flatIconButton(
        st::icon(st::Icon::Calendar, ui::role::kAccent), QStringLiteral("purchaseDatePick"), nullptr, 18);
    FocusRing::attach(pick, ui::role::kInfo, 8);
    m_date = readOnlyField("purchaseDateField", s.date(), pick, card);
    // A recorded purchase shows the first ten characters of its own text, so "2024-01-15 15:04:00"
    // appears as "2024-01-15". The field therefore does not depend on purchaseDateTime having read
    // that text.
    m_date->setText(
        m_purchase ? m_purchase->purchaseDate.value_or(QString()).left(10) : dateText(m_selectedDate));
    connect(pick, &QToolButton::clicked, this, [this] { pickDate(); });
    connect(m_date, &PosModernTextField::tapped, this, [this] { pickDate(); });
    row->addWidget(m_invoice, 1);
    row->addWidget(m_date, 1);
    return card;
}

QWidget* AddAndUpdatePurchaseScreen::buildVendor(QWidget* parent)
{
    const S& s = S::of(this);
    auto* card = st::card(QStringLiteral("purchaseVendorCard"), parent);
    auto* column = ui::column(card, {16, 12, 16, 10});
    const QString symbol = orvella::currency();
    const QString due = m_supplier && m_supplier->due ? symbol + m_supplier->due->toString()
                                                      : symbol + QStringLiteral(" 0");
    auto* dueLabel = new QLabel(card);
    dueLabel->setObjectName(QStringLiteral("purchaseSupplierDue"));
    // As rich text the label would take a "<" or "&" in the caption or the currency symbol for
    // markup, which is why both parts are escaped below.
    dueLabel->setTextFormat(Qt::RichText);
    dueLabel->setText(QStringLiteral("<span style='color:%1; font-weight:600;'>%2</span>"
                                     "<span style='color:%3; font-weight:700;'>%4</span>")
                          .arg(ui::role::kMuted.name(), s.dueAmount().toHtmlEscaped(),
                              ui::role::kWarning.name(), due.toHtmlEscaped()));
    column->addWidget(dueLabel);
    auto* name = readOnlyField("purchaseSupplierName", s.customerName(), nullptr, card);
    // A missing supplier, a missing name and an empty name all show as "Guest". This is display
    // only: saveInput goes by m_supplier, so a supplier without a name still counts as one.
    name->setText(m_supplier && m_supplier->name && !m_supplier->name->isEmpty() ? *m_supplier->name
                                                                                 : QStringLiteral("Guest"));
    column->addWidget(name);
    return card;
}

QWidget* AddAndUpdatePurchaseScreen::buildItems(QWidget* parent)
{
    const S& s = S::of(this);
    auto* box = new QWidget(parent);
    auto* column = ui::column(box, {0, 0, 0, 0}, 8);
    m_items = new PurchaseItemsPanel(box);
    // The panel reports just the index of a line and changes nothing itself. The cart does the
    // work, and the new lines come back through the cart watch and showCart.
    connect(
        m_items, &PurchaseItemsPanel::increase, this, [this](qsizetype i) { cart().quantityIncrease(i); });
    connect(
        m_items, &PurchaseItemsPanel::decrease, this, [this](qsizetype i) { cart().quantityDecrease(i); });
    connect(m_items, &PurchaseItemsPanel::remove, this, [this](qsizetype i) { cart().deleteToCart(i); });
    connect(m_items, &PurchaseItemsPanel::editLine, this, [this](qsizetype i) { editLine(i); });
    column->addWidget(m_items);

    auto* row = new QHBoxLayout;
    auto* add = st::primaryButton(s.addItems(), box);
    add->setObjectName(QStringLiteral("purchaseAddItems"));
    add->setIcon(st::icon(st::Icon::Cart, Qt::white));
    connect(add, &QPushButton::clicked, this,
        [this] { openPage(this, new PurchaseProducts(m_context), S::of(this).productList()); });
    auto* upload = st::actionButton(st::Icon::Upload, ui::role::kAccent, box);
    upload->setObjectName(QStringLiteral("purchaseBulkUpload"));
    upload->setFixedSize(42, 42);
    upload->setIconSize(QSize(20, 20));
    upload->setIcon(QIcon(st::pixmap(st::Icon::Upload, ui::role::kAccent, 20)));
    upload->setToolTip(QStringLiteral("Excel Uploader"));
    connect(upload, &QToolButton::clicked, this,
        [this] { openPage(this, new BulkPurchaseUploader(m_context), QStringLiteral("Excel Uploader")); });
    row->addWidget(add, 1);
    row->addWidget(upload);
    column->addLayout(row);
    return box;
}

QWidget* AddAndUpdatePurchaseScreen::buildButtons(QWidget* parent)
{
    const S& s = S::of(this);
    auto* box = new QWidget(parent);
    auto* row = ui::row(box, {0, 8, 0, 0});
    row->addStretch(1);
    auto* cancel = st::secondaryButton(s.cancel(), box);
    cancel->setObjectName(QStringLiteral("purchaseCancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { goHome(this); });
    m_save = st::primaryButton(s.save(), box);
    m_save->setObjectName(QStringLiteral("purchaseSave"));
    m_save->setMinimumWidth(140);
    // The bar is a child of the button and sits in no layout, so it lies over the button's face
    // and showSaving has to place it by hand.
    auto* spinner = ui::endlessBar(m_save, QStringLiteral("purchaseSaveSpinner"));
    spinner->setFixedSize(44, 5);
    spinner->setStyleSheet(
        QStringLiteral("QProgressBar { background: rgba(255,255,255,60); border: none; border-radius: 2px; }"
                       "QProgressBar::chunk { background: white; border-radius: 2px; }"));
    spinner->hide();
    m_saveSpinner = spinner;
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    row->addWidget(cancel);
    row->addWidget(m_save);
    return box;
}

void AddAndUpdatePurchaseScreen::showBusiness()
{
    ui::showReadPage(m_container.read(businessInfoProvider), m_stack, m_businessError);
}

void AddAndUpdatePurchaseScreen::showCart()
{
    const CartNotifierPurchase& current = cart();
    // An empty cart hides the panel, but setLines still runs, so that no old line is left in it
    // when it shows again.
    m_items->setVisible(!current.cartItemList.isEmpty());
    // The price permission is looked up at each redraw, so a changed permission takes effect with
    // the next change of the cart.
    m_items->setLines(current.cartItemList,
        PermissionService(m_container).hasPermission(QStringLiteral("purchases.price")));
    m_summary->show(current);
}

void AddAndUpdatePurchaseScreen::showError(const QString& text) const
{
    // Without an overlay in the context the message is dropped.
    if (m_context.overlay)
        m_context.overlay->showError(text);
}

QCoro::Task<void> AddAndUpdatePurchaseScreen::fetchInvoiceNumber()
{
    if (!m_context.sessionContext)
        co_return;
    // The pointer turns null when the screen is destroyed while the request runs. After the wait
    // no member may be touched before it has been tested.
    QPointer<AddAndUpdatePurchaseScreen> self(this);
    m_invoicePending = true;
    m_invoice->lineEdit()->setPlaceholderText(kGenerating);
    // Being a local of the coroutine, future stays alive across the wait, along with the call made
    // on it.
    FutureInvoice future(*m_context.sessionContext);
    auto fetching = future.getFutureInvoice();
    const QString answer = co_await fetching;
    if (!self)
        co_return;
    m_invoicePending = false;
    m_invoice->lineEdit()->setPlaceholderText(QString());
    // The number may arrive as a quoted JSON string, so the quotes are taken out: "P-00012" in
    // quotes becomes plain P-00012. remove() changes its string, hence the copy of the const
    // answer.
    m_invoice->setText(QString(answer).remove(u'"'));
}

QCoro::Task<void> AddAndUpdatePurchaseScreen::pickDate()
{
    QPointer<AddAndUpdatePurchaseScreen> self(this);
    auto picking = showPosDatePicker(this, QDate(2015, 8, 1), m_selectedDate.date(), QDate(2101, 1, 1));
    const std::optional<QDate> picked = co_await picking;
    // Nothing changes when the screen is gone, the picker was cancelled or the same day was
    // chosen. self has to be tested first, because the last comparison reads a member.
    if (!self || !picked || *picked == m_selectedDate.date())
        co_return;
    // Only the day is replaced and the time of day stays: 2024-01-15 15:04 with the 20th picked
    // becomes 2024-01-20 15:04, which is what a save sends.
    m_selectedDate.setDate(*picked);
    m_date->setText(dateText(m_selectedDate));
}

QCoro::Task<void> AddAndUpdatePurchaseScreen::editLine(qsizetype index)
{
    // at() below needs an index inside the list, so one that no longer fits the cart ends here.
    if (index < 0 || index >= cart().cartItemList.size())
        co_return;
    LineSheetRequest request;
    request.isEdit = true;
    request.index = index;
    request.cartItem = cart().cartItemList.at(index);
    auto sheet = addProductInPurchaseCartButtomSheet(this, m_context, std::move(request));
    // No member is touched after this wait, so no QPointer is needed here.
    co_await sheet;
}

PurchaseSaveInput AddAndUpdatePurchaseScreen::saveInput() const
{
    PurchaseSaveInput input;
    // Having a supplier and having its id are kept apart. A new purchase from a supplier without
    // an id passes the due check of checkPurchaseEntry, yet is sent with party id 0.
    input.hasSupplier = m_supplier.has_value();
    if (m_supplier)
        input.supplierId = m_supplier->id;
    input.editing = m_purchase;
    input.selectedDate = m_selectedDate;
    input.selectedDiscountType = selectedDiscountType();
    // Without the payment widget the list stays empty, and checkPurchaseEntry answers with
    // NoPayments if it gets that far.
    if (m_payments)
        input.payments = m_payments->payments();
    return input;
}

void AddAndUpdatePurchaseScreen::showSaving(bool saving)
{
    // While a save runs the form takes no input and the cart no change, so that what is saved
    // is what the screen shows.
    if (m_form)
        m_form->setEnabled(!saving);
    // An earlier lock is released before a new one is taken, so repeated calls cannot leave a
    // second cart locked. The locked cart is remembered because cart() may give another object
    // once the save has ended.
    if (m_lockedCart)
        m_lockedCart->setLocked(false);
    m_lockedCart = saving ? &cart() : nullptr;
    if (m_lockedCart)
        m_lockedCart->setLocked(true);
    m_save->setEnabled(!saving);
    // The caption is emptied while saving, since the bar is drawn in the same place.
    m_save->setText(saving ? QString() : S::of(this).save());
    m_saveSpinner->setVisible(saving);
    // The position is worked out at each start because the button's size can change with the
    // window. A button 140 wide and a bar 44 wide give an x of 48.
    if (saving)
        m_saveSpinner->move(
            (m_save->width() - m_saveSpinner->width()) / 2, (m_save->height() - m_saveSpinner->height()) / 2);
}

QCoro::Task<void> AddAndUpdatePurchaseScreen::save()
{
    // m_saving is set before the first wait below, so a second click during a save ends here and
    // sends nothing.
    if (m_saving)
        co_return;
    // The same input serves the check and the request, so what is sent is what was checked.
    const PurchaseSaveInput input = saveInput();
    const PurchaseEntryProblem problem = checkPurchaseEntry(cart(), input);
    if (problem != PurchaseEntryProblem::None) {
        showError(entryProblemText(problem));
        co_return;
    }
    m_saving = true;
    showSaving(true);

    // What is needed after the wait is taken out of the screen now. An update closes the page
    // before savePurchase returns, so the screen and its members may be gone by then; container
    // and context must outlive the save.
    QPointer<AddAndUpdatePurchaseScreen> self(this);
    QPointer<navigation::Navigator> navigator = navigation::Navigator::of(this);
    state::ProviderContainer& container = m_container;
    AppContext& context = m_context;
    const bool editing = m_purchase.has_value();
    auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(container));
    // savePurchase takes the request and the recorded purchase by value, so it does not lean on
    // the screen's members while it runs.
    auto saving = savePurchase(feedback, container, purchaseRequest(cart(), input), m_purchase);
    const PurchaseSaveResult result = co_await saving;

    // The form is released whatever the result was. If the screen is gone, its destructor has
    // already unlocked the cart.
    if (self) {
        m_saving = false;
        showSaving(false);
    }
    // Stay leaves the form open with its input for another try.
    if (result.next == PurchaseSaveResult::Next::Stay || !navigator)
        co_return;

    const PurchaseScreenHooks hooks = container.read(purchaseScreenHooksProvider).state();
    // The invoice replaces the form only while the form is still the current page; otherwise it
    // would take the place of a page the user has moved to. When a condition fails or the hook
    // gives no widget, the list below is the destination.
    if (result.next == PurchaseSaveResult::Next::Invoice && hooks.invoiceScreen && self
        && navigator->currentPage() == self) {
        // If the business information is not there, an empty model stands in for it, so the
        // invoice can still be opened.
        const auto business = container.read(businessInfoProvider);
        QWidget* invoice = hooks.invoiceScreen(
            *result.purchase, business.hasValue() ? *business.value() : BusinessInformationModel {}, true);
        if (invoice) {
            [[maybe_unused]] auto replaced
                = navigator->pushReplacement(invoice, { QStringLiteral("Purchase Invoice"), {} });
            co_return;
        }
    }
    if (!editing) {
        // Saved: the form goes, so that the purchase cannot be entered twice.
        if (self && navigator->currentPage() == self) {
            [[maybe_unused]] auto replaced = navigator->pushReplacement(
                new PurchaseListScreen(context), { QStringLiteral("Purchase List"), {} });
        }
        co_return;
    }
    // Updated: the form has been closed; the list it came from shows the new figures.
    if (!qobject_cast<PurchaseListScreen*>(navigator->currentPage())) {
        // Reached when the page now on top is not a purchase list. If one is there already, a
        // second is not stacked on it.
        [[maybe_unused]] auto pushed
            = navigator->push(new PurchaseListScreen(context), { QStringLiteral("Purchase List"), {} });
    }
}

} // namespace orvella::purchases
