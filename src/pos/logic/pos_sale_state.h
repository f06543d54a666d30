#pragma once

#include "catalogue/logic/category_model.h"
#include "core/crud/write_feedback.h"
#include "core/platform/repeating_timer.h"
#include "core/records/party.h"
#include "core/records/sales_transaction_model.h"
#include "core/runtime/core_fwd.h"
#include "core/session/business_information_model.h"
#include "core/state/async_value.h"
#include "core/state/text_controller.h"
#include "core/state/watch_handle.h"
#include "pos/logic/catalogue_filter.h"
#include "pos/logic/checkout_texts.h"
#include "pos/logic/pos_cart_lines.h"
#include "products/logic/product.h"
#include "tax/logic/vat_model.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvella::state {
class ProviderContainer;
} // namespace orvella::state

namespace orvella::sales {
class CartNotifier;
} // namespace orvella::sales

namespace orvella::pos {

// A sale the server recorded, as the success dialog receives it.
struct CompletedSale
{
    sales::SalesTransactionModel sale; // read back in full, else as created
    std::optional<BusinessInformationModel> business;
    std::optional<parties::Party> customer; // the party chosen for it, none for a walk-in
};

// What the body of the point-of-sale screen shows under its header.
enum class PosBody {
    Loading, // no products yet and the list is loading (or the user's rights are not known yet)
    Error, // no products and the list failed: "Error: " and the error
    Denied, // the user lacks "inventory.read"
    Ready, // the catalogue, the checkout column and the customer panel
};

// The state of the point-of-sale screen: one object per opened screen, owning the entry fields,
// the catalogue filter, the customer choice, the payment mode, the refresh timer and the sale
// completion. It works on the one sale cart (sales::cartNotifier) and the product, category, tax,
// party and business providers; the screen's sections only show it and call it. Everything runs
// on the UI thread; every step after a wait first checks that the state still exists.
class PosSaleState final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PosSaleState)
public:
    // What the completion asks of the screen.
    struct Ports
    {
        // The branch prompt before a sale; false stops the sale silently. Unset: passes.
        std::function<QCoro::Task<bool>()> branchCheck;
        // Where the sale request reports (the page's error bar and the loading overlay).
        std::function<std::shared_ptr<crud::WriteFeedback>()> feedback;
    };

    static constexpr std::chrono::milliseconds kRefreshInterval{12000};

    // customer: the party the screen was opened with (its name and phone fill the fields).
    // clock: what the refresh counts by (none: the machine's).
    PosSaleState(state::ProviderContainer& container, std::optional<parties::Party> customer,
                 QObject* parent = nullptr, Clock* clock = nullptr);
    ~PosSaleState() override;

    void setPorts(Ports ports) { m_ports = std::move(ports); }
    // After the screen's first frame: empties the cart, recomputes it, looks up the next invoice
    // number and starts the 12-second silent refresh.
    void start();

    // --- Entry fields (the screen binds its fields to them) -------------------------------
    state::TextController searchController;
    state::TextController customerSearchController;
    state::TextController customerNameController;
    state::TextController customerPhoneController;
    state::TextController receivedAmountController; // no visible field
    state::TextController discountController; // no visible field
    state::TextController noteController; // no visible field
    state::TextController shippingController;
    state::TextController partialPaymentController; // "Paid Amount (Now)"

    // --- What the providers hold -----------------------------------------------------------
    sales::CartNotifier& cart() const;
    QList<parties::Party> parties() const; // empty while loading or failed
    state::AsyncValue<QList<parties::Party>> partiesValue() const;
    // Fetches the party list again (the picker's "Retry").
    void reloadParties();
    QList<tax::VatModel> taxes() const; // empty while loading or failed
    state::AsyncValue<QList<catalogue::CategoryModel>> categoriesValue() const;
    std::optional<BusinessInformationModel> business() const;
    PosBody body() const;
    QString bodyError() const; // "Error: " and the product list's error

    // --- Catalogue ------------------------------------------------------------------------
    // The last product list received (the provider's or a silent refresh's).
    const CatalogueIndex& catalogue() const { return m_index; }
    // The products shown, in display order, as positions in catalogue().
    const std::vector<int>& filtered() const { return m_filtered; }
    int filteredCount() const { return int(m_filtered.size()); }
    const products::Product& filteredProduct(int row) const { return m_index.products().at(m_filtered.at(std::size_t(row))); }
    std::optional<qint64> selectedCategory() const { return m_selectedCategory; }
    std::optional<QString> selectedPriceFilter() const { return m_selectedPriceFilter; }
    void selectCategory(std::optional<qint64> categoryId);
    void selectPriceFilter(std::optional<QString> value);
    // "Reset": search, category and price choice cleared.
    void resetFilters();
    // Filters the catalogue again; with a list, that list becomes the catalogue first.
    void applyFilters();
    void applyFilters(QList<products::Product> products);
    // The price the card shows (the first batch, the chosen customer).
    JsonNumber cardPrice(const products::Product& product) const;
    CustomerType customerType() const;
    // The card's "Add".
    DirectAdd directAdd(const products::Product& product);
    // The scan: the first product whose code, trimmed and lower-cased, is the code lower-cased.
    std::optional<products::Product> productWithCode(const QString& code) const;

    // --- Customer ---------------------------------------------------------------------------
    const std::optional<parties::Party>& selectedCustomer() const { return m_selectedCustomer; }
    // A choice in the picker (none: walk-in): the party with its name and phone in the fields
    // and its name in the search.
    void chooseCustomer(const std::optional<parties::Party>& party);
    // The panel's choice: as chooseCustomer, then the panel closes.
    void chooseCustomerInPanel(const std::optional<parties::Party>& party);
    // The card's "Clear": no party, the name, phone and search emptied.
    void clearCustomer();
    // The inline form saved a party: it becomes the customer, the form and the panel close and
    // the party list loads again.
    void partyCreated(const parties::Party& party);
    bool showCustomerPanel() const { return m_showCustomerPanel; }
    bool showAddCustomerForm() const { return m_showAddCustomerForm; }
    void setCustomerPanel(bool open);
    void setShowAddCustomerForm(bool show);
    // The card shows "Clear" while a party is chosen or a name or phone is typed.
    bool customerCardHasEntry() const;

    // --- Checkout ---------------------------------------------------------------------------
    PaymentMode paymentMode() const { return m_paymentMode; }
    // Due needs a chosen party: false (mode unchanged) for a walk-in.
    bool choosePaymentMode(PaymentMode mode);
    bool isProcessing() const { return m_processing; }
    // From the first press until the completion's answer is handled. Meanwhile the cart is
    // locked (CartNotifier::setLocked) and the catalogue, scans, steppers, delete, Clear,
    // shipping, discount, the payment choice and the customer take no change: what the server
    // records is what the screen shows, and nothing added is emptied with the finished sale.
    bool isCompleting() const { return m_completing; }
    // What a scan or an add during that time is refused with.
    static QString completingNotice();
    bool canCheckout() const;
    QString checkoutLabel(const QString& currency) const;
    // "New Order", or "Invoice " and the next number.
    QString orderTitle() const;
    std::optional<QString> nextInvoiceNumber() const { return m_nextInvoiceNumber; }
    int mobileTabIndex() const { return m_mobileTabIndex; }
    void setMobileTabIndex(int index);

    // The shipping dialog: "Apply" hands the field's text to the cart, "Remove" empties it and
    // sets the charge to 0.
    void applyShipping();
    void removeShipping();

    // Empties the cart and the entry fields and clears the customer ("Clear", a finished sale).
    void resetCartState();
    // The checkout button (and its shortcut): one completion at a time.
    QCoro::Task<void> handleCompleteSale();
    QCoro::Task<void> fetchNextInvoiceNumber();
    // One tick of the 12-second refresh: the product and tax lists together; nothing changes
    // unless both arrive and the products are not empty. A tick while one runs does nothing. A
    // product answer equal to the last one applied is not decoded again.
    QCoro::Task<void> silentRefreshData();
    bool isSilentRefreshing() const { return m_silentRefreshing; }
    // The cart lines whose product is in the catalogue take its VAT and VAT type again.
    void syncCartWithUpdatedProducts();

    // The 12-second refresh; the screen holds it while it is not shown.
    RepeatingTimer& refreshTimer() { return *m_refreshTimer; }

