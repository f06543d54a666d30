/*
 * Builds the search and filter controls, the category pills and the product grid, and keeps them
 * in step with PosSaleState. User input goes into the state or out as a signal. The state answers
 * with catalogueChanged, which reloads the grid, the price box and the pills, or with cartChanged,
 * which merely repaints the cards. Requests to add or step a product arrive from both the card
 * delegate and the grid view and end in addProduct and stepProduct, which change the cart through
 * the state.
 */
#include "pos/ui/catalogue_panel.h"

#include "core/l10n/s.h"
#include "core/ui/endless_bar.h"
#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "pos/logic/catalogue_filter.h"
#include "pos/logic/pos_sale_state.h"
#include "pos/ui/category_pill.h"
#include "pos/ui/pos_style.h"
#include "pos/ui/product_grid.h"
#include "pos/ui/product_pictures.h"
#include "pos/ui/text_binding.h"
#include "sales/logic/cart_notifier.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella::pos {

namespace ps = pos_style;

namespace {

// Shared by the search field and the price box so that both look alike. The places are filled with
// the border, text and focus colours, in that order.
QString fieldStyle()
{
    return QStringLiteral("QLineEdit, QComboBox { background: white; border: 1px solid %1; border-radius: 10px;"
                          " padding: 6px 10px; color: %2; min-height: 24px; }"
                          "QLineEdit:focus, QComboBox:focus { border: 1.5px solid %3; }"
                          "QComboBox::drop-down { border: none; width: 24px; }")
        .arg(ui::role::kBorder.name(), ui::role::kInk.name(), ui::role::kAccent.name());
}

} // namespace

