/*
 * Turns the cart of an edited sale into the request that updates it, and holds the checks to run
 * before that. editSaleRequest copies the cart's figures and asks editSalePaymentsText for the
 * payments; that takes its rows from editSalePayments, which fits the stored payments to the
 * amount from editSalePaidAmount. These functions read the cart without changing it, so its totals
 * must be up to date before they run. editSaleRequest does not call checkEditSale, so the caller
 * has to do so first.
 */
#include "sales/logic/sale_screen/edit_sale_save.h"

#include "core/documents/format/number_format.h"
#include "core/json/number_math.h"
#include "sales/logic/cart_notifier.h"
#include "sales/logic/cart_sale_products.h"

#include <QLocale>

#include <algorithm>

namespace orvella::sales {

EditSaleRefusal checkEditSale(const CartNotifier& cart, const std::optional<parties::Party>& customer,
    const QString& name, const QString& phone)
{
    if (cart.cartItemList.isEmpty())
        return EditSaleRefusal::EmptyCart;
    // Both texts are trimmed, so a name or phone of nothing but spaces does not count as a
    // customer.
    if (!customer && name.trimmed().isEmpty() && phone.trimmed().isEmpty() && cart.dueAmount > JsonNumber())
        return EditSaleRefusal::WalkInDue;
    return EditSaleRefusal::None;
}

JsonNumber editSalePaidAmount(const CartNotifier& cart)
{
    const JsonNumber total = cart.totalPayableAmount;
    // A due below 0 would lift the paid amount above the total: total 100 with due -20 gives 120,
    // which is cut back to 100. The check against 0 comes last, so a negative total ends at 0 as
    // well.
    JsonNumber paid = total - cart.dueAmount;
    if (paid > total)
        paid = total;
    if (!(paid > JsonNumber()))
        paid = JsonNumber();
    return paid;
}

namespace {

// Amounts closer than this are the same amount of money.
constexpr double kCent = 0.005;

double amountOf(const PaymentEntry& entry)
{
    // A text that does not parse counts as 0, which makes editSalePayments leave the row out.
    return JsonNumber::parse(entry.amount).value_or(JsonNumber()).toDouble();
}

QString paymentLabel(const PaymentsTransaction& payment, const PaymentEntry& entry)
{
    const QString type = entry.type.value_or(QString());
    if (type == QLatin1String(payment_types::kCash))
        return QStringLiteral("Cash");
    if (type == QLatin1String(payment_types::kWallet))
        return QStringLiteral("Wallet");
    if (type == QLatin1String(payment_types::kCheque))
        return QStringLiteral("Cheque");
    if (payment.paymentType && payment.paymentType->name && !payment.paymentType->name->isEmpty())
        return *payment.paymentType->name;
    return QStringLiteral("Bank");
}

} // namespace

QList<EditSalePayment> editSalePayments(const CartNotifier& cart, const QList<PaymentsTransaction>& stored)
{
    const JsonNumber paid = editSalePaidAmount(cart);
    QList<EditSalePayment> rows;
    double sum = 0.0;
    for (const PaymentsTransaction& payment : stored) {
        const PaymentEntry entry = PaymentEntry::fromTransaction(payment);
        const double amount = amountOf(entry);
        if (!(amount > 0.0))
            continue;
        rows.append({ entry, paymentLabel(payment, entry) });
        sum += amount;
    }
    if (rows.isEmpty()) {
        if (paid > JsonNumber())
            rows.append({ PaymentEntry { QString::fromLatin1(payment_types::kCash), paid.toString(), {} },
                QStringLiteral("Cash") });
        return rows;
    }
    // Stored rows of cash 50 and bank 30 sum to 80. Paid 100 gives a difference of 20, and the
    // bank row becomes 50; paid 40 gives -40, so the bank row goes and the cash row drops to 40. A
    // difference under kCent either way leaves the stored amounts as they were written.
    double difference = paid.toDouble() - sum;
    if (difference >= kCent) {
        PaymentEntry& last = rows.last().entry;
        last.amount = toFixed2(amountOf(last) + difference);
    } else if (difference <= -kCent) {
        double remove = -difference;
        // Walking from the end lets removeAt drop a row without shifting the rows still to be
        // visited.
        for (qsizetype i = rows.size() - 1; i >= 0 && remove >= kCent; --i) {
            const double amount = amountOf(rows.at(i).entry);
            const double taken = std::min(amount, remove);
            remove -= taken;
            if (amount - taken < kCent)
                rows.removeAt(i);
            else
                rows[i].entry.amount = toFixed2(amount - taken);
        }
    }
    return rows;
}

QString editSalePaymentsText(const CartNotifier& cart, const QList<PaymentsTransaction>& stored)
{
    const QList<EditSalePayment> rows = editSalePayments(cart, stored);
    // all_of is true for an empty list, so a sale whose rows were all taken away also goes through
    // the cash branch.
    const bool cashOnly = std::all_of(rows.begin(), rows.end(),
        [](const EditSalePayment& row) { return row.entry.type == QLatin1String(payment_types::kCash); });
    if (cashOnly) {
        const JsonNumber paid = editSalePaidAmount(cart);
        if (!(paid > JsonNumber()))
            return QStringLiteral("[]");
        return cashPaymentsText(paid);
    }
    QList<PaymentEntry> entries;
    for (const EditSalePayment& row : rows)
        entries.append(row.entry);
    return paymentsJsonText(entries);
}

QString saleDateText(const QDateTime& date)
{
    // The conversion comes first because a date held in UTC would otherwise be written with its
    // UTC hours.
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
    request.payments = editSalePaymentsText(cart, form.storedPayments);
    request.discountType = form.discountType.toLower();
    request.shippingCharge = cart.shippingCharge;
    request.roundingOption = cart.roundingOption;
    request.roundingAmount = cart.roundingAmount;
    request.actualTotalAmount = cart.actualTotalAmount;
    request.note = form.note;
    request.products = CartSaleProducts::fromCart(cart.cartItemList);
    // Without a chosen customer that has an id, partyId stays as SaleRequest starts it.
    if (form.customer && form.customer->id)
        request.partyId = form.customer->id;
    return request;
}

} // namespace orvella::sales
