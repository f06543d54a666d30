/*
 * Connects the sale screen's entry fields, the shared cart and the providers: edits and deliveries
 * arrive as callbacks, change the members here and leave as signals telling the screen what to
 * show again. A product list becomes the index, and the index with the filter choices gives the
 * shown positions. The chosen customer sets the price type, so a new choice signals the catalogue
 * as well. The constructor does the wiring; start() comes after it, empties the cart and sets the
 * refresh timer going. While a sale is being completed, choosing a customer has no effect.
 */
#include "pos/logic/pos_sale_state.h"

#include "catalogue/logic/catalogue_providers.h"
#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/session_http.h"
#include "core/l10n/s.h"
#include "core/net/api_error.h"
#include "core/platform/system_clock.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/session/user_permission_notifier.h"
#include "core/state/provider_container.h"
#include "parties/logic/party_providers.h"
#include "pos/logic/customer_search.h"
#include "pos/logic/next_invoice_number.h"
#include "pos/logic/sale_checkout.h"
#include "products/logic/product_answer_source.h"
#include "products/logic/product_code_lookup.h"
#include "products/logic/product_providers.h"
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

// Whether two product lists are one list (an answer that came back unchanged gives the same).
bool sameList(const QList<products::Product>& a, const QList<products::Product>& b)
{
    // QList copies share one buffer, so the same address and size mean the same content without
    // comparing a single product. Equal lists built separately count as different, which costs
    // only a rebuild of the index.
    return a.size() == b.size() && a.constData() == b.constData();
}

} // namespace

PosSaleState::PosSaleState(state::ProviderContainer& container, std::optional<parties::Party> customer, QObject* parent,
                           Clock* clock)
    : QObject(parent)
    , m_container(container)
{
    // A clock passed in stays the caller's and has to outlive the timer. Otherwise this object
    // owns one, in a member declared before the timer so that it is destroyed after it.
    if (!clock) {
        m_ownClock = std::make_unique<SystemClock>();
        clock = m_ownClock.get();
    }
    m_refreshTimer = std::make_unique<RepeatingTimer>(*clock, kRefreshInterval);
    // The fields are filled before their listeners are connected below, so the opening customer's
    // phone does not start the lookup in phoneEdited.
    if (customer) {
        m_selectedCustomer = customer;
        customerNameController.setText(customer->name.value_or(QString()));
        customerPhoneController.setText(customer->phone.value_or(QString()));
    }

    // A list the provider already holds is indexed at once. If the same buffer is delivered later,
    // productsDelivered recognises it and keeps this index.
    const auto products = m_container.read(products::productProvider);
    if (products.hasValue())
        setIndex(*products.value());
    refilter();

    connect(&searchController, &state::TextController::textChanged, this, [this] { applyFilters(); });
    connect(&receivedAmountController, &state::TextController::textChanged, this, [this](const QString& text) {
        sales::CartPriceInput input;
        input.receivedAmount = text;
        cart().calculatePrice(input);
    });
    connect(&discountController, &state::TextController::textChanged, this,
            [this](const QString& text) { cart().calculateDiscount(text, QStringLiteral("Flat")); });
    connect(&customerNameController, &state::TextController::textChanged, this, [this] { emit customerChanged(); });
    connect(&customerPhoneController, &state::TextController::textChanged, this, &PosSaleState::phoneEdited);
    connect(&partialPaymentController, &state::TextController::textChanged, this, [this] { emit checkoutChanged(); });

    // Dropping a QCoro task does not cancel it: the refresh carries on after the lambda has
    // returned, and nobody waits for its end.
    connect(m_refreshTimer.get(), &RepeatingTimer::timeout, this, [this] { [[maybe_unused]] auto tick = silentRefreshData(); });

    bindCart(cart());
    m_cartWatch = m_container.watch(sales::cartNotifier, this, [this](sales::CartNotifier& notifier) {
        // The provider may deliver another cart object, and only then do the signal connections
        // have to move. A destroyed cart reads as null through the QPointer, so its successor is
        // bound as well.
        if (&notifier != m_boundCart.data())
            bindCart(notifier);
        emit cartChanged();
        emit checkoutChanged();
    });
    m_productsWatch = m_container.watch(products::productProvider, this,
                                        [this](const state::AsyncValue<QList<products::Product>>& value) {
                                            productsDelivered(value);
                                        });
    m_categoriesWatch = m_container.watch(catalogue::categoryProvider, this, [this] { emit catalogueChanged(); });
    m_partiesWatch = m_container.watch(parties::partiesProvider, this, [this] { emit customerChanged(); });
    m_taxesWatch = m_container.watch(tax::taxProvider, this, [this](const state::AsyncValue<QList<tax::VatModel>>& value) {
        // The taxes of lines already in the cart may rest on the former tax list, so they are
        // worked out again. With an empty index there is no product to take them from.
        if (value.hasData() && !m_index.isEmpty())
            syncCartWithUpdatedProducts();
        emit cartChanged();
    });
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this] { emit bodyChanged(); });
    m_permissionsWatch = m_container.watch(userPermissionProvider, this, [this] { emit bodyChanged(); });
}

