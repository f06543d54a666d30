/*
 * Shows the product catalogue as a searchable grid and starts the actions on it, such as adding,
 * editing, deleting, scanning and uploading. A change in the product or business provider runs
 * showState, which picks the loading, error or data state and keeps the search index current;
 * showGrid then turns the index and the typed query into rows for the grid. Typing reruns only
 * showGrid. m_ready tells whether the index may be shown, and m_busy is shared by branch prompts
 * and scans. Menu callbacks and many of the coroutines hold the screen by QPointer, since it may
 * be destroyed while they wait.
 */
#include "products/ui/product_list_screen.h"
#include "products/logic/product_code_lookup.h"

#include "catalogue/ui/catalogue_screens.h"
#include "core/crud/client_session_provider.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/l10n/s.h"
#include "core/navigation/push_page.h"
#include "core/net/api_config.h"
#include "core/platform/camera_frames.h"
#include "core/platform/channels.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/session/session.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/flat_icon_button.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/text_look.h"
#include "core/widgets/delete_confirmation_dialog.h"
#include "core/widgets/denied_page.h"
#include "core/widgets/picture_cache.h"
#include "core/widgets/pull_to_refresh.h"
#include "core/widgets/search_scan.h"
#include "products/logic/add_product_arguments.h"
#include "products/logic/product_list_refresh.h"
#include "products/logic/product_providers.h"
#include "products/logic/product_repo.h"
#include "products/ui/bulk_upload_screen.h"
#include "products/ui/product_details_screen.h"
#include "products/ui/product_list_grid.h"
#include "products/ui/widgets/product_branch_prompt.h"
#include "products/ui/widgets/product_popup_menu.h"
#include "products/ui/widgets/product_spinner.h"
#include "products/ui/widgets/product_style.h"
#include "products/ui/widgets/read_states.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::products {

namespace {

// These values are passed to setCurrentIndex as stack positions, so their order must match the
// order of the pages in buildBody: the loading and error pages from readStates, then the four
// added there. A page inserted between them needs a value at the same place here.
enum BodyPage { Loading, Failed, Denied, NoProducts, NoMatch, Grid };

// An icon over a text, 40 from the top, centred.
QWidget* notice(const QString& name, style::Icon glyph, int iconSize, QLabel* text, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    auto* column = ui::column(page, {50, 40, 50, 16}, 10);
    auto* icon = new QLabel(page);
    icon->setPixmap(style::pixmap(glyph, ui::role::kMuted, iconSize));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    // The caller makes the label without a parent, so the page takes ownership of it here.
    text->setParent(page);
    column->addWidget(text);
    column->addStretch(1);
    return page;
}

// Keeps the part of the locale name before the first underscore or hyphen: "pt_BR" gives "pt",
// "zh-Hans" gives "zh", and a plain "en" stays as it is.
QString languageCode()
{
    return S::localeName().section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0);
}

} // namespace

// The order matters: m_refresh exists before buildHeader connects the refresh button to it, and
// buildBody creates m_grid before PullToRefresh takes it. The closing showState call sets the
// first page from what the providers hold at that moment, without waiting for a change.
ProductListScreen::ProductListScreen(AppContext& context, ProductScreenHooks hooks, QWidget* parent)
    : ContextScreen(context, parent)
    , m_hooks(std::move(hooks))
    , m_pictures(new PictureCache(this))
    , m_refresh(new ProductListRefresh(*context.container, this))
{
    setObjectName(QStringLiteral("productListScreen"));
    auto* page = new QWidget;
    auto* column = ui::column(page, {0, 12, 0, 0}, 0);
    column->addWidget(buildHeader());
    column->addWidget(buildBody(), 1);

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(page, m_container, this));

    // The icon is blanked while the spinner shows, because the spinner sits in the middle of the
    // same button and would otherwise be drawn over it.
    connect(m_refresh, &ProductListRefresh::refreshingChanged, this, [this](bool refreshing) {
        m_refreshButton->setIcon(refreshing ? QIcon() : style::icon(style::Icon::Refresh, ui::role::kAccent));
        m_refreshSpinner->setVisible(refreshing);
    });
    auto* pull = new PullToRefresh(this, m_grid);
    connect(pull, &PullToRefresh::pulled, m_refresh, &ProductListRefresh::refreshData);
    // Both watches ignore the value they are given and let showState read the two providers
    // afresh, so it does not matter which of them changes first.
    m_productsWatch = m_container.watch(productProvider, this, [this](const auto&) { showState(); });
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) { showState(); });
    showState();
}