// The order matters at the end: catalogueChanged uses the model, the grid, the stacked pages and
// the pill widgets, so it is called after all of them exist.
CataloguePanel::CataloguePanel(PosSaleState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    ui::styleAsCard(this, QStringLiteral("posCataloguePanel"), ui::tint(Qt::white, 0.55));
    const S& s = S::of(this);
    auto* column = ui::column(this, {14, 14, 14, 8}, 10);

    // The search shares its row with the controls while the panel is wide enough; in a
    // narrower one it has a row of its own above them.
    m_searchRow = ui::row(nullptr, 8);
    column->addLayout(m_searchRow);
    auto* top = ui::row(nullptr, 8);
    m_controlRow = top;
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("posSearchField"));
    m_search->setPlaceholderText(QStringLiteral("Search your products here..."));
    m_search->addAction(ps::icon(ps::Icon::Search, ui::role::kMuted), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    m_search->setStyleSheet(fieldStyle());
    // Lets eventFilter catch the Down key before the line edit handles it.
    m_search->installEventFilter(this);
    // The field starts in the control row, and placeSearch moves it on a resize if the panel is
    // too narrow. The stretch of 1 gives it the spare width.
    top->addWidget(m_search, 1);
    bindText(m_search, m_state.searchController);
    connect(m_search, &QLineEdit::returnPressed, this, [this] { emit codeEntered(m_search->text()); });

    m_price = new QComboBox(this);
    m_price->setObjectName(QStringLiteral("posPriceFilter"));
    m_price->setPlaceholderText(QStringLiteral("Filter by Price"));
    // Each entry carries its filter value as item data next to the translated text. The handler
    // and catalogueChanged work with that value, so the language of the label plays no part.
    m_price->addItem(s.lowToHighPrice(), QString::fromLatin1(kLowToHighValue));
    m_price->addItem(s.highToLowPrice(), QString::fromLatin1(kHighToLowValue));
    // No entry is selected at first, which lets the placeholder text show.
    m_price->setCurrentIndex(-1);
    m_price->setMinimumWidth(150);
    m_price->setStyleSheet(fieldStyle());
    // activated fires when the user picks an entry and not on setCurrentIndex, so catalogueChanged
    // can set the box from the state without sending the filter back to it.
    connect(m_price, &QComboBox::activated, this,
            [this](int index) { m_state.selectPriceFilter(m_price->itemData(index).toString()); });
    top->addWidget(m_price);

    auto* reset = ps::outlinedButton(QStringLiteral("Reset"), this);
    reset->setObjectName(QStringLiteral("posResetButton"));
    reset->setIcon(ps::icon(ps::Icon::Refresh, ui::role::kAccent));
    connect(reset, &QPushButton::clicked, this, [this] { m_state.resetFilters(); });
    top->addWidget(reset);

    m_refresh = ps::outlinedButton(QString(), this);
    m_refresh->setObjectName(QStringLiteral("posRefreshButton"));
    m_refresh->setToolTip(QStringLiteral("Refresh products, taxes and categories (F5)"));
    m_refresh->setIcon(ps::icon(ps::Icon::Refresh, ui::role::kAccent));
    m_refresh->setFixedWidth(40);
    connect(m_refresh, &QPushButton::clicked, this, &CataloguePanel::refreshRequested);
    top->addWidget(m_refresh);

    auto* scan = ps::filledButton(QStringLiteral("Scan"), this);
    scan->setObjectName(QStringLiteral("posScanButton"));
    scan->setIcon(ps::icon(ps::Icon::Barcode, Qt::white));
    connect(scan, &QPushButton::clicked, this, &CataloguePanel::scanRequested);
    top->addWidget(scan);
    top->addStretch(0); // the controls keep their widths when the search has a row of its own
    column->addLayout(top);

    m_categoriesLoading = ui::endlessBar(this, QStringLiteral("posCategoriesLoading"));
    m_categoriesLoading->setFixedHeight(3);
    column->addWidget(m_categoriesLoading);
    m_pillScroll = ui::scrollArea(this, QStringLiteral("posCategoryPills"));
    m_pillScroll->setFixedHeight(38);
    m_pillScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pillScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pillScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    m_pillHolder = new QWidget(m_pillScroll);
    m_pillHolder->setObjectName(QStringLiteral("posPillHolder"));
    m_pillHolder->setStyleSheet(QStringLiteral("#posPillHolder { background: transparent; }"));
    m_pillRow = ui::row(m_pillHolder, {0, 0, 0, 0}, 8);
    m_pillScroll->setWidget(m_pillHolder);
    m_pillScroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_pillScroll);

    // The page order is relied on in catalogueChanged: the grid is added first as page 0 and the
    // notice for an empty result second as page 1.
    m_area = new QStackedWidget(this);
    m_pictures = new ProductPictures(this);
    m_grid = new ProductGridView(m_area);
    m_grid->setObjectName(QStringLiteral("posProductGrid"));
    m_model = new ProductGridModel(m_state, m_grid);
    auto* delegate = new ProductCardDelegate(m_state, *m_pictures, m_grid);
    m_grid->setItemDelegate(delegate);
    m_grid->setGridModel(m_model);
    m_area->addWidget(m_grid);
    auto* empty = new QWidget(m_area);
    empty->setObjectName(QStringLiteral("posNoProducts"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    auto* emptyIcon = new QLabel(empty);
    emptyIcon->setPixmap(ps::pixmap(ps::Icon::SearchOff, ui::role::kFaint, 48));
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyIcon);
    auto* emptyText = ps::label(s.noMatched(), 14, 500, ui::role::kMuted, empty);
    emptyText->setObjectName(QStringLiteral("posNoProductsText"));
    emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyText);
    emptyColumn->addStretch(1);
    empty->setMinimumHeight(140);
    m_area->addWidget(empty);
    column->addWidget(m_area, 1);

    // Pictures can become ready after their card was painted, so each one that arrives asks the
    // grid for a repaint.
    connect(m_pictures, &ProductPictures::pictureReady, m_grid->viewport(), qOverload<>(&QWidget::update));
    connect(delegate, &ProductCardDelegate::addRequested, this, &CataloguePanel::addProduct);
    connect(delegate, &ProductCardDelegate::stepRequested, this, &CataloguePanel::stepProduct);
    connect(delegate, &ProductCardDelegate::detailsRequested, this, &CataloguePanel::detailsRequested);
    connect(m_grid, &ProductGridView::addRequested, this, &CataloguePanel::addProduct);
    connect(m_grid, &ProductGridView::stepRequested, this, &CataloguePanel::stepProduct);
    // The way back from the grid to the search field, the counterpart of the Down key in
    // eventFilter.
    connect(m_grid, &ProductGridView::leaveUp, m_search, [this] { m_search->setFocus(Qt::ShortcutFocusReason); });

    connect(&m_state, &PosSaleState::catalogueChanged, this, &CataloguePanel::catalogueChanged);
    // A cart change leaves the list of products as it is, so repainting the visible cards is
    // enough and the model is not reloaded.
    connect(&m_state, &PosSaleState::cartChanged, m_grid->viewport(), qOverload<>(&QWidget::update));
    catalogueChanged();
}

