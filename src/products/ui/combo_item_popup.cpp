/*
 * A form that adds a product to a combo or edits one already in it, and hands the result back
 * through navigation. When adding, the product list feeds m_candidates, search() turns the typed
 * text into m_entries with one list row for each, and choose() maps a clicked row back through
 * both to a product and stock. When editing, product and stock come from the given item and none
 * of the search widgets exist. Either way the total follows quantity and price, and save() and
 * cancel() both end in close().
 */
#include "products/ui/combo_item_popup.h"

#include "core/json/integer_text.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/session/session.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/style_kit.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/widget_colors.h"
#include "core/l10n/s.h"
#include "products/logic/add_product_prices.h"
#include "products/logic/product_providers.h"
#include "products/ui/add_product_widgets.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QProgressBar>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <any>

namespace orvella::products {

namespace ap = add_product_ui;

namespace {

QString numberText(const std::optional<JsonNumber>& number)
{
    // A missing number is shown as "0", in the suggestion rows as well as in the price field.
    return number ? number->toString() : QStringLiteral("0");
}

QLineEdit* readOnly(const char* name)
{
    QLineEdit* edit = ap::lineEdit(QString::fromLatin1(name));
    // Read-only blocks typing only; setText() still works, which is how units and total are filled
    // in.
    edit->setReadOnly(true);
    return edit;
}

} // namespace

AddOrEditComboItem::AddOrEditComboItem(state::ProviderContainer& container, std::optional<ComboItem> comboItem, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_editing(comboItem.has_value())
    , m_quantity(ap::lineEdit(QStringLiteral("comboQuantityField")))
    , m_units(readOnly("comboUnitsField"))
    , m_price(ap::lineEdit(QStringLiteral("comboPriceField")))
    , m_total(readOnly("comboTotalField"))
{
    setObjectName(QStringLiteral("addOrEditComboItem"));
    // A subclass of QWidget does not paint the background from its style sheet unless this
    // attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#addOrEditComboItem { background: white; }"));
    const S& s = S::of(this);
    ap::makeDigits(m_quantity);
    ap::makeNumeric(m_price);

    auto* column = ui::column(this, {0, 0, 0, 0}, 0);
    auto* titleBar = new QWidget(this);
    auto* titleRow = ui::row(titleBar, {24, 14, 16, 14});
    auto* title = new QLabel(m_editing ? s.editProduct() : s.addProduct(), titleBar);
    title->setObjectName(QStringLiteral("comboItemTitle"));
    title->setFont(widget_colors::font(18, 600));
    auto* closeButton = ap::iconButton(ap::Icon::Close, ui::role::kInk, QString(), titleBar);
    closeButton->setObjectName(QStringLiteral("comboItemClose"));
    connect(closeButton, &QPushButton::clicked, this, &AddOrEditComboItem::cancel);
    titleRow->addWidget(title, 1);
    titleRow->addWidget(closeButton);
    column->addWidget(titleBar);
    column->addWidget(ui::divider(this));

    auto* body = new QWidget;
    auto* fields = ui::column(body, {24, 20, 24, 20}, 18);

    // The product is fixed while editing, so only a read-only field is made for it. Search field,
    // suggestion list and slot are left out, which is why search() and clearChoice() test for
    // their widgets first.
    if (m_editing) {
        m_product = comboItem->product;
        m_stock = comboItem->stock;
        m_productField = readOnly("comboProductField");
        m_productField->setText(comboChoiceText(*m_product, &*m_stock));
        fields->addWidget(new ap::AddProductField(s.product(), QString(), m_productField, body));
        m_quantity->setText(QString::number(comboItem->quantity));
        m_units->setText(comboUnitText(*m_product));
        // A price kept with the combo item wins over the stock's: with an own price of 12.5 and a
        // stock price of 10 the field starts at 12.5. Only without an own price is the stock's
        // shown, or "0" if that is missing too.
        if (comboItem->ownPurchasePrice)
            m_price->setText(realQString(*comboItem->ownPurchasePrice));
        else
            m_price->setText(numberText(m_stock->productPurchasePrice));
    } else {
        auto* searchBox = new QWidget;
        auto* searchColumn = ui::column(searchBox, {0, 0, 0, 0}, 4);
        m_search = ap::lineEdit(QStringLiteral("comboSearchField"));
        auto* searchField = new ap::AddProductField(QString(), s.searchProduct(), m_search, searchBox);
        m_search->addAction(
            QIcon(ap::pixmap(ap::Icon::Search, ui::role::kMuted, 18)), QLineEdit::LeadingPosition);
        auto* clear = ap::iconButton(ap::Icon::Close, ui::role::kMuted, QString(), searchBox);
        clear->setObjectName(QStringLiteral("comboSearchClear"));
        connect(clear, &QPushButton::clicked, this, &AddOrEditComboItem::clearChoice);
        searchField->addTrailing(clear);
        m_suggestions = new QListWidget(searchBox);
        m_suggestions->setObjectName(QStringLiteral("comboSuggestions"));
        m_suggestions->setMaximumHeight(280);
        m_suggestions->setStyleSheet(QStringLiteral("QListWidget { border: 1px solid %1; border-radius: 8px; }"
                                                    "QListWidget::item { padding: 6px 10px; }")
                                         .arg(ui::role::kBorder.name()));
        m_suggestions->hide();
        searchColumn->addWidget(searchField);
        searchColumn->addWidget(m_suggestions);
        m_searchSlot = new ap::ListSlot(searchBox, QString(), body);
        m_searchSlot->errorLabel()->setObjectName(QStringLiteral("comboSearchError"));
        fields->addWidget(m_searchSlot);
        // textEdited is sent for typing only, not for setText() or clear(). With textChanged,
        // filling in the chosen product's text in choose() would open the suggestions again.
        connect(m_search, &QLineEdit::textEdited, this, &AddOrEditComboItem::search);
        // Mouse and keyboard both lead to choose(). Where one click sends both signals, the second
        // call picks the same row again and ends in the same state.
        connect(m_suggestions, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(m_suggestions->row(item)); });
        connect(m_suggestions, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { choose(m_suggestions->row(item)); });
        // Lets eventFilter() see the field gain focus, for which QLineEdit has no signal of its
        // own.
        m_search->installEventFilter(this);
    }

    auto* quantityRow = new ap::AddProductFieldRow(14, body);
    quantityRow->addField(new ap::AddProductField(s.quantity(), QStringLiteral("Ex: 1"), m_quantity));
    quantityRow->addField(new ap::AddProductField(s.units(), QString(), m_units));
    fields->addWidget(quantityRow);
    auto* priceRow = new ap::AddProductFieldRow(14, body);
    priceRow->addField(new ap::AddProductField(s.purchasePrice(), QStringLiteral("Ex: 20"), m_price));
    priceRow->addField(new ap::AddProductField(s.total(), QString(), m_total));
    fields->addWidget(priceRow);
    fields->addStretch(1);
    body->setMaximumWidth(900);
    auto* centre = new QWidget;
    auto* centred = ui::row(centre, {0, 0, 0, 0});
    centred->addWidget(body);
    column->addWidget(ap::transparentScroll(centre, this), 1);

    auto* footer = ui::row(nullptr, {24, 12, 24, 20}, 14);
    auto* cancelButton = ap::outlineButton(s.cancel(), this);
    cancelButton->setObjectName(QStringLiteral("comboItemCancel"));
    auto* saveButton = ap::primaryButton(s.save(), {}, this);
    saveButton->setObjectName(QStringLiteral("comboItemSave"));
    footer->addWidget(cancelButton, 1);
    footer->addWidget(saveButton, 1);
    column->addLayout(footer);
    connect(cancelButton, &QPushButton::clicked, this, &AddOrEditComboItem::cancel);
    connect(saveButton, &QPushButton::clicked, this, &AddOrEditComboItem::save);

    // Connected after the fields have been filled for editing, so the call at the end of the
    // constructor works out the first total. From then on textChanged also covers prices set by
    // choose().
    connect(m_quantity, &QLineEdit::textChanged, this, &AddOrEditComboItem::calculateTotal);
    connect(m_price, &QLineEdit::textChanged, this, &AddOrEditComboItem::calculateTotal);

    // Only the adding form needs the product list. showProducts() uses m_searchSlot, which does
    // not exist while editing.
    if (!m_editing) {
        m_productsWatch = m_container.watch(productProvider, this, [this](const auto&) { showProducts(); });
        showProducts();
    }
    calculateTotal();
}

AddOrEditComboItem::~AddOrEditComboItem() = default;

// Acts only while no product is chosen and the slot shows its search box. The event is always
// passed on, so the field still handles its focus as usual.
bool AddOrEditComboItem::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the empty search lists everything there is to choose from.
    if (watched == m_search && event->type() == QEvent::FocusIn && !m_product && m_searchSlot->showsControl())
        search(m_search->text());
    return QWidget::eventFilter(watched, event);
}