ProductListScreen::~ProductListScreen() = default;

QWidget* ProductListScreen::buildHeader()
{
    const S& s = S::of(this);
    auto* holder = new QWidget;
    auto* margins = ui::column(holder, {50, 0, 50, 0});
    auto* card = style::card(QStringLiteral("productListHeader"), holder);
    card->setFixedHeight(136);
    margins->addWidget(card);
    auto* lines = ui::column(card, {18, 14, 18, 14}, 8);

    auto* first = ui::row(nullptr, 10);
    auto* icon = new QLabel(card);
    icon->setPixmap(style::pixmap(style::Icon::Box, ui::role::kAccent, 26));
    auto* title = ui::pageTitle(s.productList(), QStringLiteral("productListTitle"), card);
    auto* excel = style::outlinedButton(s.excelUploader(), card);
    excel->setObjectName(QStringLiteral("excelUploaderButton"));
    excel->setIcon(style::icon(style::Icon::Upload, ui::role::kAccent));
    connect(excel, &QPushButton::clicked, this, [this] { openBulkUpload(); });
    auto* add = style::primaryButton(s.addProduct(), card);
    add->setObjectName(QStringLiteral("addProductButton"));
    add->setIcon(style::icon(style::Icon::Plus, Qt::white));
    connect(add, &QPushButton::clicked, this, [this] { addProduct(); });
    m_refreshButton
        = style::iconButton(style::Icon::Refresh, ui::role::kAccent, QStringLiteral("Refresh"), 38, card);
    m_refreshButton->setObjectName(QStringLiteral("productRefreshButton"));
    connect(m_refreshButton, &QToolButton::clicked, m_refresh, &ProductListRefresh::refreshData);
    // The layout is set on the button itself, which keeps the spinner centred inside it.
    auto* spinnerRow = ui::row(m_refreshButton, {0, 0, 0, 0});
    m_refreshSpinner = new ProductSpinner(18, ui::role::kAccent, m_refreshButton);
    m_refreshSpinner->setObjectName(QStringLiteral("productRefreshSpinner"));
    // Without this the spinner would take the mouse events meant for the button beneath it.
    m_refreshSpinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_refreshSpinner->hide();
    spinnerRow->addWidget(m_refreshSpinner, 0, Qt::AlignCenter);
    m_optionsButton = style::iconButton(
        style::Icon::More, ui::role::kAccent, QStringLiteral("Product Options"), 38, card);
    m_optionsButton->setObjectName(QStringLiteral("productOptionsButton"));
    connect(m_optionsButton, &QToolButton::clicked, this, &ProductListScreen::openOptions);
    first->addWidget(icon);
    first->addWidget(title, 1);
    first->addWidget(excel);
    first->addWidget(add);
    first->addWidget(m_refreshButton);
    first->addWidget(m_optionsButton);
    lines->addLayout(first);

    auto* second = ui::row(nullptr, 10);
    m_searchField = new QLineEdit(card);
    m_searchField->setObjectName(QStringLiteral("productSearchField"));
    m_searchField->setPlaceholderText(s.searchH());
    m_searchField->addAction(style::icon(style::Icon::Search, ui::role::kMuted), QLineEdit::LeadingPosition);
    style::styleSearchField(m_searchField);
    m_searchField->setFixedHeight(44);
    m_searchClear = ui::flatIconButton(style::icon(style::Icon::Close, ui::role::kMuted),
        QStringLiteral("productSearchClear"), m_searchField);
    m_searchClear->hide();
    // A layout inside the line edit holds the clear button: the stretch pushes it to the right
    // end, 8 short of the edge.
    auto* fieldRow = ui::row(m_searchField, {0, 0, 8, 0});
    fieldRow->addStretch(1);
    fieldRow->addWidget(m_searchClear);
    connect(m_searchClear, &QToolButton::clicked, m_searchField, &QLineEdit::clear);
    // This is the one place that writes m_query. The clear button and a scanned code both change
    // the field's text, so they filter the grid through here too and need no call of their own.
    // While the data is not ready, showGrid returns early, but the query is kept and applied once
    // showState succeeds.
    connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_query = text;
        m_searchClear->setVisible(!text.isEmpty());
        showGrid();
    });
    auto* scan
        = style::iconButton(style::Icon::Scan, ui::role::kAccent, QStringLiteral("Scan Barcode"), 44, card);
    scan->setObjectName(QStringLiteral("scanBarcodeButton"));
    connect(scan, &QToolButton::clicked, this, [this] { scanBarcode(); });
    second->addWidget(m_searchField, 1);
    second->addWidget(scan);
    lines->addLayout(second);
    return holder;
}

