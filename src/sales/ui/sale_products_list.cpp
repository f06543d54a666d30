/*
 * Lists the products to sell, narrows them by search text or scanned code, and puts the tapped one
 * in the cart or hands it to a popup. Data runs from productProvider through showState(), which
 * copies it to m_products, to showRows(), which filters it into m_shown, and on to
 * buildMoreRows(), which makes the cards in batches. A search change enters the same path at
 * showRows(). Whatever replaces m_products must refilter at once, since m_shown holds pointers to
 * products.
 */
#include "sales/ui/sale_products_list.h"

#include "core/navigation/navigator.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/platform/camera_frames.h"
#include "core/platform/channels.h"
#include "core/runtime/app_context.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/scroll_near_end.h"
#include "core/widgets/bar_code_button.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/widgets/search_scan.h"
#include "core/l10n/s.h"
#include "products/logic/add_product_arguments.h"
#include "products/logic/product_providers.h"
#include "sales/logic/cart_provider.h"
#include "sales/logic/sale_screen/sale_product_rows.h"
#include "sales/ui/product_card.h"
#include "sales/ui/widgets/sales_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::sales {

namespace ss = sales_style;

namespace {

// The values are page indexes of m_area, so their order must match the order in which buildArea()
// adds the pages.
enum AreaPage { Loading, Failed, Empty, Rows };

constexpr char kItemAlreadyAdded[] = "Item already added";
constexpr char kOpeningAddProduct[] = "Product not found. Opening Add Product screen...";

QLabel* centredText(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(ui::role::kMuted.name()));
    return label;
}

} // namespace

// The widgets are built before the watch is set up, because showState() writes to m_area, m_error
// and m_rows. The closing showState() call shows what the provider holds now instead of waiting
// for its next change.
SaleProductsList::SaleProductsList(
    AppContext& context, std::optional<parties::Party> customer, SalesScreenHooks hooks, QWidget* parent)
    : ContextScreen(context, parent)
    , m_customer(std::move(customer))
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("saleProductsList"));
    auto* body = new QWidget;
    auto* column = ui::column(body, {24, 12, 24, 12}, 10);
    column->addWidget(buildTitleBar());
    column->addWidget(buildSearchRow());
    column->addWidget(buildArea(), 1);
    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(body, m_container, this));

    m_productsWatch = m_container.watch(products::productProvider, this, [this](const auto&) { showState(); });
    showState();
}

SaleProductsList::~SaleProductsList() = default;

QWidget* SaleProductsList::buildTitleBar()
{
    auto* bar = new QWidget(this);
    auto* row = ui::row(bar, {0, 0, 0, 0});
    auto* title = ss::pageTitle(S::of(this).addItems(), bar);
    title->setObjectName(QStringLiteral("saleProductsTitle"));
    row->addWidget(title);
    row->addStretch(1);
    auto* close = ss::iconButton(ss::Icon::Close, ui::role::kInk, S::of(this).cancel(), bar, 22);
    close->setObjectName(QStringLiteral("saleProductsClose"));
    connect(close, &QToolButton::clicked, this, &SaleProductsList::closePicker);
    row->addWidget(close);
    return bar;
}

QWidget* SaleProductsList::buildSearchRow()
{
    const S& s = S::of(this);
    auto* bar = new QWidget(this);
    auto* row = ui::row(bar, {0, 0, 0, 0}, 12);
    TextFieldOptions options;
    options.label = s.productCode();
    options.hint = s.scanCode();
    m_search = new PosModernTextField(options, bar);
    m_search->setObjectName(QStringLiteral("saleProductSearch"));
    // Typed and scanned text both arrive here, as scan() also writes to this field. Trimming keeps
    // stray spaces around a code from spoiling the match.
    connect(m_search->lineEdit(), &QLineEdit::textChanged, this,
        [this](const QString& text) { setSearchText(text.trimmed()); });
    row->addWidget(m_search, 3);
    auto* scanner = new BarCodeButton(bar);
    scanner->setObjectName(QStringLiteral("saleProductScan"));
    scanner->setFixedHeight(48);
    connect(scanner, &BarCodeButton::clicked, this, [this] { scan(); });
    row->addWidget(scanner, 1, Qt::AlignVCenter);
    return bar;
}

