/*
 * Lets the user edit an existing sale: the constructor builds the widgets, start() puts the sale
 * into the shared cart, and the form then edits that cart. Each amount edit goes to the cart,
 * which recalculates and tells its watcher; showCart() then writes the results to the labels.
 * Customer, date, note and picture stay with the screen until save() joins them with the cart.
 * Methods that touch the screen after a wait first check through a QPointer that it still exists.
 * The cart lives in the provider container, so a lock put on it must be taken off again.
 */
#include "sales/ui/add_sales_screen.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/documents/format/number_format.h"
#include "core/json/number_math.h"
#include "core/navigation/navigator.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/platform/channels.h"
#include "core/platform/file_picker.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/session/session.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/read_pages.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/pos_date_picker.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/l10n/s.h"
#include "parties/logic/party_providers.h"
#include "parties/ui/party_screens.h"
#include "sales/logic/cart_provider.h"
#include "sales/logic/sale_repo.h"
#include "sales/ui/customer_picker_body.h"
#include "sales/ui/image_source_dialog.h"
#include "core/records/party_search.h"
#include "sales/logic/sale_screen/customer_search.h"
#include "sales/logic/sale_screen/edit_sale_prefill.h"
#include "sales/logic/sale_screen/edit_sale_save.h"
#include "sales/ui/sale_picture_box.h"
#include "sales/ui/sale_products_list.h"
#include "sales/ui/sales_cart_list_widget.h"
#include "sales/ui/widgets/sales_style.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <any>

