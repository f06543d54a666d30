/*
 * Keeps a purchase cart's lines and recomputes its totals. An edit checks the lock, changes a line
 * or an input such as the discount or VAT, and normally ends in calculatePrice, which derives the
 * amounts in a fixed order and notifies watchers. The stored sub total is also an input:
 * calculateDiscount measures a new discount against the one from the last calculation. After
 * appendLine, or addToCart with fromEditSales, the totals are out of date until calculatePrice
 * runs.
 */
#include "purchases/logic/cart_notifier_purchase.h"

#include "core/documents/format/number_format.h"
#include "core/json/number_math.h"
#include "core/records/change_and_due.h"

#include <algorithm>

namespace orvella::purchases {

namespace {

constexpr char kFlat[] = "Flat";
constexpr char kPercent[] = "Percent";

// A line value that is NaN or infinite counts as 0.
JsonNumber finiteOrZero(const std::optional<JsonNumber>& value)
{
    return value && isFinite(*value) ? *value : JsonNumber();
}

bool validIndex(const QList<CartProductModelPurchase>& list, qsizetype index)
{
    return index >= 0 && index < list.size();
}

} // namespace

CartNotifierPurchase::CartNotifierPurchase(QObject* parent)
    : state::Notifier(parent)
{
}

CartNotifierPurchase::~CartNotifierPurchase() = default;

JsonNumber CartNotifierPurchase::parsedAmount(const QString& text)
{
    const std::optional<JsonNumber> value = JsonNumber::parse(text);
    return value && isFinite(*value) ? *value : JsonNumber();
}

void CartNotifierPurchase::addToCart(const CartProductModelPurchase& line, bool isVariant, bool fromEditSales)
{
    if (m_locked)
        return;
    // For a variant, batches "A" and "B" of one product are separate lines; otherwise the product
    // id alone decides and a new batch replaces the old line.
    const auto same
        = std::find_if(cartItemList.begin(), cartItemList.end(), [&](const CartProductModelPurchase& item) {
              return item.productId == line.productId && (!isVariant || item.batchNo == line.batchNo);
          });
    if (same == cartItemList.end())
        cartItemList.append(line);
    else
        *same = line;
    if (!fromEditSales)
        calculatePrice();
}

void CartNotifierPurchase::appendLine(const CartProductModelPurchase& line)
{
    if (m_locked)
        return;
    cartItemList.append(line);
}

void CartNotifierPurchase::updateProduct(qsizetype index, const CartProductModelPurchase& line)
{
    if (m_locked || !validIndex(cartItemList, index))
        return;
    cartItemList[index] = line;
    calculatePrice();
}

void CartNotifierPurchase::deleteToCart(qsizetype index)
{
    if (m_locked || !validIndex(cartItemList, index))
        return;
    cartItemList.removeAt(index);
    calculatePrice();
}

void CartNotifierPurchase::quantityIncrease(qsizetype index)
{
    if (m_locked || !validIndex(cartItemList, index))
        return;
    CartProductModelPurchase& line = cartItemList[index];
    line.quantities = line.quantities.value_or(JsonNumber()) + num(1);
    calculatePrice();
}

void CartNotifierPurchase::quantityDecrease(qsizetype index)
{
    if (m_locked || !validIndex(cartItemList, index))
        return;
    CartProductModelPurchase& line = cartItemList[index];
    // At 1 or below, or with no quantity, the line stays as it is; it is not removed.
    if (line.quantities && *line.quantities > num(1))
        line.quantities = *line.quantities - num(1);
    calculatePrice();
}

void CartNotifierPurchase::changeSelectedVat(const std::optional<tax::VatModel>& vat)
{
    if (m_locked)
        return;
    selectedVat = vat;
    // calculatePrice adds the stored vatAmount even when no VAT is selected, so without this reset
    // the old VAT would remain in the total.
    if (!vat) {
        vatAmount = JsonNumber();
        vatAmountController.clear();
    }
    calculatePrice();
}

// Works on the sub total of the last calculation. With a sub total of 200, a Flat 250 is refused
// and set to 0, while Percent 15 gives 200 * 15 / 100 = 30. The type names are compared exactly,
// including case.
void CartNotifierPurchase::calculateDiscount(
    const QString& text, std::optional<QString> selectedTaxType, bool rebuilding)
{
    if (m_locked)
        return;
    if (selectedTaxType)
        discountType = selectedTaxType;
    if (text.isEmpty()) {
        discountAmount = JsonNumber();
        discountPercent = JsonNumber();
        discountController.clear();
    } else {
        discountController.setText(text);
        const JsonNumber value = parsedAmount(text);
        if (!selectedTaxType) {
            emit overlayError(QString::fromLatin1(kSelectDiscountType));
            discountAmount = JsonNumber();
            discountPercent = JsonNumber();
        } else if (*selectedTaxType == QLatin1String(kFlat)) {
            discountAmount = value;
            if (value > subTotal) {
                discountController.clear();
                discountAmount = JsonNumber();
                emit overlayError(QString::fromLatin1(kEnterValidDiscount));
            }
        } else if (*selectedTaxType == QLatin1String(kPercent)) {
            discountPercent = value;
            discountAmount = minOf(subTotal * value / num(100), subTotal);
        } else {
            emit overlayError(QString::fromLatin1(kInvalidDiscountType));
            discountAmount = JsonNumber();
        }
    }
    if (rebuilding)
        calculatePrice();
}

// Has to run once the new sub total is known and before the discount is taken off. If the sub
// total falls from 200 to 100, a 15 percent discount goes from 30 to 15; a flat 120 becomes 100,
// and its text is rewritten to match.
void CartNotifierPurchase::keepDiscountWithinSubTotal()
{
    if (discountType == QLatin1String(kPercent)) {
        discountAmount = discountPercent > JsonNumber()
            ? minOf(subTotal * discountPercent / num(100), subTotal)
            : JsonNumber();
        return;
    }
    if (discountAmount > subTotal) {
        discountAmount = subTotal;
        discountController.setText(subTotal.toString());
        emit overlayError(QString::fromLatin1(kDiscountLowered) + formatPointNumber(subTotal.toDouble()));
    }
}

// Each step builds on the running total, so the order matters: a sub total of 200 less 20 discount
// is 180, VAT at 15 percent adds 27, shipping of 10 makes 217, and that is set against the amount
// received.
void CartNotifierPurchase::calculatePrice(PriceInput input)
{
    if (m_locked)
        return;
    subTotal = JsonNumber();
    totalAmount = JsonNumber();
    dueAmount = JsonNumber();
    for (const CartProductModelPurchase& line : std::as_const(cartItemList))
        subTotal += finiteOrZero(line.quantities) * finiteOrZero(line.productPurchasePrice);
    totalAmount = subTotal;

    keepDiscountWithinSubTotal();
    // A negative discount is not taken off, so it cannot raise the total.
    if (discountAmount >= JsonNumber())
        totalAmount -= discountAmount;

    if (selectedVat && selectedVat->rate) {
        vatAmount = totalAmount * *selectedVat->rate / num(100);
        // Only the text is rounded to two decimals; vatAmount enters the total unrounded.
        vatAmountController.setText(toFixed2(vatAmount.toDouble()));
    }
    totalAmount += vatAmount;

    if (input.shippingCharge)
        shippingCharge = parsedAmount(*input.shippingCharge);
    totalAmount += shippingCharge;

    if (input.receivedAmount)
        receivedAmount = parsedAmount(*input.receivedAmount);
    const records::ChangeAndDue left = records::changeAndDue(totalAmount, receivedAmount);
    changeAmount = left.change;
    dueAmount = left.due;
    if (!input.stopRebuild)
        notifyListeners();
}

} // namespace orvella::purchases
