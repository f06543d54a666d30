/*
 * Runs the form for adding or editing a product, with a part for each of the three kinds: single,
 * variant and combo. The constructor builds the widgets and fills them from an AddProductState;
 * start, on the first show, connects the code field and begins to watch settings, taxes, racks,
 * warehouses, products and permissions. Each list fills its own combo box or choice when it
 * arrives, in whatever order that happens. Chosen records and raw dates live in members while
 * typed text lives in the fields, and state() gathers both. Price edits and tax changes go through
 * calculatePurchaseAndMrp.
 */
#include "products/ui/add_product.h"

#include "catalogue/logic/catalogue_providers.h"
#include "catalogue/ui/catalogue_screens.h"
#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/documents/format/number_format.h"
#include "core/navigation/navigator.h"
#include "core/navigation/route.h"
#include "core/platform/camera_frames.h"
#include "core/platform/channels.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/session/user_permission_notifier.h"
#include "core/state/provider_container.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/barcode_scanner_widget.h"
#include "core/l10n/s.h"
#include "products/logic/add_product_dates.h"
#include "products/logic/product_providers.h"
#include "products/logic/product_repo.h"
#include "products/ui/add_product_picture.h"
#include "products/ui/add_product_widgets.h"
#include "products/ui/combo_product_form.h"
#include "products/ui/product_settings_drawer.h"
#include "products/ui/single_product_form.h"
#include "products/ui/variant_product_form.h"
#include "tax/logic/tax_providers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QTimer>

namespace orvella::products {

namespace ap = add_product_ui;

namespace {

std::optional<QString> idOf(const std::optional<JsonNumber>& id)
{
    return id ? std::optional<QString>(id->toString()) : std::nullopt;
}

// Matches a record of a list to an id stored on the product. A missing id on either side is no
// match, so two absent ids do not select anything, and neither does a number that is not whole.
bool sameId(const std::optional<JsonNumber>& id, const std::optional<qint64>& wanted)
{
    return id && wanted && id->isInteger() && id->toInteger() == *wanted;
}

// A name of "VAT" and a rate of 15 give "VAT 15%". A missing name or rate leaves its place empty,
// but the space and the percent sign stay.
QString taxLabel(const tax::VatModel& vat)
{
    return vat.name.value_or(QString()) + QLatin1Char(' ') + (vat.rate ? vat.rate->toString() : QString()) + QLatin1Char('%');
}

} // namespace

AddProduct::AddProduct(AppContext& context, AddProductArguments arguments, QWidget* parent)
    : ContextScreen(context, parent)
    , m_product(std::move(arguments.product))
    , m_initialCode(std::move(arguments.initialCode))
{
    setObjectName(QStringLiteral("addProduct"));
    // Made here and not with the combo part, because fillFrom and state() use both fields even if
    // ComboProductForm is never built.
    m_comboMargin = ap::lineEdit(QStringLiteral("comboMarginField"));
    m_comboSale = ap::lineEdit(QStringLiteral("comboSalePriceField"));

    // The callbacks use m_single, which is assigned after the form's constructor returns, so they
    // must not be called from inside that constructor.
    SingleProductFormCallbacks callbacks;
    callbacks.onWarehouseChanged = [this](const std::optional<catalogue::WarehouseData>& warehouse) {
        m_single->setSelectedWarehouse(warehouse);
    };
    callbacks.onPriceChanged = [this](const QString& from) { calculatePurchaseAndMrp(priceSourceFromWord(from)); };
    // The chosen text is kept as it came in the member, and the field gets a version for the
    // user's language. state() returns both, so the date never has to be read back from the
    // display.
    callbacks.onManufactureDateSelected = [this](const QString& text) {
        m_manufactureDate = text;
        m_single->manufactureDate()->setText(shownDate(text, messageLocale()));
    };
    callbacks.onExpireDateSelected = [this](const QString& text) {
        m_expireDate = text;
        m_single->expireDate()->setText(shownDate(text, messageLocale()));
    };
    m_single = new SingleProductForm(m_container, std::move(callbacks));

    buildPage();

    // The edit pre-fill, then the code of a new product, and only then the code listener: a code
    // given at opening leaves the batch number alone, a generated one arriving later fills it.
    const AddProductState initial = m_product ? AddProductState::fromProduct(*m_product, messageLocale()) : AddProductState();
    fillFrom(initial);
    if (!m_product && !m_initialCode.isEmpty())
        m_code->setText(m_initialCode);
    applyTabOrder();
}

AddProduct::~AddProduct() = default;

void AddProduct::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget can be shown many times, for instance after being hidden; the watches and
    // connections must be made once.
    if (!m_started)
        start();
}

