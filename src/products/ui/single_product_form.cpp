/*
 * Builds the stock, price and date fields of a single product and reports the user's changes to
 * the page through callbacks. Fields are added in rows tied to setting keys, and apply() hands the
 * flags and the price right to those rows. The warehouse list is filled only once start() has set
 * up the watch. A picked warehouse goes out through onWarehouseChanged; the selection stored here
 * changes only when setSelectedWarehouse() is called, which also refills the combo box.
 */
#include "products/ui/single_product_form.h"

#include "catalogue/logic/catalogue_providers.h"
#include "core/state/provider_container.h"
#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "products/ui/add_product_date_field.h"
#include "products/ui/add_product_widgets.h"

#include <QLabel>
#include <QProgressBar>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella::products {

namespace ap = add_product_ui;

namespace {

QWidget* numberField(QLineEdit* edit, const QString& label, const QString& hint)
{
    ap::makeNumeric(edit);
    return new ap::AddProductField(label, hint, edit);
}

} // namespace

SingleProductForm::SingleProductForm(
    state::ProviderContainer& container, SingleProductFormCallbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_callbacks(std::move(callbacks))
    , m_batch(ap::lineEdit(QStringLiteral("batchNumberField")))
    , m_stock(ap::lineEdit(QStringLiteral("stockField")))
    , m_exclusive(ap::lineEdit(QStringLiteral("purchaseExclusiveField")))
    , m_inclusive(ap::lineEdit(QStringLiteral("purchaseInclusiveField")))
    , m_margin(ap::lineEdit(QStringLiteral("profitMarginField")))
    , m_sale(ap::lineEdit(QStringLiteral("salePriceField")))
    , m_wholesale(ap::lineEdit(QStringLiteral("wholeSalePriceField")))
    , m_dealer(ap::lineEdit(QStringLiteral("dealerPriceField")))
{
    setObjectName(QStringLiteral("singleProductForm"));
    const S& s = S::of(this);
    auto* column = orvella::ui::column(this, {0, 0, 0, 0}, 20);

    auto* batchField = new ap::AddProductField(s.batchNo(), s.enterBatchNo(), m_batch);
    m_warehouseCombo = new ap::AddProductComboBox;
    m_warehouseCombo->setObjectName(QStringLiteral("warehouseCombo"));
    auto* warehouseField = new ap::AddProductField(s.warehouse(), s.selectWarehouse(), m_warehouseCombo);
    auto* clear = ap::clearButton(QStringLiteral("warehouseClear"));
    m_warehouseClear = clear;
    warehouseField->addTrailing(clear);
    // Stays hidden until showWarehouses() finds a selected warehouse.
    clear->hide();
    m_warehouseSlot = new ap::ListSlot(warehouseField, QStringLiteral("Warehouse Load Error"));
    m_warehouseSlot->setObjectName(QStringLiteral("warehouseField"));
    m_warehouseSlot->errorLabel()->setObjectName(QStringLiteral("warehouseError"));
    m_warehouseSlot->keepControlHeight();
    m_rows.add(column, { { batchField, "show_batch_no" }, { m_warehouseSlot, "show_warehouse" } }, this);

    m_rows.add(column, { { numberField(m_stock, s.stock(), s.enterStock()), "show_product_stock" } }, this);
    QWidget* exclusive = numberField(m_exclusive, s.purchaseEx(), s.enterPurchasePrice());
    QWidget* inclusive = numberField(m_inclusive, s.purchaseIn(), s.enterSaltingPrice());
    // The priced mark ties a field to the price right given to apply(), on top of its key. The two
    // purchase prices and the margin carry it; the sale, wholesale and dealer prices do not.
    m_rows.add(column,
        { { .widget = exclusive, .key = "show_exclusive_price", .priced = true },
            { .widget = inclusive, .key = "show_inclusive_price", .priced = true } },
        this);
    QWidget* margin = numberField(m_margin, s.profitMargin() + QStringLiteral(" (%)"), s.enterPurchasePrice());
    m_rows.add(column,
        { { .widget = margin, .key = "show_profit_percent", .priced = true },
            { numberField(m_sale, s.mrp(), s.enterSaltingPrice()), "show_product_sale_price" } },
        this);
    m_rows.add(column,
        { { numberField(m_wholesale, s.wholeSalePrice(), s.enterWholesalePrice()), "show_product_wholesale_price" },
            { numberField(m_dealer, s.dealerPrice(), s.enterDealerPrice()), "show_product_dealer_price" } },
        this);

    m_mfgDate = new AddProductDateField(QStringLiteral("manufactureDateField"), s.manuDate(), s.selectDate(),
        [this](const QString& text) {
            // Each callback may be left empty, so it is tested before the call. The picked text is
            // only handed on here; the page can reach the line edit through manufactureDate().
            if (m_callbacks.onManufactureDateSelected)
                m_callbacks.onManufactureDateSelected(text);
        });
    m_expDate = new AddProductDateField(QStringLiteral("expireDateField"), s.expDate(), s.selectDate(),
        [this](const QString& text) {
            if (m_callbacks.onExpireDateSelected)
                m_callbacks.onExpireDateSelected(text);
        });
    m_rows.add(column, { { m_mfgDate, "show_mfg_date" }, { m_expDate, "show_expire_date" } }, this);
    column->addSpacing(0);

    const auto price = [this](QLineEdit* edit, const char* word) {
        // textEdited comes from typing and not from setText(), so prices that the page calculates
        // and writes into these fields do not call onPriceChanged again. The captured word is a
        // pointer to a string literal, which lives as long as the program.
        connect(edit, &QLineEdit::textEdited, this, [this, word] {
            if (m_callbacks.onPriceChanged)
                m_callbacks.onPriceChanged(QString::fromLatin1(word));
        });
    };
    price(m_exclusive, "purchase_ex");
    price(m_inclusive, "purchase_inc");
    price(m_margin, "profit_margin");
    price(m_sale, "mrp");

    // activated comes only from a choice by the user, so clearing and refilling the combo box in
    // showWarehouses() reports nothing. The index fits m_warehouses because both are filled in the
    // same order.
    connect(m_warehouseCombo, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= m_warehouses.size())
            return;
        if (m_callbacks.onWarehouseChanged)
            m_callbacks.onWarehouseChanged(m_warehouses.at(index));
    });
    // Reports the wish to have no warehouse and leaves m_warehouse as it is; the button and the
    // combo box follow when setSelectedWarehouse() is called.
    connect(clear, &QPushButton::clicked, this, [this] {
        if (m_callbacks.onWarehouseChanged)
            m_callbacks.onWarehouseChanged(std::nullopt);
    });

    m_warehouseSlot->showLoading();
    // Until the page calls apply() with its own settings, the rows work with no flags and without
    // the price right.
    apply(nullptr, false);
}

