/*
 * Shows one product as the server returns it, reloaded by id, and starts the actions on it. The
 * product details and the business record are both watched, and either one runs showState(), which
 * picks the loading, error or content page of the stack and builds the content afresh from the
 * loaded product. buildBody() stores the column widgets that layOutColumns() rearranges on a
 * rebuild or a resize. Editing and deleting are coroutines that share m_busy and look at a
 * QPointer after waiting, because the screen can be closed in the meantime.
 */
#include "products/ui/product_details_screen.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/l10n/s.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/session/session.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/delete_confirmation_dialog.h"
#include "core/widgets/denied_page.h"
#include "core/widgets/picture_cache.h"
#include "products/logic/add_product_arguments.h"
#include "products/logic/product_providers.h"
#include "products/logic/product_repo.h"
#include "products/ui/batch_actions.h"
#include "products/ui/product_details_sections.h"
#include "products/ui/widgets/product_branch_prompt.h"
#include "products/ui/widgets/product_popup_menu.h"
#include "products/ui/widgets/product_style.h"
#include "products/ui/widgets/read_states.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>

namespace orvella::products {

namespace {

// Page indexes in m_state, so Loading and Failed must match the order in which readStates() fills
// the stack. The content page is added later and shown by its widget, as it is replaced on each
// rebuild.
enum StatePage { Loading, Failed, Content };

// Used by the bar, the body and the width sum in layOutColumns(); they have to share it for the
// column switch to come at the right width.
constexpr int kSideMargin = 50;

} // namespace

// Of the given product the id alone is used; what is shown comes from fetchProductDetails(). A
// missing id becomes "0". The picture cache belongs to the screen and so outlives the content
// widgets, which are replaced on each rebuild.
ProductDetailsScreen::ProductDetailsScreen(
    AppContext& context, const Product& product, ProductScreenHooks hooks, QWidget* parent)
    : ContextScreen(context, parent)
    , m_hooks(std::move(hooks))
    , m_pictures(new PictureCache(this))
    , m_id(QString::number(product.id.value_or(0)))
{
    setObjectName(QStringLiteral("productDetailsScreen"));
    const ReadStates states = readStates(QStringLiteral("productDetailsState"),
        QStringLiteral("productDetailsLoading"), QStringLiteral("productDetailsError"));
    m_state = states.stack;
    m_errorText = states.errorText;
    m_errorText->setObjectName(QStringLiteral("productDetailsErrorText"));

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(m_state, m_container, this));
    m_watch = m_container.watch(fetchProductDetails(m_id), this, [this](const auto&) { showState(); });
    // The user's rights come with the business record.
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) { showState(); });
    showState();
}

ProductDetailsScreen::~ProductDetailsScreen() = default;

// An error of the details wins over everything else. The business record merely has to be settled:
// one that failed counts too, so the page does not hang on loading, and the permission check in
// buildBody() then decides with what it has.
void ProductDetailsScreen::showState()
{
    const auto loaded = m_container.read(fetchProductDetails(m_id));
    if (loaded.hasError()) {
        m_errorText->setText(loaded.errorMessage());
        m_state->setCurrentIndex(Failed);
        return;
    }
    const auto business = m_container.read(businessInfoProvider);
    if (!loaded.hasValue() || (!business.hasValue() && !business.hasError())) {
        m_state->setCurrentIndex(Loading);
        return;
    }
    m_product = *loaded.value();
    // Built before the old content is taken away: buildBody() points m_columns, m_columnsLayout
    // and m_hero at the new widgets, so layOutColumns() no longer reaches the old ones.
    QWidget* content = buildContent(*m_product);
    if (m_content) {
        // The old content leaves the screen at once (nothing finds it any more) and goes once
        // the event that may be running inside it has returned.
        m_state->removeWidget(m_content);
        m_content->hide();
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    m_content = content;
    m_state->addWidget(content);
    m_state->setCurrentWidget(content);
    // Fresh columns start stacked and no resize event need follow, so the present width is applied
    // here.
    layOutColumns();
}

QWidget* ProductDetailsScreen::buildContent(const Product& product)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("productDetailsContent"));
    auto* column = ui::column(content, {0, 0, 0, 0}, 0);
    column->addWidget(buildBar(product));
    column->addWidget(buildBody(product), 1);
    return content;
}