// Down in the search field moves the focus to the grid, provided the filter leaves at least one
// product. With none the key goes on to the field, so the focus never lands on the hidden grid
// page.
bool CataloguePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down && m_state.filteredCount() > 0) {
            m_grid->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CataloguePanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeSearch();
}

// Moves the one search field between the two rows. At a width of 639 it gets its own row, at 640
// it shares the row with the controls.
void CataloguePanel::placeSearch()
{
    const bool ownRow = width() < kSearchRowBelow;
    // Where the field sits now is read from the layout itself, so there is no flag to keep in
    // step. If it is already in the right row, nothing is done, which spares a new layout on
    // nearly every resize.
    if (ownRow == (m_searchRow->indexOf(m_search) >= 0))
        return;
    if (ownRow) {
        m_controlRow->removeWidget(m_search);
        m_searchRow->addWidget(m_search, 1);
    } else {
        m_searchRow->removeWidget(m_search);
        // Position 0 puts the field back in front of the price box, and the stretch has to be
        // given again because it left with the removed item.
        m_controlRow->insertWidget(0, m_search, 1);
    }
}

// The button is disabled during a refresh so that a second one cannot be started from it. The
// caller must pass false at the end to enable it again.
void CataloguePanel::setRefreshing(bool refreshing)
{
    m_refresh->setEnabled(!refreshing);
    m_refresh->setToolTip(refreshing ? QStringLiteral("Refreshing...")
                                     : QStringLiteral("Refresh products, taxes and categories (F5)"));
}

// The position counts in catalogue().products() and must lie inside that list, since at() requires
// a valid index.
void CataloguePanel::addProduct(int position)
{
    const products::Product& product = m_state.catalogue().products().at(position);
    // directAdd does the work, and the switch merely chooses the notice for its result. The two
    // successes need none, as the cards are repainted through cartChanged.
    switch (m_state.directAdd(product)) {
    case DirectAdd::OutOfStock:
        ui::TolvaneCustomSnackBar::show(this, false, outOfStockText(product));
        break;
    case DirectAdd::Locked:
        ui::TolvaneCustomSnackBar::show(this, false, PosSaleState::completingNotice());
        break;
    case DirectAdd::Increased:
    case DirectAdd::Added:
        break;
    }
}

// Only the sign of delta counts: a step is one unit whatever its size. Like addProduct it expects
// a valid position in the catalogue's product list.
void CataloguePanel::stepProduct(int position, int delta)
{
    // While a sale is being completed the cart must stay as it is, so this check comes before
    // anything reads or changes a line.
    if (m_state.isCompleting()) {
        ui::TolvaneCustomSnackBar::show(this, false, PosSaleState::completingNotice());
        return;
    }
    const products::Product& product = m_state.catalogue().products().at(position);
    sales::CartNotifier& cart = m_state.cart();
    const qsizetype line = cartLineOfProduct(cart.cartItemList, product.id.value_or(0));
    // A product not yet in the cart is added by a step up, through the same path as the card's add
    // button with its stock notice. A step down has nothing to take away and is ignored.
    if (line < 0) {
        if (delta > 0)
            addProduct(position);
        return;
    }
    // A step down at a quantity of 1 or less removes the line, so none is left at zero or below: 3
    // becomes a decrease, while 1 and 0.5 both delete.
    if (delta > 0)
        cart.quantityIncrease(line);
    else if (cart.cartItemList.at(line).quantity.toDouble() <= 1)
        cart.deleteToCart(line);
    else
        cart.quantityDecrease(line);
}

