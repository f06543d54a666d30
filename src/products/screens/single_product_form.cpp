/*
 * Builds the input fields for a product without variants and reports what the user does in them
 * through callbacks. The constructor creates all fields and hides them; apply then shows those the
 * settings and the price right allow. The warehouse list loads separately: start watches its
 * provider, and showWarehouses refills the combo box on each change. The form does not adopt a
 * warehouse the user picks. It only reports it, and the choice takes effect when
 * setSelectedWarehouse is called.
 */
#include "products/screens/single_product_form.h"

#include "catalogue/models/catalogue_providers.h"
#include "core/state/provider_container.h"
#include "core/l10n/s.h"
#include "products/screens/add_product_date_field.h"
#include "products/screens/add_product_widgets.h"

#include <QLabel>
#include <QProgressBar>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella::products {

namespace ui = add_product_ui;

namespace {

QWidget* numberField(QLineEdit* edit, const QString& label, const QString& hint, QWidget* parent)
{
    ui::makeNumeric(edit);
    return new ui::AddProductField(label, hint, edit, parent);
}

} // namespace

SingleProductForm::SingleProductForm(
    state::ProviderContainer& container, SingleProductFormCallbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_callbacks(std::move(callbacks))
    , m_batch(ui::lineEdit(QStringLiteral("batchNumberField")))
    , m_stock(ui::lineEdit(QStringLiteral("stockField")))
    , m_exclusive(ui::lineEdit(QStringLiteral("purchaseExclusiveField")))
    , m_inclusive(ui::lineEdit(QStringLiteral("purchaseInclusiveField")))
    , m_margin(ui::lineEdit(QStringLiteral("profitMarginField")))
    , m_sale(ui::lineEdit(QStringLiteral("salePriceField")))
    , m_wholesale(ui::lineEdit(QStringLiteral("wholeSalePriceField")))
    , m_dealer(ui::lineEdit(QStringLiteral("dealerPriceField")))
{
    setObjectName(QStringLiteral("singleProductForm"));
    const S& s = S::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    m_line1 = new ui::AddProductFieldRow(14, this);
    m_batchField = new ui::AddProductField(s.batchNo(), s.enterBatchNo(), m_batch, m_line1);
    m_warehouseCombo = new ui::AddProductComboBox;
    m_warehouseCombo->setObjectName(QStringLiteral("warehouseCombo"));
    auto* warehouseField = new ui::AddProductField(s.warehouse(), s.selectWarehouse(), m_warehouseCombo);
    auto* clear = ui::clearButton(QStringLiteral("warehouseClear"));
    m_warehouseClear = clear;
    warehouseField->addTrailing(clear);
    // No warehouse is set yet; showWarehouses reveals the button once there is one to clear.
    clear->hide();
    m_warehouseSlot = new ui::ListSlot(warehouseField, QStringLiteral("Warehouse Load Error"), m_line1);
    m_warehouseSlot->setObjectName(QStringLiteral("warehouseField"));
    m_warehouseSlot->errorLabel()->setObjectName(QStringLiteral("warehouseError"));
    m_warehouseSlot->keepControlHeight();
    m_line1->addField(m_batchField);
    m_line1->addField(m_warehouseSlot);
    column->addWidget(m_line1);

    m_line2 = new ui::AddProductFieldRow(14, this);
    m_stockField = numberField(m_stock, s.stock(), s.enterStock(), m_line2);
    m_line2->addField(m_stockField);
    column->addWidget(m_line2);

    m_line3 = new ui::AddProductFieldRow(14, this);
    m_exclusiveField = numberField(m_exclusive, s.purchaseEx(), s.enterPurchasePrice(), m_line3);
    m_inclusiveField = numberField(m_inclusive, s.purchaseIn(), s.enterSaltingPrice(), m_line3);
    m_line3->addField(m_exclusiveField);
    m_line3->addField(m_inclusiveField);
    column->addWidget(m_line3);

    m_line4 = new ui::AddProductFieldRow(14, this);
    m_marginField = numberField(m_margin, s.profitMargin() + QStringLiteral(" (%)"), s.enterPurchasePrice(), m_line4);
    m_saleField = numberField(m_sale, s.mrp(), s.enterSaltingPrice(), m_line4);
    m_line4->addField(m_marginField);
    m_line4->addField(m_saleField);
    column->addWidget(m_line4);

    m_line5 = new ui::AddProductFieldRow(14, this);
    m_wholesaleField = numberField(m_wholesale, s.wholeSalePrice(), s.enterWholesalePrice(), m_line5);
    m_dealerField = numberField(m_dealer, s.dealerPrice(), s.enterDealerPrice(), m_line5);
    m_line5->addField(m_wholesaleField);
    m_line5->addField(m_dealerField);
    column->addWidget(m_line5);

    m_line6 = new ui::AddProductFieldRow(14, this);
    // The callbacks may be left empty. Calling an empty std::function throws, hence the check in
    // each handler.
    m_mfgDate = new AddProductDateField(QStringLiteral("manufactureDateField"), s.manuDate(), s.selectDate(),
        [this](const QString& text) {
            if (m_callbacks.onManufactureDateSelected)
                m_callbacks.onManufactureDateSelected(text);
        },
        m_line6);
    m_expDate = new AddProductDateField(QStringLiteral("expireDateField"), s.expDate(), s.selectDate(),
        [this](const QString& text) {
            if (m_callbacks.onExpireDateSelected)
                m_callbacks.onExpireDateSelected(text);
        },
        m_line6);
    m_line6->addField(m_mfgDate);
    m_line6->addField(m_expDate);
    column->addWidget(m_line6);
    column->addSpacing(0);

    // textEdited is emitted for the user's typing but not for setText, so prices filled in by code
    // do not report back and set off another calculation. The word tells the callback which price
    // was typed: an edit of the margin arrives as "profit_margin". word is kept as a bare pointer,
    // so it must be a string literal or live as long as the form.
    const auto price = [this](QLineEdit* edit, const char* word) {
        connect(edit, &QLineEdit::textEdited, this, [this, word] {
            if (m_callbacks.onPriceChanged)
                m_callbacks.onPriceChanged(QString::fromLatin1(word));
        });
    };
    price(m_exclusive, "purchase_ex");
    price(m_inclusive, "purchase_inc");
    price(m_margin, "profit_margin");
    price(m_sale, "mrp");

    // activated is emitted for a choice by the user, not when showWarehouses refills the box or
    // sets its index. The index fits m_warehouses because the items are added in that order.
    connect(m_warehouseCombo, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= m_warehouses.size())
            return;
        if (m_callbacks.onWarehouseChanged)
            m_callbacks.onWarehouseChanged(m_warehouses.at(index));
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        if (m_callbacks.onWarehouseChanged)
            m_callbacks.onWarehouseChanged(std::nullopt);
    });

    // Until start is called the warehouse field shows its loading state, and with null settings
    // apply hides every field.
    m_warehouseSlot->showLoading();
    apply(nullptr, false);
}