QWidget* ProductDetailsScreen::buildBar(const Product& product)
{
    const S& s = S::of(this);
    auto* bar = new QWidget;
    auto* row = ui::row(bar, {kSideMargin, 12, kSideMargin, 4}, 10);
    auto* title = ui::pageTitle(s.productDetails(), QStringLiteral("productDetailsTitle"), bar);
    // The badge shows the type in capitals, or SINGLE when there is none; the comparisons in
    // buildBody() use the stored spelling.
    auto* type = style::badge(product.productType ? product.productType->toUpper() : QStringLiteral("SINGLE"),
        ui::role::kAccent, bar);
    type->setObjectName(QStringLiteral("productTypeBadge"));
    auto* edit = style::outlinedButton(s.edit(), bar);
    edit->setObjectName(QStringLiteral("productDetailsEdit"));
    edit->setIcon(style::icon(style::Icon::Edit, ui::role::kAccent));
    connect(edit, &QPushButton::clicked, this, [this] { editProduct(); });
    auto* remove = style::dangerButton(s.delete_(), bar);
    remove->setObjectName(QStringLiteral("productDetailsDelete"));
    remove->setIcon(style::icon(style::Icon::Delete, Qt::white));
    connect(remove, &QPushButton::clicked, this, [this] { deleteProduct(); });
    row->addWidget(title);
    row->addWidget(type);
    row->addStretch(1);
    row->addWidget(edit);
    row->addWidget(remove);
    return bar;
}

QWidget* ProductDetailsScreen::buildBody(const Product& product)
{
    if (!PermissionService(m_container).hasPermission(QStringLiteral("products.read"))) {
        // The old layout goes with the old content. With the pointer null, layOutColumns() returns
        // before it would touch m_hero, which is not reset here.
        m_columns = nullptr;
        m_columnsLayout = nullptr;
        return deniedPage(QStringLiteral("productDetailsDenied"));
    }
    const QString symbol = orvella::currency();
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("productDetailsScroll"));
    scroll->setWidgetResizable(true);
    ui::makeTransparent(scroll);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("productDetailsHolder"));
    // The selector names the holder, so the transparent background is not passed on to the cards
    // inside it.
    holder->setStyleSheet(QStringLiteral("#productDetailsHolder { background: transparent; }"));
    auto* margins = ui::column(holder, {kSideMargin, 12, kSideMargin, 30});

    m_columns = new QWidget(holder);
    m_columnsLayout = new QBoxLayout(QBoxLayout::TopToBottom, m_columns);
    m_columnsLayout->setContentsMargins(0, 0, 0, 0);
    m_columnsLayout->setSpacing(18);
    m_hero = details_sections::heroCard(product, symbol, m_pictures);
    auto* sections = new QWidget(m_columns);
    auto* sectionColumn = ui::column(sections, {0, 0, 0, 0}, 16);
    sectionColumn->addWidget(details_sections::generalInfoSection(product));
    sectionColumn->addWidget(details_sections::pricingAndTaxSection(product, symbol));
    sectionColumn->addWidget(details_sections::datesAndWarrantySection(product));
    if (product.productType == QLatin1String("variant")) {
        QPointer<ProductDetailsScreen> self(this);
        sectionColumn->addWidget(
            details_sections::variantsSection(product, symbol, [self](int position, QWidget* button) {
                if (self)
                    self->openBatchMenu(position, button);
            }));
    }
    if (product.productType == QLatin1String("combo"))
        sectionColumn->addWidget(details_sections::comboSection(product, symbol));
    sectionColumn->addStretch(1);
    m_columnsLayout->addWidget(m_hero, 0, Qt::AlignTop);
    m_columnsLayout->addWidget(sections, 1);
    margins->addWidget(m_columns);
    margins->addStretch(1);
    scroll->setWidget(holder);
    return scroll;
}

void ProductDetailsScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutColumns();
}