// The server's lists and the generated code are asked for once the page is first shown.
void AddProduct::start()
{
    m_started = true;
    // An edited product has its code, and a code given at opening is kept, so a generated one is
    // asked for in neither case.
    if (!m_product && m_initialCode.isEmpty())
        fetchAndSetProductCode();
    // Attached after the code given at opening: only later changes move the batch number.
    connect(m_code, &QLineEdit::textChanged, this, &AddProduct::codeChanged);
    connect(m_code, &QLineEdit::returnPressed, this, &AddProduct::codeSubmitted);
    m_single->start();

    m_settingsWatch = m_container.watch(fetchSettingProvider, this, [this](const auto&) { settingsChanged(); });
    m_taxWatch = m_container.watch(tax::taxProvider, this, [this](const auto&) { showTaxes(); });
    m_rackWatch = m_container.watch(catalogue::rackListProvider, this, [this](const auto&) { showRacks(); });
    m_warehouseWatch = m_container.watch(catalogue::fetchWarehouseListProvider, this, [this](const auto&) { showWarehouses(); });
    // The product list: what the code check and the combo part read.
    m_productsWatch = m_container.watch(productProvider, this, [](const auto&) {});
    // The price right comes with the business record, which may still be on its way.
    m_businessWatch = m_container.watch(userPermissionProvider, this, [this] { applySettings(); });
    // Handles whatever the providers hold already, so a list loaded earlier by another page shows
    // at once.
    settingsChanged();
    showTaxes();
    showRacks();
    showWarehouses();
}

// Writes a whole state into fields and members; state() is the reverse. A new field has to be
// added to both, or it is lost on one of the ways. Rack, shelf, warehouse and tax are not set
// here, as they are records that must first be found in their lists.
void AddProduct::fillFrom(const AddProductState& s)
{
    m_productType = s.productType;
    m_name->setText(s.productName);
    m_code->setText(s.productCode);
    m_hsn->setText(s.productManufacturer);
    m_lowStock->setText(s.alertQuantity);
    m_categoryId = s.categoryId;
    m_category->setText(s.categoryName);
    m_brandId = s.brandId;
    m_brand->setText(s.brandName);
    m_unitId = s.unitId;
    m_unit->setText(s.unitName);
    m_modelId = s.modelId;
    m_model->setText(s.modelName);
    m_picture->setStoredPicture(s.currentPicture);
    m_vatType = s.vatType;
    m_single->batchNumber()->setText(s.batchNumber);
    m_single->stock()->setText(s.stock);
    m_single->purchaseExclusivePrice()->setText(s.purchaseExclusivePrice);
    m_single->purchaseInclusivePrice()->setText(s.purchaseInclusivePrice);
    m_single->profitMargin()->setText(s.profitMargin);
    m_single->salePrice()->setText(s.salePrice);
    m_single->wholeSalePrice()->setText(s.wholeSalePrice);
    m_single->dealerPrice()->setText(s.dealerPrice);
    m_manufactureDate = s.manufactureDate;
    m_expireDate = s.expireDate;
    m_single->manufactureDate()->setText(s.manufactureDateShown);
    m_single->expireDate()->setText(s.expireDateShown);
    m_warranty->setText(s.warrantyDuration);
    m_guarantee->setText(s.guaranteeDuration);
    m_warrantyUnit = s.warrantyUnit;
    m_guaranteeUnit = s.guaranteeUnit;
    // A stored unit that is none of the three shows the hint and is sent as it is.
    m_warrantyUnitCombo->setCurrentIndex(m_warrantyUnitCombo->findData(m_warrantyUnit));
    m_guaranteeUnitCombo->setCurrentIndex(m_guaranteeUnitCombo->findData(m_guaranteeUnit));
    m_taxTypeCombo->setCurrentIndex(m_taxTypeCombo->findData(m_vatType));
    // These have to be in place before showKindPart runs, which hands them to the variant and
    // combo parts once, on building them.
    m_variantStocks = s.variantStocks;
    m_selectedVariationIds = s.selectedVariationIds;
    m_comboItems = s.comboItems;
    m_comboMargin->setText(s.comboProfitMargin);
    m_comboSale->setText(s.comboSalePrice);
}

