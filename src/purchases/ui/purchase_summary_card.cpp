/*
 * Builds the totals card of a purchase and keeps it in step with the cart. Edits of the discount,
 * VAT and shipping controls go straight to the cart, which is fetched through cart(); show()
 * carries the figures the other way, from the cart into the labels and fields. The two directions
 * don't feed each other, because the handlers listen to textEdited and activated, which Qt emits
 * for user input and not for setText() or setCurrentIndex(). A change of the tax provider runs
 * showVats(), which rebuilds the VAT choices and then calls show() to select the cart's VAT again.
 */
#include "purchases/ui/purchase_summary_card.h"

#include "core/documents/format/number_format.h"
#include "core/json/number_math.h"
#include "core/l10n/s.h"
#include "core/session/session.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/ui/rule_line.h"
#include "core/ui/text_look.h"
#include "core/widgets/decimal_input_filter.h"
#include "purchases/logic/cart_notifier_purchase.h"
#include "purchases/logic/purchase_cart_provider.h"
#include "purchases/ui/purchase_style.h"
#include "tax/logic/tax_providers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvella::purchases {

namespace st = purchase_style;

namespace {

QString money(const JsonNumber& amount)
{
    return orvella::currency() + u' ' + formatPointNumber(amount.toDouble());
}

QLineEdit* amountField(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlaceholderText(QStringLiteral("0"));
    edit->setAlignment(Qt::AlignRight);
    // The field is passed as the validator's parent because setValidator() doesn't take ownership;
    // this way both are destroyed together.
    edit->setValidator(new DecimalInputFilter(edit));
    st::styleInput(edit);
    edit->setFixedWidth(150);
    return edit;
}

// QLineEdit::setText() moves the cursor to the end and drops the selection and undo history.
// Skipping it for equal text lets show() run while the user types in the middle of a number.
void setIfDifferent(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

PurchaseSummaryCard::PurchaseSummaryCard(
    state::ProviderContainer& container, QString discountType, QWidget* parent)
    : QFrame(parent)
    , m_container(container)
    , m_discountType(std::move(discountType))
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("purchaseSummaryCard"));
    // The object name has to be set before this line, since the style sheet is built from what
    // objectName() returns here.
    setStyleSheet(ui::cardStyleSheet(objectName(), Qt::white, 14));
    auto* column = ui::column(this, {18, 14, 18, 14}, 0);

    m_subTotal = new QLabel(this);
    m_subTotal->setObjectName(QStringLiteral("purchaseSubTotal"));
    ui::setTextLook(m_subTotal, 15, 700, ui::role::kInk);
    column->addWidget(summaryRow(s.subTotal(), m_subTotal));
    column->addWidget(ui::ruleLine(this));

    // Discount: its type and its value.
    auto* discountBox = new QWidget(this);
    auto* discountRow = ui::row(discountBox, {0, 0, 0, 0});
    m_type = new QComboBox(discountBox);
    m_type->setObjectName(QStringLiteral("purchaseDiscountType"));
    // The label is translated, while the item data "Flat" or "Percent" is the fixed key that
    // reaches the cart and m_discountType.
    m_type->addItem(s.flat(), QStringLiteral("Flat"));
    m_type->addItem(s.percent(), QStringLiteral("Percent"));
    // findData() gives -1 for a type that is neither key, which leaves the combo box without a
    // selection.
    m_type->setCurrentIndex(m_type->findData(m_discountType));
    st::styleCombo(m_type);
    m_type->setFixedWidth(130);
    m_discount = amountField("purchaseDiscountField", discountBox);
    discountRow->addWidget(m_type);
    discountRow->addWidget(m_discount);
    column->addWidget(summaryRow(s.discount(), discountBox));
    // A new type applies to the value already typed: with "10" in the field, switching to Percent
    // sends "10" and "Percent" to the cart at once. m_discountType is updated first because the
    // discount field's handler and discountType() read it too.
    connect(m_type, &QComboBox::activated, this, [this](int index) {
        m_discountType = m_type->itemData(index).toString();
        cart().calculateDiscount(m_discount->text(), m_discountType);
    });
    connect(m_discount, &QLineEdit::textEdited, this,
        [this](const QString& text) { cart().calculateDiscount(text, m_discountType); });