void ProductDetailsScreen::layOutColumns()
{
    if (!m_columnsLayout)
        return;
    // The width inside the body's margins (and beside the scroll bar's room).
    const int inner = width() - 2 * kSideMargin;
    // The limit itself still stacks: a screen 1000 wide leaves 900 and gets one column, 1001
    // leaves 901 and gets two.
    m_twoColumns = inner > kTwoColumnsAbove;
    m_columnsLayout->setDirection(m_twoColumns ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (m_twoColumns)
        m_hero->setFixedWidth(360);
    else {
        // setFixedWidth() sets both the minimum and the maximum, so both are undone for the hero
        // to fill the row again.
        m_hero->setMinimumWidth(0);
        m_hero->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void ProductDetailsScreen::openBatchMenu(int position, QWidget* button)
{
    if (!m_product || !m_product->stocks || position >= m_product->stocks->size())
        return;
    const S& s = S::of(this);
    // The entries run later, when a reload may have replaced m_product. Copies keep the product,
    // the batch and the position in agreement with the row that was clicked.
    const Product product = *m_product;
    const Stock batch = product.stocks->at(position);
    QPointer<ProductDetailsScreen> self(this);
    auto* menu = new ProductPopupMenu(QStringLiteral("batchMenu"), this);
    menu->addEntry(QStringLiteral("batchView"), style::Icon::Eye, s.view(), [self, product, position] {
        if (self)
            viewBatchModal(self, product, position);
    });
    // The batch is edited in the purchase line sheet; without it the entry is left out.
    if (m_hooks.editBatch) {
        menu->addEntry(
            QStringLiteral("batchEdit"), style::Icon::Edit, s.edit(), [self, product, batch, position] {
                if (self && self->m_hooks.editBatch)
                    self->m_hooks.editBatch(self, product, batch, position);
            });
    }
    menu->addEntry(
        QStringLiteral("batchAddStock"), style::Icon::Plus, s.addStock(), [self, product, position] {
            if (self) [[maybe_unused]]
                auto running = addStockPopUp(self, self->m_container, product, position, self->m_id);
        });
    menu->addEntry(
        QStringLiteral("batchDelete"), style::Icon::Delete, s.delete_(),
        [self, batch] {
            if (self) [[maybe_unused]]
                auto running = showEditDeletePopUp(self, self->m_container, batch, self->m_id);
        },
        true);
    // The menu starts 200 pixels left of the button's right edge, at its lower edge: a button 32
    // wide and 32 high gives the offset (-168, 32).
    menu->popupAt(button->mapToGlobal(QPoint(button->width() - 200, button->height())));
}

// m_busy covers the branch prompt alone and is released before the product page opens. A second
// click during the prompt does nothing. The arguments hold a copy of the product, so a reload of
// this screen does not change what the page was given.
QCoro::Task<void> ProductDetailsScreen::editProduct()
{
    if (m_busy || !m_product)
        co_return;
    m_busy = true;
    QPointer<ProductDetailsScreen> self(this);
    auto checking = branchPromptAllows(this, m_container);
    const bool allowed = co_await checking;
    if (!self)
        co_return;
    m_busy = false;
    if (!allowed || !m_product)
        co_return;
    // The product page refreshes these details itself after a save.
    const std::any arguments = AddProductArguments { *m_product, {} };
    auto opening = openProductRoute(this, m_hooks, QStringLiteral("/AddProducts"), arguments);
    co_await opening;
}

// m_busy is taken after the confirmation, so a declined question has nothing to reset; while it is
// set, neither a deletion nor an edit starts.
QCoro::Task<void> ProductDetailsScreen::deleteProduct()
{
    if (m_busy)
        co_return;
    QPointer<ProductDetailsScreen> self(this);
    auto asking = showDeleteConfirmationDialog(this, QStringLiteral("product"));
    const bool confirmed = co_await asking;
    if (!self || !confirmed)
        co_return;
    m_busy = true;
    crud::LoadingOverlayPort* overlay = crud::loadingOverlay(m_container);
    auto feedback = crud::PageWriteFeedback::make(this, overlay);
    feedback->showBusy(S::of(this).deleting());
    ProductRepo repo(crud::requireClientSession(m_container), overlay);
    auto deleting = repo.deleteProduct(feedback, m_id, m_container);
    const bool deleted = co_await deleting;
    if (!self)
        co_return;
    // Reset after a refusal as well, so that the user can try again.
    m_busy = false;
    // Only a product the server has deleted takes its screen with it; after a refusal the
    // screen stays with its data and the snack bar says why.
    if (deleted) {
        navigation::popIfOnTop(this);
    }
}

} // namespace orvella::products