int AddProduct::pageState() const
{
    return m_pages->currentIndex();
}

const std::optional<catalogue::WarehouseData>& AddProduct::selectedWarehouse() const
{
    return m_single->selectedWarehouse();
}

// Collects the form as it stands, whatever the kind: the values of the hidden parts are included
// too. Text is taken as typed, without trimming or checking.
AddProductState AddProduct::state() const
{
    AddProductState s;
    s.productType = m_productType;
    s.productName = m_name->text();
    s.productCode = m_code->text();
    s.productManufacturer = m_hsn->text();
    s.alertQuantity = m_lowStock->text();
    s.categoryId = m_categoryId;
    s.categoryName = m_category->text();
    s.brandId = m_brandId;
    s.brandName = m_brand->text();
    s.unitId = m_unitId;
    s.unitName = m_unit->text();
    s.modelId = m_modelId;
    s.modelName = m_model->text();
    // With no record chosen the id is nullopt. While an edited product's racks are still loading
    // that is also the case, since m_rack is set by showRacks.
    s.rackId = m_rack ? idOf(m_rack->id) : std::nullopt;
    s.shelfId = m_shelf ? idOf(m_shelf->id) : std::nullopt;
    s.warehouseId = selectedWarehouse() ? idOf(selectedWarehouse()->id) : std::nullopt;
    s.vatId = m_tax ? idOf(m_tax->id) : std::nullopt;
    // The picture stored with the edited product, not one held by m_picture; a new product has
    // none.
    s.currentPicture = m_product ? m_product->productPicture : std::nullopt;
    s.vatType = m_vatType;
    s.batchNumber = m_single->batchNumber()->text();
    s.stock = m_single->stock()->text();
    s.purchaseExclusivePrice = m_single->purchaseExclusivePrice()->text();
    s.purchaseInclusivePrice = m_single->purchaseInclusivePrice()->text();
    s.profitMargin = m_single->profitMargin()->text();
    s.salePrice = m_single->salePrice()->text();
    s.wholeSalePrice = m_single->wholeSalePrice()->text();
    s.dealerPrice = m_single->dealerPrice()->text();
    s.manufactureDate = m_manufactureDate;
    s.expireDate = m_expireDate;
    s.manufactureDateShown = m_single->manufactureDate()->text();
    s.expireDateShown = m_single->expireDate()->text();
    s.warrantyDuration = m_warranty->text();
    s.warrantyUnit = m_warrantyUnit;
    s.guaranteeDuration = m_guarantee->text();
    s.guaranteeUnit = m_guaranteeUnit;
    s.variantStocks = m_variantStocks;
    s.selectedVariationIds = m_selectedVariationIds;
    s.comboItems = m_comboItems;
    s.comboProfitMargin = m_comboMargin->text();
    s.comboSalePrice = m_comboSale->text();
    return s;
}

// --- Settings and kinds --------------------------------------------------------------------------

void AddProduct::settingsChanged()
{
    const auto value = m_container.read(fetchSettingProvider);
    // Page 0 is waiting, 1 the error and 2 the form. A value is looked for first, so the form
    // shows whenever settings are at hand.
    if (!value.hasValue()) {
        if (value.hasError())
            m_settingsError->setText(value.errorMessage());
        m_pages->setCurrentIndex(value.hasError() ? 1 : 0);
        return;
    }
    // Done before the page is switched, so that fields which the settings hide do not flash up.
    applySettings();
    m_pages->setCurrentIndex(2);
    // The name gets the focus the first time the form appears; later changes of the settings must
    // not pull it away from the field being typed in.
    if (!m_shown) {
        m_shown = true;
        // Waits for the next turn of the event loop. m_name is the timer's context object, so the
        // call is dropped if the field is destroyed before then.
        QTimer::singleShot(0, m_name, [name = m_name] { name->setFocus(Qt::OtherFocusReason); });
    }
}