void CataloguePanel::catalogueChanged()
{
    // Read before reload, because the current index belongs to the old contents of the model.
    const int row = m_model->listRow(m_grid->currentIndex());
    m_model->reload();
    // The selection is kept by its place in the list, not by product. With row 5 selected and four
    // products left, the row no longer exists and no selection is restored.
    if (row >= 0 && row < m_state.filteredCount())
        m_grid->setCurrentIndex(m_model->indexOfListRow(row));
    m_grid->viewport()->update();
    m_area->setCurrentIndex(m_state.filteredCount() > 0 ? 0 : 1);
    // Without a chosen filter, or with a value the box does not hold, the index is -1 and the
    // placeholder shows again. This is how a reset of the filters reaches the box.
    const int priceIndex = m_state.selectedPriceFilter() ? m_price->findData(*m_state.selectedPriceFilter()) : -1;
    if (m_price->currentIndex() != priceIndex)
        m_price->setCurrentIndex(priceIndex);
    rebuildPills();
}

// Runs on each change of the catalogue, including a mere change of filter, so it separates the
// costly rebuilding of the widgets from the cheap update of the selection.
void CataloguePanel::rebuildPills()
{
    const auto categories = m_state.categoriesValue();
    // The bar appears for a first load. During a later one, the earlier categories stay in view
    // and no bar is shown.
    m_categoriesLoading->setVisible(categories.isLoading() && !categories.hasValue());
    m_pillScroll->setVisible(categories.hasData() || (categories.isLoading() && categories.hasValue()));
    // Without a value there is nothing to build from, so the existing pills are kept and just
    // their selection is brought up to date. The return also protects the dereferences of value()
    // below.
    if (!categories.hasValue()) {
        updatePillSelection();
        return;
    }
    // Built again only when the categories or their counts change.
    QString signature = QString::number(m_state.catalogue().size());
    // Joins the id, name and count of each category after the catalogue size: 12 products and a
    // category 3 named Tea with 5 of them give 12|3:Tea:5. A change in one of these makes the text
    // differ and leads to new pills.
    for (const catalogue::CategoryModel& category : *categories.value()) {
        // A category without an id counts as -1, here and in the loop that builds the pills, so
        // the signature and the pills agree.
        const qint64 id = category.id ? category.id->toInteger() : -1;
        signature += u'|' + QString::number(id) + u':' + category.categoryName.value_or(QString()) + u':'
            + QString::number(m_state.catalogue().countInCategory(id));
    }
    if (signature != m_pillSignature) {
        m_pillSignature = signature;
        qDeleteAll(m_pills);
        m_pills.clear();
        m_pillCategories.clear();
        // The pills are already deleted, but the layout still holds the stretch from the last
        // build. Without this loop the new pills would be placed after it.
        while (QLayoutItem* item = m_pillRow->takeAt(0))
            delete item;
        // Appends to m_pills and m_pillCategories together, since updatePillSelection pairs them
        // by index. The id is captured by value because the handler runs long after this call.
        const auto addPill = [this](const QString& label, int count, std::optional<qint64> id) {
            auto* pill = new CategoryPill(label, count, m_pillHolder);
            pill->setObjectName(id ? QStringLiteral("posCategoryPill-%1").arg(*id) : QStringLiteral("posCategoryPill-all"));
            connect(pill, &CategoryPill::clicked, this, [this, id] { m_state.selectCategory(id); });
            m_pillRow->addWidget(pill);
            m_pills.append(pill);
            m_pillCategories.append(id);
        };
        // The first pill has no id, so a click on it passes an empty category to selectCategory.
        addPill(QStringLiteral("All Items"), int(m_state.catalogue().size()), std::nullopt);
        for (const catalogue::CategoryModel& category : *categories.value()) {
            const qint64 id = category.id ? category.id->toInteger() : -1;
            addPill(category.categoryName.value_or(QString()), m_state.catalogue().countInCategory(id), id);
        }
        m_pillRow->addStretch(1);
    }
    updatePillSelection();
}

// Compares optionals, and two empty ones are equal, so the pill for all items is the selected one
// when the state has no category.
void CataloguePanel::updatePillSelection()
{
    for (qsizetype i = 0; i < m_pills.size(); ++i)
        m_pills.at(i)->setSelected(m_pillCategories.at(i) == m_state.selectedCategory());
}

} // namespace orvella::pos