namespace orvella::sales {

namespace ss = sales_style;

namespace {

Q_LOGGING_CATEGORY(lcEditSale, "AddSalesScreen")

QString money(const JsonNumber& value)
{
    return formatPointNumber(value.toDouble());
}

// Sets a field's text only when it differs, so that the cursor of a field being typed in stays.
void showText(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

AddSalesScreen::AddSalesScreen(
    AppContext& context, SalesTransactionModel sale, SalesScreenHooks hooks, QWidget* parent)
    : ContextScreen(context, parent)
    , m_sale(std::move(sale))
    , m_hooks(std::move(hooks))
    , m_selectedDate(QDateTime::currentDateTime())
{
    setObjectName(QStringLiteral("addSalesScreen"));
    auto* body = new QWidget;
    auto* column = ui::column(body, {0, 12, 0, 0}, 8);
    auto* title = ss::pageTitle(S::of(this).editSalesInvoice(), body);
    title->setObjectName(QStringLiteral("editSaleTitle"));
    title->setContentsMargins(24, 0, 24, 0);
    column->addWidget(title);

    m_area = new QStackedWidget(body);
    m_area->setObjectName(QStringLiteral("editSaleArea"));
    // The pages are added in the order loading, error, form. showReadPage() gets just the stack
    // and the error label, so look at it before changing this order.
    m_area->addWidget(ui::loadingPage(QStringLiteral("editSaleLoading"), m_area));
    m_error = new QLabel(m_area);
    m_error->setObjectName(QStringLiteral("editSaleError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_area->addWidget(m_error);
    // Needs m_sale, which the header and the picture box read, and has to come before start(),
    // which writes into the fields.
    m_area->addWidget(buildForm());
    column->addWidget(m_area, 1);

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(body, m_container, this));

    // Runs before the watches are set up, so filling the cart causes no showCart() in between; the
    // two calls at the end of the constructor do the first display instead.
    start();
    m_cartList->rebuild(); // the cart was filled without telling its watchers
    m_cartWatch = m_container.watch(cartNotifier, this, [this](CartNotifier&) { showCart(); });
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) { showBusiness(); });
    showBusiness();
    showCart();
}

// A screen destroyed during a save never reaches lockForm(false) in save(), so the lock is taken
// off here.
AddSalesScreen::~AddSalesScreen()
{
    if (m_lockedCart)
        m_lockedCart->setLocked(false);
}

// Locks or frees the form and the cart together. The locked cart is remembered, and that one is
// released even if the provider has since given out another; locking twice first frees the earlier
// cart.
void AddSalesScreen::lockForm(bool locked)
{
    if (m_content)
        m_content->setEnabled(!locked);
    if (m_lockedCart)
        m_lockedCart->setLocked(false);
    m_lockedCart = locked ? &cart() : nullptr;
    if (m_lockedCart)
        m_lockedCart->setLocked(true);
}

// Reads the provider on each call instead of keeping a reference, so the handlers work on the cart
// that is current when they fire.
CartNotifier& AddSalesScreen::cart() const
{
    return m_container.read(cartNotifier);
}

// Fills the form and the cart from the sale. The received field is connected first, because its
// text must reach the cart during the prefill; the discount and shipping fields are connected
// last, once their texts are in place.
void AddSalesScreen::start()
{
    CartNotifier& sale = cart();
    // The cart's refusals and notices go to the loading overlay.
    connect(&sale, &CartNotifier::shortToast, this, [this](const QString& text) {
        if (m_context.overlay)
            m_context.overlay->showToast(text);
    });
    connect(&sale, &CartNotifier::overlayError, this, [this](const QString& text) {
        if (m_context.overlay)
            m_context.overlay->showError(text);
    });

    // Until start-up has finished the cart recalculates without telling its watchers.
    connect(m_received, &QLineEdit::textChanged, this, [this](const QString& text) {
        cart().calculatePrice({ .receivedAmount = text, .stopRebuild = !m_isInitialised });
    });
    const EditSaleStart begin = editSaleStart(m_sale, m_selectedDate);
    m_selectedCustomer.reset();
    m_date->setText(begin.dateText);
    m_selectedDate = begin.selectedDate;
    m_received->setText(begin.receivedText);
    m_selectedCustomer = begin.customer;
    m_discountType = begin.discountType;
    prefillCartFromSale(sale, m_sale);
    m_note->setPlainText(m_sale.meta && m_sale.meta->note ? *m_sale.meta->note : QString());
    m_name->setText(begin.customerName);
    m_phone->setText(begin.customerPhone);

    // Selecting by code does not emit activated, so nothing is recalculated here; an unknown type
    // gives index -1 and leaves the box without a choice.
    m_discountTypeBox->setCurrentIndex(m_discountTypeBox->findData(m_discountType));
    m_discount->setText(sale.discountTextController.text());
    m_shipping->setText(sale.shippingChargeController.text());
    // The fields follow the cart's own texts when these change. Since setText() does not emit
    // textEdited, such a change does not go back to the cart.
    connect(&sale.discountTextController, &state::TextController::textChanged, this,
        [this](const QString& text) { showText(m_discount, text); });
    connect(&sale.shippingChargeController, &state::TextController::textChanged, this,
        [this](const QString& text) { showText(m_shipping, text); });
    connect(m_discountTypeBox, &QComboBox::activated, this, [this](int index) {
        m_discountType = m_discountTypeBox->itemData(index).toString();
        cart().calculateDiscount(cart().discountTextController.text(), m_discountType);
    });
    connect(m_discount, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The controller is set first so that it holds the typed text when the discount type is
        // changed later and calculateDiscount() is given the text from there. Its signal comes
        // back through showText(), which leaves equal text and the cursor alone.
        cart().discountTextController.setText(text);
        cart().calculateDiscount(text, m_discountType);
    });
    connect(m_shipping, &QLineEdit::textEdited, this, [this](const QString& text) {
        cart().shippingChargeController.setText(text);
        cart().calculatePrice({ .shippingCharge = text });
    });
    m_isInitialised = true;
    showCustomer();
}

void AddSalesScreen::showBusiness()
{
    ui::showReadPage(m_container.read(businessInfoProvider), m_area, m_error);
}

// Writes labels and row visibility only, never the input fields, so it cannot set off another
// recalculation through them.
void AddSalesScreen::showCart()
{
    const CartNotifier& sale = cart();
    m_addItemsBelow->setVisible(!sale.cartItemList.isEmpty());
    m_subTotal->setText(orvella::currency() + money(sale.subTotal));
    // A taxed sale shows its VAT.
    m_vatRow->setVisible(sale.vatAmount > JsonNumber());
    m_vat->setText(money(sale.vatAmount));
    m_total->setText(money(sale.actualTotalAmount));
    m_rounding->setText(money(sale.roundingAmount));
    m_roundedTotal->setText(money(sale.totalPayableAmount));
    const bool change = sale.changeAmount > JsonNumber();
    const bool due = sale.dueAmount > JsonNumber();
    m_changeRow->setVisible(change);
    m_change->setText(money(sale.changeAmount));
    // Hidden only when there is change and no due: with both at zero, as for a sale paid exactly,
    // the row stays and shows a zero.
    m_dueRow->setVisible(due || (!change && !due));
    m_due->setText(money(sale.dueAmount));
    showPayments();
}

void AddSalesScreen::showPayments()
{
    const QList<EditSalePayment> rows = editSalePayments(cart(), m_sale.transactions.value_or(QList<PaymentsTransaction> {}));
    QStringList lines;
    for (const EditSalePayment& row : rows) {
        // The entry's amount is text; one that cannot be read as a number shows as zero.
        const JsonNumber amount = JsonNumber::parse(row.entry.amount).value_or(JsonNumber());
        lines.append(row.label + QStringLiteral(": ") + orvella::currency() + money(amount));
    }
    // Nothing paid: the sale stays due, recorded as cash once something is received.
    m_payments->setText(lines.isEmpty() ? QStringLiteral("Cash") : lines.join(u'\n'));
}

void AddSalesScreen::showCustomer()
{
    const bool due = m_selectedCustomer && m_selectedCustomer->due && *m_selectedCustomer->due > JsonNumber();
    m_dueBadge->setVisible(due);
    if (due)
        m_dueBadge->setText(QStringLiteral("Due: ") + orvella::currency() + m_selectedCustomer->due->toString());
}

// While the provider has no value, this is empty: lookups then find nobody and the picker opens
// with no parties.
QList<parties::Party> AddSalesScreen::currentParties() const
{
    const auto list = m_container.read(parties::partiesProvider);
    return list.hasValue() ? *list.value() : QList<parties::Party> {};
}

// The counter follows every change, while a lookup needs exactly ten characters and a finished
// start-up. Five digits show 5/10; the tenth brings the check mark and, for a known number, the
// customer's name.
void AddSalesScreen::onPhoneChanged(const QString& text)
{
    if (text.isEmpty()) {
        m_phoneCounter->clear();
    } else if (text.size() == 10) {
        m_phoneCounter->setPixmap(ss::pixmap(ss::Icon::Check, ss::kGreen, 18));
    } else {
        m_phoneCounter->setText(QStringLiteral("%1/10").arg(text.size()));
        m_phoneCounter->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(ss::kOrange.name()));
    }
    if (!m_isInitialised || text.size() != 10)
        return;
    if (const auto found = parties::findPartyByPhone(currentParties(), text)) {
        m_selectedCustomer = *found;
        m_name->setText(found->name.value_or(QString()));
        showCustomer();
    }
}