void AddProduct::applySettings()
{
    const auto value = m_container.read(fetchSettingProvider);
    // The permission watch can call this before the settings have arrived; settingsChanged then
    // runs it again.
    if (!value.hasValue())
        return;
    const GetProductSettingModel& settings = *value.value();
    const auto one = [&](const char* key) { return settings.isOne(key); };
    const auto notZero = [&](const char* key) { return settings.isNotZero(key); };
    const bool priceRight = PermissionService(m_container).hasPermission(QStringLiteral("products.price"));

    m_pictureBox->setVisible(one("show_product_image"));
    m_codeField->setVisible(one("show_product_code"));
    m_hsnField->setVisible(notZero("show_product_manufacturer"));
    // Rows are shown or hidden first, because anyShown below decides whether the section would be
    // left as a bare title.
    m_categoryRows.apply(&settings, priceRight);
    m_categorySection->setVisible(m_categoryRows.anyShown());
    m_stockRows.apply(&settings, priceRight);
    m_warrantyRows.apply(&settings, priceRight);
    m_warrantySection->setVisible(m_warrantyRows.anyShown());
    m_single->apply(&settings, priceRight);
    // The variant part exists once that kind has been chosen; built later, it gets the settings
    // from showKindPart instead.
    if (m_variant)
        m_variant->setSettings(settings);
    showKinds();
}

// Fills the kind box from the settings and settles which kind is current. If single and combo are
// offered, a new product set to variant falls back to single, the first in the list, while an
// edited variant product gets its kind added to the box. first() needs a list that is not empty.
void AddProduct::showKinds()
{
    const auto value = m_container.read(fetchSettingProvider);
    QList<ProductType> kinds = value.hasValue() ? settings::offeredProductTypes(*value.value()) : QList<ProductType> { ProductType::single };
    if (!isEditing() && !kinds.contains(m_productType))
        m_productType = kinds.first();
    // An edited product keeps its kind, offered or not.
    if (isEditing() && !kinds.contains(m_productType))
        kinds.append(m_productType);
    const S& s = S::of(this);
    m_kindCombo->clear();
    for (ProductType kind : kinds) {
        const QString text = kind == ProductType::single ? s.single() : kind == ProductType::variant ? s.variations() : s.combo();
        // The kind is stored as the item's data, so it is found again by value whatever the
        // language or the order of the list.
        m_kindCombo->addItem(text, int(kind));
    }
    m_kindCombo->setCurrentIndex(m_kindCombo->findData(int(m_productType)));
    m_kindCombo->setEnabled(!isEditing());
    // Called directly, as setProductType would return early when the kind is unchanged, and the
    // part would not be built on the first run.
    showKindPart();
}

void AddProduct::setProductType(ProductType type)
{
    if (type == m_productType)
        return;
    m_productType = type;
    showKindPart();
}

