#pragma once

#include "catalogue/logic/rack_data.h"
#include "catalogue/logic/rack_shelf.h"
#include "catalogue/logic/warehouse_data.h"
#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "products/logic/add_product_arguments.h"
#include "products/logic/add_product_prices.h"
#include "products/logic/add_product_state.h"
#include "products/logic/product.h"
#include "products/logic/product_settings.h"
#include "products/ui/add_product_fwd.h"
#include "products/ui/add_product_setting_rows.h"
#include "tax/logic/vat_model.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace orvella::products {

// The page that adds and edits products of every kind ("/AddProducts", the sidebar's "Add
// Product", and the product lists' add, edit and not-found-scan paths). Opened with a product
// it edits it (the kind is fixed); without one it adds a product, starting from the code it was
// given or else one the server generates.
//
// It waits for the product field settings, which decide which sections and fields show and
// which kinds are offered; the settings drawer (the title bar's "Open Setting") edits them.
// Sections: "Product Details" (picture, name, code with a scan button, "HSN Code"), "Category"
// (category, brand, rack, shelf, model, unit), "Stock" (low stock, the kind, tax type and tax),
// the kind's part ("Price" with SingleProductForm, "Variations" with VariantProductForm, "Combo"
// with ComboProductForm) and "Warranty". The price calculator keeps a single product's purchase
// prices, margin and sale price consistent with the chosen tax.
//
// Save ("saveProductButton") checks the name (blanks only are refused), the variant rows or
// combo components, and the right to create or update, then sends the product; while it runs
// Save does nothing. A refused or failed save keeps the page and every value; a saved product
// refreshes the product lists and closes the page (a page that is the only one of its
// navigator makes way for a fresh one).
//
// Object names of the page's own fields: "productNameField", "productCodeField"
// ("scanCodeButton"), "hsnCodeField", "categoryField", "brandField", "unitField", "modelField",
// "rackCombo", "shelfCombo", "lowStockField", "productKindCombo", "taxTypeCombo", "taxCombo"
// ("taxClear"), "warrantyField", "warrantyUnitCombo", "guaranteeField", "guaranteeUnitCombo";
// sections "detailsSection", "categorySection", "stockSection", "kindSection", "warrantySection".
class AddProduct final : public ContextScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddProduct)
public:
    AddProduct(AppContext& context, AddProductArguments arguments, QWidget* parent = nullptr);
    ~AddProduct() override;

    bool isEditing() const { return m_product.has_value(); }
    ProductType productType() const { return m_productType; }
    bool isSaving() const { return m_saving; }
    // Which of the page's states shows: 0 loading, 1 the settings' error, 2 the form.
    int pageState() const;

    // The page's values as the save reads them.
    AddProductState state() const;
    const std::optional<tax::VatModel>& selectedVat() const { return m_tax; }
    const std::optional<catalogue::RackData>& selectedRack() const { return m_rack; }
    const std::optional<catalogue::Shelf>& selectedShelf() const { return m_shelf; }
    const std::optional<catalogue::WarehouseData>& selectedWarehouse() const;

    SingleProductForm* singleForm() const { return m_single; }
    VariantProductForm* variantForm() const { return m_variant; }
    ComboProductForm* comboForm() const { return m_combo; }
    AddProductPicture* picture() const { return m_picture; }

    QCoro::Task<void> save();
    void calculatePurchaseAndMrp(PriceSource source);
    // The settings drawer over the page.
    QWidget* openSettings();

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class Picker { Category, Brand, Unit, Model };

    void start();
    void buildPage();
    QWidget* buildForm();
    QWidget* buildDetails();
    QWidget* buildCategory();
    QWidget* buildStock();
    QWidget* buildWarranty();
    QWidget* pickerField(Picker picker, const QString& name, const QString& label, const QString& hint);
    void fillFrom(const AddProductState& initial);
    void applyTabOrder();

    void settingsChanged();
    void applySettings();
    void showKinds();
    void setProductType(ProductType type);
    void showKindPart();
    void showTaxes();
    void showRacks();
    void showShelves();
    void showWarehouses();
    void codeChanged(const QString& code);
    void codeSubmitted();
    void taxChanged();
    QCoro::Task<void> fetchAndSetProductCode();
    QCoro::Task<void> pick(Picker picker);
    QCoro::Task<void> scanCode();
    bool closeOwnPage();

    std::optional<Product> m_product;
    QString m_initialCode;
    ProductType m_productType = ProductType::single;
    bool m_saving = false;
    bool m_started = false;
    bool m_shown = false;

    // Choices.
    std::optional<QString> m_categoryId;
    std::optional<QString> m_brandId;
    std::optional<QString> m_unitId;
    std::optional<QString> m_modelId;
    std::optional<catalogue::RackData> m_rack;
    std::optional<catalogue::Shelf> m_shelf;
    std::optional<tax::VatModel> m_tax;
    QList<tax::VatModel> m_activeTaxes;
    QString m_vatType;
    QString m_warrantyUnit;
    QString m_guaranteeUnit;
    std::optional<QString> m_manufactureDate;
    std::optional<QString> m_expireDate;
    QList<StockDataModel> m_variantStocks;
    QStringList m_selectedVariationIds;
    QList<ComboProductModel> m_comboItems;
    bool m_taxPreselected = false;
    bool m_rackPreselected = false;
    bool m_warehousePreselected = false;

    state::WatchHandle m_settingsWatch;
    state::WatchHandle m_taxWatch;
    state::WatchHandle m_rackWatch;
    state::WatchHandle m_warehouseWatch;
    state::WatchHandle m_productsWatch;
    state::WatchHandle m_businessWatch;

    // The page.
    QStackedWidget* m_pages = nullptr;
    QLabel* m_settingsError = nullptr;
    QLabel* m_title = nullptr;
    QPointer<QWidget> m_drawer;
    add_product_ui::AddProductSection* m_categorySection = nullptr;
    add_product_ui::AddProductSection* m_stockSection = nullptr;
    add_product_ui::AddProductSection* m_kindSection = nullptr;
    add_product_ui::AddProductSection* m_warrantySection = nullptr;
    QPushButton* m_saveButton = nullptr;
    add_product_ui::SettingFieldRows m_categoryRows;
    add_product_ui::SettingFieldRows m_stockRows;
    add_product_ui::SettingFieldRows m_warrantyRows;

    AddProductPicture* m_picture = nullptr;
    QWidget* m_pictureBox = nullptr;
    QLineEdit* m_name = nullptr;
    add_product_ui::AddProductField* m_nameField = nullptr;
    QLineEdit* m_code = nullptr;
    QWidget* m_codeField = nullptr;
    QLineEdit* m_hsn = nullptr;
    QWidget* m_hsnField = nullptr;
    QLineEdit* m_category = nullptr;
    QLineEdit* m_brand = nullptr;
    QLineEdit* m_unit = nullptr;
    QLineEdit* m_model = nullptr;
    add_product_ui::ListSlot* m_rackSlot = nullptr;
    add_product_ui::AddProductComboBox* m_rackCombo = nullptr;
    add_product_ui::AddProductComboBox* m_shelfCombo = nullptr;
    QLineEdit* m_lowStock = nullptr;
    add_product_ui::AddProductComboBox* m_kindCombo = nullptr;
    add_product_ui::AddProductComboBox* m_taxTypeCombo = nullptr;
    add_product_ui::ListSlot* m_taxSlot = nullptr;
    add_product_ui::AddProductComboBox* m_taxCombo = nullptr;
    QPushButton* m_taxClear = nullptr;
    QLineEdit* m_warranty = nullptr;
    QLineEdit* m_guarantee = nullptr;
    add_product_ui::AddProductComboBox* m_warrantyUnitCombo = nullptr;
    add_product_ui::AddProductComboBox* m_guaranteeUnitCombo = nullptr;
    QLineEdit* m_comboMargin = nullptr;
    QLineEdit* m_comboSale = nullptr;

    SingleProductForm* m_single = nullptr;
    VariantProductForm* m_variant = nullptr;
    ComboProductForm* m_combo = nullptr;
};

} // namespace orvella::products