void AddSalesScreen::selectCustomer(const std::optional<parties::Party>& party)
{
    m_selectedCustomer = party;
    const bool initialised = m_isInitialised;
    // With lookups on, writing a ten-digit phone would run findPartyByPhone(), and another party
    // with the same number could replace the one just chosen. The earlier value is put back
    // afterwards.
    m_isInitialised = false; // the phone written here is no lookup
    m_name->setText(party ? party->name.value_or(QString()) : QString());
    m_phone->setText(party ? party->phone.value_or(QString()) : QString());
    m_isInitialised = initialised;
    showCustomer();
}

void AddSalesScreen::showCustomerPickerBottomSheet()
{
    auto* body = new CustomerPickerBody(currentParties(),
        m_selectedCustomer ? m_selectedCustomer->id : std::nullopt, m_customerSearchText);
    auto* sheet = new CustomerPickerSheet(customerPickerLook());
    sheet->setBody(body);
    QPointer<OverlayDialog> dialog = CustomerPickerSheet::open(this, sheet);
    connect(body, &CustomerPickerBody::searchChanged, this, [this](const QString& text) { m_customerSearchText = text; });
    connect(body, &CustomerPickerBody::chosen, this, [this, dialog](const std::optional<parties::Party>& party) {
        selectCustomer(party);
        if (dialog)
            dialog->done();
    });
}

