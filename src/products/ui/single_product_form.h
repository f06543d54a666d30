#pragma once

#include "catalogue/logic/warehouse_data.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "products/logic/product_settings.h"
#include "products/ui/add_product_fwd.h"
#include "products/ui/add_product_setting_rows.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QStackedWidget;

namespace orvella::products {

// What the single product's part hands back to the page.
struct SingleProductFormCallbacks {
    std::function<void(const std::optional<catalogue::WarehouseData>&)> onWarehouseChanged;
    // "purchase_ex", "purchase_inc", "profit_margin" or "mrp", on every change typed.
    std::function<void(const QString&)> onPriceChanged;
    // A picked date's full local text.
    std::function<void(const QString&)> onManufactureDateSelected;
    std::function<void(const QString&)> onExpireDateSelected;
};

// The stock and price part of a single product: batch number and warehouse, stock, the
// purchase prices with and without tax, margin and sale price (MRP), wholesale and dealer
// prices, and the manufacture and expiry dates. It holds the page's text fields (the page reads
// and writes them) and keeps no values of its own; which fields show follows the settings flags
// ("1") and, for the purchase prices and the margin, the right "products.price". The warehouse
// choice follows fetchWarehouseListProvider.
//
// Object names: "batchNumberField", "warehouseField" (the combo box "warehouseCombo", the clear
// button "warehouseClear", "Warehouse Load Error" in "warehouseError"), "stockField",
// "purchaseExclusiveField", "purchaseInclusiveField", "profitMarginField", "salePriceField",
// "wholeSalePriceField", "dealerPriceField", "manufactureDateField", "expireDateField".
class SingleProductForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleProductForm)
public:
    SingleProductForm(state::ProviderContainer& container, SingleProductFormCallbacks callbacks,
        QWidget* parent = nullptr);
    ~SingleProductForm() override;

    // Follows the warehouse list from now on (the page starts it when first shown).
    void start();

    // The flags that decide which fields show (null: none), and the price right.
    void apply(const GetProductSettingModel* settings, bool priceRight);

    void setSelectedWarehouse(const std::optional<catalogue::WarehouseData>& warehouse);
    const std::optional<catalogue::WarehouseData>& selectedWarehouse() const { return m_warehouse; }

    QLineEdit* batchNumber() const { return m_batch; }
    QLineEdit* stock() const { return m_stock; }
    QLineEdit* purchaseExclusivePrice() const { return m_exclusive; }
    QLineEdit* purchaseInclusivePrice() const { return m_inclusive; }
    QLineEdit* profitMargin() const { return m_margin; }
    QLineEdit* salePrice() const { return m_sale; }
    QLineEdit* wholeSalePrice() const { return m_wholesale; }
    QLineEdit* dealerPrice() const { return m_dealer; }
    QLineEdit* manufactureDate() const;
    QLineEdit* expireDate() const;
    add_product_ui::AddProductComboBox* warehouseCombo() const { return m_warehouseCombo; }
    // The fields in the order Tab visits them.
    QList<QWidget*> focusOrder() const;

private:
    void showWarehouses();

    state::ProviderContainer& m_container;
    SingleProductFormCallbacks m_callbacks;
    std::optional<catalogue::WarehouseData> m_warehouse;
    QList<catalogue::WarehouseData> m_warehouses;
    state::WatchHandle m_warehouseWatch;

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
    add_product_ui::ListSlot* m_warehouseSlot = nullptr;
    add_product_ui::AddProductComboBox* m_warehouseCombo = nullptr;
    QWidget* m_warehouseClear = nullptr;

    add_product_ui::SettingFieldRows m_rows;
};

} // namespace orvella::products
