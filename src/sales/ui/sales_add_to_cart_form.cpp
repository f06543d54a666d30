/*
 * Edits a copy of one cart line in three number fields and hands the result to the cart. The
 * constructor fills the fields from the texts of cartLineFormTexts; save() runs the checks, passes
 * the three texts and the untouched copy to applyCartLineForm, then emits saved. Closing the form
 * is left to whoever listens to that signal.
 */
#include "sales/ui/sales_add_to_cart_form.h"

#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/decimal_input_filter.h"
#include "core/widgets/labelled_text_field.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/widgets/validate_each.h"
#include "core/l10n/s.h"
#include "sales/logic/cart_provider.h"
#include "sales/logic/sale_screen/cart_line_text.h"
#include "sales/ui/widgets/sales_style.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella::sales {

namespace {

PosModernTextField* numberField(const QString& name, const QString& label, const QString& hint,
    std::function<QString(const QString&)> check, QWidget* parent)
{
    auto* field = labelledTextField(name, label, hint, QString(), parent, std::move(check));
    field->lineEdit()->setValidator(new DecimalInputFilter(field->lineEdit()));
    // The hint only chooses the on-screen keyboard; the validator above is what limits the typing.
    field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return field;
}

} // namespace

SalesAddToCartForm::SalesAddToCartForm(state::ProviderContainer& container, SaleCartModel cartItem, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_cartItem(std::move(cartItem))
{
    setObjectName(QStringLiteral("salesAddToCartForm"));
    const S& s = S::of(this);
    m_quantity = numberField(QStringLiteral("lineQuantity"), s.quantity(), s.enterQuantity(),
        [this](const QString& text) { return checkLineQuantity(S::of(this), text, m_cartItem); }, this);
    m_salePrice = numberField(QStringLiteral("lineSalePrice"), s.salePrice(), s.enterAmount(),
        [this](const QString& text) { return checkLineSalePrice(S::of(this), text); }, this);
    // The price is read from its field when the check runs, so the discount is judged against the
    // price now entered and not the one stored in the line.
    m_discount = numberField(QStringLiteral("lineDiscount"), s.discount(), s.enterAValidDiscount(),
        [this](const QString& text) { return checkLineDiscount(S::of(this), text, m_salePrice->text()); }, this);
    const CartLineFormTexts start = cartLineFormTexts(m_cartItem);
    m_quantity->setText(start.quantity);
    m_salePrice->setText(start.salePrice);
    m_discount->setText(start.discount);

    auto* column = ui::column(this, {0, 8, 0, 8}, 0);
    auto* pair = ui::row(nullptr, 10);
    pair->addWidget(m_quantity, 1);
    pair->addWidget(m_salePrice, 1);
    column->addLayout(pair);
    column->addSpacing(15);
    column->addWidget(m_discount);
    column->addSpacing(29);
    m_save = sales_style::primaryButton(s.save(), this);
    m_save->setObjectName(QStringLiteral("lineSave"));
    m_save->setFixedHeight(48);
    column->addWidget(m_save);
    connect(m_save, &QPushButton::clicked, this, &SalesAddToCartForm::save);
}

void SalesAddToCartForm::save()
{
    if (m_isSaving)
        return;
    // The checks come before the flag is set, so a rejected entry leaves the form open for another
    // try.
    if (!validateEach(m_quantity, m_salePrice, m_discount))
        return;
    // The disabled button stops further clicks, while the flag also stops direct calls of save(),
    // which is public. Neither is reset: a form saves once.
    m_isSaving = true;
    m_save->setEnabled(false);
    applyCartLineForm(m_container.read(cartNotifier), m_cartItem,
        { m_quantity->text(), m_salePrice->text(), m_discount->text() });
    // Emitted last, after the cart has been written, because a listener may close the sheet that
    // holds this form.
    emit saved();
}

} // namespace orvella::sales
