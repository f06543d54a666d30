/*
 * Builds the point-of-sale page around one PosSaleState: the panels ask for actions by signals,
 * the screen carries them out on the state or opens a sheet, and the state's own signals bring
 * back a new body, layout, message or finished sale. showBody picks the page from the state's
 * body, while layoutBody picks what is visible from the width, the customer panel and the chosen
 * tab. Sheets, scans and entered codes are refused while a sale is completing. The longer jobs are
 * coroutines, which check after a wait that the screen still exists before they use it again.
 */
#include "pos/ui/pos_sale_screen.h"

#include "catalogue/logic/catalogue_providers.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/denied_page.h"
#include "core/widgets/screen_tab_order.h"
#include "core/crud/client_session_provider.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/navigation/frame_scheduler.h"
#include "core/navigation/navigator.h"
#include "core/platform/app_lifecycle.h"
#include "core/platform/camera_frames.h"
#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/runtime/app_context.h"
#include "core/session/ui/branch_prompt.h"
#include "core/state/provider_container.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/shown_watch.h"
#include "core/ui/style_kit.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/barcode_scanner_widget.h"
#include "core/widgets/overlay_dialog.h"
#include "pos/logic/pos_cart_lines.h"
#include "pos/logic/pos_pricing.h"
#include "pos/logic/pos_sale_state.h"
#include "pos/ui/batch_popup.h"
#include "pos/ui/catalogue_panel.h"
#include "pos/ui/checkout_column.h"
#include "pos/ui/customer_card.h"
#include "pos/ui/customer_panel.h"
#include "pos/ui/customer_picker_sheet.h"
#include "pos/ui/item_tax_sheet.h"
#include "pos/ui/mobile_tabs.h"
#include "pos/ui/pos_header_bar.h"
#include "pos/ui/pos_style.h"
#include "pos/ui/product_detail_sheet.h"
#include "pos/ui/product_grid.h"
#include "pos/ui/sale_success_dialog.h"
#include "pos/ui/shipping_dialog.h"
#include "products/logic/add_product_arguments.h"
#include "products/logic/product_providers.h"
#include "tax/logic/tax_providers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella::pos {

namespace ps = pos_style;

namespace {

// The values are the indices of m_body, so their order must be the order in which the constructor
// adds the pages. showBody and the F2 key rely on it.
enum BodyPage { LoadingPage, ErrorPage, DeniedPage, ReadyPage };

// Computes provider again and waits for its answer. A failure is passed by: it reaches the
// screen through the provider itself.
template <class P> QCoro::Task<void> refreshAndWait(state::ProviderContainer& container, const P& provider)
{
    // The catch also lets refreshCatalogue go on to its next provider and reach the lines that
    // clear its busy flag.
    try {
        container.refresh(provider);
        auto answer = container.future(provider);
        co_await answer;
    } catch (const std::exception&) {
    }
}

} // namespace

