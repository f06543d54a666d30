/*
 * Turns a saved sale into the starting state of its edit page. editSaleStart gives the date,
 * customer and received amount, while prefillCartFromSale fills the cart and computes its totals
 * last. Cart lines come from the sale's details, one per product and stock pair, with the units
 * this sale took added back to the available stock; otherwise the sale's own quantity could be
 * refused as out of stock.
 */
#include "sales/logic/sale_screen/edit_sale_prefill.h"

#include "core/json/number_math.h"
#include "sales/logic/amount_rounding.h"
#include "sales/logic/cart_notifier.h"

#include <QLocale>

namespace orvella::sales {

namespace {

QString textOf(const std::optional<JsonNumber>& number)
{
    return number ? number->toString() : QStringLiteral("0");
}

std::optional<tax::VatModel> lineVat(const SalesDetails& line)
{
    // The line's own rate wins over the rate of its tax record. Without either the line has no
    // VAT, even if it names a record. This guard also makes the fallback to line.vat->rate below
    // valid.
    if (!line.vatRate && !(line.vat && line.vat->rate))
        return std::nullopt;
    tax::VatModel vat;
    if (line.vat) {
        vat.id = line.vat->id;
        vat.name = line.vat->name;
    }
    vat.rate = line.vatRate ? line.vatRate : line.vat->rate;
    return vat;
}

} // namespace

QDateTime readSaleDate(const QString& text)
{
    // The time is taken as written (a zone after it is not applied), as sale dates are shown.
    QString plain = text.trimmed();
    if (plain.size() > 10 && plain.at(10) == u'T')
        plain[10] = u' ';
    const QLocale c = QLocale::c();
    // Tries the longest form first, and each cut matches its format's length: 19, 16, then 10
    // characters. The cut also drops fractions and a zone. A day alone becomes midnight, and text
    // that fits none gives an invalid date, for which editSaleStart keeps the current time.
    QDateTime read = c.toDateTime(plain.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!read.isValid())
        read = c.toDateTime(plain.left(16), QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!read.isValid()) {
        const QDate day = c.toDate(plain.left(10), QStringLiteral("yyyy-MM-dd"));
        if (day.isValid())
            read = QDateTime(day, QTime(0, 0));
    }
    return read;
}

EditSaleStart editSaleStart(const SalesTransactionModel& sale, const QDateTime& now)
{
    EditSaleStart start;
    start.selectedDate = now;
    if (sale.saleDate) {
        // Taken from the raw text, so it is filled even when the date cannot be read.
        start.dateText = sale.saleDate->left(10);
        const QDateTime read = readSaleDate(*sale.saleDate);
        if (read.isValid())
            start.selectedDate = read;
    }
    start.receivedText = textOf(sale.paidAmount);
    start.customer.id = sale.party.id;
    start.customer.name = sale.party.name;
    start.customer.phone = sale.party.phone;
    // Only the exact text "flat" gives Flat; anything else, an empty text included, is a
    // percentage. prefillCartFromSale makes the same test.
    start.discountType = sale.discountType == QStringLiteral("flat") ? QStringLiteral("Flat") : QStringLiteral("Percent");
    start.customerName = start.customer.name.value_or(QString());
    start.customerPhone = start.customer.phone.value_or(QString());
    return start;
}

SaleCartModel cartLineFromSaleLine(const SalesDetails& line)
{
    SaleCartModel cart;
    cart.productId = line.productId ? line.productId->toInteger() : 0;
    if (line.product) {
        cart.productCode = line.product->productCode;
        cart.productType = line.product->productType;
        cart.productName = line.product->productName;
        cart.hsnCode = line.product->productManufacturer;
    }
    const JsonNumber sold = line.quantities.value_or(JsonNumber());
    if (line.stock) {
        cart.batchNo = line.stock->batchNo;
        cart.stockId = line.stock->id ? line.stock->id->toInteger() : 0;
        // With 3 units in stock and 2 sold on this line, up to 5 may be entered. Without a stock
        // record only the sold units are available.
        cart.availableStock = line.stock->productStock.value_or(JsonNumber()) + sold;
    } else {
        cart.availableStock = sold;
    }
    cart.unitPrice = line.price;
    cart.quantity = sold;
    cart.lineDiscount = line.discount;
    cart.discountType = QStringLiteral("Flat");
    cart.vat = lineVat(line);
    if (cart.vat)
        cart.vatType = line.vatType;
    return cart;
}

QList<SaleCartModel> cartLinesFromSale(const SalesTransactionModel& sale)
{
    QList<SaleCartModel> lines;
    if (!sale.salesDetails)
        return lines;
    for (const SalesDetails& detail : *sale.salesDetails) {
        SaleCartModel line = cartLineFromSaleLine(detail);
        // Missing ids were read as 0, so lines without them also match one another.
        auto same = std::find_if(lines.begin(), lines.end(), [&](const SaleCartModel& held) {
            return held.productId == line.productId && held.stockId == line.stockId;
        });
        if (same == lines.end()) {
            lines.append(std::move(line));
            continue;
        }
        // The batch's current stock counts once; each line adds the units it sold.
        same->quantity += line.quantity;
        // With 3 in stock and lines of 2 and 1, the first line holds 5 and the second raises it to
        // 6. Adding the second line's own available stock of 4 would count the 3 twice.
        same->availableStock = same->availableStock.value_or(JsonNumber()) + detail.quantities.value_or(JsonNumber());
    }
    return lines;
}

void prefillCartFromSale(CartNotifier& cart, const SalesTransactionModel& sale)
{
    // The text "null" and an empty text both stand for no rounding.
    cart.roundingOption = sale.roundingOption == QLatin1String("null") || sale.roundingOption.isEmpty()
        ? QString::fromLatin1(rounding::kNone)
        : sale.roundingOption;
    cart.cartItemList = cartLinesFromSale(sale);
    cart.discountAmount = sale.discountAmount.value_or(JsonNumber());
    // The stored percentage stays with a percent discount, so that saving without touching the
    // discount does not send 0 for it.
    cart.discountPercent = sale.discountType == QStringLiteral("flat") ? JsonNumber() : sale.discountPercent;
    cart.discountTextController.setText(sale.discountType == QStringLiteral("flat")
            ? sale.discountAmount.value_or(JsonNumber()).toString()
            : sale.discountPercent.toString());
    cart.shippingCharge = sale.shippingCharge;
    cart.shippingChargeController.setText(sale.shippingCharge.toString());
    cart.vatAmountController.setText(sale.vatAmount.value_or(JsonNumber()).toString());
    // Must stay last, after the lines, discount, shipping and VAT texts are in place for the
    // calculation.
    CartPriceInput input;
    input.receivedAmount = textOf(sale.paidAmount);
    input.stopRebuild = true;
    cart.calculatePrice(input);
}

} // namespace orvella::sales