QWidget* SaleProductsList::buildArea()
{
    m_area = new QStackedWidget(this);
    m_area->setObjectName(QStringLiteral("saleProductsArea"));
    m_area->addWidget(ui::loadingPage(QStringLiteral("saleProductsLoading"), m_area));
    m_error = centredText(QStringLiteral("saleProductsError"), m_area);
    m_area->addWidget(m_error);
    auto* empty = centredText(QStringLiteral("saleProductsEmpty"), m_area);
    empty->setText(S::of(this).noProductFound());
    m_area->addWidget(empty);

    m_scroll = ui::scrollArea(m_area, QStringLiteral("saleProductsRows"));
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* holder = new QWidget(m_scroll);
    holder->setObjectName(QStringLiteral("saleProductsHolder"));
    holder->setStyleSheet(QStringLiteral("#saleProductsHolder { background: transparent; }"));
    auto* holderColumn = ui::column(holder, {0, 0, 4, 0});
    // The cards get a layout of their own inside the holder, so showRows() can empty it without
    // removing the stretch below, which keeps a short list at the top.
    m_rows = ui::column(nullptr, 8);
    holderColumn->addLayout(m_rows);
    holderColumn->addStretch(1);
    m_scroll->setWidget(holder);
    ui::whenScrolledNearEnd(m_scroll, 200, this, [this] { buildMoreRows(); });
    m_area->addWidget(m_scroll);
    return m_area;
}

std::optional<QString> SaleProductsList::partyType() const
{
    return m_customer ? m_customer->type : std::nullopt;
}

void SaleProductsList::setSearchText(const QString& text)
{
    m_searchText = text;
    // While no filter applies the hint asks for a scan, else it repeats the search.
    m_search->lineEdit()->setPlaceholderText(isNoProductFilter(m_searchText) ? S::of(this).scanCode() : m_searchText);
    showRows();
}

// An error shows only when no refresh is running. During a refresh the last value stays listed if
// there is one, otherwise the loading page appears.
void SaleProductsList::showState()
{
    const auto list = m_container.read(products::productProvider);
    if (list.hasError() && !list.isRefreshing()) {
        m_error->setText(QStringLiteral("Error: ") + list.errorMessage());
        m_area->setCurrentIndex(Failed);
        return;
    }
    if (!list.hasValue()) {
        m_area->setCurrentIndex(Loading);
        return;
    }
    m_products = *list.value();
    showRows();
}

// Rebuilds the list from the first row. Without a loaded value it leaves the page as it is; a
// search typed meanwhile is kept in m_searchText and applied when showState() brings the products.
void SaleProductsList::showRows()
{
    const auto list = m_container.read(products::productProvider);
    if (!list.hasValue())
        return;
    m_shown = filterSaleProducts(m_products, m_searchText);
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        // Deleting a layout item does not delete its widget, so the card has to be deleted
        // separately, while the item can still name it.
        delete item->widget();
        delete item;
    }
    m_built = 0;
    if (m_shown.isEmpty()) {
        m_area->setCurrentIndex(Empty);
        return;
    }
    m_area->setCurrentIndex(Rows);
    // A new filter result starts at its top, not at the scroll position of the previous one.
    m_scroll->verticalScrollBar()->setValue(0);
    buildMoreRows();
}

// Adds the next kRowBatch cards after the m_built already there. With 150 products, successive
// calls end at 60, 120 and 150; a further call finds m_built equal to the end and returns, so the
// scroll hook may call it repeatedly.
void SaleProductsList::buildMoreRows()
{
    const int to = int(qMin<qsizetype>(m_shown.size(), m_built + kRowBatch));
    if (m_built >= to)
        return;
    const S& s = S::of(this);
    const SaleProductLabels labels { s.outOfStock(), s.stocks(), s.combo() };
    for (int i = m_built; i < to; ++i) {
        const products::Product& product = *m_shown.at(i);
        const SaleProductRow row = saleProductRow(product, partyType(), labels);
        auto* card = new ProductCard(
            product.productName.value_or(QString()), row.price, row.stockLabel, product.productPicture);
        // The card keeps its own copy, because the pointer in m_shown is tied to m_products, which
        // the next provider change replaces.
        const products::Product copy = product;
        connect(card, &ProductCard::tapped, this, [this, copy] { tapProduct(copy); });
        m_rows->addWidget(card);
    }
    m_built = to;
    // If the batch does not fill the view there is no scrolling to trigger the near-end hook, so
    // the next batch is asked for here.
    ui::whenNothingToScroll(m_scroll, this, [this] { buildMoreRows(); });
}

