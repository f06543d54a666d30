#pragma once

#include "core/json/json_number.h"
#include "core/state/notifier.h"
#include "core/state/text_controller.h"
#include "purchases/logic/cart_product_model_purchase.h"
#include "tax/logic/vat_model.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::purchases {

// What CartNotifierPurchase::calculatePrice is given; absent texts keep the stored amounts.
struct PurchasePriceInput {
    std::optional<QString> receivedAmount;
    std::optional<QString> shippingCharge;
    bool stopRebuild = false; // true: no notification
};

// The purchase cart: the lines of the purchase being entered or edited and its totals, with one
// discount (flat or percent), one VAT for the whole invoice, a shipping charge and the amount
// paid. Any quantity of any product may be bought: no stock checks, no per-line discount, no
// rounding. Watchers hear of each change through changed().
//
// Amounts keep their integer or real kind (core/json/number_math.h), which is how they are
// sent. Texts that are not numbers count as 0; nothing is refused but a discount.
//
// The discount follows the lines: a percent discount is worked out again from the sub total on
// every calculation, and a flat one that has become larger than the sub total (lines removed
// or reduced) is brought down to it, with a notice.
class CartNotifierPurchase final : public state::Notifier {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CartNotifierPurchase)

public:
    using PriceInput = PurchasePriceInput;

    explicit CartNotifierPurchase(QObject* parent = nullptr);
    ~CartNotifierPurchase() override;

    QList<CartProductModelPurchase> cartItemList;
    state::TextController discountController; // the discount value the user typed
    state::TextController vatAmountController; // the VAT with two decimals
    state::TextController shippingChargeController;
    JsonNumber subTotal;
    JsonNumber discountAmount;
    JsonNumber discountPercent;
    JsonNumber totalAmount;
    std::optional<tax::VatModel> selectedVat;
    JsonNumber vatAmount;
    JsonNumber receivedAmount;
    JsonNumber changeAmount;
    JsonNumber dueAmount;
    JsonNumber shippingCharge;
    // The kind of the discount last set ("Flat" or "Percent"); none before any.
    std::optional<QString> discountType;

    // Adds the line, or puts it in place of the first line of the same product (and, for a
    // variant, the same batch number); its quantity replaces the old one. fromEditSales: no
    // calculation and no notification.
    void addToCart(const CartProductModelPurchase& line, bool isVariant, bool fromEditSales = false);
    // Appends the line as it is, without looking for one of the same product and without
    // calculating: the edit screen puts back every line of the recorded purchase this way.
    void appendLine(const CartProductModelPurchase& line);
    // The line at index (an index outside the list does nothing).
    void updateProduct(qsizetype index, const CartProductModelPurchase& line);
    void deleteToCart(qsizetype index);
    // One more (an absent quantity counts as 0); one less, only above 1 (1.5 gives 0.5).
    void quantityIncrease(qsizetype index);
    void quantityDecrease(qsizetype index);
    // The invoice's VAT; none also sets the VAT amount to 0 and clears its text.
    void changeSelectedVat(const std::optional<tax::VatModel>& vat);
    // Sets the discount from a text and a type, "Flat" or "Percent". An empty text removes it.
    // A flat discount above the sub total is refused ("Enter a valid discount"); a percent
    // discount is capped at the sub total. rebuilding false leaves the calculation to the
    // caller.
    void calculateDiscount(
        const QString& text, std::optional<QString> selectedTaxType = std::nullopt, bool rebuilding = true);
    // Recomputes the sub total, discount, VAT on the discounted sub total, shipping, total,
    // and the change or due against the amount paid.
    void calculatePrice(PriceInput input = {});

    // While a purchase built from the cart is being saved, the cart takes no change: every
    // operation above does nothing, so what the server records is what the screen shows.
    void setLocked(bool locked) { m_locked = locked; }
    bool isLocked() const { return m_locked; }

    // A text as the cart reads amounts: a number, or 0 when it is none.
    static JsonNumber parsedAmount(const QString& text);

    static constexpr char kSelectDiscountType[] = "Please select a discount type";
    static constexpr char kInvalidDiscountType[] = "Invalid discount type selected";
    static constexpr char kEnterValidDiscount[] = "Enter a valid discount";
    // A flat discount brought down to a smaller sub total: followed by the new amount.
    static constexpr char kDiscountLowered[] = "The discount was more than the sub total and is now ";

signals:
    // The loading overlay's error notice (the discount messages).
    void overlayError(const QString& text);

private:
    bool m_locked = false;

    void keepDiscountWithinSubTotal();
};

} // namespace orvella::purchases
