#pragma once

#include "core/records/party.h"
#include "core/records/purchase_transaction.h"
#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "purchases/logic/purchase_save.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace orvella::purchases {

class CartNotifierPurchase;
class PurchaseItemsPanel;
class PurchaseSummaryCard;

// Records a new purchase from a supplier, or edits a recorded one (the purchase given). The
// general data (invoice number, date), the supplier and its due, the cart's lines with "Add
// Items" and the bulk upload, the financial summary, the payment rows, Cancel and Save. The
// callers refresh the purchase cart before they open it; editing fills the cart from the
// purchase (its lines, discount, VAT, shipping, paid amount and date).
//
// Save checks the entry, then creates the purchase and opens its invoice (the purchase list
// when the invoice cannot be shown), or updates it and shows the purchase list. While a save
// runs the button shows a spinner and does nothing; a failed save keeps the screen and the cart.
//
// Object names: "purchaseScreenTitle", "purchaseScreenLoading", "purchaseScreenError",
// "purchaseInvoiceField", "purchaseDateField" (with "purchaseDatePick"), "purchaseSupplierDue",
// "purchaseSupplierName", "purchaseItemsPanel", "purchaseAddItems", "purchaseBulkUpload", the
// summary's fields (PurchaseSummaryCard), "multiPaymentWidget", "purchaseCancel",
// "purchaseSave" (with "purchaseSaveSpinner").
class AddAndUpdatePurchaseScreen final : public ContextScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddAndUpdatePurchaseScreen)
public:
    AddAndUpdatePurchaseScreen(AppContext& context, std::optional<parties::Party> supplier,
        std::optional<PurchaseTransaction> purchaseTransaction, QWidget* parent = nullptr);
    ~AddAndUpdatePurchaseScreen() override;

    bool isEditing() const { return m_purchase.has_value(); }
    bool isSaving() const { return m_saving; }
    const QDateTime& selectedDate() const { return m_selectedDate; }
    QString selectedDiscountType() const;
    const std::optional<parties::Party>& supplier() const { return m_supplier; }

    // What the Save button does.
    QCoro::Task<void> save();

private:
    QWidget* buildPage();
    QWidget* buildGeneral(QWidget* parent);
    QWidget* buildVendor(QWidget* parent);
    QWidget* buildItems(QWidget* parent);
    QWidget* buildButtons(QWidget* parent);
    void showBusiness();
    void showCart();
    CartNotifierPurchase& cart() const;
    QCoro::Task<void> fetchInvoiceNumber();
    QCoro::Task<void> pickDate();
    QCoro::Task<void> editLine(qsizetype index);
    void showSaving(bool saving);
    void showError(const QString& text) const;
    PurchaseSaveInput saveInput() const;

    std::optional<parties::Party> m_supplier;
    std::optional<PurchaseTransaction> m_purchase;
    QDateTime m_selectedDate;
    QString m_initialDiscountType = QStringLiteral("Flat");
    bool m_saving = false;
    bool m_initialized = false;
    bool m_invoicePending = false;

    QStackedWidget* m_stack = nullptr;
    QWidget* m_form = nullptr;
    QPointer<CartNotifierPurchase> m_lockedCart; // locked while a save runs
    QLabel* m_businessError = nullptr;
    PosModernTextField* m_invoice = nullptr;
    PosModernTextField* m_date = nullptr;
    PurchaseItemsPanel* m_items = nullptr;
    PurchaseSummaryCard* m_summary = nullptr;
    QLineEdit* m_paid = nullptr;
    sales::MultiPaymentWidget* m_payments = nullptr;
    QPushButton* m_save = nullptr;
    QWidget* m_saveSpinner = nullptr;
    state::WatchHandle m_cartWatch;
    state::WatchHandle m_businessWatch;
};

} // namespace orvella::purchases
