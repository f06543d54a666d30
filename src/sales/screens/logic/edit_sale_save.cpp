/*
 * Checks an edited sale and turns the cart and the form into the update request. Amounts are
 * copied from the cart, which must have finished calculating; the paid amount and the payments
 * text are derived from its payable total and due. Nothing is sent or changed here.
 */
#include "sales/screens/logic/edit_sale_save.h"

#include "core/json/number_math.h"
#include "sales/models/cart_notifier.h"
#include "sales/models/cart_sale_products.h"

#include <QLocale>

namespace orvella::sales {

EditSaleRefusal checkEditSale(const CartNotifier& cart, const std::optional<parties::Party>& customer,
    const QString& name, const QString& phone)
{
    if (cart.cartItemList.isEmpty())
        return EditSaleRefusal::EmptyCart;
    // The due is weighed only for a sale with no customer, name or phone; a typed name alone lets
    // it pass.
    if (!customer && name.trimmed().isEmpty() && phone.trimmed().isEmpty() && cart.dueAmount > JsonNumber())
        return EditSaleRefusal::WalkInDue;
    return EditSaleRefusal::None;
}

JsonNumber editSalePaidAmount(const CartNotifier& cart)
{
    const JsonNumber total = cart.totalPayableAmount;
    JsonNumber paid = total - cart.dueAmount;
    // With a total of 500, a due of 120 gives 380, a due of -50 is held at 500 and a due of 600
    // ends at 0.
    if (paid > total)
        paid = total;
    if (!(paid > JsonNumber()))
        paid = JsonNumber();
    return paid;
}

QString editSalePaymentsText(const CartNotifier& cart)
{
    const JsonNumber paid = editSalePaidAmount(cart);
    if (!(paid > JsonNumber()))
        return QStringLiteral("[]");
    return cashPaymentsText(paid);
}

QString saleDateText(const QDateTime& date)
{
    return QLocale::c().toString(date.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

SaleRequest editSaleRequest(const CartNotifier& cart, const EditSaleForm& form)
{
    SaleRequest request;
    request.saleDate = saleDateText(form.selectedDate);
    request.discountAmount = cart.discountAmount;
    request.discountPercent = cart.discountPercent;
    request.totalAmount = cart.totalPayableAmount;
    request.dueAmount = cart.dueAmount;
    request.changeAmount = cart.changeAmount;
    request.vatAmount = cart.vatAmount;
    request.isPaid = !(cart.dueAmount > JsonNumber());
    request.payments = editSalePaymentsText(cart);
    request.discountType = form.discountType.toLower();
    request.shippingCharge = cart.shippingCharge;
    request.roundingOption = cart.roundingOption;
    request.roundingAmount = cart.roundingAmount;
    request.actualTotalAmount = cart.actualTotalAmount;
    request.note = form.note;
    request.products = CartSaleProducts::fromCart(cart.cartItemList);
    // A customer without an id leaves partyId unset, as does a sale without a customer.
    if (form.customer && form.customer->id)
        request.partyId = form.customer->id;
    return request;
}

} // namespace orvella::sales