// Builds the variant and combo parts when they are first needed and afterwards merely hides them,
// so what was entered survives a switch to another kind and back.
void AddProduct::showKindPart()
{
    const S& s = S::of(this);
    switch (m_productType) {
    case ProductType::single:
        m_kindSection->setTitle(s.price());
        break;
    case ProductType::variant:
        m_kindSection->setTitle(s.variations());
        if (!m_variant) {
            // The two callbacks copy each change into members, which is where state() reads the
            // rows and variation ids from.
            m_variant = new VariantProductForm(
                m_container, m_variantStocks, m_product ? m_product->variationIds : std::nullopt,
                [this](const QList<StockDataModel>& rows) { m_variantStocks = rows; },
                [this](const QStringList& ids) { m_selectedVariationIds = ids; });
            m_kindSection->body()->addWidget(m_variant);
            // Settings, tax and code may all have arrived before this part existed, so it has to
            // catch up here. Later changes of settings and tax reach it through applySettings and
            // taxChanged.
            const auto value = m_container.read(fetchSettingProvider);
            if (value.hasValue())
                m_variant->setSettings(*value.value());
            m_variant->setTax(m_tax && m_tax->rate ? m_tax->rate->toDouble() : 0.0, m_vatType);
            m_variant->setProductCode(m_code->text());
            QWidget::setTabOrder(m_taxCombo, m_variant);
        }
        break;
    case ProductType::combo:
        m_kindSection->setTitle(s.combo());
        if (!m_combo) {
            // The combo part works on the purchase price field of the single part, which therefore
            // stays in use while m_single is hidden. After each change of the items the inclusive
            // price is set to the same text as the exclusive one.
            m_combo = new ComboProductForm(m_container, m_comboMargin, m_comboSale,
                m_single->purchaseExclusivePrice(), m_comboItems, [this](const QList<ComboProductModel>& items) {
                    m_comboItems = items;
                    ap::setTextIfChanged(
                        m_single->purchaseInclusivePrice(), m_single->purchaseExclusivePrice()->text());
                });
            m_kindSection->body()->addWidget(m_combo);
        }
        break;
    }
    m_single->setVisible(m_productType == ProductType::single);
    if (m_variant)
        m_variant->setVisible(m_productType == ProductType::variant);
    if (m_combo)
        m_combo->setVisible(m_productType == ProductType::combo);
}

// --- Lists: taxes, racks, warehouses -------------------------------------------------------------

void AddProduct::showTaxes()
{
    const auto value = m_container.read(tax::taxProvider);
    // Past this point the list is dereferenced, so follow has to return false for as long as there
    // is no value.
    if (!m_taxSlot->follow(value))
        return;
    const QList<tax::VatModel>& taxes = *value.value();
    // The product's own tax is looked up once. Doing it on every reload would undo a choice the
    // user has made or cleared since.
    if (isEditing() && !m_taxPreselected) {
        m_taxPreselected = true;
        // Looked up among every tax: an inactive one stays the product's.
        for (const tax::VatModel& vat : taxes) {
            if (sameId(vat.id, m_product->vatId)) {
                m_tax = vat;
                break;
            }
        }
        // The variant part may have been built before the taxes came and then holds a rate of 0;
        // it gets the real one here.
        if (m_variant)
            m_variant->setTax(m_tax && m_tax->rate ? m_tax->rate->toDouble() : 0.0, m_vatType);
    }
    // m_activeTaxes runs parallel to the box, so an index in the box is an index in this list.
    // With an inactive tax first and two active ones after it, the third tax of the full list ends
    // up at index 1. A tax without a status counts as inactive.
    m_activeTaxes.clear();
    m_taxCombo->clear();
    int chosen = -1;
    for (const tax::VatModel& vat : taxes) {
        if (!vat.status.value_or(false))
            continue;
        if (m_tax && m_tax->id == vat.id)
            chosen = int(m_activeTaxes.size());
        m_activeTaxes.append(vat);
        m_taxCombo->addItem(taxLabel(vat));
    }
    m_taxCombo->setCurrentIndex(chosen);
    // A chosen tax the list no longer offers (an inactive one) still shows.
    m_taxCombo->setShownValue(m_tax && chosen < 0 ? taxLabel(*m_tax) : QString());
    // The box shows its arrow while no tax is chosen and the clear button once one is, including a
    // tax that the list no longer offers.
    m_taxCombo->setArrowShown(!m_tax);
    m_taxClear->setVisible(m_tax.has_value());
}