QWidget* ProductListScreen::buildBody()
{
    const S& s = S::of(this);
    const ReadStates states = readStates(QStringLiteral("productListBody"),
        QStringLiteral("productListLoading"), QStringLiteral("productListError"));
    m_body = states.stack;
    m_errorText = states.errorText;
    m_errorText->setObjectName(QStringLiteral("productListErrorText"));

    m_body->addWidget(deniedPage(QStringLiteral("productListDenied"), m_body));

    auto* addText = new QLabel(s.addProduct());
    addText->setAlignment(Qt::AlignCenter);
    addText->setWordWrap(true);
    addText->setMaximumHeight(2 * addText->fontMetrics().lineSpacing() + 8);
    ui::setTextLook(addText, 16, 700, ui::role::kInk);
    m_body->addWidget(notice(QStringLiteral("productListNoProducts"), style::Icon::Box, 48, addText, m_body));
    auto* noMatch = style::centredText(s.noProductMatchYourSearch());
    m_body->addWidget(notice(QStringLiteral("productListNoMatch"), style::Icon::Search, 44, noMatch, m_body));

    auto* gridPage = new QWidget(m_body);
    auto* gridColumn = ui::column(gridPage, {50, 0, 50, 0});
    const ProductTypeLabels labels { s.single(), s.variations(), s.combo() };
    // The type labels are captured once, in the language the screen was built with. Currency,
    // language code and domain are read again on each call, so the values follow a later change of
    // those.
    m_grid = new ProductGridView(
        m_pictures,
        [labels](const Product& product) {
            return productCardValues(
                product, orvella::currency(), languageCode(), labels, APIConfig::domain());
        },
        gridPage);
    m_grid->setObjectName(QStringLiteral("productGrid"));
    connect(m_grid, &ProductGridView::cardClicked, this, &ProductListScreen::openDetails);
    connect(m_grid, &ProductGridView::menuRequested, this, &ProductListScreen::openCardMenu);
    gridColumn->addWidget(m_grid);
    m_body->addWidget(gridPage);

    // The button is a child of the stack but not one of its pages, so no layout places it;
    // placeFab does that.
    m_fab = new QToolButton(m_body);
    m_fab->setObjectName(QStringLiteral("addProductFab"));
    m_fab->setIcon(style::icon(style::Icon::Plus, Qt::white));
    m_fab->setIconSize(QSize(26, 26));
    m_fab->setFixedSize(56, 56);
    m_fab->setCursor(Qt::PointingHandCursor);
    m_fab->setToolTip(s.addProduct());
    // The radius of 28 is half the fixed size of 56, which makes the button a circle. lighter(125)
    // gives a hover colour 25% brighter than the accent.
    m_fab->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 28px; }"
                                        "QToolButton:hover { background: %2; }")
                             .arg(ui::role::kAccent.name(), ui::role::kAccent.lighter(125).name()));
    connect(m_fab, &QToolButton::clicked, this, [this] { addProduct(); });
    // The body gets its size from the screen's layout after the screen's own resize: the button
    // follows the body's corner.
    m_body->installEventFilter(this);
    return m_body;
}

