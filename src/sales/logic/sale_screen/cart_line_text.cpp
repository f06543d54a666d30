/*
 * Turns a cart line into the texts of the list and of the edit form, checks what was typed and
 * writes it back to the cart. cartLineFormTexts fills the form, each check answers an empty text
 * when its field passes, and applyCartLineForm hands the texts to CartNotifier::updateProduct. The
 * write does not run the checks itself, so the caller must do so first.
 */
#include "sales/logic/sale_screen/cart_line_text.h"

#include "core/documents/format/number_format.h"
#include "core/json/number_math.h"
#include "core/l10n/s.h"
#include "sales/logic/cart_notifier.h"

namespace orvella::sales {

namespace {

double read(const QString& text)
{
    // Text that is not a number counts as 0, which the quantity check refuses.
    const auto value = JsonNumber::parse(text);
    return value ? value->toDouble() : 0.0;
}

} // namespace

QString cartLineArithmetic(const SaleCartModel& line)
{
    const double quantity = line.quantity.toDouble();
    const double price = line.unitPrice ? line.unitPrice->toDouble() : 0.0;
    const double discount = line.lineDiscount ? line.lineDiscount->toDouble() : 0.0;
    QString text = formatPointNumber(quantity) + QStringLiteral(" X ") + realQString(price) + u' ';
    // The stored discount is per unit: 5 off each of 2 units takes 10 from 200.
    const double lineDiscount = quantity * discount;
    if (lineDiscount > 0)
        text += QStringLiteral("- ") + formatPointNumber(lineDiscount) + QStringLiteral(" (Disc) ");
    text += QStringLiteral("= ") + formatPointNumber(quantity * price - lineDiscount);
    return text;
}

std::optional<QString> cartLineBatchTag(const SaleCartModel& line, bool sharesProduct)
{
    // A variant is tagged even with an empty batch number, giving "[]"; a shared product needs
    // one.
    if (line.productType != QStringLiteral("variant") && !(sharesProduct && !line.batchNo.isEmpty()))
        return std::nullopt;
    return u'[' + line.batchNo + u']';
}

CartLineFormTexts cartLineFormTexts(const SaleCartModel& line)
{
    CartLineFormTexts texts;
    texts.salePrice = line.unitPrice ? line.unitPrice->toString() : QString();
    const double quantity = line.quantity.toDouble();
    texts.quantity = formatPointNumber(quantity > 0 ? quantity : 1.0);
    texts.discount = line.lineDiscount ? line.lineDiscount->toString() : QString();
    return texts;
}

QString checkLineQuantity(const S& s, const QString& text, const SaleCartModel& line)
{
    const double value = read(text);
    if (text.isEmpty() || value <= 0)
        return s.enterQuantity();
    // A combo has no stock limit here. For other lines an unknown stock counts as 0, so every
    // quantity is refused.
    if (!line.isCombo() && value > (line.availableStock ? line.availableStock->toDouble() : 0.0))
        return s.outOfStock();
    return {};
}

QString checkLineSalePrice(const S& s, const QString& text)
{
    return text.isEmpty() ? s.pleaseEnterAValidSalePrice() : QString();
}

QString checkLineDiscount(const S& s, const QString& text, const QString& salePriceText)
{
    if (text.isEmpty())
        return {};
    const double value = read(text);
    if (value < 0)
        return s.enterAValidDiscount();
    // Both values are per unit, and a discount equal to the price passes.
    if (value > read(salePriceText))
        return s.discount() + QStringLiteral(" > ") + s.salePrice();
    return {};
}

void applyCartLineForm(CartNotifier& cart, const SaleCartModel& line, const CartLineFormTexts& texts)
{
    const JsonNumber discount = JsonNumber::parse(texts.discount).value_or(JsonNumber());
    cart.updateProduct(discount, texts.salePrice, line.productId, texts.quantity, line.stockId);
}

} // namespace orvella::sales
