// The checkout half of the point of sale's state: payment mode, shipping, completing a sale,
// the next invoice number and the quiet refresh of the catalogue behind the screen.
#include "pos/logic/pos_sale_state.h"

#include "catalogue/logic/catalogue_providers.h"
#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/session_http.h"
#include "core/net/api_error.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/session/user_permission_notifier.h"
#include "core/state/provider_container.h"
#include "core/l10n/s.h"
#include "parties/logic/party_providers.h"
#include "pos/logic/customer_search.h"
#include "pos/logic/next_invoice_number.h"
#include "pos/logic/sale_checkout.h"
#include "products/logic/product_providers.h"
#include "products/logic/product_answer_source.h"
#include "products/logic/product_repo.h"
#include "sales/logic/cart_notifier.h"
#include "sales/logic/cart_provider.h"
#include "sales/logic/sale_repo.h"
#include "tax/logic/tax_providers.h"
#include "tax/logic/tax_repo.h"

#include <QDateTime>
#include <QLoggingCategory>

namespace orvella::pos {

namespace {

Q_LOGGING_CATEGORY(lcPos, "pos")

// A write feedback that reports nothing, for a state without a screen.
class SilentFeedback final : public crud::WriteFeedback
{
public:
    void showBusy(const QString&) override {}
    void dismissBusy() override {}
    void showOverlayNotice(bool, const QString&) override {}
    void showSnackBar(const QString&, Tone) override {}
    void closePage() override {}
};

template <class T>
struct Settled
{
    // Empty when the task threw; error then holds the text of the failure.
    std::optional<T> value;
    QString error;
};

// Waits for a task that has already started, keeping its failure as text.
template <class T>
QCoro::Task<Settled<T>> settle(QCoro::Task<T> task)
{
    // The failure is returned rather than thrown, so silentRefreshData can start two tasks and
    // await both to their end even when the first one fails. Only std::exception becomes text;
    // anything else still passes through to the caller.
    Settled<T> out;
    try {
        T value = co_await task;
        out.value = std::move(value);
    } catch (const std::exception& error) {
        out.error = crud::errorText(error);
    }
    co_return out;
}

// Whether two product lists are one list (an answer that came back unchanged gives the same).
bool sameList(const QList<products::Product>& a, const QList<products::Product>& b)
{
    // Compares the storage, not the records: copies of a QList share one buffer until one of them
    // is changed. The test is therefore cheap for a long catalogue, and equal records in two
    // separate buffers count as different, which costs a refresh but loses nothing.
    return a.size() == b.size() && a.constData() == b.constData();
}

QString inventoryPermissionText()
{
    // Without a current translation object the English text stands in, so the caller has something
    // to show either way.
    const S* s = S::maybeCurrent();
    return s ? s->inventoryPermission() : QStringLiteral("You don't have inventory permission");
}

} // namespace

// --- Checkout ---------------------------------------------------------------------------------------

bool PosSaleState::choosePaymentMode(PaymentMode mode)
{
    // The mode is copied into the checkout entry at the start of a sale. A change after that would
    // show a mode on the screen that differs from the one being sent.
    if (m_completing)
        return false;
    if (mode == PaymentMode::Due && !m_selectedCustomer)
        return false;
    m_paymentMode = mode;
    emit checkoutChanged();
    return true;
}

// Meant to run once the customer has been dropped, as resetCartState does: choosePaymentMode only
// refuses a new switch to Due and does not correct a mode chosen earlier. It signals only when the
// mode really changes.
void PosSaleState::fallBackToCash()
{
    // Due needs a party: without one the mode returns to Cash.
    if (m_paymentMode == PaymentMode::Due) {
        m_paymentMode = PaymentMode::Cash;
        emit checkoutChanged();
    }
}

bool PosSaleState::canCheckout() const
{
    // Both flags count: m_completing holds from the first press, m_processing only from the moment
    // the checks have passed.
    return !m_completing && !m_processing && !cart().cartItemList.isEmpty();
}

QString PosSaleState::checkoutLabel(const QString& currency) const
{
    return pos::checkoutLabel(m_paymentMode, cart().totalPayableAmount.toDouble(), partialPaymentController.text(),
                              currency);
}

QString PosSaleState::orderTitle() const
{
    // The number is a forecast for display. buildSaleCheckout puts no invoice number into the
    // request, so a wrong forecast does not reach the recorded sale.
    return m_nextInvoiceNumber ? QStringLiteral("Invoice ") + *m_nextInvoiceNumber : QStringLiteral("New Order");
}

void PosSaleState::setMobileTabIndex(int index)
{
    // Anything but 1 selects the first tab, so 2 or -1 gives 0.
    m_mobileTabIndex = index == 1 ? 1 : 0;
    emit panelChanged();
}

void PosSaleState::applyShipping()
{
    // handleCompleteSale builds the request from the cart after waiting for the branch check. A
    // shipping change during that wait would alter what is sent, hence the refusal here and in
    // removeShipping.
    if (m_completing)
        return;
    sales::CartPriceInput input;
    input.shippingCharge = shippingController.text();
    cart().calculatePrice(input);
}

void PosSaleState::removeShipping()
{
    if (m_completing)
        return;
    shippingController.clear();
    sales::CartPriceInput input;
    input.shippingCharge = QStringLiteral("0");
    cart().calculatePrice(input);
}

void PosSaleState::resetCartState()
{
    // This also stops the sale's own clean-up, so handleCompleteSale has to clear m_completing
    // before it calls this method.
    if (m_completing)
        return;
    sales::CartNotifier& current = cart();
    current.cartItemList.clear();
    // The list was cleared directly, so the totals have to be worked out again for the empty cart.
    current.calculatePrice();
    receivedAmountController.clear();
    discountController.clear();
    noteController.clear();
    partialPaymentController.clear();
    // The customer goes before the mode: when fallBackToCash signals a change, listeners already
    // find no party together with Cash.
    m_selectedCustomer.reset();
    setCustomerFields(std::nullopt, false);
    fallBackToCash();
    emit customerChanged();
    emit catalogueChanged();
    emit checkoutChanged();
}

QString PosSaleState::completingNotice()
{
    return QStringLiteral("Please wait: the sale is being completed.");
}

void PosSaleState::lockCart(bool locked)
{
    // The locked cart is remembered, so the unlock reaches the very object that was locked even if
    // cart() gives another one by then. Unlocking with nothing locked does nothing, which makes a
    // repeated endCompletion harmless.
    if (m_lockedCart)
        m_lockedCart->setLocked(false);
    m_lockedCart = locked ? &cart() : nullptr;
    if (m_lockedCart)
        m_lockedCart->setLocked(true);
}

// While the state lives, each return of handleCompleteSale after the busy flag is set passes
// through here; a new early return must do the same or the cart stays locked. Flags and lock are
// released before the signal, so a listener that asks canCheckout gets the new answer.
void PosSaleState::endCompletion()
{
    m_processing = false;
    m_completing = false;
    lockCart(false);
    emit checkoutChanged();
}

// Runs permission, customer check, branch check, sending, read-back and clean-up in that order.
// The checks that need no waiting come first, and nothing is recorded before createSale. The cart
// is kept on every failure up to that point, so the user can correct the entry and press again.
QCoro::Task<void> PosSaleState::handleCompleteSale()
{
    if (m_completing || m_processing)
        co_return;
    // Busy from the first press: a second press, Return or a shortcut sends nothing more, and
    // the cart and the customer stay as they are until the answer is handled.
    m_completing = true;
    lockCart(true);
    emit checkoutChanged();
    // The state can be destroyed during any co_await below. After each one self must be tested
    // before a member is touched, and a null self means leaving without endCompletion, since there
    // is nothing left to unlock through.
    QPointer<PosSaleState> self(this);

    if (!PermissionService(m_container).hasPermission(QStringLiteral("sale-returns.read"))) {
        endCompletion();
        emit floatingError(inventoryPermissionText());
        co_return;
    }
    // Copied before the first wait, so text typed into the fields during the branch check does not
    // change who is charged or how.
    CheckoutEntry entry;
    entry.customer = m_selectedCustomer;
    entry.name = customerNameController.text();
    entry.phone = customerPhoneController.text();
    entry.mode = m_paymentMode;
    entry.paidText = partialPaymentController.text();
    entry.note = noteController.text();
    if (const std::optional<QString> failure = customerCheckFailure(entry)) {
        endCompletion();
        emit floatingError(*failure);
        co_return;
    }
    // The port is optional; without it the sale goes on as if the branch were allowed.
    if (m_ports.branchCheck) {
        // Starts as false, so a check that throws counts as a refusal and the sale stops before
        // anything is sent.
        bool allowed = false;
        try {
            auto asking = m_ports.branchCheck();
            allowed = co_await asking;
        } catch (const std::exception& error) {
            qCWarning(lcPos).noquote() << "Branch check failed:" << crud::errorText(error);
        }
        if (!self)
            co_return;
        if (!allowed) {
            endCompletion();
            co_return;
        }
    }

    // Set only now, so the screen can tell a sale that is still being checked from one that is
    // being sent.
    m_processing = true;
    emit checkoutChanged();
    QString failure;
    try {
        // Read before the request goes out, so the finished sale carries the business details as
        // they were when it was sent.
        const std::optional<BusinessInformationModel> record = business();
        const SaleCheckout checkout = buildSaleCheckout(cart(), entry, QDateTime::currentDateTime());
        std::shared_ptr<crud::WriteFeedback> feedback = m_ports.feedback ? m_ports.feedback() : nullptr;
        // The port may be absent or may return null; the repository gets a feedback object in both
        // cases.
        if (!feedback)
            feedback = std::make_shared<SilentFeedback>();
        auto sending = sales::saleRepo().createSale(feedback, m_container, checkout.request, checkout.customerName,
                                                    checkout.customerPhone);
        const sales::SaleCreateOutcome outcome = co_await sending;
        if (!self)
            co_return;
        if (!outcome.created() || !outcome.sale) {
            // Refused or not confirmed: the repository has shown why; the cart stays for a retry.
            endCompletion();
            co_return;
        }

        // The sale is recorded: from here on it is finished as a success, whatever else fails.
        CompletedSale done;
        done.sale = *outcome.sale;
        // A record without data is dropped, so receivers need to test only whether business is
        // set.
        done.business = record && record->data ? record : std::nullopt;
        const qint64 id = outcome.sale->id ? outcome.sale->id->toInteger() : 0;
        // This needs its own try. In the outer catch a failed read-back would be reported as an
        // error creating the sale and the cart would stay full, although the sale is already
        // recorded, and a retry would record it twice. On failure done.sale keeps the record from
        // the create answer.
        try {
            auto reading = sales::saleRepo().getSingleSale(crud::requireClientSession(m_container),
                                                           JsonNumber::integer(id));
            sales::SalesTransactionModel full = co_await reading;
            done.sale = std::move(full);
        } catch (const std::exception& error) {
            qCWarning(lcPos).noquote() << "The created sale could not be read back:" << crud::errorText(error);
        }
        if (!self)
            co_return;
        // Taken before resetCartState clears the selected customer.
        done.customer = m_selectedCustomer;
        // Handled: the cart is free again, and emptied for the next customer.
        endCompletion();
        resetCartState();
        customerSearchController.clear();
        // The number read back is preferred, then the one from the create answer; with neither,
        // the title keeps its earlier number until the lookup below answers.
        const QString invoice = done.sale.invoiceNumber.value_or(outcome.sale->invoiceNumber.value_or(QString()));
        if (!invoice.isEmpty()) {
            // Derived from the sale just made, so the title moves on at once without waiting for
            // the server. The lookup below may replace it with a number taken from the sales list.
            if (const std::optional<QString> next = nextInvoiceAfter(invoice)) {
                m_nextInvoiceNumber = next;
                emit checkoutChanged();
            }
        }
        // Not awaited, so the success is announced without waiting for the sales list. The task
        // logs its own failure and reports a result through checkoutChanged.
        [[maybe_unused]] auto lookup = fetchNextInvoiceNumber();
        // Sent last, so receivers find the cart already unlocked and emptied; what they need of
        // the sale is in done.
        emit saleCompleted(done);
        co_return;
    } catch (const std::exception& error) {
        failure = crud::errorText(error);
    }
    // The exception may have come out of a wait that outlived the state, so self is tested here
    // too.
    if (!self)
        co_return;
    endCompletion();
    emit floatingError(QStringLiteral("Error creating sale: ") + failure);
}

QCoro::Task<void> PosSaleState::fetchNextInvoiceNumber()
{
    QPointer<PosSaleState> self(this);
    try {
        auto fetching = sales::saleRepo().fetchSalesList(crud::requireClientSession(m_container));
        const QList<sales::SalesTransactionModel> sales = (co_await fetching).records;
        if (!self)
            co_return;
        // When no number can be derived the earlier one stays, as it does when the request fails.
        if (const std::optional<QString> next = nextInvoiceFromSales(sales)) {
            m_nextInvoiceNumber = next;
            emit checkoutChanged();
        }
    } catch (const std::exception& error) {
        qCDebug(lcPos).noquote() << "Next invoice number not found:" << crud::errorText(error);
    }
}

QCoro::Task<void> PosSaleState::silentRefreshData()
{
    // One refresh at a time: a call made while another is running is dropped, not queued.
    if (m_silentRefreshing)
        co_return;
    m_silentRefreshing = true;
    QPointer<PosSaleState> self(this);
    QString failure;
    std::shared_ptr<const products::ProductAnswer> answer;
    std::optional<QList<products::Product>> fresh;
    bool unchanged = false;
    try {
        ClientSession& session = crud::requireClientSession(m_container);
        // Both requests go out at once; the refresh counts only when both arrive.
        auto productTask = settle(m_container.read(products::productAnswerSource).fetch(session));
        auto taxTask = settle(tax::taxRepo().fetchAllTaxes(session, QString()));
        Settled<std::shared_ptr<const products::ProductAnswer>> fetched = co_await productTask;
        const Settled<QList<tax::VatModel>> taxes = co_await taxTask;
        if (!fetched.value) {
            failure = fetched.error;
        } else if (!taxes.value) {
            failure = taxes.error;
        } else {
            // An answer like the last one is not decoded again: it gives back the records the
            // catalogue already has, which stands as it is.
            answer = *fetched.value;
            QList<products::Product> decoded = products::ProductRepo::allProductsOf(*answer);
            // m_index belongs to the state, which may have gone during the waits, so self is
            // tested before it is read. The return for a lost state follows after the try block.
            unchanged = self && sameList(decoded, m_index.products());
            if (!unchanged)
                fresh = std::move(decoded);
        }
    } catch (const std::exception& error) {
        failure = crud::errorText(error);
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        qCWarning(lcPos).noquote() << "Silent refresh error:" << failure;
    } else if (unchanged) {
        // Equal products do not mean equal taxes, so the cart lines are still compared with the
        // current tax list.
        syncCartWithUpdatedProducts();
    } else if (fresh && !fresh->isEmpty()) {
        // The new list goes in before the cart is synced, because the sync looks its products up
        // in m_index. An empty list matches no branch and leaves the catalogue on the screen as it
        // was.
        applyFilters(std::move(*fresh));
        // productProvider takes the same answer, so that the screens hold one set of records
        // rather than the old one beside the new.
        m_container.read(products::productAnswerSource).handOver(answer);
        m_container.refresh(products::productProvider);
        syncCartWithUpdatedProducts();
    }
    // Failures are carried in a variable instead of returning early so that they reach this line.
    // A return that skipped it would block every later refresh.
    m_silentRefreshing = false;
}

// Touches only the VAT and VAT type of the lines; unit prices and quantities stay as they were
// when added.
void PosSaleState::syncCartWithUpdatedProducts()
{
    sales::CartNotifier& current = cart();
    // The lines being sent keep their VAT; they follow the products after the answer.
    if (m_completing || current.cartItemList.isEmpty())
        return;
    try {
        const QList<tax::VatModel> taxList = taxes();
        bool changed = false;
        for (sales::SaleCartModel& line : current.cartItemList) {
            const int position = m_index.positionOf(line.productId);
            // A product that is no longer in the catalogue keeps its line unchanged.
            if (position < 0)
                continue;
            const products::Product& product = m_index.products().at(position);
            const QString vatType = refreshedVatType(product);
            if (line.vatType != vatType) {
                line.vatType = vatType;
                changed = true;
            }
            std::optional<tax::VatModel> vat = productVat(product, taxList);
            if (vatDiffers(line.vat, vat)) {
                line.vat = std::move(vat);
                changed = true;
            }
        }
        // One recalculation serves all changed lines, and an unchanged cart is left alone. The
        // received amount is passed along so that the typed sum takes part in the new figures.
        if (changed) {
            sales::CartPriceInput input;
            input.receivedAmount = receivedAmountController.text();
            current.calculatePrice(input);
        }
    } catch (const std::exception& error) {
        qCWarning(lcPos).noquote() << "Error syncing cart with updated products:" << crud::errorText(error);
    }
}

} // namespace orvella::pos
