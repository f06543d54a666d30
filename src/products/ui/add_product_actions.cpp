// The product form's actions: the product code (typed, scanned or fetched), the pickers, the
// settings drawer and saving.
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
#include "core/session/permission_once_known.h"
#include "core/session/user_permission_notifier.h"
#include "core/state/provider_container.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/barcode_scanner_widget.h"
#include "core/widgets/saving_mark.h"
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

// An absent id stays absent instead of turning into an empty string, so "nothing chosen" can still
// be told apart from a real id in the save.
std::optional<QString> idOf(const std::optional<JsonNumber>& id)
{
    return id ? std::optional<QString>(id->toString()) : std::nullopt;
}

} // namespace

// --- Product code ---------------------------------------------------------------------------------

void AddProduct::codeChanged(const QString& code)
{
    // Each kind takes something different from the code: a single product's batch number is worked
    // out again and overwrites that field, the variant form is handed the code itself, and a combo
    // derives nothing from it.
    switch (m_productType) {
    case ProductType::single:
        m_single->batchNumber()->setText(batchNumberForCode(code));
        break;
    case ProductType::variant:
        if (m_variant)
            m_variant->setProductCode(code);
        break;
    case ProductType::combo:
        break;
    }
}

void AddProduct::codeSubmitted()
{
    // Return in the code field (a scanner ends its code with it) never saves the form; a code
    // another product has is refused.
    const QString code = m_code->text().trimmed();
    if (code.isEmpty())
        return;
    // The check runs against the product list already held by the container. While that list has
    // no value, the code is accepted here without a comparison.
    const auto value = m_container.read(productProvider);
    if (!value.hasValue())
        return;
    for (const Product& other : *value.value()) {
        // A product without a code compares as an empty string, which can't match because an empty
        // entry has already returned above.
        if (other.productCode.value_or(QString()) != code)
            continue;
        // The product being edited is in the list too, so pressing Return on its own unchanged
        // code must not count as a duplicate.
        if (m_product && other.id == m_product->id)
            continue;
        if (crud::LoadingOverlayPort* overlay = crud::loadingOverlay(m_container))
            overlay->showOverlayNotice(false, S::of(this).thisProductAlreadyAdded());
        m_code->clear();
        return;
    }
}

QCoro::Task<void> AddProduct::fetchAndSetProductCode()
{
    // The page can be closed while the request is under way. The QPointer turns null then, and it
    // has to be tested before any member is touched after the wait.
    QPointer<AddProduct> self(this);
    std::optional<QString> code;
    try {
        ProductRepo repo(crud::requireClientSession(m_container), crud::loadingOverlay(m_container));
        auto fetching = repo.generateProductCode();
        code = co_await fetching;
    } catch (...) {
        // No session: the user types a code.
    }
    // Without a code the field is left as it is, so a failed request doesn't blank it.
    if (!self || !code)
        co_return;
    m_code->setText(*code);
}

QCoro::Task<void> AddProduct::scanCode()
{
    QPointer<AddProduct> self(this);
    CameraFrames* camera = m_context.service<CameraFrames>(QString::fromLatin1(channels::cameraFrames));
    auto scanning = showBarcodeScanner(this, camera);
    const std::optional<QString> code = co_await scanning;
    if (!self || !code)
        co_return;
    m_code->setText(*code);
}

// --- Pickers ------------------------------------------------------------------------------------

QCoro::Task<void> AddProduct::pick(Picker picker)
{
    // Without a navigator nothing can be opened, and returning here keeps the earlier choice; only
    // a list that was really shown may clear it.
    auto* navigator = navigation::Navigator::of(this);
    if (!navigator)
        co_return;
    QPointer<AddProduct> self(this);
    QWidget* page = nullptr;
    switch (picker) {
    case Picker::Category:
        page = catalogue::makeCategoryListScreen(m_container, false);
        break;
    case Picker::Brand:
        page = catalogue::makeBrandsListScreen(m_container, false);
        break;
    case Picker::Unit:
        page = catalogue::makeUnitListScreen(m_container, false);
        break;
    case Picker::Model:
        page = catalogue::makeProductModelListScreen(m_container, false);
        break;
    }
    auto pushing = navigator->push(page);
    const std::any result = co_await pushing;
    if (!self)
        co_return;
    // Leaving the list without a pick clears an earlier choice.
    switch (picker) {
    // The id and the shown text are always set together from the same record, so the field can't
    // show one category while the save sends another. A record without a name still sets its id
    // and leaves the text blank. The other three pickers follow the same pattern.
    case Picker::Category: {
        const auto record = navigation::resultAs<catalogue::CategoryModel>(result);
        m_categoryId = record ? idOf(record->id) : std::nullopt;
        m_category->setText(record ? record->categoryName.value_or(QString()) : QString());
        break;
    }
    case Picker::Brand: {
        const auto record = navigation::resultAs<catalogue::Brand>(result);
        m_brandId = record ? idOf(record->id) : std::nullopt;
        m_brand->setText(record ? record->brandName.value_or(QString()) : QString());
        break;
    }
    case Picker::Unit: {
        const auto record = navigation::resultAs<catalogue::Unit>(result);
        m_unitId = record ? idOf(record->id) : std::nullopt;
        m_unit->setText(record ? record->unitName.value_or(QString()) : QString());
        break;
    }
    case Picker::Model: {
        const auto record = navigation::resultAs<catalogue::product_models::Data>(result);
        m_modelId = record ? idOf(record->id) : std::nullopt;
        m_model->setText(record ? record->name.value_or(QString()) : QString());
        break;
    }
    }
}