    // The invoice's VAT.
    auto* vatBox = new QWidget(this);
    auto* vatRow = ui::row(vatBox, {0, 0, 0, 0});
    m_vat = new QComboBox(vatBox);
    m_vat->setObjectName(QStringLiteral("purchaseVatChoice"));
    m_vat->setPlaceholderText(s.selectOne());
    st::styleCombo(m_vat);
    m_vat->setFixedWidth(130);
    m_vatAmount = amountField("purchaseVatAmount", vatBox);
    // The amount is a result and not an input: show() fills it from the cart's
    // vatAmountController.
    m_vatAmount->setReadOnly(true);
    vatRow->addWidget(m_vat);
    vatRow->addWidget(m_vatAmount);
    column->addWidget(summaryRow(s.vat(), vatBox));
    connect(m_vat, &QComboBox::activated, this, [this](int index) {
        // The item data is a position in m_vats, written by showVats(). The range check keeps at()
        // from being called with a position the list doesn't have.
        const int at = m_vat->itemData(index).toInt();
        if (at >= 0 && at < m_vats.size())
            cart().changeSelectedVat(m_vats.at(at));
    });

    m_shipping = amountField("purchaseShippingField", this);
    column->addWidget(summaryRow(s.shippingCharge(), m_shipping));
    // The typed text is stored in the controller before the price is calculated, because show()
    // copies that controller back into the field and would otherwise bring back the previous text.
    // An emptied field stays empty on screen and in the controller, while the calculation receives
    // "0".
    connect(m_shipping, &QLineEdit::textEdited, this, [this](const QString& text) {
        cart().shippingChargeController.setText(text);
        PurchasePriceInput input;
        input.shippingCharge = text.isEmpty() ? QStringLiteral("0") : text;
        cart().calculatePrice(input);
    });

    auto* band = new QFrame(this);
    band->setObjectName(QStringLiteral("purchaseTotalBand"));
    band->setStyleSheet(QStringLiteral("#purchaseTotalBand { background: %1; border-radius: 10px; }")
                            .arg(ui::css(ui::tint(ui::role::kAccent, 0.08))));
    auto* bandRow = ui::row(band, {14, 10, 14, 10});
    auto* totalLabel = new QLabel(s.totalPayable(), band);
    ui::setTextLook(totalLabel, 16, 700, ui::role::kInk);
    m_total = new QLabel(band);
    m_total->setObjectName(QStringLiteral("purchaseTotalPayable"));
    ui::setTextLook(m_total, 20, 800, ui::role::kInk);
    bandRow->addWidget(totalLabel);
    bandRow->addStretch(1);
    bandRow->addWidget(m_total);
    column->addSpacing(8);
    column->addWidget(band);
    column->addSpacing(8);

    // This card doesn't connect the paid field to the cart, and show() leaves it alone; other code
    // reaches it through paidField().
    m_paid = amountField("purchasePaidField", this);
    // setStyleSheet() replaces the whole sheet, so the colour rule is appended to the one the
    // field already has.
    m_paid->setStyleSheet(m_paid->styleSheet()
        + QStringLiteral("QLineEdit { color: %1; font-weight: 700; }").arg(ui::role::kSuccess.name()));
    column->addWidget(summaryRow(s.paidAmount(), m_paid));
    m_change = new QLabel(this);
    m_change->setObjectName(QStringLiteral("purchaseChangeAmount"));
    ui::setTextLook(m_change, 15, 700, ui::role::kInfo);
    // The whole row is kept, not just its label, so that show() can hide the caption together with
    // the figure.
    m_changeRow = summaryRow(s.changeAmount(), m_change);
    m_changeRow->setObjectName(QStringLiteral("purchaseChangeRow"));
    column->addWidget(m_changeRow);
    m_due = new QLabel(this);
    m_due->setObjectName(QStringLiteral("purchaseDueAmount"));
    column->addWidget(summaryRow(s.dueAmount(), m_due));