PosSaleState::~PosSaleState()
{
    // A screen closed during a completion leaves the cart as it found it.
    if (m_lockedCart)
        m_lockedCart->setLocked(false);
    // The timer stops and the cart's connections are cut before the members go, so neither a tick
    // nor a cart signal can reach a half-destroyed object.
    m_refreshTimer->stop();
    for (const QMetaObject::Connection& connection : std::as_const(m_cartConnections))
        disconnect(connection);
}

void PosSaleState::start()
{
    sales::CartNotifier& current = cart();
    // The list is emptied directly, so calculatePrice() has to follow; without it the totals would
    // still rest on the old lines.
    current.cartItemList.clear();
    current.calculatePrice();
    [[maybe_unused]] auto lookup = fetchNextInvoiceNumber();
    m_refreshTimer->start();
}

// --- Providers ----------------------------------------------------------------------------------

sales::CartNotifier& PosSaleState::cart() const
{
    return m_container.read(sales::cartNotifier);
}

void PosSaleState::bindCart(sales::CartNotifier& notifier)
{
    // The old connections go first. Otherwise a former cart could still raise notices here, and
    // binding the same cart twice would show each notice twice.
    for (const QMetaObject::Connection& connection : std::as_const(m_cartConnections))
        disconnect(connection);
    m_cartConnections.clear();
    m_boundCart = &notifier;
    m_cartConnections.append(connect(&notifier, &sales::CartNotifier::shortToast, this, &PosSaleState::toast));
    m_cartConnections.append(connect(&notifier, &sales::CartNotifier::overlayError, this, &PosSaleState::overlayError));
    notifier.applyBusinessRounding();
}

state::AsyncValue<QList<parties::Party>> PosSaleState::partiesValue() const
{
    return m_container.read(parties::partiesProvider);
}

void PosSaleState::reloadParties()
{
    m_container.refresh(parties::partiesProvider);
}

QList<parties::Party> PosSaleState::parties() const
{
    const auto value = partiesValue();
    return value.hasData() ? *value.value() : QList<parties::Party>();
}

QList<tax::VatModel> PosSaleState::taxes() const
{
    const auto value = m_container.read(tax::taxProvider);
    return value.hasData() ? *value.value() : QList<tax::VatModel>();
}

state::AsyncValue<QList<catalogue::CategoryModel>> PosSaleState::categoriesValue() const
{
    return m_container.read(catalogue::categoryProvider);
}

std::optional<BusinessInformationModel> PosSaleState::business() const
{
    const auto value = m_container.read(businessInfoProvider);
    return value.hasValue() ? value.value() : std::nullopt;
}

PosBody PosSaleState::body() const
{
    // Loading and errors of the product list matter only while the index is empty. Once products
    // have arrived, a reload or a failed one leaves the catalogue on screen.
    if (m_index.isEmpty()) {
        const auto products = m_container.read(products::productProvider);
        if (products.isLoading())
            return PosBody::Loading;
        if (products.hasError())
            return PosBody::Error;
    }
    // The user's rights come with the business record.
    const auto record = m_container.read(businessInfoProvider);
    // A failed record does not wait here: it goes on to the permission check, so the body cannot
    // stay at Loading after an error.
    if (!record.hasValue() && !record.hasError())
        return PosBody::Loading;
    if (!PermissionService(m_container).hasPermission(QStringLiteral("inventory.read")))
        return PosBody::Denied;
    return PosBody::Ready;
}

QString PosSaleState::bodyError() const
{
    return QStringLiteral("Error: ") + m_container.read(products::productProvider).errorMessage();
}

void PosSaleState::productsDelivered(const state::AsyncValue<QList<products::Product>>& value)
{
    if (value.hasData()) {
        // An answer that came back unchanged keeps the catalogue built on it.
        if (!sameList(*value.value(), m_index.products()) || m_index.isEmpty())
            applyFilters(*value.value());
        // Runs for an unchanged list too, so lines added since the last delivery are covered.
        syncCartWithUpdatedProducts();
    }
    // Sent for loading and error values as well, since body() depends on those states and not just
    // on the data.
    emit bodyChanged();
}

// --- Catalogue ------------------------------------------------------------------------------------

void PosSaleState::setIndex(QList<products::Product> products)
{
    // The positions in m_filtered still belong to the former list after this. refilter() has to
    // run before filteredProduct() is used, or a row could name the wrong product or lie past the
    // end.
    m_index = CatalogueIndex(std::move(products));
}

void PosSaleState::refilter()
{
    CatalogueQuery query;
    query.search = searchController.text();
    query.categoryId = m_selectedCategory;
    // The first filter of a list applies the search and the category only.
    if (m_initialFilterApplied)
        query.priceFilter = m_selectedPriceFilter;
    query.customerType = customerType();
    m_filtered = m_index.filter(query);
    // Set only once a list with products has been filtered, so passes over an empty catalogue
    // while the screen opens do not use up the first filter.
    if (!m_index.isEmpty())
        m_initialFilterApplied = true;
    emit catalogueChanged();
}

void PosSaleState::applyFilters()
{
    refilter();
}