bool ProductListScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_body && event->type() == QEvent::Resize)
        placeFab();
    // The base implementation returns false, so the resize is only observed here and still reaches
    // the stack.
    return QWidget::eventFilter(watched, event);
}

void ProductListScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeFab();
}

// Keeps the button 24 from the right and bottom edges of the body: in a body of 1000 by 700 the 56
// wide button goes to x = 1000 - 56 - 24 = 920 and y = 700 - 56 - 24 = 620. The null check covers
// a call made before buildBody has created both widgets.
void ProductListScreen::placeFab()
{
    if (m_fab && m_body) {
        m_fab->move(m_body->width() - m_fab->width() - 24, m_body->height() - m_fab->height() - 24);
        m_fab->raise();
    }
}

bool ProductListScreen::can(const char* key) const
{
    return PermissionService(m_container).hasPermission(QString::fromLatin1(key));
}

// Chooses the page from both providers. Errors are tested before values, and the business error
// before the product error, so one failed provider is reported even while the other is still
// loading. m_ready is dropped first and set again only in the last branch, which keeps typing from
// replacing an error or loading page with the grid.
void ProductListScreen::showState()
{
    m_ready = false;
    const auto business = m_container.read(businessInfoProvider);
    const auto products = m_container.read(productProvider);
    if (business.hasError()) {
        m_errorText->setText(QStringLiteral("Error loading business info: ") + business.errorMessage());
        m_body->setCurrentIndex(Failed);
    } else if (products.hasError()) {
        m_errorText->setText(QStringLiteral("Error loading products: ") + products.errorMessage());
        m_body->setCurrentIndex(Failed);
    } else if (!business.hasValue() || !products.hasValue()) {
        m_body->setCurrentIndex(Loading);
    } else {
        // An equal data pointer and size mean the list is the one already indexed, so a change of
        // the business info alone does not rebuild the index. When m_source is replaced, the grid
        // still points at the same object but holds row numbers of the old list; the showGrid call
        // below gives it new ones.
        if (products.value()->constData() != m_source.products().constData()
            || products.value()->size() != m_source.size())
            m_source = ProductSearchIndex(*products.value());
        m_ready = true;
        showGrid();
    }
    placeFab();
}

// Runs after each change of the query or the data. The permission is asked every time, so a
// changed right takes effect at the next keystroke or provider update.
void ProductListScreen::showGrid()
{
    if (!m_ready)
        return;
    if (!can("products.read")) {
        // The grid is emptied as well as hidden, so no cards stay behind the denied page.
        m_grid->setRows(&m_source, {});
        m_body->setCurrentIndex(Denied);
        return;
    }
    std::vector<int> rows = m_source.search(ProductSearchIndex::listQuery(m_query));
    // Read before the next line moves the rows away, since a moved-from vector says nothing
    // reliable about the result.
    const bool none = rows.empty();
    m_grid->setRows(&m_source, std::move(rows));
    // With rows the grid shows. Without rows the query decides: an empty one means there is
    // nothing to list, while a typed "abc" that finds nothing leads to the no-match page.
    m_body->setCurrentIndex(!none ? Grid : m_query.isEmpty() ? NoProducts : NoMatch);
}