void AddProduct::showRacks()
{
    const auto value = m_container.read(catalogue::rackListProvider);
    // The shelves hang on m_rack and not on this answer, so they are brought up to date even while
    // the racks are missing.
    if (!m_rackSlot->follow(value)) {
        showShelves();
        return;
    }
    const QList<catalogue::RackData> racks = value.value()->data.value_or(QList<catalogue::RackData>());
    // Done once, like the tax. The shelf is searched within the matching rack alone, so a product
    // whose rack is not in the list gets no shelf either.
    if (isEditing() && !m_rackPreselected) {
        m_rackPreselected = true;
        for (const catalogue::RackData& rack : racks) {
            if (!sameId(rack.id, m_product->rackId))
                continue;
            m_rack = rack;
            for (const catalogue::Shelf& shelf : rack.shelves.value_or(QList<catalogue::Shelf>())) {
                if (sameId(shelf.id, m_product->shelfId)) {
                    m_shelf = shelf;
                    break;
                }
            }
            break;
        }
    }
    // The racks go in unfiltered, so positions in the box and in the list agree. The chosen rack
    // is found by its id, as a reload may have moved it.
    m_rackCombo->clear();
    int chosen = -1;
    for (int i = 0; i < racks.size(); ++i) {
        m_rackCombo->addItem(racks.at(i).name.value_or(QString()));
        if (m_rack && m_rack->id == racks.at(i).id)
            chosen = i;
    }
    m_rackCombo->setCurrentIndex(chosen);
    showShelves();
}

// Offers the shelves of the chosen rack. Without a rack the box is empty, disabled and at index
// -1; a rack without shelves leaves it empty but enabled.
void AddProduct::showShelves()
{
    m_shelfCombo->clear();
    int chosen = -1;
    const QList<catalogue::Shelf> shelves = m_rack ? m_rack->shelves.value_or(QList<catalogue::Shelf>()) : QList<catalogue::Shelf>();
    for (int i = 0; i < shelves.size(); ++i) {
        m_shelfCombo->addItem(shelves.at(i).name.value_or(QString()));
        if (m_shelf && m_shelf->id == shelves.at(i).id)
            chosen = i;
    }
    m_shelfCombo->setCurrentIndex(chosen);
    m_shelfCombo->setEnabled(m_rack.has_value());
}

// Picks the warehouse of an edited product from its first stock entry and fills no list. The flag
// is set before the stock is looked at, so a product without stock is not tried again on each
// reload.
void AddProduct::showWarehouses()
{
    const auto value = m_container.read(catalogue::fetchWarehouseListProvider);
    if (!value.hasValue() || !isEditing() || m_warehousePreselected)
        return;
    m_warehousePreselected = true;
    const Stock* first = m_product->firstStock();
    if (!first)
        return;
    for (const catalogue::WarehouseData& warehouse : value.value()->data.value_or(QList<catalogue::WarehouseData>())) {
        if (sameId(warehouse.id, first->warehouseId)) {
            m_single->setSelectedWarehouse(warehouse);
            break;
        }
    }
}

// --- Prices and tax ------------------------------------------------------------------------------

void AddProduct::taxChanged()
{
    if (m_variant)
        m_variant->setTax(m_tax && m_tax->rate ? m_tax->rate->toDouble() : 0.0, m_vatType);
    // No price field was edited here, so the source is None rather than one of the fields.
    calculatePurchaseAndMrp(PriceSource::None);
}

// Takes the four price texts out of the single part, lets the shared calculator change them in
// place and writes them back. No tax, or a tax without a rate, counts as 0. source names the field
// the user edited.
void AddProduct::calculatePurchaseAndMrp(PriceSource source)
{
    const double rate = m_tax && m_tax->rate ? m_tax->rate->toDouble() : 0.0;
    PriceFields fields { m_single->purchaseExclusivePrice()->text(), m_single->purchaseInclusivePrice()->text(),
        m_single->profitMargin()->text(), m_single->salePrice()->text() };
    // The namespace is needed: inside the class the plain name finds this member function and
    // hides the free one.
    products::calculatePurchaseAndMrp(fields, rate, m_vatType, source);
    // Written without typing: nothing here starts the calculator again.
    ap::setTextIfChanged(m_single->purchaseExclusivePrice(), fields.exclusivePrice);
    ap::setTextIfChanged(m_single->purchaseInclusivePrice(), fields.inclusivePrice);
    ap::setTextIfChanged(m_single->profitMargin(), fields.profitMargin);
    ap::setTextIfChanged(m_single->salePrice(), fields.salePrice);
}

} // namespace orvella::products
