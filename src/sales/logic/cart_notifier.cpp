/*
 * Keeps the lines of a sale and works out its amounts from them. An operation checks the lock,
 * changes a line or the discount and normally ends in calculatePrice, which rebuilds the totals
 * from cartItemList and notifies through finish. Discount, shipping charge, received amount and
 * rounding option persist between calculations, so each run combines them with the current lines.
 * calculatePrice and calculateDiscount can call each other; the rebuilding flag keeps that from
 * looping.
 */
#include "sales/logic/cart_notifier.h"

#include "core/documents/format/number_format.h"
#include "core/json/number_math.h"
#include "core/l10n/s.h"
#include "core/records/change_and_due.h"
#include "sales/logic/amount_rounding.h"

#include <algorithm>

namespace orvella::sales {

namespace {

// A text read as the cart reads amounts: a number, or 0 when it is none.
JsonNumber parsed(const QString& text)
{
    return JsonNumber::parse(text).value_or(JsonNumber());
}

// A line value that is NaN or infinite counts as 0.
JsonNumber finiteOrZero(const JsonNumber& value)
{
    return isFinite(value) ? value : JsonNumber();
}

QString invalidAmountText()
{
    // Without a current S the fixed English text is used, so the error still has words.
    const S* s = S::maybeCurrent();
    return s ? s->invalidAmount() : QStringLiteral("Invalid amount");
}

bool validIndex(const QList<SaleCartModel>& list, qsizetype index)
{
    // QList must not be indexed outside its range, so the methods taking an index ask here first.
    return index >= 0 && index < list.size();
}

} // namespace

CartNotifier::CartNotifier(std::optional<BusinessInformationModel> info, QObject* parent)
    : state::Notifier(parent)
    , businessInfo(std::move(info))
{
}

CartNotifier::~CartNotifier() = default;

QMetaObject::Connection CartNotifier::addListener(const QObject* context, std::function<void()> listener)
{
    const QMetaObject::Connection connection
        = connect(this, &CartNotifier::changed, context, [listener = std::move(listener)] { listener(); });
    // This replaces a roundingOption written earlier, so a screen that loads its own option must
    // set it after adding its listener. It neither recalculates nor notifies: the amounts keep
    // their old rounding until the next calculatePrice.
    applyBusinessRounding();
    return connection;
}

void CartNotifier::applyBusinessRounding()
{
    // A missing record, missing data and a missing option all end as "none".
    std::optional<QString> option;
    if (businessInfo && businessInfo->data)
        option = businessInfo->data->saleRoundingOption;
    roundingOption = option.value_or(QString::fromLatin1(rounding::kNone));
}

std::optional<JsonNumber> CartNotifier::readShippingCharge(const QString& text)
{
    const JsonNumber charge = parsed(text);
    if (!isFinite(charge) || charge < JsonNumber())
        return std::nullopt;
    return charge;
}

// The order of the steps decides the result. Two units at 100 with 10 off each and 15% exclusive
// VAT give a subtotal of 180 and a tax of 27; a cart discount of 30 then gives 180 - 30 + 27 =
// 177, before shipping and rounding.
void CartNotifier::calculatePrice(PriceInput input)
{
    if (m_locked)
        return;
    // The loop adds to these sums, so they must start from zero or each run would count the lines
    // again.
    subTotal = JsonNumber();
    totalPayableAmount = JsonNumber();
    dueAmount = JsonNumber();
    vatAmount = JsonNumber();
    JsonNumber exclusiveVat;

    for (const SaleCartModel& line : std::as_const(cartItemList)) {
        const JsonNumber price = finiteOrZero(line.unitPrice.value_or(JsonNumber()));
        const JsonNumber quantity = finiteOrZero(line.quantity);
        const JsonNumber discount = finiteOrZero(line.lineDiscount.value_or(JsonNumber()));
        // The discount comes off each unit before multiplying: (100 - 10) * 2 = 180. The cap makes
        // a price of 50 with a discount of 80 give 0 instead of a negative line.
        const JsonNumber lineTotal = (price - minOf(discount, price)) * quantity;
        subTotal += lineTotal;

        if (line.vat && line.vat->rate && *line.vat->rate > JsonNumber()) {
            const JsonNumber& rate = *line.vat->rate;
            if (line.vatType && line.vatType->toLower() == QLatin1String("inclusive")) {
                // The tax is already in the price, so it is only extracted for display: 115 at 15%
                // holds 115 * 15 / 115 = 15. It must not enter exclusiveVat, or the customer would
                // be charged twice.
                vatAmount += lineTotal * rate / (num(100) + rate);
            } else {
                // Any other type, an absent one included, is taxed on top.
                const JsonNumber tax = lineTotal * rate / num(100);
                vatAmount += tax;
                exclusiveVat += tax;
            }
        }
    }

    totalPayableAmount = subTotal;
    // Removing lines can leave the stored discount above the new subtotal. The call without a type
    // sets it to zero and sends a notice; passing false keeps it from starting this calculation
    // again.
    if (discountAmount > subTotal)
        calculateDiscount(discountAmount.toString(), std::nullopt, false);
    // A negative discount is not applied, as subtracting it would raise the total.
    if (discountAmount >= JsonNumber())
        totalPayableAmount -= discountAmount;
    // Added after the discount, so the cart discount does not lower the tax.
    totalPayableAmount += exclusiveVat;
    vatAmountController.setText(toFixed2(vatAmount.toDouble()));

    // A refused charge is announced, and the calculation goes on with the charge stored before.
    if (input.shippingCharge) {
        if (const auto charge = readShippingCharge(*input.shippingCharge))
            shippingCharge = *charge;
        else
            emit overlayError(invalidAmountText());
    }
    totalPayableAmount += shippingCharge;
    actualTotalAmount = totalPayableAmount;

    const JsonNumber rounded = roundNumber(roundingOption, totalPayableAmount);
    // Negative when rounding lowers the total: 207.25 rounded to 207 gives -0.25.
    roundingAmount = rounded - totalPayableAmount;
    totalPayableAmount = rounded;

    if (input.receivedAmount)
        receivedAmount = parsed(*input.receivedAmount);
    // Change and due are measured against the rounded total, so this must follow the rounding.
    const records::ChangeAndDue left = records::changeAndDue(totalPayableAmount, receivedAmount);
    changeAmount = left.change;
    dueAmount = left.due;
    isFullPaid = dueAmount <= JsonNumber();
    finish(input.stopRebuild);
}

// The discount is checked against subTotal as the last calculation left it, so lines loaded
// without one need calculatePrice first.
void CartNotifier::calculateDiscount(
    const QString& text, std::optional<QString> selectedTaxType, bool rebuilding)
{
    if (m_locked)
        return;
    if (text.isEmpty()) {
        discountAmount = JsonNumber();
        discountPercent = JsonNumber();
        discountTextController.clear();
    } else {
        const JsonNumber value = parsed(text);
        if (!selectedTaxType) {
            emit shortToast(QString::fromLatin1(kSelectDiscountType));
            discountAmount = JsonNumber();
            discountPercent = JsonNumber();
        } else if (*selectedTaxType == QLatin1String("Flat")) {
            discountAmount = value;
        } else if (*selectedTaxType == QLatin1String("Percent")) {
            discountPercent = parsed(discountTextController.text());
            // The percentage is stored as an amount: 10 on a subtotal of 180 gives 18. A result
            // above the subtotal is capped, so 120 gives 180.
            discountAmount = subTotal * value / num(100);
            if (discountAmount > subTotal)
                discountAmount = subTotal;
        } else {
            emit shortToast(QString::fromLatin1(kInvalidDiscountType));
            discountAmount = JsonNumber();
        }
        // A Flat discount is not capped but dropped: 200 on a subtotal of 180 becomes 0, and the
        // text is cleared.
        if (discountAmount > subTotal) {
            discountTextController.clear();
            discountAmount = JsonNumber();
            emit shortToast(QString::fromLatin1(kEnterValidDiscount));
        }
    }
    if (rebuilding)
        calculatePrice();
}

void CartNotifier::addToCart(const SaleCartModel& line, bool fromEditSales, bool isVariant)
{
    if (m_locked)
        return;
    const bool combo = line.isCombo();
    // A line without a stock figure counts as having none, so it is refused unless it is a combo.
    const JsonNumber stock = line.availableStock.value_or(JsonNumber());
    if (!combo && stock <= JsonNumber()) {
        emit overlayError(QString::fromLatin1(kOutOfStock));
        return;
    }

    const auto found = std::find_if(cartItemList.begin(), cartItemList.end(), [&](const SaleCartModel& item) {
        return isVariant ? item.stockId == line.stockId : item.productId == line.productId;
    });
    if (found == cartItemList.end()) {
        cartItemList.append(line);
    } else if (isVariant) {
        // Here line.quantity is the new total for the batch, not an addition, so it is compared
        // with the stock by itself.
        if (!combo && line.quantity > stock) {
            emit overlayError(QString::fromLatin1(kStockLimitReached));
            return;
        }
        found->quantity = line.quantity;
    } else {
        // The step is refused whole if it would pass the stock: 4.5 in the cart with 5 in stock
        // stays 4.5.
        if (!combo && found->quantity + num(1) > stock) {
            emit overlayError(QString::fromLatin1(kStockLimitReached));
            return;
        }
        found->quantity += num(1);
        emit shortToast(QString::fromLatin1(kQuantityIncreased));
    }

    // With fromEditSales the amounts stay as they were until the caller runs calculatePrice.
    if (fromEditSales)
        notifyListeners();
    else
        calculatePrice();
}

void CartNotifier::quantityIncrease(qsizetype index)
{
    if (m_locked || !validIndex(cartItemList, index))
        return;
    SaleCartModel& line = cartItemList[index];
    const bool combo = line.isCombo();
    const JsonNumber stock = line.availableStock.value_or(JsonNumber());
    if (!combo && !(stock > line.quantity)) {
        emit overlayError(QString::fromLatin1(kStockOverflow));
        return;
    }
    // The last step may be shorter than one: 4.5 with a stock of 5 becomes 5, not 5.5.
    if (!combo && stock < line.quantity + num(1))
        line.quantity = stock;
    else
        line.quantity += num(1);
    calculatePrice();
}

void CartNotifier::quantityDecrease(qsizetype index)
{
    if (m_locked || !validIndex(cartItemList, index))
        return;
    SaleCartModel& line = cartItemList[index];
    // A quantity of 1 or less stays, so this never empties a line; deleteToCart removes it. 1.5
    // becomes 0.5.
    if (line.quantity > num(1))
        line.quantity -= num(1);
    calculatePrice();
}

void CartNotifier::deleteToCart(qsizetype index)
{
    if (m_locked || !validIndex(cartItemList, index))
        return;
    // The lines after it move down by one, so indexes taken before this call no longer fit.
    cartItemList.removeAt(index);
    calculatePrice();
}

void CartNotifier::updateItemVat(
    qsizetype index, std::optional<tax::VatModel> vat, std::optional<QString> vatType)
{
    if (m_locked || !validIndex(cartItemList, index))
        return;
    cartItemList[index].vat = std::move(vat);
    cartItemList[index].vatType = std::move(vatType);
    calculatePrice();
}

void CartNotifier::updateProduct(
    std::optional<JsonNumber> discount, const QString& price, qint64 productId, const QString& quantity)
{
    const auto found = std::find_if(cartItemList.begin(), cartItemList.end(),
        [&](const SaleCartModel& item) { return item.productId == productId; });
    if (found == cartItemList.end())
        return;
    updateLine(*found, std::move(discount), price, quantity);
}

void CartNotifier::updateProduct(std::optional<JsonNumber> discount, const QString& price, qint64 productId,
    const QString& quantity, qint64 stockId)
{
    const auto found = std::find_if(cartItemList.begin(), cartItemList.end(),
        [&](const SaleCartModel& item) { return item.productId == productId && item.stockId == stockId; });
    if (found == cartItemList.end())
        return;
    updateLine(*found, std::move(discount), price, quantity);
}

void CartNotifier::updateLine(
    SaleCartModel& line, std::optional<JsonNumber> discount, const QString& price, const QString& quantity)
{
    // Both updateProduct overloads leave the lock check to this method.
    if (m_locked)
        return;
    // An unreadable price is kept as absent, which calculatePrice counts as 0.
    line.unitPrice = JsonNumber::parse(price);
    line.quantity = parsed(quantity);
    line.lineDiscount = std::move(discount);
    calculatePrice();
}

void CartNotifier::finish(bool stopRebuild)
{
    // With stopRebuild the amounts are already updated but watchers are not told.
    if (!stopRebuild)
        notifyListeners();
}

} // namespace orvella::sales
