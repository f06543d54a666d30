#pragma once

#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "products/logic/stock.h"
#include "purchases/logic/cart_product_model_purchase.h"
#include "purchases/logic/purchase_line_form.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace orvella::purchases {

// What the line sheet is opened for. Three callers: the product picker (neither flag: add the
// line to the cart), the purchase screen's cart row (isEdit: replace the line at index), and
// product details' batch edit (fromProductDetails: rewrite the stock batch stockId on the
// server).
struct LineSheetRequest {
    bool fromProductDetails = false;
    bool isEdit = false;
    qsizetype index = 0;
    CartProductModelPurchase cartItem;
    // The product's batches to choose from (the picker's); empty for the other callers.
    QList<products::Stock> stocks;
    // The batch being rewritten, for fromProductDetails.
    QString stockId;
};

// The purchase line sheet: where the goods go, which batch, how many, and the batch's prices
// and dates. It never changes the line it is given; Save builds a new line from its fields and
// finishes with true once the cart or the server took it.
//
// Object names: "lineSheetTitle", "lineSheetClose", "lineSheetLoading", "lineSheetError",
// "lineWarehouse", "lineStock", the fields "lineBatchNo", "lineQuantity", "linePurchaseEx",
// "linePurchaseInc", "lineProfit", "lineSale", "lineWholesale", "lineDealer", "lineMfgDate",
// "lineExpireDate" (with "lineMfgDatePick", "lineExpireDatePick"), "lineCancel", "lineSave".
class PurchaseLineSheet final : public ContextScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PurchaseLineSheet)
public:
    PurchaseLineSheet(AppContext& context, LineSheetRequest request, QWidget* parent = nullptr);
    ~PurchaseLineSheet() override;

    const PurchaseLineForm& form() const { return m_form; }
    QSize sizeHint() const override;

    // Saves as the button does.
    QCoro::Task<void> save();

signals:
    void finished(bool saved);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    using Field = PurchaseLineForm::Field;

    QWidget* buildForm();
    PosModernTextField* addField(Field field, const char* name, const QString& label, const QString& hint,
        bool numeric, QWidget* parent);
    QWidget* dateField(Field field, const char* name, const QString& label, QWidget* parent);
    void showWarehouses();
    void edited(Field field, const QString& text);
    void showTexts(std::optional<Field> except);
    QCoro::Task<void> pickDate(Field field);

    LineSheetRequest m_request;
    PurchaseLineForm m_form;
    bool m_pricesShown = false;
    bool m_firstDisplayDone = false;
    bool m_saving = false;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_error = nullptr;
    QComboBox* m_warehouse = nullptr;
    QComboBox* m_stock = nullptr;
    QPushButton* m_save = nullptr;
    QHash<Field, PosModernTextField*> m_fields;
    state::WatchHandle m_warehousesWatch;
};

// Opens the sheet along the bottom of context's window and completes when it closes: true when
// it saved, false when it was closed without saving (close, Cancel, a tap outside, Escape).
QCoro::Task<bool> addProductInPurchaseCartButtomSheet(
    QWidget* context, AppContext& app, LineSheetRequest request);

} // namespace orvella::purchases