void ProductListScreen::openOptions()
{
    const S& s = S::of(this);
    auto* menu = new ProductPopupMenu(QStringLiteral("productOptionsMenu"), this);
    state::ProviderContainer* container = &m_container;
    QPointer<ProductListScreen> self(this);
    // Makes the callback for a catalogue list from its factory function. The screen is built only
    // when the entry is chosen, and the container pointer is used only after the check that this
    // screen still exists. A factory must have exactly this signature to be passed; the variations
    // one is called with the container alone and so has its own lambda below.
    auto list
        = [self](QWidget* (*make)(state::ProviderContainer&, bool, QWidget*), state::ProviderContainer* c) {
              return [self, make, c] {
                  if (self)
                      navigation::pushPage(self, make(*c, true, nullptr));
              };
          };
    menu->addEntry(QStringLiteral("optionsCategory"), style::Icon::Category, s.productCategory(),
        list(&catalogue::makeCategoryListScreen, container));
    menu->addEntry(QStringLiteral("optionsBrand"), style::Icon::Tag, s.brand(),
        list(&catalogue::makeBrandsListScreen, container));
    menu->addEntry(QStringLiteral("optionsModel"), style::Icon::Layers, s.model(),
        list(&catalogue::makeProductModelListScreen, container));
    menu->addEntry(QStringLiteral("optionsUnit"), style::Icon::Ruler, s.productUnit(),
        list(&catalogue::makeUnitListScreen, container));
    menu->addEntry(QStringLiteral("optionsShelf"), style::Icon::Shelf, s.shelf(),
        list(&catalogue::makeProductShelfListScreen, container));
    menu->addEntry(QStringLiteral("optionsRacks"), style::Icon::Rack, s.racks(),
        list(&catalogue::makeProductRackListScreen, container));
    menu->addEntry(
        QStringLiteral("optionsVariations"), style::Icon::Variations, s.variations(), [self, container] {
            if (self)
                navigation::pushPage(self, catalogue::makeProductVariationListScreen(*container));
        });
    menu->addEntry(QStringLiteral("optionsBulkUpload"), style::Icon::Upload, s.bulk(), [self] {
        if (self)
            self->openBulkUpload();
    });
    // An empty std::function throws when called, so the entry is added only when the hook is set.
    // The settings entry follows the same rule.
    if (m_hooks.barcodeGenerator) {
        menu->addEntry(
            QStringLiteral("optionsBarcodeGenerator"), style::Icon::Barcode, s.barcodeGen(), [self] {
                if (self)
                    navigation::pushPage(self, self->m_hooks.barcodeGenerator());
            });
    }
    if (m_hooks.productSettings) {
        menu->addEntry(
            QStringLiteral("optionsProductSettings"), style::Icon::Settings, s.productSetting(), [self] {
                if (self)
                    self->m_hooks.productSettings(self);
            });
    }
    // The point is relative to the button's top left corner: for a button 38 wide, x is 38 - 220 =
    // -182, so the menu is placed 182 to the left of the button and 46 below its top.
    menu->popupAt(m_optionsButton->mapToGlobal(QPoint(m_optionsButton->width() - 220, 46)));
}

void ProductListScreen::openCardMenu(int card, QPoint global)
{
    const Product* product = m_grid->productAt(card);
    if (!product)
        return;
    const S& s = S::of(this);
    // The pointer leads into the product list, which a refresh may replace while the menu is open.
    // The entries therefore capture a copy and act on the product that was clicked, even if its
    // card has moved since.
    const Product copy = *product;
    QPointer<ProductListScreen> self(this);
    auto* menu = new ProductPopupMenu(QStringLiteral("productCardMenu"), this);
    menu->addEntry(QStringLiteral("productCardEdit"), style::Icon::Edit, s.edit(), [self, copy] {
        if (self)
            self->editProduct(copy);
    });
    menu->addEntry(
        QStringLiteral("productCardDelete"), style::Icon::Delete, s.delete_(),
        [self, copy] {
            if (self)
                self->deleteProduct(copy);
        },
        true);
    menu->popupAt(global);
}

void ProductListScreen::openDetails(int card)
{
    if (const Product* product = m_grid->productAt(card))
        navigation::pushPage(this, new ProductDetailsScreen(m_context, *product, m_hooks));
}

// Runs open once the branch prompt allows it. A second call while m_busy is set ends at once
// without running open, so a double click gives one prompt. The callback is taken by value and so
// lives in the coroutine until the prompt is answered.
QCoro::Task<void> ProductListScreen::openBranchBound(std::function<void()> open)
{
    if (m_busy)
        co_return;
    m_busy = true;
    QPointer<ProductListScreen> self(this);
    auto checking = branchPromptAllows(this, m_container);
    const bool allowed = co_await checking;
    // No member may be touched before this check, because the screen can be destroyed while the
    // prompt is open.
    if (!self)
        co_return;
    // Cleared before open runs and also after a refusal; otherwise every later add, edit or upload
    // would be ignored.
    m_busy = false;
    if (allowed)
        open();
}