QCoro::Task<void> AddSalesScreen::pickDate()
{
    QPointer<AddSalesScreen> self(this);
    auto picking = showPosDatePicker(this, QDate(2015, 8, 1), m_selectedDate.date(), QDate(2101, 1, 1));
    const std::optional<QDate> picked = co_await picking;
    if (!self || !picked)
        co_return;
    // Only the day is replaced: picking 5 May for a sale of 3 May 14:30 gives 5 May 14:30, and
    // saleDateText() later sends that time too.
    QDateTime next = m_selectedDate;
    next.setDate(*picked);
    if (next == m_selectedDate)
        co_return;
    m_selectedDate = next;
    m_date->setText(QLocale::c().toString(m_selectedDate.date(), QStringLiteral("yyyy-MM-dd")));
}

void AddSalesScreen::showImagePickerDialog()
{
    QPointer<AddSalesScreen> self(this);
    ImageSourceDialog::open(this, [self](ImageSourceDialog::Source) {
        // The desktop has one picture picker for both sources.
        if (self)
            self->pickImage();
    });
}

QCoro::Task<void> AddSalesScreen::pickImage()
{
    auto* picker = m_context.service<ImagePicker>(QString::fromLatin1(channels::imagePicker));
    if (!picker)
        co_return;
    QPointer<AddSalesScreen> self(this);
    std::optional<QString> path;
    // A failed pick is logged and then treated like a cancelled one: path stays empty and an image
    // picked earlier is kept.
    try {
        auto picking = picker->pickImage();
        path = co_await picking;
    } catch (const std::exception& error) {
        qCWarning(lcEditSale) << "The picture could not be picked:" << error.what();
    }
    if (!self)
        co_return;
    if (!path) {
        qCInfo(lcEditSale) << "No image selected.";
        co_return;
    }
    m_pickedImage = path;
    m_picture->setPicked(path);
}

QCoro::Task<void> AddSalesScreen::addCustomer()
{
    auto* navigator = navigation::Navigator::of(this);
    if (!navigator || m_adding)
        co_return;
    // Blocks a second add page while the first is open; it is reset only after that page has
    // closed.
    m_adding = true;
    QPointer<AddSalesScreen> self(this);
    auto adding = navigator->push(parties::makeAddParty(m_context));
    const std::any result = co_await adding;
    if (!self)
        co_return;
    m_adding = false;
    // The pointer form of any_cast gives null for an empty or different result, so leaving the
    // page without adding keeps the current customer.
    if (const auto* party = std::any_cast<parties::Party>(&result)) {
        selectCustomer(*party);
        m_container.invalidate(parties::partiesProvider);
    }
}

void AddSalesScreen::openProductPicker()
{
    if (auto* navigator = navigation::Navigator::of(this))
        [[maybe_unused]] auto shown = navigator->push(new SaleProductsList(m_context, m_selectedCustomer, m_hooks));
}

