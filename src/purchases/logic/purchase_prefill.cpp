/*
 * Rebuilds a cart from a stored purchase and reads the purchase's date text. Filling goes in a
 * fixed order: the lines, then discount, shipping and VAT, each as a number together with the text
 * of its input field, and last calculatePrice, which works out the totals from them. Nothing is
 * cleared first, so lines already in the cart would stay beside the added ones.
 */
#include "purchases/logic/purchase_prefill.h"

#include "core/json/number_math.h"
#include "purchases/logic/cart_notifier_purchase.h"

#include <QLocale>
#include <QRegularExpression>

namespace orvella::purchases {

namespace {

QString text(const std::optional<JsonNumber>& value)
{
    return value ? value->toString() : QString();
}

// The invoice's VAT as the cart chooses it: the purchase's own VAT record, else its VAT id
// and rate.
std::optional<tax::VatModel> invoiceVat(const PurchaseTransaction& purchase)
{
    tax::VatModel vat;
    if (purchase.vat) {
        vat.id = purchase.vat->id;
        vat.name = purchase.vat->name;
        vat.rate = purchase.vat->rate;
    } else {
        vat.id = purchase.vatId;
        vat.rate = purchase.vatPercent;
    }
    // The id decides whether there is a VAT at all: a rate without an id selects none.
    if (!vat.id)
        return std::nullopt;
    vat.status = true;
    return vat;
}

} // namespace

std::optional<QDateTime> purchaseDateTime(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?)?)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    QTime time(0, 0);
    if (match.hasCaptured(4)) {
        // Makes milliseconds of a fraction of any length: "5" is padded to "500", "123456" is cut
        // to "123", and an absent fraction becomes "000". Absent seconds are an empty text, which
        // converts to 0.
        const QString fraction = match.captured(7).leftJustified(3, u'0').left(3);
        time = QTime(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(),
            fraction.toInt());
        if (!time.isValid())
            return std::nullopt;
    }
    return QDateTime(date, time);
}

QString fillCartFromPurchase(CartNotifierPurchase& cart, const PurchaseTransaction& purchase)
{
    if (purchase.details) {
        for (const PurchaseDetails& details : *purchase.details)
            cart.appendLine(purchaseLineFromDetails(details));
    }

    cart.discountAmount = purchase.discountAmount.value_or(JsonNumber());
    cart.discountPercent = purchase.discountPercent.value_or(JsonNumber());
    const bool flat = purchase.discountType == QLatin1String("flat");
    // A percent discount whose percentage was not kept would come to nothing when the totals
    // are worked out again: its amount is kept as a flat one instead.
    const bool percent
        = !flat && (cart.discountPercent > JsonNumber() || !(cart.discountAmount > JsonNumber()));
    // When the stored kind is not "flat", an amount of 50 without a percentage gives "Flat" with
    // "50" in the field, and 10 percent gives "Percent" with "10". With neither, it is "Percent"
    // and the field stays empty.
    const QString discountType = percent ? QStringLiteral("Percent") : QStringLiteral("Flat");
    cart.discountType = discountType;
    cart.discountController.setText(percent ? text(purchase.discountPercent) : text(purchase.discountAmount));

    cart.shippingCharge = purchase.shippingCharge.value_or(JsonNumber());
    cart.shippingChargeController.setText(text(purchase.shippingCharge));

    cart.selectedVat = invoiceVat(purchase);
    cart.vatAmount = purchase.vatAmount.value_or(JsonNumber());
    cart.vatAmountController.setText(text(purchase.vatAmount));

    PurchasePriceInput input;
    input.receivedAmount = text(purchase.paidAmount);
    input.stopRebuild = true;
    cart.calculatePrice(input);
    return discountType;
}

} // namespace orvella::purchases