PosSaleScreen::PosSaleScreen(AppContext& context, std::optional<parties::Party> customer, PosScreenHooks hooks,
                             QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("posSaleScreen"));
    // The state comes before the panels because each of them is given a reference to it. The
    // screen is its parent and so deletes it.
    m_state = new PosSaleState(*context.container, std::move(customer), this,
                               context.service<Clock>(QString::fromLatin1(channels::clock)));
    // The silent refresh runs only while the screen is before the user: not under another page,
    // tab or section, nor in a minimised window. Shown again, it refreshes at once.
    ui::holdWhileHidden(m_state->refreshTimer(), this,
                        context.service<AppLifecycle>(QString::fromLatin1(channels::appLifecycle)));
    // The state may call these ports when the screen is already gone, so they hold a QPointer
    // instead of this. Without a screen the branch check answers false and the write feedback is
    // null.
    QPointer<PosSaleScreen> self(this);
    m_state->setPorts({[self]() -> QCoro::Task<bool> {
                           if (!self)
                               co_return false;
                           auto asking = checkActionWhenNoBranch(self, *self->m_context.container);
                           const bool allowed = co_await asking;
                           co_return allowed;
                       },
                       [self]() -> std::shared_ptr<crud::WriteFeedback> {
                           if (!self)
                               return nullptr;
                           return crud::PageWriteFeedback::make(self, crud::loadingOverlay(*self->m_context.container));
                       }});

    m_outer = ui::column(this, 0);
    auto* header = new PosHeaderBar(*m_state, this);
    connect(header, &PosHeaderBar::branchesRequested, this,
            [this] { [[maybe_unused]] auto opening = openRoute(QStringLiteral("/branch"), {}); });
    m_outer->addWidget(header);
    m_outer->addSpacing(12);
    m_tabs = new MobileTabs(*m_state, this);
    m_outer->addWidget(m_tabs);
    m_outer->addSpacing(10);

    // Pages go in the order of BodyPage: loading, error, denied, ready. A page put in between
    // would shift the indices that showBody sets.
    m_body = new QStackedWidget(this);
    m_body->addWidget(ui::loadingPage(QStringLiteral("posLoading"), m_body, QSize(180, 6)));
    m_error = ps::label(QString(), 14, 500, ui::role::kDanger, m_body);
    m_error->setObjectName(QStringLiteral("posError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_body->addWidget(m_error);
    // The refusal card scrolls in a low window rather than making the screen taller than it.
    auto* deniedScroll = ui::scrollArea(m_body, QStringLiteral("posDeniedScroll"));
    deniedScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    deniedScroll->setWidget(deniedPage(QStringLiteral("posDenied"), deniedScroll));
    // The viewport is a widget of its own with its own fill, apart from the area's style sheet, so
    // it is turned off separately.
    deniedScroll->viewport()->setAutoFillBackground(false);
    m_body->addWidget(deniedScroll);

    auto* ready = new QWidget(m_body);
    ready->setObjectName(QStringLiteral("posReady"));
    QHBoxLayout* readyRow = ui::row(ready, {0, 0, 0, 0}, 14);
    m_catalogue = new CataloguePanel(*m_state, ready);
    readyRow->addWidget(m_catalogue, 1);
    // layoutBody addresses these two by index: 0 is the checkout column, 1 the customer panel.
    m_side = new QStackedWidget(ready);
    m_checkout = new CheckoutColumn(*m_state, m_side);
    m_side->addWidget(m_checkout);
    m_customerPanel = new CustomerPanel(context, *m_state, m_side);
    m_side->addWidget(m_customerPanel);
    readyRow->addWidget(m_side);
    m_body->addWidget(ready);
    m_outer->addWidget(m_body, 1);

    // The position counts in the state's whole product list, which is where it is looked up, so
    // the panel must not send a position within a filtered view.
    connect(m_catalogue, &CataloguePanel::detailsRequested, this, [this](int position) {
        if (refuseWhileCompleting())
            return;
        showProductDetailSheet(this, *m_state, m_state->catalogue().products().at(position));
    });
    // QCoro starts a task at once and lets it run on after the task object is destroyed, so
    // dropping the result here does not cancel the scan. The other discarded tasks of this screen
    // work the same way.
    connect(m_catalogue, &CataloguePanel::scanRequested, this, [this] { [[maybe_unused]] auto scanning = scanProduct(); });
    connect(m_catalogue, &CataloguePanel::refreshRequested, this,
            [this] { [[maybe_unused]] auto refreshing = refreshCatalogue(); });
    connect(m_catalogue, &CataloguePanel::codeEntered, this, &PosSaleScreen::codeEntered);
    connect(m_checkout, &CheckoutColumn::selectCustomerRequested, this, [this] {
        if (!refuseWhileCompleting())
            openCustomerPicker();
    });
    connect(m_checkout, &CheckoutColumn::shippingRequested, this, [this] {
        if (!refuseWhileCompleting())
            showShippingDialog(this, *m_state);
    });
    connect(m_checkout, &CheckoutColumn::taxRequested, this, [this](int index) {
        if (!refuseWhileCompleting())
            showItemTaxSheet(this, *m_state, index, m_state->taxes());
    });
    connect(m_checkout, &CheckoutColumn::completeRequested, this, &PosSaleScreen::completeSale);

    // Qt::Key_Enter is the keypad's key and Qt::Key_Return the main one, so both need an entry.
    // The shortcuts act only while the focus is inside this screen, and completeSale itself checks
    // whether the sale can be completed.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_F12), QKeySequence(Qt::CTRL | Qt::Key_Return),
                                     QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &PosSaleScreen::completeSale);
    }
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    refresh->setContext(Qt::WindowShortcut); // wherever the focus is, while the screen is shown
    connect(refresh, &QShortcut::activated, this, [this] { [[maybe_unused]] auto refreshing = refreshCatalogue(); });

    // The keyboard's order follows the screen: the catalogue's search, filters, pills and
    // cards, then the sale's column top to bottom (customer, phone, lines, payment, checkout).
    // F2 goes to the customer's name.
    new ui::ScreenTabOrder(this, {header, m_catalogue, m_side});
    auto* customerKey = new QShortcut(QKeySequence(Qt::Key_F2), this);
    customerKey->setContext(Qt::WidgetWithChildrenShortcut);
    // In the narrow layout the name field may sit on the hidden tab, and a hidden field can't take
    // the focus at once. So the tab is changed first, layoutBody shows the column, and only then
    // is the focus set. With a width of 800, tab 0 and no panel, the tab becomes 1 and m_side
    // replaces the catalogue.
    connect(customerKey, &QShortcut::activated, this, [this] {
        if (m_body->currentIndex() != ReadyPage)
            return;
        if (!m_wide && !m_state->showCustomerPanel() && m_state->mobileTabIndex() != 1)
            m_state->setMobileTabIndex(1);
        layoutBody();
        m_checkout->customerCard()->nameField()->setFocus(Qt::ShortcutFocusReason);
    });

    connect(m_state, &PosSaleState::bodyChanged, this, &PosSaleScreen::showBody);
    connect(m_state, &PosSaleState::bodyChanged, header, &PosHeaderBar::refresh);
    connect(m_state, &PosSaleState::cartChanged, header, &PosHeaderBar::refresh);
    connect(m_state, &PosSaleState::panelChanged, this, &PosSaleScreen::layoutBody);
    // The overlay may be null, in which case the message is dropped. The floating errors further
    // down don't need it, as they are shown on the screen itself.
    connect(m_state, &PosSaleState::toast, this, [this](const QString& text) {
        if (m_context.overlay)
            m_context.overlay->showToast(text);
    });
    connect(m_state, &PosSaleState::overlayError, this, [this](const QString& text) {
        if (m_context.overlay)
            m_context.overlay->showError(text);
    });
    connect(m_state, &PosSaleState::floatingError, this,
            [this](const QString& text) { ui::TolvaneCustomSnackBar::show(this, false, text); });
    connect(m_state, &PosSaleState::saleCompleted, this, [this](const CompletedSale& sale) {
        OverlayDialog* dialog = showSaleSuccessDialog(this, sale, m_hooks);
        QPointer<PosSaleScreen> guard(this);
        // Closing the dialog gives the focus back to the search, ready for the next customer's
        // first scan.
        connect(dialog, &OverlayDialog::finished, this, [guard] {
            if (guard)
                guard->focusSearch();
        });
    });

    // Every opening starts from an empty cart, once the screen stands.
    if (context.frames) {
        // The start waits for the first frame, so the showBody call at the end of the constructor
        // runs before it and shows the state as it was created. The callback therefore calls
        // showBody again. Without a frame scheduler the state starts right here, ahead of that
        // last call.
        context.frames->addPostFrameCallback(this, [this] {
            m_state->start();
            showBody();
        });
    } else {
        m_state->start();
    }
    showBody();
    layoutBody();
}

