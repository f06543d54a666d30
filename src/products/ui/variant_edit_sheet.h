#pragma once

#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "products/logic/product_settings.h"
#include "products/logic/stock_data_model.h"
#include "products/ui/add_product_fwd.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QStackedWidget;

namespace orvella::products {

// The sheet that edits one variant row: its warehouse, batch number, stock, purchase prices
// with and without tax, margin, sale (MRP), wholesale and dealer prices, and the two dates.
// Which fields show follows the settings flags ("1"; no settings: none) and, for the purchase
// prices and the margin, the right "products.price". A price calculator keeps the purchase
// prices, margin and sale price consistent with the product's tax while the user types. "Save
// Variant" ("variantSaveButton") writes the texts into the row and hands it to onSave; closing
// the sheet any other way leaves the row as it was.
//
// Object names: "variantWarehouseCombo", "variantBatchField", "variantStockField",
// "variantExclusiveField", "variantInclusiveField", "variantMarginField", "variantSaleField",
// "variantWholeSaleField", "variantDealerField", "variantMfgDateField", "variantExpireDateField",
// "variantSheetClose", "variantSheetTitle".
class VariantEditSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VariantEditSheet)
public:
    VariantEditSheet(state::ProviderContainer& container, StockDataModel row, const GetProductSettingModel* settings,
        double vatRate, QString vatType, std::function<void(const StockDataModel&)> onSave, QWidget* parent = nullptr);
    ~VariantEditSheet() override;

    void save();

Q_SIGNALS:
    void closeRequested();

private:
    void calculate(const char* from);
    void showWarehouses();

    state::ProviderContainer& m_container;
    StockDataModel m_row;
    double m_vatRate;
    QString m_vatType;
    std::function<void(const StockDataModel&)> m_onSave;
    std::optional<QString> m_warehouseId;
    std::optional<QString> m_manufactureDate;
    std::optional<QString> m_expireDate;
    state::WatchHandle m_warehouseWatch;

    add_product_ui::ListSlot* m_warehouseSlot = nullptr;
    add_product_ui::AddProductComboBox* m_warehouseCombo = nullptr;
    QStringList m_warehouseIds;
    QLineEdit* m_batch;
    QLineEdit* m_stock;
    QLineEdit* m_exclusive;
    QLineEdit* m_inclusive;
    QLineEdit* m_margin;
    QLineEdit* m_sale;
    QLineEdit* m_wholesale;
    QLineEdit* m_dealer;
    AddProductDateField* m_mfgDate = nullptr;
    AddProductDateField* m_expDate = nullptr;
};

// Opens the sheet for row along the bottom of context's window and returns at once.
OverlayDialog* showVariantEditSheet(QWidget* context, state::ProviderContainer& container,
    std::function<void(const StockDataModel&)> onSave, const GetProductSettingModel* settings,
    const StockDataModel& row, double vatRate, const QString& vatType);

} // namespace orvella::products
