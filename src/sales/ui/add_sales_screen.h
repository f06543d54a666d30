#pragma once

#include "core/records/party.h"
#include "core/records/sales_transaction_model.h"
#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "sales/ui/sales_screens.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace orvella::sales {

class CartNotifier;
class SalePictureBox;
class SalesCartListWidget;

// Edits one stored sale: it fills the sale cart (a new, empty one) from the sale and lets the
// user change the customer, the date, the lines, the discount, the shipping charge, the received
// amount, the note and the picture, then saves the result as an update of the same sale. After a
// successful save the page closes; after a failure it keeps every edit. Cancel opens Home in
// place of the whole page stack and saves nothing.
//
// Object names: "editSaleTitle", "editSaleArea" (a stack of "editSaleLoading", "editSaleError",
// "editSaleForm"), "editSaleInvoice", "editSaleDate" (PosModernTextField) with
// "editSaleDateButton", "editSaleDueBadge", "editSaleSelectCustomer", "editSaleAddCustomer",
// "editSaleCustomerName", "editSaleCustomerPhone" (PosModernTextField), "editSalePhoneCounter",
// "editSaleAddItems", "editSaleAddItemsBelow", the cart list (SalesCartListWidget),
// "editSaleSubTotal", "editSaleDiscountType", "editSaleDiscount", "editSaleShipping",
// "editSaleVatRow" with "editSaleVat", "editSaleTotal", "editSaleRounding",
// "editSaleRoundedTotal", "editSaleReceived", "editSaleChangeRow" with "editSaleChange",
// "editSaleDueRow" with "editSaleDue", "editSalePaymentCard" with "editSalePayments" (one line
// per payment the update keeps: the sale's own payments, changed only by what the paid amount
// changed), "editSaleNote", the picture box
// (SalePictureBox), "editSaleCancel", "editSaleSave".
class AddSalesScreen final : public ContextScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddSalesScreen)

public:
    AddSalesScreen(AppContext& context, SalesTransactionModel sale, SalesScreenHooks hooks = {},
        QWidget* parent = nullptr);
    ~AddSalesScreen() override;

    bool isSaving() const { return m_isSaving; }
    bool isInitialised() const { return m_isInitialised; }
    const std::optional<parties::Party>& selectedCustomer() const { return m_selectedCustomer; }
    const QDateTime& selectedDate() const { return m_selectedDate; }
    const QString& discountType() const { return m_discountType; }
    const std::optional<QString>& pickedImage() const { return m_pickedImage; }

    // The Save button.
    QCoro::Task<void> save();
    // The "Select" chip: the customer sheet over the screen.
    void showCustomerPickerBottomSheet();
    // The date field and its calendar button.
    QCoro::Task<void> pickDate();
    // A tap on the picture box: the picture source dialog.
    void showImagePickerDialog();
    // The picture picker behind either source of the dialog.
    QCoro::Task<void> pickImage();
    // "+" on the customer card: a new party, which becomes the customer.
    QCoro::Task<void> addCustomer();
    // "Add Items": the product picker.
    void openProductPicker();
    // Cancel.
    void cancel();
    // Chooses a customer (none: walk-in) and writes its name and phone into the fields.
    void selectCustomer(const std::optional<parties::Party>& party);

private:
    QWidget* buildForm();
    QWidget* buildHeaderRow();
    QWidget* buildCustomerCard();
    QWidget* buildTotalsCard();
    QWidget* buildPaymentCard();
    QWidget* buildNoteAndPicture();
    QWidget* buildButtons();
    QPushButton* addItemsButton(const QString& name, QWidget* parent);
    void start();
    void showBusiness();
    void showCart();
    void showCustomer();
    void showPayments();
    void onPhoneChanged(const QString& text);
    QList<parties::Party> currentParties() const;
    CartNotifier& cart() const;
    void closeTo(QWidget* page);
    // While a save runs the form takes no input and the cart no change, so that what is saved
    // is what the screen shows.
    void lockForm(bool locked);

    const SalesTransactionModel m_sale;
    SalesScreenHooks m_hooks;
    state::WatchHandle m_cartWatch;
    state::WatchHandle m_businessWatch;

    bool m_isSaving = false;
    QDateTime m_selectedDate;
    QString m_customerSearchText;
    std::optional<parties::Party> m_selectedCustomer;
    bool m_isInitialised = false;
    QString m_discountType = QStringLiteral("Flat");
    std::optional<QString> m_pickedImage;
    bool m_adding = false;

    QStackedWidget* m_area = nullptr;
    QWidget* m_content = nullptr;
    QPointer<CartNotifier> m_lockedCart;
    QLabel* m_error = nullptr;
    PosModernTextField* m_date = nullptr;
    PosModernTextField* m_name = nullptr;
    PosModernTextField* m_phone = nullptr;
    QLabel* m_phoneCounter = nullptr;
    QLabel* m_dueBadge = nullptr;
    SalesCartListWidget* m_cartList = nullptr;
    QPushButton* m_addItemsBelow = nullptr;
    QLabel* m_subTotal = nullptr;
    QComboBox* m_discountTypeBox = nullptr;
    QLineEdit* m_discount = nullptr;
    QLineEdit* m_shipping = nullptr;
    QWidget* m_vatRow = nullptr;
    QLabel* m_vat = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_rounding = nullptr;
    QLabel* m_roundedTotal = nullptr;
    QLineEdit* m_received = nullptr;
    QWidget* m_changeRow = nullptr;
    QLabel* m_change = nullptr;
    QWidget* m_dueRow = nullptr;
    QLabel* m_due = nullptr;
    QLabel* m_payments = nullptr;
    QPlainTextEdit* m_note = nullptr;
    SalePictureBox* m_picture = nullptr;
    QPushButton* m_save = nullptr;
};

} // namespace orvella::sales