    // This comes last in the constructor because showVats() can go on to show(), which
    // dereferences the labels and fields created above.
    m_taxWatch = m_container.watch(tax::taxProvider, this, [this](const auto&) { showVats(); });
    showVats();
}

PurchaseSummaryCard::~PurchaseSummaryCard() = default;

// The notifier is looked up on each call and not stored. The method can be const and still return
// a mutable cart, because m_container is a reference to an outside object.
CartNotifierPurchase& PurchaseSummaryCard::cart() const
{
    return m_container.read(cartNotifierPurchaseNew);
}

// Moves the value widget from its earlier parent into a new row, with the caption on the left and
// the value pushed right by the stretch. The row has no place in the card until the caller adds it
// to a layout.
QWidget* PurchaseSummaryCard::summaryRow(const QString& label, QWidget* value)
{
    auto* row = new QWidget(this);
    auto* layout = ui::row(row, {0, 4, 0, 4});
    auto* caption = new QLabel(label, row);
    ui::setTextLook(caption, 14, 500, ui::role::kMuted);
    layout->addWidget(caption);
    layout->addStretch(1);
    value->setParent(row);
    layout->addWidget(value);
    return row;
}

void PurchaseSummaryCard::showVats()
{
    const auto taxes = m_container.read(tax::taxProvider);
    m_vat->setVisible(taxes.hasData());
    // The list and the combo box are emptied together because a position in one has to mean the
    // same position in the other. Without tax data both stay empty and the combo box is hidden.
    m_vats.clear();
    m_vat->clear();
    if (!taxes.hasData())
        return;
    for (const tax::VatModel& vat : taxes.requireValue()) {
        if (vat.status == true)
            m_vats.append(vat);
    }
    // A VAT the purchase was recorded with stays choosable, also when it is off now.
    const std::optional<tax::VatModel>& chosen = cart().selectedVat;
    // The recorded VAT is matched by id and put in front when no active one has that id. Without
    // it show() would find no match and the combo box would look as if no VAT had been chosen.
    if (chosen && std::none_of(m_vats.begin(), m_vats.end(), [&](const tax::VatModel& v) {
            return v.id == chosen->id;
        }))
        m_vats.prepend(*chosen);
    for (qsizetype i = 0; i < m_vats.size(); ++i)
        m_vat->addItem(m_vats.at(i).name.value_or(QString()), int(i));
    show(cart());
}

void PurchaseSummaryCard::show(const CartNotifierPurchase& cart)
{
    m_subTotal->setText(money(cart.subTotal));
    setIfDifferent(m_discount, cart.discountController.text());
    setIfDifferent(m_vatAmount, cart.vatAmountController.text());
    setIfDifferent(m_shipping, cart.shippingChargeController.text());
    // Finds the cart's VAT by id; the position in m_vats is also the combo box index. With ids 7,
    // 4 and 9 and a chosen id of 4, the index is 1. Without a match it stays -1, which clears the
    // selection and shows the placeholder.
    int chosen = -1;
    if (cart.selectedVat) {
        for (qsizetype i = 0; i < m_vats.size(); ++i) {
            if (m_vats.at(i).id == cart.selectedVat->id)
                chosen = int(i);
        }
    }
    m_vat->setCurrentIndex(chosen);
    m_total->setText(money(cart.totalAmount));
    m_changeRow->setVisible(cart.changeAmount > JsonNumber());
    m_change->setText(money(cart.changeAmount));
    m_due->setText(money(cart.dueAmount));
    // The due label is styled here and not in the constructor because its colour depends on the
    // figure: kDanger while something is due, kSuccess otherwise.
    m_due->setStyleSheet(
        QStringLiteral("color: %1; font-size: 15px; font-weight: 700;")
            .arg((cart.dueAmount > JsonNumber() ? ui::role::kDanger : ui::role::kSuccess).name()));
}

} // namespace orvella::purchases
