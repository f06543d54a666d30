/*
 * Feeds short text scripts to the purchase cart and compares the resulting state with one expected
 * line of text. For a table row, run turns the steps into calls on a new cart, cartState prints
 * its lines and sums, and a signal spy collects the messages the cart raised. Numbers are compared
 * as text, so 15 and 15.0 count as different. The remaining tests cover change signals, the JSON
 * text of a line and the lifetime of the cart in its provider.
 */
#include "core/state/provider_container.h"
#include "purchases/logic/cart_notifier_purchase.h"
#include "purchases/logic/purchase_cart_provider.h"

#include <QSignalSpy>
#include <QtTest>

using namespace orvella;
using namespace orvella::purchases;

namespace {

// Quantity and price come as text, so that 2 stays a whole number and 1.5 a decimal one. Without a
// batch the field stays unset, and cartState then prints no slash.
CartProductModelPurchase line(qint64 product, const QString& quantity, const QString& price,
    const QString& type = QStringLiteral("single"), const QString& batch = QString())
{
    CartProductModelPurchase l;
    l.productId = JsonNumber::integer(product);
    l.productType = type;
    l.quantities = JsonNumber::parse(quantity);
    l.productPurchasePrice = JsonNumber::parse(price);
    if (!batch.isEmpty())
        l.batchNo = batch;
    return l;
}

// Runs a script of cart operations, one per ";":
//   add <product> <qty>x<price> [variant <batch>]   add a line (merging as the picker does)
//   inc <i> | dec <i> | del <i>                     quantity and removal by index
//   disc <Flat|Percent|none|Bogus> <text>           the discount field and its type
//   vat <rate|norate|none>                          the invoice's VAT
//   ship <text> | paid <text>                       the shipping and paid fields
void run(CartNotifierPurchase& cart, const QString& script)
{
    // A part that is empty is dropped, but one made of blanks gives an empty step name and ends in
    // QFAIL.
    for (const QString& raw : script.split(u';', Qt::SkipEmptyParts)) {
        const QStringList w = raw.trimmed().split(u' ');
        const QString& op = w.at(0);
        if (op == QLatin1String("add")) {
            const QStringList qp = w.at(2).split(u'x');
            // value() gives an empty text for a missing word, where at() would assert. In "add 1
            // 2x50 variant A" the words at 3 and 4 are the type and the batch.
            const bool variant = w.value(3) == QLatin1String("variant");
            CartProductModelPurchase l = line(w.at(1).toLongLong(), qp.at(0), qp.at(1),
                variant ? QStringLiteral("variant") : QStringLiteral("single"), w.value(4));
            cart.addToCart(l, l.isVariant());
        } else if (op == QLatin1String("inc")) {
            cart.quantityIncrease(w.at(1).toInt());
        } else if (op == QLatin1String("dec")) {
            cart.quantityDecrease(w.at(1).toInt());
        } else if (op == QLatin1String("del")) {
            cart.deleteToCart(w.at(1).toInt());
        } else if (op == QLatin1String("disc")) {
            // "disc Flat" without a third word passes an empty text, as an emptied field would.
            const QString text = w.value(2);
            std::optional<QString> type;
            // With "none" the type stays unset, while a word such as Bogus is passed on and has to
            // be refused by the cart.
            if (w.at(1) != QLatin1String("none"))
                type = w.at(1);
            cart.calculateDiscount(text, type);
        } else if (op == QLatin1String("vat")) {
            if (w.at(1) == QLatin1String("none")) {
                cart.changeSelectedVat(std::nullopt);
            } else {
                tax::VatModel vat;
                vat.id = JsonNumber::integer(4);
                // "norate" keeps the id but leaves the rate unset, which is a different case from
                // no VAT at all.
                if (w.at(1) != QLatin1String("norate"))
                    vat.rate = JsonNumber::parse(w.at(1));
                cart.changeSelectedVat(vat);
            }
        } else if (op == QLatin1String("ship")) {
            // One field is filled here and the other left alone. The cart keeps its earlier value
            // for the untouched one: after "ship 10; paid 100" the 10 is still in the total.
            PurchasePriceInput input;
            input.shippingCharge = w.value(1);
            cart.calculatePrice(input);
        } else if (op == QLatin1String("paid")) {
            PurchasePriceInput input;
            input.receivedAmount = w.value(1);
            cart.calculatePrice(input);
        } else {
            // QFAIL returns from run alone, so totals still goes on to its comparisons with the
            // cart as it stands.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + op));
        }
    }
}

QString cartState(const CartNotifierPurchase& cart)
{
    QStringList lines;
    // A line must have a product id, which is read without a check. A missing quantity prints as a
    // dash, and a batch follows a slash.
    for (const CartProductModelPurchase& l : cart.cartItemList)
        lines << l.productId->toString() + u'x'
                + (l.quantities ? l.quantities->toString() : QStringLiteral("-"))
                + (l.batchNo ? u'/' + *l.batchNo : QString());
    return QStringLiteral("lines=%1 sub=%2 disc=%3 vat=%4 total=%5 change=%6 due=%7")
        .arg(lines.join(u','), cart.subTotal.toString(), cart.discountAmount.toString(),
            cart.vatAmount.toString(), cart.totalAmount.toString(), cart.changeAmount.toString(),
            cart.dueAmount.toString());
}

} // namespace