void AddOrEditComboItem::showProducts()
{
    const auto value = m_container.read(productProvider);
    // value() is dereferenced below, so nothing past this block may run until follow() has
    // accepted the state.
    if (!m_searchSlot->follow(value)) {
        if (value.hasError())
            m_searchSlot->showError(QStringLiteral("Error: ") + value.errorMessage());
        return;
    }
    // The entries in m_entries are indexes into this list, so replacing it makes them stale. An
    // open list is therefore rebuilt at once; a hidden one is rebuilt by the next search() before
    // it is shown.
    m_candidates = comboCandidates(*value.value());
    if (m_suggestions->isVisible())
        search(m_search->text());
}

void AddOrEditComboItem::search(const QString& text)
{
    if (!m_suggestions)
        return;
    const S& s = S::of(this);
    // Rows are added below in the order of m_entries, one for each entry, so a row number is also
    // an entry index. choose() depends on that: a row added or skipped here would make it pick the
    // wrong product.
    m_entries = comboSearchEntries(m_candidates, text);
    m_suggestions->clear();
    const QString money = currency();
    for (const ComboSearchEntry& entry : m_entries) {
        const Product& product = m_candidates.at(entry.product);
        const QString name = product.productName.value_or(QString());
        auto* item = new QListWidgetItem;
        switch (entry.kind) {
        case ComboSearchEntry::Kind::Heading: {
            item->setText(QStringLiteral("\u2022 ") + name);
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            break;
        }
        case ComboSearchEntry::Kind::Variant: {
            // For a Variant, entry.stock is an index into the product's own stocks, so the product
            // must have that list.
            const Stock& stock = product.stocks->at(entry.stock);
            item->setText(name + QStringLiteral(" (") + stock.variantName.value_or(QStringLiteral("n/a")) + QStringLiteral(")\n")
                + s.stock() + QStringLiteral(": ") + numberText(stock.productStock) + QStringLiteral(", ") + s.price()
                + QStringLiteral(": ") + money + numberText(stock.productPurchasePrice) + QStringLiteral(", ") + s.batch()
                + QStringLiteral(": ") + stock.batchNo.value_or(QString()));
            break;
        }
        case ComboSearchEntry::Kind::Single:
            // A product offered as one row shows the stock summed over the product and the
            // product's own price, where a variant row shows those of its single stock.
            item->setText(name + QLatin1Char('\n') + s.stock() + QStringLiteral(": ")
                + numberText(product.stocksSumProductStock) + QStringLiteral(", ") + s.price() + QStringLiteral(": ")
                + money + numberText(product.productPurchasePrice));
            break;
        }
        m_suggestions->addItem(item);
    }
    // This row has no entry behind it. It carries no flags, so it cannot be selected, and choose()
    // would refuse row 0 anyway because m_entries is empty.
    if (m_entries.isEmpty()) {
        auto* none = new QListWidgetItem(s.noItemFound());
        none->setFlags(Qt::NoItemFlags);
        m_suggestions->addItem(none);
    }
    m_suggestions->show();
}

