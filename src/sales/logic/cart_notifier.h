#pragma once

#include "core/json/json_number.h"
#include "core/session/business_information_model.h"
#include "core/state/notifier.h"
#include "core/state/text_controller.h"
#include "sales/logic/sale_cart_model.h"
#include "tax/logic/vat_model.h"

#include <QList>
#include <QMetaObject>
#include <QString>

#include <functional>
#include <optional>

namespace orvella::sales {

// What CartNotifier::calculatePrice is given; absent texts keep the stored amounts.
struct CartPriceInput {
    std::optional<QString> receivedAmount;
    std::optional<QString> shippingCharge;
    bool stopRebuild = false; // true: no notification
};

// The sale cart: the lines of the sale being built and every amount of it. One cart serves the
// point of sale and the edit-sale screen; watchers hear of each change through changed().
//
// The arithmetic is done on binary doubles in a fixed order, each amount keeping its integer
// or real kind (core/json/number_math.h); nothing is rounded but by roundNumber and the
// two-decimal VAT text. Bad numbers never fail: texts that do not read count as 0, and NaN or
// infinite line values count as 0.
//
// Refusals are announced, never thrown: stock refusals through overlayError (the loading
// overlay's error message), discount and quantity notices through shortToast. In both cases
// the cart is left as it was.
class CartNotifier final : public state::Notifier {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CartNotifier)

public:
    using PriceInput = CartPriceInput;

    explicit CartNotifier(
        std::optional<BusinessInformationModel> businessInfo = std::nullopt, QObject* parent = nullptr);
    ~CartNotifier() override;

    // The state, read by the checkout screens; the edit-sale screen also writes discountAmount,
    // shippingCharge, roundingOption and the three texts when it loads a sale.
    std::optional<BusinessInformationModel> businessInfo;
    QList<SaleCartModel> cartItemList;
    state::TextController discountTextController; // read by the Percent rule
    state::TextController vatAmountController; // the VAT with two decimals after each calculation
    state::TextController shippingChargeController;
    JsonNumber subTotal;
    JsonNumber discountAmount;
    JsonNumber discountPercent;
    JsonNumber roundingAmount; // rounded total minus unrounded total
    JsonNumber actualTotalAmount; // before rounding
    JsonNumber totalPayableAmount; // after rounding
    JsonNumber vatAmount; // inclusive and exclusive
    bool isFullPaid = false;
    JsonNumber receivedAmount;
    JsonNumber changeAmount;
    JsonNumber dueAmount;
    JsonNumber shippingCharge;
    QString roundingOption = QStringLiteral("none");

    // Connects listener to the cart's changes (while context lives), then takes the business's
    // sale rounding option ("none" when it has none): every screen that starts watching the
    // cart re-applies the setting.
    QMetaObject::Connection addListener(const QObject* context, std::function<void()> listener);
    // The business's sale rounding option into roundingOption.
    void applyBusinessRounding();

    // While a sale built from the cart is being sent, the cart takes no change: every operation
    // below does nothing (no calculation, no notice), so what the server records is what the
    // screen shows. The screen that sends locks it and unlocks it once the answer is handled.
    void setLocked(bool locked) { m_locked = locked; }
    bool isLocked() const { return m_locked; }

    // Recomputes every amount: line totals (the per-unit discount capped at the price), VAT
    // per line (inside the price when inclusive, on top when exclusive), the cart discount,
    // exclusive VAT, shipping, rounding, change and due.
    void calculatePrice(PriceInput input = {});
    // Sets the cart discount from a text and a type, "Flat" or "Percent" (absent: refused);
    // rebuilding false leaves the recalculation to the caller.
    void calculateDiscount(
        const QString& text, std::optional<QString> selectedTaxType = std::nullopt, bool rebuilding = true);
    // Adds a line, or raises the line already there: by stock id (isVariant, which replaces
    // the quantity) or by product id (one more). Refused without stock or above it, except for
    // combo lines. fromEditSales only notifies: the edit-sale screen recalculates once after
    // loading every line.
    void addToCart(const SaleCartModel& line, bool fromEditSales = false, bool isVariant = false);
    // One more or one less of the line at index (an index outside the list does nothing).
    void quantityIncrease(qsizetype index);
    void quantityDecrease(qsizetype index);
    void deleteToCart(qsizetype index);
    void updateItemVat(qsizetype index, std::optional<tax::VatModel> vat, std::optional<QString> vatType);
    // The first line of productId takes the price and quantity texts (a price that does not
    // read leaves the line without one, a quantity that does not read is 0) and the discount.
    void updateProduct(
        std::optional<JsonNumber> discount, const QString& price, qint64 productId, const QString& quantity);
    // The same for the first line of productId sold from the batch stockId, so that two lines of
    // one product from two batches are edited apart.
    void updateProduct(std::optional<JsonNumber> discount, const QString& price, qint64 productId,
        const QString& quantity, qint64 stockId);

    // A shipping charge text as the cart takes it: blanks around allowed, a text that is no
    // number counts as 0; a negative or non-finite charge is refused (no value).
    static std::optional<JsonNumber> readShippingCharge(const QString& text);

    static constexpr char kOutOfStock[] = "Out of stock";
    static constexpr char kStockLimitReached[] = "Stock limit reached";
    static constexpr char kStockOverflow[] = "Stock Overflow";
    static constexpr char kQuantityIncreased[] = "Item already added, quantity increased";
    static constexpr char kSelectDiscountType[] = "Please select a discount type";
    static constexpr char kInvalidDiscountType[] = "Invalid discount type selected";
    static constexpr char kEnterValidDiscount[] = "Enter a valid discount";

signals:
    // A short notice at the bottom of the screen (discount messages, a raised quantity).
    void shortToast(const QString& text);
    // The loading overlay's error message (stock refusals, a refused shipping charge).
    void overlayError(const QString& text);

private:
    bool m_locked = false;

    void updateLine(
        SaleCartModel& line, std::optional<JsonNumber> discount, const QString& price, const QString& quantity);
    void finish(bool stopRebuild);
};

} // namespace orvella::sales