void ProductListScreen::openBulkUpload()
{
    QPointer<ProductListScreen> self(this);
    // The returned task is dropped on purpose of control flow: a QCoro task starts at once and
    // keeps running without its handle.
    openBranchBound([self] {
        if (self)
            navigation::pushPage(self, new BulkUploadScreen(self->m_context));
    });
}

QCoro::Task<void> ProductListScreen::addProduct()
{
    QPointer<ProductListScreen> self(this);
    auto opening = openBranchBound([self] {
        if (!self)
            return;
        const std::any arguments = AddProductArguments {};
        // The result is not awaited, so addProduct completes when the page has been pushed, not
        // when it is closed. The arguments are passed by value and outlive this lambda.
        [[maybe_unused]] auto pushed
            = openProductRoute(self, self->m_hooks, QStringLiteral("/AddProducts"), arguments);
    });
    co_await opening;
}

// Takes the product by value and copies it again into the callback, as both run on after the
// caller's reference may have ended. The form gets the product and an empty code, the reverse of
// what handleScannedCode passes.
QCoro::Task<void> ProductListScreen::editProduct(Product product)
{
    QPointer<ProductListScreen> self(this);
    auto opening = openBranchBound([self, product] {
        if (!self)
            return;
        const std::any arguments = AddProductArguments { product, {} };
        [[maybe_unused]] auto pushed
            = openProductRoute(self, self->m_hooks, QStringLiteral("/AddProducts"), arguments);
    });
    co_await opening;
}

QCoro::Task<void> ProductListScreen::deleteProduct(Product product)
{
    QPointer<ProductListScreen> self(this);
    auto asking = showDeleteConfirmationDialog(this, QStringLiteral("product"));
    const bool confirmed = co_await asking;
    // The dialog may outlive the screen, so self is tested first. A product without an id ends
    // here too, which makes the dereference of product.id below valid.
    if (!self || !confirmed || !product.id)
        co_return;
    crud::LoadingOverlayPort* overlay = crud::loadingOverlay(m_container);
    auto feedback = crud::PageWriteFeedback::make(this, overlay);
    feedback->showBusy(S::of(this).deleting());
    // The repo is a local of the coroutine and so stays alive until the awaited delete has
    // finished.
    ProductRepo repo(crud::requireClientSession(m_container), overlay);
    auto deleting = repo.deleteProduct(feedback, QString::number(*product.id), m_container);
    co_await deleting;
}

QCoro::Task<void> ProductListScreen::scanBarcode()
{
    auto* camera = m_context.service<CameraFrames>(QString::fromLatin1(channels::cameraFrames));
    // The grid shows the products that hold the code at once.
    auto scanning
        = scanIntoSearch(this, camera, [this](const QString& code) { m_searchField->setText(code); }, m_busy);
    // An empty result means no code was read, and the search stays as it is. Otherwise surrounding
    // spaces are dropped before the lookup, so " 4006381 " is handled as "4006381".
    const std::optional<QString> code = co_await scanning;
    if (!code)
        co_return;
    auto handling = handleScannedCode(code->trimmed());
    co_await handling;
}

QCoro::Task<void> ProductListScreen::handleScannedCode(QString code)
{
    QPointer<ProductListScreen> self(this);
    m_searchField->setText(code);
    const auto products = m_container.read(productProvider);
    // A code that belongs to a listed product needs nothing more, as the search text set above
    // already filters the grid to it.
    if (const QList<Product>* list = products.valueOrNull(); list && productWithCode(*list, code))
        co_return;
    if (m_context.overlay)
        m_context.overlay->showInfo(QStringLiteral("Product not found. Opening Add Product screen..."));
    // No product is passed, only the code, so the page opens for a new product that carries the
    // scanned code.
    const std::any arguments = AddProductArguments { std::nullopt, code };
    auto opening = openProductRoute(this, m_hooks, QStringLiteral("/AddProducts"), arguments);
    // Unlike addProduct, this waits for the page to complete, so that the refresh below can pick
    // up a product saved there. The screen may be gone by then, hence the check before m_container
    // is used.
    co_await opening;
    if (!self)
        co_return;
    m_container.refresh(productProvider);
}

} // namespace orvella::products