// A repeated call does nothing while the watch is held. The order matters: showWarehouses()
// returns at once without a watch, so the direct call, which shows a list that is already loaded,
// has to follow the assignment.
void SingleProductForm::start()
{
    if (m_warehouseWatch)
        return;
    m_warehouseWatch = m_container.watch(catalogue::fetchWarehouseListProvider, this, [this](const auto&) {
        showWarehouses();
    });
    showWarehouses();
}

SingleProductForm::~SingleProductForm() = default;

QLineEdit* SingleProductForm::manufactureDate() const
{
    return m_mfgDate->lineEdit();
}

QLineEdit* SingleProductForm::expireDate() const
{
    return m_expDate->lineEdit();
}

void SingleProductForm::apply(const GetProductSettingModel* settings, bool priceRight)
{
    m_rows.apply(settings, priceRight);
}

// May be called before start(): the choice is kept and gets selected when the list is first
// filled.
void SingleProductForm::setSelectedWarehouse(const std::optional<catalogue::WarehouseData>& warehouse)
{
    m_warehouse = warehouse;
    showWarehouses();
}

void SingleProductForm::showWarehouses()
{
    if (!m_warehouseWatch)
        return;
    const auto value = m_container.read(catalogue::fetchWarehouseListProvider);
    // Without a usable list the slot shows the provider's state, and the combo box, m_warehouses
    // and the clear button stay as they were.
    if (!m_warehouseSlot->follow(value))
        return;
    m_warehouses = value.value()->data.value_or(QList<catalogue::WarehouseData>());
    m_warehouseCombo->clear();
    int chosen = -1;
    for (int i = 0; i < m_warehouses.size(); ++i) {
        const catalogue::WarehouseData& w = m_warehouses.at(i);
        m_warehouseCombo->addItem(w.name.value_or(QString()));
        // Both ids must be present, since two missing ids would otherwise compare as equal. With
        // the ids 3, 7 and 9 in the list and 7 selected, chosen becomes 1. A selected warehouse
        // that is not in the list leaves it at -1, so the box shows no choice.
        if (m_warehouse && m_warehouse->id && w.id && *m_warehouse->id == *w.id)
            chosen = i;
    }
    m_warehouseCombo->setCurrentIndex(chosen);
    // The arrow and the clear button take turns. Both depend on m_warehouse and not on chosen, so
    // a selection missing from the list can still be cleared.
    m_warehouseCombo->setArrowShown(!m_warehouse);
    m_warehouseClear->setVisible(m_warehouse.has_value());
}

// The list holds hidden fields too. The dates are represented by their calendar buttons and not by
// their line edits.
QList<QWidget*> SingleProductForm::focusOrder() const
{
    return { m_batch, m_warehouseCombo, m_stock, m_exclusive, m_inclusive, m_margin, m_sale, m_wholesale, m_dealer,
        m_mfgDate->calendarButton(), m_expDate->calendarButton() };
}

} // namespace orvella::products