// The order of the checks matters: a combo goes to the cart before the stock and duplicate checks,
// so neither applies to it. The product is taken by value, so the coroutine owns it for its whole
// run.
QCoro::Task<void> SaleProductsList::tapProduct(products::Product product)
{
    const S& s = S::of(this);
    CartNotifier& cart = m_container.read(cartNotifier);
    if (isComboProduct(product)) {
        // Computes the row again with the same product and party type as the card, so the cart
        // line gets the price that the card displays.
        const SaleProductRow row = saleProductRow(product, partyType(), { s.outOfStock(), s.stocks(), s.combo() });
        cart.addToCart(comboCartLine(product, row.price), false);
        closePicker();
        co_return;
    }
    // Zero and negative stock both count as empty.
    const bool empty = !(product.totalStock() > 0);
    if (empty) {
        if (m_context.overlay)
            m_context.overlay->showError(s.outOfStock());
        co_return;
    }
    // A product without an id is compared as 0.
    const qint64 id = product.id.value_or(0);
    for (const SaleCartModel& line : std::as_const(cart.cartItemList)) {
        if (line.productId == id) {
            if (m_context.overlay)
                m_context.overlay->showInfo(QString::fromLatin1(kItemAlreadyAdded));
            co_return;
        }
    }
    if (m_hooks.showAddItemPopup) {
        QPointer<SaleProductsList> self(this);
        // The popup may call back after the picker has been destroyed, hence the guarded pointer.
        m_hooks.showAddItemPopup(this, product, partyType(), [self] {
            if (self)
                self->closePicker();
        });
        co_return;
    }
    // Without the batch popup in this build, a page names it.
    if (auto* navigator = navigation::Navigator::of(this))
        [[maybe_unused]] auto shown = navigator->push(salesStandInPage(QStringLiteral("Batch Selection")));
}

// Writes the scanned code to the search field, which filters the list through textChanged, then
// decides whether the code is known. A cancelled scan, which yields no code, ends here with
// nothing further done.
QCoro::Task<void> SaleProductsList::scan()
{
    QPointer<SaleProductsList> self(this);
    auto* camera = m_context.service<CameraFrames>(QString::fromLatin1(channels::cameraFrames));
    auto scanning
        = scanIntoSearch(this, camera, [this](const QString& code) { m_search->setText(code); }, m_scanning);
    const std::optional<QString> code = co_await scanning;
    if (!code)
        co_return;
    const auto list = m_container.read(products::productProvider);
    // The lookup uses the provider's full list, not the filtered m_shown. While no list is loaded
    // it is empty, so no code matches and the add-product path follows.
    const QList<products::Product> products = list.hasValue() ? *list.value() : QList<products::Product> {};
    if (findProductByScannedCode(products, *code))
        co_return;
    if (m_context.overlay)
        m_context.overlay->showInfo(QString::fromLatin1(kOpeningAddProduct));
    auto* navigator = navigation::Navigator::of(this);
    if (!navigator)
        co_return;
    const QString route = QStringLiteral("/AddProducts");
    std::any arguments = products::AddProductArguments { std::nullopt, code->trimmed() };
    QWidget* page = m_hooks.routePage ? m_hooks.routePage(route, arguments) : nullptr;
    if (!page && !navigator->hasRoute(route))
        page = salesStandInPage(QStringLiteral("Add Product"));
    auto adding = page ? navigator->push(page) : navigator->push(route, std::move(arguments));
    // Waits for the add-product screen before refreshing, so that the reload can include a product
    // added there. The picker may be destroyed during the wait, which is why self is tested before
    // m_container is used.
    co_await adding;
    if (self)
        m_container.refresh(products::productProvider);
}

// Shared exit of the close button, the combo tap and the batch popup's callback.
void SaleProductsList::closePicker()
{
    navigation::popIfOnTop(this);
}

} // namespace orvella::sales
