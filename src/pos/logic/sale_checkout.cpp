/*
 * Checks the customer entry and turns the cart and that entry into one sale request, without
 * sending anything or keeping state. PosSaleState::handleCompleteSale calls customerCheckFailure
 * first and buildSaleCheckout after it; the second does not repeat the check. The time comes in as
 * an argument.
 */
#include "pos/logic/sale_checkout.h"

#include "core/json/number_math.h"
#include "sales/logic/cart_notifier.h"
#include "sales/logic/cart_sale_products.h"

#include <QLocale>

namespace orvella::pos {

namespace {

JsonNumber clamped(const JsonNumber& value, const JsonNumber& low, const JsonNumber& high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

std::optional<QString> given(const std::optional<QString>& own, const QString& typed)
{
    // A stored but empty text counts as missing, so the typed one is used.
    if (own && !own->isEmpty())
        return own;
    if (!typed.isEmpty())
        return typed;
    return std::nullopt;
}

} // namespace

std::optional<QString> customerCheckFailure(const CheckoutEntry& entry)
{
    const QString name = entry.name.trimmed();
    const QString phone = entry.phone.trimmed();
    if (!entry.customer) {
        if (name.isEmpty())
            return QString::fromLatin1(kNameRequired);
        if (phone.size() != 10)
            return QString::fromLatin1(kPhoneInvalid);
        return std::nullopt;
    }
    if (!phone.isEmpty() && phone.size() != 10)
        return QString::fromLatin1(kPhoneInvalid);
    return std::nullopt;
}

SaleCheckout buildSaleCheckout(const sales::CartNotifier& cart, const CheckoutEntry& entry, const QDateTime& now)
{
    const bool isDue = entry.mode == PaymentMode::Due;
    const JsonNumber total = cart.totalPayableAmount;
    const JsonNumber zero;
    // Due mode with a total of 100: 30 paid now gives paid 30, due 70 and change 0; 120 gives paid
    // 100, due 0 and change 20, and the sale counts as paid. In Cash mode typed equals the total,
    // so due and change are 0.
    const JsonNumber typed = isDue ? paidNow(entry.paidText) : total;
    const JsonNumber paid = clamped(typed, zero, total);
    const JsonNumber due = isDue ? clamped(total - paid, zero, total) : zero;

    SaleCheckout out;
    sales::SaleRequest& r = out.request;
    // The C locale keeps digits and separators the same whatever language the user has set.
    r.saleDate = QLocale::c().toString(now, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    r.discountAmount = cart.discountAmount;
    r.discountPercent = cart.discountPercent;
    r.discountType = QStringLiteral("flat");
    r.totalAmount = total;
    r.dueAmount = due;
    r.changeAmount = typed > total ? typed - total : zero;
    r.vatAmount = cart.vatAmount;
    r.isPaid = due.toDouble() == 0;
    r.payments = sales::cashPaymentsText(isDue ? paid : total);
    r.shippingCharge = cart.shippingCharge;
    r.roundingOption = cart.roundingOption;
    r.roundingAmount = cart.roundingAmount;
    r.actualTotalAmount = cart.actualTotalAmount;
    r.note = entry.note;
    r.products = sales::CartSaleProducts::fromCart(cart.cartItemList);
    if (entry.customer)
        r.partyId = entry.customer->id;

    const QString name = entry.name.trimmed();
    const QString phone = entry.phone.trimmed();
    out.customerName = given(entry.customer ? entry.customer->name : std::nullopt, name);
    out.customerPhone = given(entry.customer ? entry.customer->phone : std::nullopt, phone);
    return out;
}

} // namespace orvella::pos