PosSaleScreen::~PosSaleScreen() = default;

// The limits themselves belong to the next step: 599 gives 16, 600 gives 30, 999 gives 30 and 1000
// gives 50.
int PosSaleScreen::sideMargin(int width)
{
    if (width < 600)
        return 16;
    if (width < 1000)
        return 30;
    return 50;
}

void PosSaleScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutBody();
}

// Works everything out afresh from the width and the state, so it can be called at any time and as
// often as needed. The constructor, a resize, a panel change and F2 all come here.
void PosSaleScreen::layoutBody()
{
    const int width = this->width();
    const int side = sideMargin(width);
    m_outer->setContentsMargins(side, 15, side, 15);
    // The width is the screen's own, before the margins: 850 is still narrow, 851 is wide. At 851
    // the margins take 60, the side column 380 and the gap 14, which leaves 397 for the catalogue.
    m_wide = width > kWideAbove;
    m_tabs->setVisible(!m_wide);
    const bool panel = m_state->showCustomerPanel();
    m_side->setCurrentIndex(panel ? 1 : 0);
    if (m_wide) {
        m_catalogue->setVisible(true);
        m_side->setVisible(true);
        m_side->setFixedWidth(380);
    } else {
        // An open customer panel takes the whole body whichever tab is chosen, since it has no tab
        // of its own.
        const bool showSide = panel || m_state->mobileTabIndex() == 1;
        m_catalogue->setVisible(!showSide);
        m_side->setVisible(showSide);
        // setFixedWidth sets both the minimum and the maximum, so both must be released here.
        // Otherwise the column would stay 380 wide after the window shrinks from the wide layout.
        m_side->setMinimumWidth(0);
        m_side->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void PosSaleScreen::showBody()
{
    switch (m_state->body()) {
    case PosBody::Loading:
        m_body->setCurrentIndex(LoadingPage);
        break;
    case PosBody::Error:
        m_error->setText(m_state->bodyError());
        m_body->setCurrentIndex(ErrorPage);
        break;
    case PosBody::Denied:
        m_body->setCurrentIndex(DeniedPage);
        break;
    case PosBody::Ready:
        m_body->setCurrentIndex(ReadyPage);
        // The cashier starts typing (or scanning) at once.
        if (m_focusWhenReady && isVisible()) {
            m_focusWhenReady = false;
            focusSearch();
        }
        break;
    }
}

void PosSaleScreen::focusSearch()
{
    // Does nothing while the catalogue is hidden, as on the checkout tab of a narrow body.
    if (m_body->currentIndex() == ReadyPage && m_catalogue->isVisible())
        m_catalogue->searchField()->setFocus(Qt::OtherFocusReason);
}

void PosSaleScreen::openCustomerPicker()
{
    // The window decides, not the body: a wide window with a narrow body still gets the panel.
    const int windowWidth = window() ? window()->width() : width();
    // With a window of 1000 and a body of 800 the panel is opened although m_wide is false.
    // layoutBody then shows it in place of the catalogue.
    if (windowWidth > kWideAbove)
        m_state->setCustomerPanel(true);
    else
        showCustomerPickerSheet(this, *m_state);
}

void PosSaleScreen::completeSale()
{
    // The keys can arrive at any moment, even with a sale that is not ready, so the check is made
    // here and not left to the checkout button.
    if (!m_state->canCheckout())
        return;
    [[maybe_unused]] auto completing = m_state->handleCompleteSale();
}

void PosSaleScreen::openProductPopup(const products::Product& product)
{
    showBatchPopup(this, *m_state, product);
}

// Call it before opening anything that changes the sale, and stop when it returns true. The user
// has then already seen the notice.
bool PosSaleScreen::refuseWhileCompleting()
{
    if (!m_state->isCompleting())
        return false;
    ui::TolvaneCustomSnackBar::show(this, false, PosSaleState::completingNotice());
    return true;
}

void PosSaleScreen::codeEntered(const QString& code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return;
    // A scan while a sale is completing is refused (not kept for the next sale): the code
    // leaves the field, so that the next scan starts clean.
    if (refuseWhileCompleting()) {
        m_state->searchController.clear();
        return;
    }
    // The product is held by value, so it stays usable after the search field is cleared and the
    // list behind it changes.
    const std::optional<products::Product> product = m_state->productWithCode(trimmed);
    if (!product) {
        // Not a code: the cards of the search take the keys.
        if (m_state->filteredCount() > 0)
            m_catalogue->grid()->setFocus(Qt::TabFocusReason);
        return;
    }
    m_state->searchController.clear();
    // The popup is needed where there is a choice to make: two or more batches, or a variant
    // product even with a single batch. A plain product with one batch or no stock list goes
    // straight to directAdd.
    const bool severalBatches = product->stocks && product->stocks->size() > 1;
    if (severalBatches || isVariantProduct(*product)) {
        openProductPopup(*product);
        return;
    }
    // Only the out-of-stock result is reported here; any other result passes without a message.
    if (m_state->directAdd(*product) == DirectAdd::OutOfStock)
        ui::TolvaneCustomSnackBar::show(this, false, outOfStockText(*product));
}

QCoro::Task<void> PosSaleScreen::scanProduct()
{
    QPointer<PosSaleScreen> self(this);
    auto* camera = m_context.service<CameraFrames>(QString::fromLatin1(channels::cameraFrames));
    std::optional<products::Product> found;
    QString missing;
    // found and missing live in the coroutine's frame, so the callback can write to them while
    // this function is suspended. The last scan decides: a miss after a hit empties found, and a
    // hit after a miss wins because found is tested first.
    auto scanning = showBarcodeScanner(this, camera, [this, &found, &missing](const QString& scanned) {
        const QString code = scanned.trimmed();
        found = m_state->productWithCode(code);
        if (!found)
            missing = code;
    });
    const std::optional<QString> scanned = co_await scanning;
    if (!self || !scanned)
        co_return;
    // Tested after the wait, not before it, because a sale may have begun to complete while the
    // scanner was open.
    if (refuseWhileCompleting())
        co_return;
    if (found) {
        openProductPopup(*found);
        co_return;
    }
    // Empty when the scan held nothing but blanks, so there is no code to hand to a new product.
    if (missing.isEmpty())
        co_return;
    if (m_context.overlay)
        m_context.overlay->showInfo(QStringLiteral("Product not found. Opening Add Product screen..."));
    auto adding = openRoute(QStringLiteral("/AddProducts"), products::AddProductArguments{std::nullopt, missing});
    co_await adding;
    if (!self)
        co_return;
    // The products are read again after the add page, so that a product saved there can be found
    // by its code.
    m_context.container->refresh(products::productProvider);
}

// The parameters are taken by value because the coroutine outlives the caller's statement;
// references to the temporaries passed in would dangle after the first wait.
QCoro::Task<void> PosSaleScreen::openRoute(QString route, std::any arguments)
{
    navigation::Navigator* navigator = navigation::Navigator::of(this);
    if (!navigator)
        co_return;
    if (m_hooks.routePage) {
        // Once the hook is set it has the last word: a null page means nothing opens, and the
        // navigator's own routes are not tried.
        QWidget* page = m_hooks.routePage(route, arguments);
        if (!page)
            co_return;
        auto pushed = navigator->push(page, navigation::RouteSettings{route, arguments});
        co_await pushed;
    } else if (navigator->hasRoute(route)) {
        auto pushed = navigator->push(route, arguments);
        co_await pushed;
    }
}

QCoro::Task<void> PosSaleScreen::refreshCatalogue()
{
    // F5 and the refresh button can both fire during a run. The flag is set before the first wait,
    // so a second request ends here.
    if (m_refreshing)
        co_return;
    m_refreshing = true;
    m_catalogue->setRefreshing(true);
    QPointer<PosSaleScreen> self(this);
    state::ProviderContainer& container = *m_context.container;
    // One after the other, each awaited.
    auto products = refreshAndWait(container, products::productProvider);
    co_await products;
    // The screen may be destroyed during any of the waits, so each is followed by this test.
    // Leaving early without clearing m_refreshing is harmless, as the flag went with the screen.
    if (!self)
        co_return;
    auto taxes = refreshAndWait(container, tax::taxProvider);
    co_await taxes;
    if (!self)
        co_return;
    auto categories = refreshAndWait(container, catalogue::categoryProvider);
    co_await categories;
    if (!self)
        co_return;
    m_refreshing = false;
    m_catalogue->setRefreshing(false);
}

} // namespace orvella::pos