void AddOrEditComboItem::choose(int entryIndex)
{
    // Covers -1, which QListWidget::row() gives for an item it does not hold, and rows without an
    // entry.
    if (entryIndex < 0 || entryIndex >= m_entries.size())
        return;
    const ComboSearchEntry entry = m_entries.at(entryIndex);
    m_suggestions->hide();
    // A heading only names the product above its variants: clicking it closes the list and leaves
    // the earlier choice as it was.
    if (entry.kind == ComboSearchEntry::Kind::Heading)
        return;
    // Held as a copy, so a later refresh of m_candidates cannot change or invalidate the choice.
    // The stock pointer below is taken from this copy for the same reason.
    m_product = m_candidates.at(entry.product);
    const Stock* stock = nullptr;
    if (entry.kind == ComboSearchEntry::Kind::Variant)
        stock = &m_product->stocks->at(entry.stock);
    else
        stock = m_product->firstStock();
    // A product without any stock leaves m_stock empty; the form shows its name and a price of
    // zero, but save() will refuse it.
    m_stock = stock ? std::optional<Stock>(*stock) : std::nullopt;
    m_search->setText(comboChoiceText(*m_product, stock));
    m_search->setPlaceholderText(m_product->productName.value_or(QString()));
    m_units->setText(comboUnitText(*m_product));
    m_price->setText(twoDecimals(stock && stock->productPurchasePrice ? stock->productPurchasePrice->toDouble() : 0.0));
    calculateTotal();
}

void AddOrEditComboItem::clearChoice()
{
    if (!m_search)
        return;
    // clear() does not send textEdited, so no search starts and the list stays closed.
    m_search->clear();
    m_search->setPlaceholderText(S::of(this).searchProduct());
    m_product.reset();
    m_stock.reset();
    m_suggestions->hide();
}

void AddOrEditComboItem::calculateTotal()
{
    // Text that is not a price counts as 0, so an empty field gives a zero total. Quantity "3" and
    // price "12.5" give 37.5.
    m_total->setText(twoDecimals(comboPrice(m_quantity->text()).value_or(0.0) * comboPrice(m_price->text()).value_or(0.0)));
}

void AddOrEditComboItem::save()
{
    // Both are needed: a chosen product may have come without a stock, and the item dereferences
    // the two below.
    if (!m_product || !m_stock) {
        orvella::ui::TolvaneCustomSnackBar::show(this, false, QStringLiteral("Please select a product"));
        return;
    }
    ComboItem item;
    item.product = *m_product;
    item.stock = *m_stock;
    // A quantity that does not read as an integer, such as an empty field, is saved as 1.
    item.quantity = integerFromText(m_quantity->text()).value_or(1);
    // Stays unset when the text is not a price; the form then falls back to the stock's price the
    // next time this item is edited.
    item.ownPurchasePrice = comboPrice(m_price->text());
    close(item);
}

void AddOrEditComboItem::cancel()
{
    close(std::nullopt);
}

void AddOrEditComboItem::close(const std::optional<ComboItem>& result)
{
    // An empty std::any tells the opener that nothing was saved. Otherwise it holds a ComboItem by
    // value, and that exact type is needed to take it out with std::any_cast.
    navigation::popIfOnTop(this, result ? std::any(*result) : std::any());
}

} // namespace orvella::products