void SingleProductForm::start()
{
    // A second call would only replace the watch with an equal one, so it is ignored.
    if (m_warehouseWatch)
        return;
    m_warehouseWatch = m_container.watch(catalogue::fetchWarehouseListProvider, this, [this](const auto&) {
        showWarehouses();
    });
    // showWarehouses returns at once while m_warehouseWatch is unset, which is still the case
    // during the watch call itself. This call, made after the assignment, shows whatever state the
    // provider already has.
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

// settings is read during the call and not kept, so it may be null or short-lived, but apply must
// be called again when the settings or the right change. priceRight limits the two purchase prices
// and the margin: with "show_exclusive_price" on and priceRight false the field stays hidden. The
// sale, wholesale and dealer prices depend on their settings alone.
void SingleProductForm::apply(const GetProductSettingModel* settings, bool priceRight)
{
    const auto on = [settings](const char* key) { return settings && settings->isOne(key); };
    m_line1->setFieldShown(m_batchField, on("show_batch_no"));
    m_line1->setFieldShown(m_warehouseSlot, on("show_warehouse"));
    m_line2->setFieldShown(m_stockField, on("show_product_stock"));
    m_line3->setFieldShown(m_exclusiveField, priceRight && on("show_exclusive_price"));
    m_line3->setFieldShown(m_inclusiveField, priceRight && on("show_inclusive_price"));
    m_line4->setFieldShown(m_marginField, priceRight && on("show_profit_percent"));
    m_line4->setFieldShown(m_saleField, on("show_product_sale_price"));
    m_line5->setFieldShown(m_wholesaleField, on("show_product_wholesale_price"));
    m_line5->setFieldShown(m_dealerField, on("show_product_dealer_price"));
    m_line6->setFieldShown(m_mfgDate, on("show_mfg_date"));
    m_line6->setFieldShown(m_expDate, on("show_expire_date"));
}

void SingleProductForm::setSelectedWarehouse(const std::optional<catalogue::WarehouseData>& warehouse)
{
    // Before start the warehouse is only stored; the first filled list then picks it up.
    m_warehouse = warehouse;
    showWarehouses();
}

void SingleProductForm::showWarehouses()
{
    if (!m_warehouseWatch)
        return;
    const auto value = m_container.read(catalogue::fetchWarehouseListProvider);
    // value.value() is read below, so this has to return whenever the slot reports that there is
    // no list to show.
    if (!m_warehouseSlot->follow(value))
        return;
    m_warehouses = value.value()->data.value_or(QList<catalogue::WarehouseData>());
    m_warehouseCombo->clear();
    int chosen = -1;
    for (int i = 0; i < m_warehouses.size(); ++i) {
        const catalogue::WarehouseData& w = m_warehouses.at(i);
        m_warehouseCombo->addItem(w.name.value_or(QString()));
        // Warehouses are compared by id, and one without an id never matches. With the ids 3, 5, 8
        // in the list and 5 set, chosen becomes 1.
        if (m_warehouse && m_warehouse->id && w.id && *m_warehouse->id == *w.id)
            chosen = i;
    }
    // Set even when chosen is -1, which leaves the box without a selection instead of on an item
    // it may have selected while being filled.
    m_warehouseCombo->setCurrentIndex(chosen);
    m_warehouseCombo->setArrowShown(!m_warehouse);
    // This follows the stored warehouse, not the list: one that is missing from the list selects
    // nothing, yet can still be cleared.
    m_warehouseClear->setVisible(m_warehouse.has_value());
}

// Follows the lines of the form from top to bottom. The date fields take part with their calendar
// buttons, and fields that apply has hidden stay in the list.
QList<QWidget*> SingleProductForm::focusOrder() const
{
    return { m_batch, m_warehouseCombo, m_stock, m_exclusive, m_inclusive, m_margin, m_sale, m_wholesale, m_dealer,
        m_mfgDate->calendarButton(), m_expDate->calendarButton() };
}

} // namespace orvella::products