// Takes ownership of page, which is deleted when there is no navigator to show it. Given a page,
// the navigator replaces everything with it; given null, only this screen is popped.
void AddSalesScreen::closeTo(QWidget* page)
{
    auto* navigator = navigation::Navigator::of(this);
    if (!navigator) {
        delete page;
        return;
    }
    QPointer<navigation::Navigator> target(navigator);
    QPointer<QWidget> self(this);
    // Waits for the event loop, so that the button whose click led here has finished its handler
    // before its screen is removed. Using the navigator as context drops the call if the navigator
    // is destroyed first.
    QTimer::singleShot(0, navigator, [target, self, page] {
        if (!target) {
            delete page;
            return;
        }
        if (page)
            [[maybe_unused]] auto shown = target->replaceAll(page);
        else if (self)
            navigation::popIfOnTop(self);
    });
}

void AddSalesScreen::cancel()
{
    // Nothing is saved; the cart keeps the sale's lines until it is next renewed.
    auto* navigator = navigation::Navigator::of(this);
    // Without a home hook closeTo() gets null and just pops this screen.
    closeTo(m_hooks.home && navigator ? m_hooks.home(navigator) : nullptr);
}

// The checks run before anything is locked, so a refusal needs no clean-up. After the wait the
// overlay is released, then the screen's existence is checked, and only then are members touched.
QCoro::Task<void> AddSalesScreen::save()
{
    const S& s = S::of(this);
    CartNotifier& sale = cart();
    const QString name = m_name->text().trimmed();
    const QString phone = m_phone->text().trimmed();
    if (sale.cartItemList.isEmpty()) {
        if (m_context.overlay)
            m_context.overlay->showError(s.addProductFirst());
        co_return;
    }
    // onPhoneChanged() looks up ten-digit numbers only, so a shorter stored number is matched
    // here, which also lets its due pass the next check.
    if (!m_selectedCustomer && !phone.isEmpty()) {
        if (const auto found = parties::findPartyByPhone(currentParties(), phone))
            m_selectedCustomer = *found;
    }
    if (checkEditSale(sale, m_selectedCustomer, name, phone) == EditSaleRefusal::WalkInDue) {
        if (m_context.overlay)
            m_context.overlay->showError(s.dueSaleWarn());
        co_return;
    }
    if (m_isSaving)
        co_return;
    m_isSaving = true;
    m_save->setEnabled(false);
    m_save->setText(QStringLiteral("\u2026"));
    lockForm(true);
    // Kept in a local so that the busy indicator can be dismissed even if the screen is gone after
    // the wait.
    ui::LoadingOverlay* overlay = m_context.overlay;
    if (overlay)
        overlay->show(s.loading());

    QPointer<AddSalesScreen> self(this);
    QString failure;
    try {
        EditSaleForm form;
        form.selectedDate = m_selectedDate;
        form.discountType = m_discountType;
        form.note = m_note->toPlainText();
        form.customer = m_selectedCustomer;
        form.storedPayments = m_sale.transactions.value_or(QList<PaymentsTransaction> {});
        // Built in full before the wait, so the request does not depend on the fields afterwards.
        SaleRequest request = editSaleRequest(sale, form);
        // A picture deleted since it was picked is left out.
        std::optional<QString> image;
        if (m_pickedImage && QFileInfo::exists(*m_pickedImage))
            image = m_pickedImage;
        if (PermissionService(m_container).hasPermission(QStringLiteral("sales.update"))) {
            auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(m_container));
            auto updating = saleRepo().updateSale(
                feedback, m_container, m_sale.id.value_or(JsonNumber()), std::move(request), std::move(image));
            co_await updating;
        } else {
            ui::TolvaneCustomSnackBar::show(this, false, s.updateSaleWarn());
        }
    } catch (const std::exception& error) {
        failure = crud::errorText(error);
    }
    // A success notice that took the busy indicator's place stays.
    if (overlay && overlay->isBusy())
        overlay->dismiss();
    if (!self)
        co_return;
    if (!failure.isEmpty())
        ui::TolvaneCustomSnackBar::show(this, false, failure);
    // Reached after success, failure and a missing permission alike, so the form can be used
    // again.
    m_isSaving = false;
    lockForm(false);
    m_save->setEnabled(true);
    m_save->setText(s.save());
}

} // namespace orvella::sales