Q_SIGNALS:
    void catalogueChanged(); // filtered list, prices, categories
    void cartChanged();
    void customerChanged(); // the choice, the name or phone, the party list
    void checkoutChanged(); // mode, processing, invoice number, paid text
    void panelChanged(); // the customer panel and the tab
    void bodyChanged(); // what the body shows, the business record
    void toast(const QString& text); // a short notice
    void overlayError(const QString& text); // the loading overlay's error
    void floatingError(const QString& text); // the red floating bar (3 s)
    void saleCompleted(const orvella::pos::CompletedSale& sale);

private:
    void bindCart(sales::CartNotifier& cart);
    void productsDelivered(const state::AsyncValue<QList<products::Product>>& value);
    void setIndex(QList<products::Product> products);
    void refilter();
    void setCustomerFields(const std::optional<parties::Party>& party, bool withSearch);
    void phoneEdited(const QString& text);
    void fallBackToCash();
    void lockCart(bool locked);
    void endCompletion();

    state::ProviderContainer& m_container;
    Ports m_ports;
    CatalogueIndex m_index;
    std::vector<int> m_filtered;
    std::optional<qint64> m_selectedCategory;
    std::optional<QString> m_selectedPriceFilter;
    std::optional<parties::Party> m_selectedCustomer;
    PaymentMode m_paymentMode = PaymentMode::Cash;
    bool m_processing = false;
    bool m_completing = false;
    bool m_initialFilterApplied = false;
    std::optional<QString> m_nextInvoiceNumber;
    bool m_showCustomerPanel = false;
    bool m_showAddCustomerForm = false;
    int m_mobileTabIndex = 0;
    bool m_silentRefreshing = false;
    bool m_settingCustomer = false;
    std::unique_ptr<Clock> m_ownClock;
    std::unique_ptr<RepeatingTimer> m_refreshTimer; // goes before the clock it counts by
    QPointer<sales::CartNotifier> m_boundCart;
    QPointer<sales::CartNotifier> m_lockedCart; // the cart this state locked, while it is
    QList<QMetaObject::Connection> m_cartConnections;
    state::WatchHandle m_cartWatch;
    state::WatchHandle m_productsWatch;
    state::WatchHandle m_categoriesWatch;
    state::WatchHandle m_partiesWatch;
    state::WatchHandle m_taxesWatch;
    state::WatchHandle m_businessWatch;
    state::WatchHandle m_permissionsWatch;
};

} // namespace orvella::pos