// --- Drawer ---------------------------------------------------------------------------------------

QWidget* AddProduct::openSettings()
{
    // The QPointer becomes null once the drawer is destroyed, so a repeated call returns the
    // drawer that still exists, and a new one is made only after that.
    if (m_drawer)
        return m_drawer;
    m_drawer = openProductSettingsDrawer(this, m_container, {});
    return m_drawer;
}

// --- Save ------------------------------------------------------------------------------------------

QCoro::Task<void> AddProduct::save()
{
    if (m_saving)
        co_return;
    const S& s = S::of(this);
    // The values are collected once, before the first wait. What is sent later is this assembly,
    // so edits made in the form while the save runs don't reach it.
    const ProductSaveAssembly assembly = assembleProduct(state(), m_product, m_picture->pickedPicture());
    // Clears the message of an earlier attempt before the new result is looked at, so a corrected
    // name loses its error even if the save is then refused for another reason.
    m_nameField->setError(QString());
    crud::LoadingOverlayPort* overlay = crud::loadingOverlay(m_container);
    switch (assembly.refusal) {
    case SaveRefusal::EmptyName:
        m_nameField->setError(s.pleaseEnterAValidProductName());
        m_name->setFocus();
        co_return;
    case SaveRefusal::NoVariants:
        if (overlay)
            overlay->showOverlayNotice(false, QStringLiteral("Please generate variations"));
        co_return;
    case SaveRefusal::NoComboItems:
        if (overlay)
            overlay->showOverlayNotice(false, QStringLiteral("Please add products to combo"));
        co_return;
    case SaveRefusal::None:
        break;
    }

    // Set up only after the refusals, with no wait since the m_saving test at the top, so a second
    // click can't slip in between. It stays in scope until the coroutine ends and so covers both
    // the permission wait and the sending.
    const SavingMark mark(this, m_saving, m_saveButton);
    QPointer<AddProduct> self(this);
    // The user's rights come with the business record, which may still be on its way.
    const bool editing = isEditing();
    auto asking = hasPermissionOnceKnown(
        m_container, editing ? QStringLiteral("products.update") : QStringLiteral("products.create"));
    const bool allowed = co_await asking;
    if (!self)
        co_return;
    if (!allowed) {
        orvella::ui::TolvaneCustomSnackBar::show(this, false, editing ? s.updateProductWarn() : s.addProductWarn());
        co_return;
    }

    // The container reference and the product id are taken before sending, because the steps after
    // the wait must not read members of a page that may be gone by then.
    state::ProviderContainer& container = m_container;
    // An edited product with id 42 gives "42"; a new product gives an empty string, which is never
    // used because the details are refreshed only when editing.
    const QString productId = editing && m_product->id ? QString::number(*m_product->id) : QString();
    bool saved = false;
    try {
        ProductRepo repo(crud::requireClientSession(container), crud::loadingOverlay(container));
        auto sending = editing ? repo.updateProduct(assembly.model) : repo.createProduct(assembly.model);
        // If this throws, saved stays false, so the lists are not refreshed and the page stays
        // open with its values.
        saved = co_await sending;
    } catch (const std::exception& error) {
        if (crud::LoadingOverlayPort* port = crud::loadingOverlay(container))
            port->showOverlayNotice(false, crud::overlayErrorText(crud::errorText(error)));
    }
    // The refresh doesn't depend on the page: a product saved after the user has left must still
    // show up in the lists. Only closing needs the page to exist.
    if (saved) {
        if (editing)
            container.refresh(fetchProductDetails(productId));
        container.refresh(productProvider);
    }
    if (self && saved)
        closeOwnPage();
}

bool AddProduct::closeOwnPage()
{
    auto* navigator = navigation::Navigator::of(this);
    // Popping removes whatever page is on top. If another page was opened over this one during the
    // save, that page would be lost, so nothing is closed.
    if (!navigator || navigator->currentPage() != this)
        return false;
    if (navigator->canPop())
        return navigator->pop();
    // The only page of its navigator (the sidebar's "Add Product"): a fresh form takes its place.
    navigator->replaceAll(new AddProduct(m_context, {}));
    return true;
}

} // namespace orvella::products