void PosSaleState::applyFilters(QList<products::Product> products)
{
    setIndex(std::move(products));
    refilter();
}

void PosSaleState::selectCategory(std::optional<qint64> categoryId)
{
    if (categoryId == m_selectedCategory)
        return;
    m_selectedCategory = categoryId;
    refilter();
}

void PosSaleState::selectPriceFilter(std::optional<QString> value)
{
    m_selectedPriceFilter = std::move(value);
    refilter();
}

void PosSaleState::resetFilters()
{
    // Both choices are dropped before the search is touched, because clearing the text filters at
    // once and must already see them empty.
    m_selectedCategory.reset();
    m_selectedPriceFilter.reset();
    // Emptying the search filters again through its listener.
    if (searchController.text().isEmpty())
        refilter();
    else
        searchController.clear();
}

CustomerType PosSaleState::customerType() const
{
    // A chosen party without a type gives none, just as a walk-in does, and so pays the sale
    // price.
    return m_selectedCustomer ? m_selectedCustomer->type : std::nullopt;
}

JsonNumber PosSaleState::cardPrice(const products::Product& product) const
{
    return effectivePrice(product, nullptr, customerType());
}

DirectAdd PosSaleState::directAdd(const products::Product& product)
{
    return handleDirectAdd(cart(), product, taxes(), customerType());
}

std::optional<products::Product> PosSaleState::productWithCode(const QString& code) const
{
    // The namespace is needed, as the bare name would find this method itself. The pointer leads
    // into the index, which a later product list replaces, so the caller gets a copy.
    if (const products::Product* product = products::productWithCode(m_index.products(), code))
        return *product;
    return std::nullopt;
}

// --- Customer --------------------------------------------------------------------------------------

void PosSaleState::setCustomerFields(const std::optional<parties::Party>& party, bool withSearch)
{
    // Setting the phone text calls phoneEdited. When the choice is a walk-in, m_selectedCustomer
    // is already empty, and only this flag keeps the phone lookup from running on the text set
    // here.
    m_settingCustomer = true;
    customerNameController.setText(party ? party->name.value_or(QString()) : QString());
    customerPhoneController.setText(party ? party->phone.value_or(QString()) : QString());
    if (withSearch)
        customerSearchController.setText(party ? party->name.value_or(QString()) : QString());
    m_settingCustomer = false;
}

void PosSaleState::chooseCustomer(const std::optional<parties::Party>& party)
{
    if (m_completing)
        return;
    // Stored before the fields are written, because their listeners run during setText and read
    // the choice.
    m_selectedCustomer = party;
    setCustomerFields(party, true);
    // Due needs a chosen party, so that mode must not stay on when the party is dropped.
    if (!m_selectedCustomer)
        fallBackToCash();
    emit customerChanged();
    emit catalogueChanged(); // the cards' prices follow the customer's type
}

void PosSaleState::chooseCustomerInPanel(const std::optional<parties::Party>& party)
{
    // chooseCustomer makes the same check, but it could only refuse the choice; this one also
    // keeps the panel open.
    if (m_completing)
        return;
    chooseCustomer(party);
    setCustomerPanel(false);
}

void PosSaleState::clearCustomer()
{
    chooseCustomer(std::nullopt);
}

void PosSaleState::partyCreated(const parties::Party& party)
{
    if (m_completing) {
        // The party exists now; it is offered in the list, not put in the sale being sent.
        m_container.invalidate(parties::partiesProvider);
        return;
    }
    m_selectedCustomer = party;
    // The search text is left as it is, unlike after a choice in the picker.
    setCustomerFields(party, false);
    m_showAddCustomerForm = false;
    setCustomerPanel(false);
    emit customerChanged();
    emit catalogueChanged();
    m_container.invalidate(parties::partiesProvider);
}

void PosSaleState::phoneEdited(const QString& text)
{
    // The lookup serves typed numbers only. Once a party is chosen, by hand or by an earlier
    // match, further edits of the phone do not replace it.
    if (!m_settingCustomer && !m_selectedCustomer) {
        if (std::optional<parties::Party> match = partyWithPhone(parties(), parties::digitsOnly(text))) {
            m_selectedCustomer = match;
            // Only the name is filled in; the phone field is the one being edited and keeps the
            // text as typed.
            m_settingCustomer = true;
            customerNameController.setText(match->name.value_or(QString()));
            m_settingCustomer = false;
            emit catalogueChanged();
        }
    }
    emit customerChanged();
}

void PosSaleState::setCustomerPanel(bool open)
{
    m_showCustomerPanel = open;
    // Reset on opening and on closing alike, so the panel never opens with the form left over from
    // last time.
    m_showAddCustomerForm = false;
    emit panelChanged();
}

void PosSaleState::setShowAddCustomerForm(bool show)
{
    m_showAddCustomerForm = show;
    emit panelChanged();
}

bool PosSaleState::customerCardHasEntry() const
{
    // The party is tested by itself because it may have neither name nor phone, which leaves both
    // fields empty.
    return m_selectedCustomer || !customerNameController.text().isEmpty() || !customerPhoneController.text().isEmpty();
}

} // namespace orvella::pos