class TestPurchaseCart final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // In the worked example 2 x 50 + 1 x 50 gives 150, 20 percent of it is 30.0, 10 percent VAT on
    // the remaining 120 is 12.0, and with 10 for shipping the total is 142.0; 100 paid leaves 42.0
    // due. So the discount comes before VAT, and shipping is added after it, untaxed.
    void totals_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<QString>("discountText");
        QTest::addColumn<QString>("vatText");

        // Merging lines.
        QTest::newRow("a product already in the cart is replaced, whatever its batch")
            << "add 1 2x50; add 2 1x10; add 1 5x40"
            << "lines=1x5,2x1 sub=210 disc=0 vat=0 total=210 change=0 due=210" << QStringList() << ""
            << "";
        // The batch is part of a variant's identity, so both lines stay: 2 x 50 + 1 x 50 = 150.
        QTest::newRow("a variant with another batch is a second line")
            << "add 1 2x50 variant A; add 1 1x50 variant B"
            << "lines=1x2/A,1x1/B sub=150 disc=0 vat=0 total=150 change=0 due=150" << QStringList() << ""
            << "";
        QTest::newRow("a variant with the same batch replaces its line")
            << "add 1 2x50 variant A; add 1 3x50 variant A"
            << "lines=1x3/A sub=150 disc=0 vat=0 total=150 change=0 due=150" << QStringList() << ""
            << "";

        // Quantities.
        QTest::newRow("one less of a single item stays at 1; 1.5 gives 0.5")
            << "add 1 1x10; add 2 1.5x10; dec 0; dec 1"
            << "lines=1x1,2x0.5 sub=15.0 disc=0 vat=0 total=15.0 change=0 due=15.0" << QStringList() << ""
            << "";
        QTest::newRow("one more and removal")
            << "add 1 2x10; add 2 1x5; inc 0; del 1"
            << "lines=1x3 sub=30 disc=0 vat=0 total=30 change=0 due=30" << QStringList() << ""
            << "";

        // Discounts.
        QTest::newRow("the worked example")
            << "add 1 2x50; add 2 1x50; disc Percent 20; vat 10; ship 10; paid 100"
            << "lines=1x2,2x1 sub=150 disc=30.0 vat=12.0 total=142.0 change=0 due=42.0" << QStringList()
            << "20"
            << "12.00";
        QTest::newRow("a flat discount")
            << "add 1 2x50; disc Flat 25"
            << "lines=1x2 sub=100 disc=25 vat=0 total=75 change=0 due=75" << QStringList() << "25"
            << "";
        // 5 is more than the sub total of 0, so the amount stays 0, a notice is raised and the
        // field is cleared.
        QTest::newRow("a flat discount on an empty cart is refused")
            << "disc Flat 5"
            << "lines= sub=0 disc=0 vat=0 total=0 change=0 due=0" << QStringList { "Enter a valid discount" }
            << ""
            << "";
        QTest::newRow("a percent discount on an empty cart is 0")
            << "disc Percent 10"
            << "lines= sub=0 disc=0.0 vat=0 total=0.0 change=0 due=0.0" << QStringList() << "10"
            << "";
        // 150 percent would be 120. The amount is cut to 80 without a notice, and the field keeps
        // the 150 that was typed.
        QTest::newRow("150 percent of 80 is the whole sub total")
            << "add 1 1x80; disc Percent 150"
            << "lines=1x1 sub=80 disc=80 vat=0 total=0 change=0 due=0" << QStringList() << "150"
            << "";
        QTest::newRow("no discount type") << "add 1 1x80; disc none 5"
                                          << "lines=1x1 sub=80 disc=0 vat=0 total=80 change=0 due=80"
                                          << QStringList { "Please select a discount type" } << "5"
                                          << "";
        QTest::newRow("an unknown discount type") << "add 1 1x80; disc Bogus 5"
                                                  << "lines=1x1 sub=80 disc=0 vat=0 total=80 change=0 due=80"
                                                  << QStringList { "Invalid discount type selected" } << "5"
                                                  << "";
        QTest::newRow("an emptied discount field removes it")
            << "add 1 1x80; disc Flat 5; disc Flat"
            << "lines=1x1 sub=80 disc=0 vat=0 total=80 change=0 due=80" << QStringList() << ""
            << "";
        // The amount is worked out again from the changed lines: 50 + 100 gives 150, and 10
        // percent of that is 15.0.
        QTest::newRow("a percent discount follows the lines")
            << "add 1 2x50; disc Percent 10; add 2 1x100; dec 0"
            << "lines=1x1,2x1 sub=150 disc=15.0 vat=0 total=135.0 change=0 due=135.0" << QStringList() << "10"
            << "";
        // Taking one item away leaves 50, less than the discount of 80. Unlike the refusal on an
        // empty cart, this rewrites the field to 50 along with the amount.
        QTest::newRow("a flat discount above a smaller sub total is brought down to it")
            << "add 1 2x50; disc Flat 80; dec 0"
            << "lines=1x1 sub=50 disc=50 vat=0 total=0 change=0 due=0"
            << QStringList { "The discount was more than the sub total and is now 50" } << "50"
            << "";

        // VAT.
        QTest::newRow("VAT on the discounted sub total")
            << "add 1 1x200; disc Flat 50; vat 5"
            << "lines=1x1 sub=200 disc=50 vat=7.5 total=157.5 change=0 due=157.5" << QStringList() << "50"
            << "7.50";
        QTest::newRow("no VAT sets the amount to 0 and clears the field")
            << "add 1 1x200; vat 5; vat none"
            << "lines=1x1 sub=200 disc=0 vat=0 total=200 change=0 due=200" << QStringList() << ""
            << "";
        // 5 percent of 200 gave 10.0, and choosing a VAT with no rate changes neither that amount
        // nor the field.
        QTest::newRow("a VAT without a rate keeps the amount")
            << "add 1 1x200; vat 5; vat norate"
            << "lines=1x1 sub=200 disc=0 vat=10.0 total=210.0 change=0 due=210.0" << QStringList() << ""
            << "10.00";

        // Shipping, paid, change and due.
        QTest::newRow("paid equal to the total")
            << "add 1 2x50; paid 100"
            << "lines=1x2 sub=100 disc=0 vat=0 total=100 change=0 due=0" << QStringList() << ""
            << "";
        QTest::newRow("paid above the total gives change")
            << "add 1 2x50; paid 130.5"
            << "lines=1x2 sub=100 disc=0 vat=0 total=100 change=30.5 due=0" << QStringList() << ""
            << "";
        QTest::newRow("paid is kept when the lines change")
            << "add 1 2x50; paid 60; inc 0"
            << "lines=1x3 sub=150 disc=0 vat=0 total=150 change=0 due=90" << QStringList() << ""
            << "";
        // The second entry replaces the first, so the total falls back from 110 to 100.
        QTest::newRow("shipping that is no number counts as 0")
            << "add 1 2x50; ship 10; ship abc"
            << "lines=1x2 sub=100 disc=0 vat=0 total=100 change=0 due=100" << QStringList() << ""
            << "";
        QTest::newRow("a negative shipping charge is added as it is")
            << "add 1 2x50; ship -5"
            << "lines=1x2 sub=100 disc=0 vat=0 total=95 change=0 due=95" << QStringList() << ""
            << "";
        QTest::newRow("paid that is no number counts as 0")
            << "add 1 1x10; paid 5; paid x"
            << "lines=1x1 sub=10 disc=0 vat=0 total=10 change=0 due=10" << QStringList() << ""
            << "";
    }
    void totals()
    {
        QFETCH(QString, script);
        CartNotifierPurchase cart;
        // The spy has to be connected before run, as the messages are raised during the steps.
        QSignalSpy notices(&cart, &CartNotifierPurchase::overlayError);
        run(cart, script);
        QTEST(cartState(cart), "expected");
        QStringList shown;
        for (const QList<QVariant>& args : notices)
            shown << args.at(0).toString();
        QTEST(shown, "notices");
        QTEST(cart.discountController.text(), "discountText");
        QTEST(cart.vatAmountController.text(), "vatText");
    }

    void everyChangeNotifiesButTheEditFill()
    {
        CartNotifierPurchase cart;
        QSignalSpy changed(&cart, &CartNotifierPurchase::changed);
        // The third argument, appendLine and stopRebuild let a cart be filled without a signal.
        // The sub total is still brought up to date: 1 x 5 + 2 x 5 = 15.
        cart.addToCart(line(1, QStringLiteral("1"), QStringLiteral("5")), false, true);
        cart.appendLine(line(1, QStringLiteral("2"), QStringLiteral("5")));
        PurchasePriceInput quiet;
        quiet.stopRebuild = true;
        cart.calculatePrice(quiet);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(cart.cartItemList.size(), 2); // appended lines are never merged
        QCOMPARE(cart.subTotal.toString(), QStringLiteral("15"));
        // One signal comes from this increase and one from the update. The lines are then 2 x 5
        // and 1 x 1, which makes 11.
        cart.quantityIncrease(0);
        cart.updateProduct(1, line(3, QStringLiteral("1"), QStringLiteral("1")));
        cart.quantityIncrease(7); // no such line: nothing happens
        QCOMPARE(changed.count(), 2);
        QCOMPARE(cart.subTotal.toString(), QStringLiteral("11"));
    }

    void lineJsonKeepsItsKeyOrderAndKinds()
    {
        CartProductModelPurchase l = line(5, QStringLiteral("2.5"), QStringLiteral("100"));
        l.warehouseId = JsonNumber::integer(1);
        l.batchNo = QStringLiteral("B-1");
        l.productSalePrice = JsonNumber::real(150.0);
        l.productName = QStringLiteral("Kettle"); // shown only, never sent
        // Compared as text, because a comparison of parsed values could miss the order of the keys
        // and the difference between 150 and 150.0. Unset fields are sent as null, not left out.
        QCOMPARE(toQString(toJsonText(l.toJson())),
            QStringLiteral(
                R"({"product_id":5,"variant_name":null,"warehouse_id":1,"productDealerPrice":null,)"
                R"("productPurchasePrice":100,"productSalePrice":150.0,"productWholeSalePrice":null,)"
                R"("quantities":2.5,"batch_no":"B-1","profit_percent":null,"expire_date":null,"mfg_date":null})"));
    }

    void providerKeepsTheCartUntilRefreshed()
    {
        state::ProviderContainer container;
        CartNotifierPurchase& first = container.read(cartNotifierPurchaseNew);
        first.addToCart(line(1, QStringLiteral("1"), QStringLiteral("5")), false);
        // Two reads give the same object, compared by address. After the refresh the cart is
        // fetched from the container again and not through first, which was bound before it.
        QCOMPARE(&container.read(cartNotifierPurchaseNew), &first);
        container.refresh(cartNotifierPurchaseNew);
        QVERIFY(container.read(cartNotifierPurchaseNew).cartItemList.isEmpty());
    }
};

// This main creates a QCoreApplication and no QApplication, so the tests here must not create
// widgets.
QTEST_GUILESS_MAIN(TestPurchaseCart)
#include "test_purchase_cart.moc"
