/*
 * Drives a sale cart through its public calls and checks the resulting amounts, notices and change
 * signals. Small helpers build cart lines from text, flatten the cart's amounts into one string
 * and record emitted signals. Amounts are mostly compared as text because the text also shows
 * whether a number is whole ("298") or real ("45.0"), which a numeric comparison would miss. The
 * table-driven tests get their rows from the function of the same name ending in _data. Tests that
 * need a cart make their own, so only the English texts loaded at the start are shared.
 */
#include "core/json/number_math.h"
#include "core/state/provider_container.h"
#include "core/l10n/s.h"
#include "sales/logic/amount_rounding.h"
#include "sales/logic/cart_notifier.h"
#include "sales/logic/cart_provider.h"

#include <QSignalSpy>
#include <QtTest>

#include <optional>

using namespace orvella;
using namespace orvella::sales;

namespace {

std::optional<JsonNumber> number(const QString& text)
{
    // Empty text means "no value", which is not the same as a value of 0. The rows for a missing
    // price and for missing stock depend on that difference.
    if (text.isEmpty())
        return std::nullopt;
    return JsonNumber::parse(text);
}

// A cart line from texts ("" leaves a value empty); numbers keep the kind they are written in.
SaleCartModel line(qint64 productId, const QString& price, const QString& quantity,
    const QString& discount = {}, const QString& vatRate = {}, const QString& vatType = {},
    const QString& stock = QStringLiteral("100"), const QString& type = QStringLiteral("single"),
    qint64 stockId = 0)
{
    SaleCartModel l;
    l.productId = productId;
    l.stockId = stockId;
    l.productType = type;
    l.productName = QStringLiteral("P%1").arg(productId);
    l.unitPrice = number(price);
    l.quantity = number(quantity).value_or(JsonNumber());
    l.lineDiscount = number(discount);
    l.availableStock = number(stock);
    // The text "0" is not empty, so it still attaches a VAT with rate 0. That lets the tests tell
    // a zero rate from a line with no VAT at all.
    if (!vatRate.isEmpty()) {
        tax::VatModel vat;
        vat.id = JsonNumber::integer(1);
        vat.name = QStringLiteral("VAT");
        vat.rate = number(vatRate);
        l.vat = vat;
    }
    // An empty type leaves vatType unset instead of storing an empty string; the row "no type
    // counts as exclusive" needs the unset case.
    if (!vatType.isEmpty())
        l.vatType = vatType;
    return l;
}

// Every amount of the cart as the request texts would carry it (kinds show: "45.0", "298").
QString amounts(const CartNotifier& cart)
{
    // The order and labels here are part of each expected text in the tests that call this, so a
    // new or moved field means changing all those rows. Comparing one string also shows the whole
    // state of the cart when a single amount is off.
    return QStringList({
                           QStringLiteral("sub=") + cart.subTotal.toString(),
                           QStringLiteral("vat=") + cart.vatAmount.toString(),
                           QStringLiteral("discount=") + cart.discountAmount.toString(),
                           QStringLiteral("actual=") + cart.actualTotalAmount.toString(),
                           QStringLiteral("rounding=") + cart.roundingAmount.toString(),
                           QStringLiteral("total=") + cart.totalPayableAmount.toString(),
                           QStringLiteral("change=") + cart.changeAmount.toString(),
                           QStringLiteral("due=") + cart.dueAmount.toString(),
                           cart.isFullPaid ? QStringLiteral("paid") : QStringLiteral("unpaid"),
                       })
        .join(u' ');
}

// Records what the cart told the user.
struct Notices {
    // The spies connect on construction and see only what is emitted afterwards. Where a test
    // creates this object therefore decides what is counted: after the setup to leave the setup's
    // signals out, before it to include them. It must be created after the cart it watches.
    explicit Notices(CartNotifier& cart)
        : toasts(&cart, &CartNotifier::shortToast)
        , errors(&cart, &CartNotifier::overlayError)
        , changes(&cart, &CartNotifier::changed)
    {
    }
    // Toasts come first and errors second, whatever order they were emitted in, so a test cannot
    // use this list to check the order between the two kinds. Change signals are left out and are
    // counted through the changes spy.
    QStringList all() const
    {
        QStringList out;
        for (const auto& args : toasts)
            out.append(QStringLiteral("toast:") + args.at(0).toString());
        for (const auto& args : errors)
            out.append(QStringLiteral("error:") + args.at(0).toString());
        return out;
    }
    QSignalSpy toasts;
    QSignalSpy errors;
    QSignalSpy changes;
};

} // namespace

// Qt Test runs the private slots as tests. A slot with a matching _data slot runs once for each
// row, QFETCH reads a column of the current row, and QTEST compares a value with the column named
// in its second argument.
class TestSaleCart final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test. The expected notices below are English texts, so the
    // language has to be fixed before a cart emits one.
    void initTestCase() { S::load(QStringLiteral("en")); }

    void mixedLines_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("expected");
        QTest::newRow("received 500")
            << "500"
            << "sub=298 vat=45.0 discount=20 actual=320.0 rounding=0.0 total=320.0 change=180.0 due=0 paid";
        QTest::newRow("received 300")
            << "300"
            << "sub=298 vat=45.0 discount=20 actual=320.0 rounding=0.0 total=320.0 change=0 due=20.0 unpaid";
        // An exact payment shows which side is calculated: due is 0.0, the result of 320.0 - 320,
        // while change stays a plain 0. With 500 received it is the other way round, with
        // change=180.0 and due=0.
        QTest::newRow("received 320")
            << "320"
            << "sub=298 vat=45.0 discount=20 actual=320.0 rounding=0.0 total=320.0 change=0 due=0.0 paid";
        QTest::newRow("nothing received")
            << ""
            << "sub=298 vat=45.0 discount=20 actual=320.0 rounding=0.0 total=320.0 change=0 due=320.0 unpaid";
    }
    void mixedLines()
    {
        QFETCH(QString, received);
        CartNotifier cart;
        // The line discount is taken per unit and cannot exceed the price: (100 - 10) * 2 = 180,
        // then 118, then 50 less a capped 80 = 0, so the sub total is 298. VAT is 15% of 180 = 27
        // plus the 18 contained in 118, together 45. Only the exclusive 27 is added to the total:
        // 298 - 20 + 27 + 15 = 320.
        cart.addToCart(line(1, "100", "2", "10", "15", "exclusive"));
        cart.addToCart(line(2, "118", "1", "", "18", "inclusive"));
        cart.addToCart(line(3, "50", "1", "80"));
        cart.calculateDiscount(QStringLiteral("20"), QStringLiteral("Flat"));
        cart.calculatePrice({ .receivedAmount = received, .shippingCharge = QStringLiteral("15") });
        QTEST(amounts(cart), "expected");
        // The text field shows two decimals, while the amount itself prints as 45.0; the two
        // formats are checked separately.
        QCOMPARE(cart.vatAmountController.text(), QStringLiteral("45.00"));
        QCOMPARE(cart.shippingCharge.toString(), QStringLiteral("15"));
    }

    void totals_data()
    {
        QTest::addColumn<QList<SaleCartModel>>("lines");
        QTest::addColumn<QString>("expected");
        // With a total of 0 nothing is due, so an empty cart counts as paid. The same holds for
        // the rows below whose lines are worth 0.
        QTest::newRow("empty cart")
            << QList<SaleCartModel>()
            << "sub=0 vat=0 discount=0 actual=0 rounding=0 total=0 change=0 due=0 paid";
        QTest::newRow("discount capped at the price")
            << QList<SaleCartModel> { line(1, "100", "2", "150") }
            << "sub=0 vat=0 discount=0 actual=0 rounding=0 total=0 change=0 due=0 paid";
        // The VAT contained in the price is 118 * 18 / 118 = 18.0. It is reported but not added,
        // so the total stays the whole number 118. The capital letter in "Inclusive" checks that
        // case does not matter, since other rows write it in lower case.
        QTest::newRow("inclusive 18%")
            << QList<SaleCartModel> { line(1, "118", "1", "", "18", "Inclusive") }
            << "sub=118 vat=18.0 discount=0 actual=118 rounding=0 total=118 change=0 "
               "due=118 unpaid";
        // Exclusive VAT goes on top: 118 * 0.18 = 21.24, giving 139.24.
        QTest::newRow("exclusive 18%")
            << QList<SaleCartModel> { line(1, "118", "1", "", "18", "exclusive") }
            << "sub=118 vat=21.24 discount=0 actual=139.24 rounding=0.0 total=139.24 "
               "change=0 due=139.24 unpaid";
        QTest::newRow("no type counts as exclusive")
            << QList<SaleCartModel> { line(1, "118", "1", "", "18") }
            << "sub=118 vat=21.24 discount=0 actual=139.24 rounding=0.0 "
               "total=139.24 change=0 due=139.24 unpaid";
        QTest::newRow("rate 0 is no tax")
            << QList<SaleCartModel> { line(1, "10", "3", "", "0", "exclusive") }
            << "sub=30 vat=0 discount=0 actual=30 rounding=0 total=30 change=0 due=30 "
               "unpaid";
        QTest::newRow("fractional quantity")
            << QList<SaleCartModel> { line(1, "12.5", "1.5") }
            << "sub=18.75 vat=0 discount=0 actual=18.75 rounding=0.0 total=18.75 "
               "change=0 due=18.75 unpaid";
        QTest::newRow("no price counts 0")
            << QList<SaleCartModel> { line(1, "", "4") }
            << "sub=0 vat=0 discount=0 actual=0 rounding=0 total=0 change=0 due=0 paid";
        // The values that are not finite are set directly on finished lines. Both lines drop out
        // of the sub total, leaving 7 * 1 = 7. The second one has a 5% rate, so its tax shows up
        // as a real 0.0, and adding that turns the total into 7.0 instead of 7.
        SaleCartModel broken = line(1, "10", "1");
        broken.unitPrice = JsonNumber::real(std::numeric_limits<double>::quiet_NaN());
        SaleCartModel infinite = line(2, "10", "1", "", "5");
        infinite.quantity = JsonNumber::real(std::numeric_limits<double>::infinity());
        QTest::newRow("NaN and infinite count 0")
            << QList<SaleCartModel> { broken, infinite, line(3, "7", "1") }
            << "sub=7 vat=0.0 discount=0 actual=7.0 rounding=0.0 total=7.0 change=0 due=7.0 unpaid";
    }
    void totals()
    {
        QFETCH(QList<SaleCartModel>, lines);
        CartNotifier cart;
        // Filling the list directly skips the stock checks and the recalculation that addToCart
        // does, so calculatePrice has to be called by hand. Called without arguments it has no
        // received amount, which leaves the full total due.
        cart.cartItemList = lines;
        cart.calculatePrice();
        QTEST(amounts(cart), "expected");
    }

    void discounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("type"); // "-": no type
        QTest::addColumn<QString>("percentText"); // the discount field's text
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QStringList>("notices");
        // True only when the field held text before the call and is empty afterwards. Rows that
        // start with an empty percentText therefore expect false and say nothing about clearing.
        QTest::addColumn<bool>("fieldCleared");
        // The cart holds 250 (sub total), no VAT.
        QTest::newRow("flat") << "20"
                              << "Flat"
                              << ""
                              << "20"
                              << "0" << QStringList() << false;
        QTest::newRow("flat equal to the sub total") << "250"
                                                     << "Flat"
                                                     << ""
                                                     << "250"
                                                     << "0" << QStringList() << false;
        // A flat discount above the sub total is refused, not cut down: 300 on 250 gives 0, a
        // toast and a cleared field. The row above shows that exactly 250 is still accepted.
        QTest::newRow("flat above the sub total")
            << "300"
            << "Flat"
            << "300"
            << "0"
            << "0" << QStringList { "toast:Enter a valid discount" } << true;
        QTest::newRow("percent 10 of 250") << "10"
                                           << "Percent"
                                           << "10"
                                           << "25.0"
                                           << "10" << QStringList() << false;
        // A percentage is treated differently from a flat amount: 150% of 250 would be 375, and
        // the discount is capped at 250 without a notice. The percent itself keeps the entered
        // 150.
        QTest::newRow("percent 150 capped") << "150"
                                            << "Percent"
                                            << "150"
                                            << "250"
                                            << "150" << QStringList() << false;
        QTest::newRow("no type") << "10"
                                 << "-"
                                 << ""
                                 << "0"
                                 << "0" << QStringList { "toast:Please select a discount type" } << false;
        QTest::newRow("unknown type")
            << "10"
            << "Fixed"
            << ""
            << "0"
            << "0" << QStringList { "toast:Invalid discount type selected" } << false;
        // Clearing the text is a normal way to drop a discount, so there is no toast, but the
        // field still loses its old "12".
        QTest::newRow("empty text") << ""
                                    << "Flat"
                                    << "12"
                                    << "0"
                                    << "0" << QStringList() << true;
        QTest::newRow("text that is no number") << "abc"
                                                << "Flat"
                                                << ""
                                                << "0"
                                                << "0" << QStringList() << false;
    }
    void discounts()
    {
        QFETCH(QString, text);
        QFETCH(QString, type);
        QFETCH(QString, percentText);
        CartNotifier cart;
        cart.addToCart(line(1, "125", "2"));
        cart.discountTextController.setText(percentText);
        // Created after the line was added and the field was filled, so the count of changes at
        // the end covers calculateDiscount alone.
        Notices notices(cart);
        cart.calculateDiscount(
            text, type == QLatin1String("-") ? std::nullopt : std::optional<QString>(type));
        QTEST(cart.discountAmount.toString(), "discount");
        QTEST(cart.discountPercent.toString(), "percent");
        QTEST(notices.all(), "notices");
        QTEST(cart.discountTextController.text().isEmpty() && !percentText.isEmpty(), "fieldCleared");
        // The recalculation took the discount off the sub total.
        QCOMPARE(cart.totalPayableAmount.toDouble(), 250.0 - cart.discountAmount.toDouble());
        // One signal is expected for each row, including those where the discount is refused,
        // because the totals are recalculated there too.
        QCOMPARE(notices.changes.size(), 1);
    }

    void percentThenExclusiveVatAndShipping()
    {
        CartNotifier cart;
        // VAT is worked out on the sub total before the cart discount: 10% of 250 = 25. The 150%
        // is capped at 250, so the total is 250 - 250 + 25 + 5 = 30.
        cart.addToCart(line(1, "125", "2", "", "10", "exclusive"));
        cart.discountTextController.setText(QStringLiteral("150"));
        cart.calculateDiscount(QStringLiteral("150"), QStringLiteral("Percent"));
        cart.calculatePrice({ .shippingCharge = QStringLiteral("5") });
        // The discount takes the whole sub total; exclusive VAT and shipping remain.
        QCOMPARE(amounts(cart),
            QStringLiteral("sub=250 vat=25.0 discount=250 actual=30.0 rounding=0.0 total=30.0 change=0 "
                           "due=30.0 unpaid"));
    }

    void removingALineDropsADiscountAboveTheSubTotal()
    {
        CartNotifier cart;
        cart.addToCart(line(1, "100", "1"));
        cart.addToCart(line(2, "50", "1"));
        cart.calculateDiscount(QStringLiteral("120"), QStringLiteral("Flat"));
        QCOMPARE(cart.discountAmount.toString(), QStringLiteral("120"));
        Notices notices(cart);
        // The argument is a position in the list, not a product id. Removing the first line leaves
        // a sub total of 50, below the discount of 120, so the discount is dropped to 0 instead of
        // being capped at 50. The recalculation has no discount type at hand, hence the toast.
        cart.deleteToCart(0);
        QCOMPARE(notices.all(), QStringList { QStringLiteral("toast:Please select a discount type") });
        QCOMPARE(amounts(cart),
            QStringLiteral("sub=50 vat=0 discount=0 actual=50 rounding=0 total=50 change=0 due=50 unpaid"));
    }

    void rounding_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("rounded");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << "none" << 139.24 << 139.24 << "139.24";
        QTest::newRow("round_up") << "round_up" << 139.24 << 140.0 << "140";
        QTest::newRow("nearest_whole_number") << "nearest_whole_number" << 139.24 << 139.0 << "139";
        // The step options count whole steps and multiply back: 139.24 / 0.05 = 2784.8, rounded to
        // 2785 steps. The expected value is written as the same product so that it carries the
        // same binary error as the result.
        QTest::newRow("nearest_0.05") << "nearest_0.05" << 139.24 << 2785 * 0.05 << "139.25";
        // Here 1392 steps of 0.1 print as 139.20000000000002; the result is not tidied to two
        // decimals afterwards.
        QTest::newRow("nearest_0.1") << "nearest_0.1" << 139.24 << 1392 * 0.1 << "139.20000000000002";
        // 139.24 / 0.5 = 278.48 gives 278 steps, or 139.0. The step options return a real number,
        // while round_up and nearest_whole_number return a whole one, printed without ".0".
        QTest::newRow("nearest_0.5") << "nearest_0.5" << 139.24 << 139.0 << "139.0";
        // A key that is not known leaves the amount as it is instead of failing. The text "null"
        // and a key in the wrong case are handled the same way.
        QTest::newRow("unknown key") << "nearest_1" << 139.24 << 139.24 << "139.24";
        QTest::newRow("null") << "null" << 139.24 << 139.24 << "139.24";
        QTest::newRow("keys are case-sensitive") << "Round_Up" << 139.24 << 139.24 << "139.24";
        QTest::newRow("whole amount stays up") << "round_up" << 140.0 << 140.0 << "140";
        QTest::newRow("round_up 10.01") << "round_up" << 10.01 << 11.0 << "11";
        QTest::newRow("nearest_0.05 of 10.03") << "nearest_0.05" << 10.03 << 201 * 0.05 << "10.05";
        QTest::newRow("nearest_0.5 of 10.25") << "nearest_0.5" << 10.25 << 10.5 << "10.5";
        QTest::newRow("half away from zero") << "nearest_whole_number" << 2.5 << 3.0 << "3";
        QTest::newRow("negative half away from zero") << "nearest_whole_number" << -2.5 << -3.0 << "-3";
        // -0.25 is half a step of 0.5, and halves move away from zero, giving -0.5. round_up in
        // the next row always goes towards the larger number instead, so -2.5 becomes -2.
        QTest::newRow("negative step half") << "nearest_0.5" << -0.25 << -0.5 << "-0.5";
        QTest::newRow("negative round_up goes up") << "round_up" << -2.5 << -2.0 << "-2";
    }
    void rounding()
    {
        QFETCH(QString, option);
        QFETCH(double, amount);
        QFETCH(double, rounded);
        const JsonNumber result = roundNumber(option, JsonNumber::real(amount));
        QCOMPARE(result.toDouble(), rounded); // the exact binary value
        // The text tells apart results that are equal as doubles, such as 139 and 139.0, and shows
        // the last digits that a comparison of doubles tolerates.
        QTEST(result.toString(), "text");
    }

    void roundingInTheCart()
    {
        CartNotifier cart;
        // Set before the line is added, because addToCart recalculates with the option in force at
        // that moment. 10.03 / 0.05 = 200.6 rounds to 201 steps, so the total is 10.05 and the
        // rounding amount is +0.02.
        cart.roundingOption = QStringLiteral("nearest_0.05");
        cart.addToCart(line(1, "10.03", "1"));
        QCOMPARE(cart.actualTotalAmount.toDouble(), 10.03);
        QCOMPARE(cart.totalPayableAmount.toDouble(), 201 * 0.05);
        QCOMPARE(cart.roundingAmount.toDouble(), 201 * 0.05 - 10.03);
        cart.calculatePrice({ .receivedAmount = QStringLiteral("10") });
        // What is due is measured against the rounded total: 10.05 - 10 = 0.05, not 0.03.
        QCOMPARE(cart.dueAmount.toDouble(), 201 * 0.05 - 10);

        // The list order matters here: each entry pairs the key that is stored as rounding option
        // (value) with the text for it (option).
        QCOMPARE(roundingMethods().size(), 6);
        QCOMPARE(roundingMethods().at(0).value, QStringLiteral("none"));
        QCOMPARE(roundingMethods().at(1).option, QStringLiteral("Round to whole number"));
        QCOMPARE(roundingMethods().at(5).value, QStringLiteral("nearest_0.5"));
        QCOMPARE(roundingMethods().at(5).option, QStringLiteral("Round to nearest decimal (0.5)"));
    }

    void changeAndDue_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<double>("change");
        QTest::addColumn<double>("due");
        QTest::addColumn<bool>("paid");
        QTest::newRow("150 on 120.5") << "150" << 29.5 << 0.0 << true;
        QTest::newRow("100 on 120.5") << "100" << 0.0 << 20.5 << false;
        QTest::newRow("exact") << "120.5" << 0.0 << 0.0 << true;
        // Text that is only partly a number counts as nothing received; "12a" is not read as 12,
        // which would leave 108.5 due.
        QTest::newRow("not a number") << "12a" << 0.0 << 120.5 << false;
    }
    void changeAndDue()
    {
        QFETCH(QString, received);
        CartNotifier cart;
        cart.addToCart(line(1, "120.5", "1"));
        cart.calculatePrice({ .receivedAmount = received });
        QTEST(cart.changeAmount.toDouble(), "change");
        QTEST(cart.dueAmount.toDouble(), "due");
        QTEST(cart.isFullPaid, "paid");
        // Paid once is not paid for ever: a later, smaller amount leaves a due again.
        cart.calculatePrice({ .receivedAmount = QStringLiteral("1") });
        QVERIFY(!cart.isFullPaid);
    }

    void shippingStaysAndNegativeIsRefused()
    {
        CartNotifier cart;
        cart.addToCart(line(1, "100", "1"));
        cart.calculatePrice({ .shippingCharge = QStringLiteral("15") });
        // A call without a shipping charge keeps the earlier one, so the total is still 100 + 15 =
        // 115.
        cart.calculatePrice();
        QCOMPARE(cart.totalPayableAmount.toString(), QStringLiteral("115"));
        Notices notices(cart);
        // A negative charge is refused with an error and the previous 15 stays in force, so
        // neither the charge nor the total moves.
        cart.calculatePrice({ .shippingCharge = QStringLiteral("-150") });
        QCOMPARE(notices.all(), QStringList { QStringLiteral("error:Invalid amount") });
        QCOMPARE(cart.shippingCharge.toString(), QStringLiteral("15"));
        QCOMPARE(cart.totalPayableAmount.toString(), QStringLiteral("115"));
        cart.calculatePrice({ .shippingCharge = QStringLiteral("free") }); // no number: 0
        QCOMPARE(cart.shippingCharge.toString(), QStringLiteral("0"));
        // An empty result marks a negative charge as refused, even one as small as -0.01. The next
        // check shows that spaces around the number are ignored.
        QVERIFY(!CartNotifier::readShippingCharge(QStringLiteral("-0.01")));
        QCOMPARE(
            CartNotifier::readShippingCharge(QStringLiteral(" 2.5 "))->toString(), QStringLiteral("2.5"));
    }

    void stockGuards_data()
    {
        QTest::addColumn<QList<SaleCartModel>>("adds");
        QTest::addColumn<bool>("isVariant");
        QTest::addColumn<QString>("quantities");
        QTest::addColumn<QStringList>("notices");
        QTest::newRow("stock 0") << QList<SaleCartModel> { line(1, "10", "1", "", "", "", "0") } << false
                                 << "" << QStringList { "error:Out of stock" };
        QTest::newRow("no stock at all") << QList<SaleCartModel> { line(1, "10", "1", "", "", "", "") }
                                         << false << "" << QStringList { "error:Out of stock" };
        // The stock amount is not compared when a line is first added, so 9 pieces go in with a
        // stock of 3. Only a stock of 0 or none at all blocks a new line.
        QTest::newRow("a new line is not compared with the stock")
            << QList<SaleCartModel> { line(1, "10", "9", "", "", "", "3") } << false << "9" << QStringList();
        QTest::newRow("again: quantity increased") << QList<SaleCartModel> {
            line(1, "10", "1", "", "", "", "3"), line(1, "10", "1", "", "", "", "3")
        } << false << "2" << QStringList { "toast:Item already added, quantity increased" };
        // The comparison happens when the product is already in the cart: 3 + 1 would exceed 3, so
        // the line keeps its quantity.
        QTest::newRow("stock limit reached") << QList<SaleCartModel> { line(1, "10", "3", "", "", "", "3"),
            line(1, "10", "1", "", "", "", "3") }
                                             << false << "3" << QStringList { "error:Stock limit reached" };
        // A combo is exempt from both stock checks, even with stock 0, and its type is recognised
        // in either case.
        QTest::newRow("combo never limited") << QList<SaleCartModel> {
            line(1, "10", "1", "", "", "", "0", "Combo"), line(1, "10", "1", "", "", "", "0", "combo")
        } << false << "2" << QStringList { "toast:Item already added, quantity increased" };
        // Variants are told apart by stock id, not product id alone. The second add matches stock
        // 7 and replaces 1 with 4, without adding up to 5 and without a toast; stock 8 becomes a
        // line of its own.
        QTest::newRow("variant replaces the quantity")
            << QList<SaleCartModel> { line(1, "10", "1", "", "", "", "5", "variant", 7),
                   line(1, "10", "4", "", "", "", "5", "variant", 7),
                   line(1, "10", "2", "", "", "", "5", "variant", 8) }
            << true << "4,2" << QStringList();
        QTest::newRow("variant above the stock")
            << QList<SaleCartModel> { line(1, "10", "1", "", "", "", "5", "variant", 7),
                   line(1, "10", "6", "", "", "", "5", "variant", 7) }
            << true << "1" << QStringList { "error:Stock limit reached" };
    }
    void stockGuards()
    {
        QFETCH(QList<SaleCartModel>, adds);
        QFETCH(bool, isVariant);
        CartNotifier cart;
        // Created before the adds, since the notices of addToCart are what is being tested.
        Notices notices(cart);
        for (const SaleCartModel& add : adds)
            cart.addToCart(add, false, isVariant);
        QStringList quantities;
        for (const SaleCartModel& l : cart.cartItemList)
            quantities.append(l.quantity.toString());
        QTEST(quantities.join(u','), "quantities");
        QTEST(notices.all(), "notices");
    }

    void quantitySteps_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("increase");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("notices");
        // A step up is cut to what is in stock: 5 + 1 = 6 exceeds 5.5, so the quantity becomes
        // 5.5. The error comes only when there is no room left at all, as in the next row.
        QTest::newRow("5 of 5.5 gives 5.5") << "5"
                                            << "5.5"
                                            << "single" << true << "5.5" << QStringList();
        QTest::newRow("5 of 5 overflows")
            << "5"
            << "5"
            << "single" << true << "5" << QStringList { "error:Stock Overflow" };
        QTest::newRow("2 of 5 gives 3") << "2"
                                        << "5"
                                        << "single" << true << "3" << QStringList();
        QTest::newRow("combo has no ceiling") << "5"
                                              << "0"
                                              << "combo" << true << "6" << QStringList();
        QTest::newRow("1.5 gives 0.5") << "1.5"
                                       << "5"
                                       << "single" << false << "0.5" << QStringList();
        // A step down happens only if something is left afterwards: 1.5 goes to 0.5, but 1 would
        // reach 0 and stays. No notice is given, so a line is never removed this way.
        QTest::newRow("1 stays") << "1"
                                 << "5"
                                 << "single" << false << "1" << QStringList();
        QTest::newRow("0.5 stays") << "0.5"
                                   << "5"
                                   << "single" << false << "0.5" << QStringList();
    }
    void quantitySteps()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, stock);
        QFETCH(QString, type);
        QFETCH(bool, increase);
        CartNotifier cart;
        // Appended directly, so no amounts have been calculated yet. A correct sub total
        // afterwards therefore proves that the step itself recalculated.
        cart.cartItemList.append(line(1, "10", quantity, "", "", "", stock, type));
        Notices notices(cart);
        if (increase)
            cart.quantityIncrease(0);
        else
            cart.quantityDecrease(0);
        QTEST(cart.cartItemList.at(0).quantity.toString(), "result");
        QTEST(notices.all(), "notices");
        // A step taken is recalculated; a refused one changes nothing at all.
        QCOMPARE(int(notices.changes.size()), notices.all().isEmpty() ? 1 : 0);
        // The rows "1 stays" and "0.5 stays" give no notice, so they also expect one change signal
        // and a current sub total. Only the step refused with an error skips this check.
        if (notices.changes.size())
            QCOMPARE(cart.subTotal.toDouble(), 10 * cart.cartItemList.at(0).quantity.toDouble());
    }

    void editsOfALine()
    {
        CartNotifier cart;
        cart.addToCart(line(1, "100", "1"));
        cart.addToCart(line(2, "40", "1"));
        Notices notices(cart);

        cart.updateItemVat(5, std::nullopt, std::nullopt); // outside the list: nothing at all
        QCOMPARE(notices.changes.size(), 0);

        tax::VatModel vat;
        vat.rate = JsonNumber::integer(10);
        // The 1 is a list position, so this is the line of 40: 10% gives 4.0 and the total is 140
        // + 4 = 144.0.
        cart.updateItemVat(1, vat, QStringLiteral("exclusive"));
        QCOMPARE(cart.vatAmount.toString(), QStringLiteral("4.0"));
        QCOMPARE(cart.totalPayableAmount.toString(), QStringLiteral("144.0"));

        // Here the 1 is a product id, which is the line at position 0. The new discount, price and
        // quantity give (90 - 5) * 2 = 170, plus 40 = 210.
        cart.updateProduct(JsonNumber::integer(5), QStringLiteral("90"), 1, QStringLiteral("2"));
        QCOMPARE(cart.subTotal.toString(), QStringLiteral("210"));
        // Unreadable texts are not rejected: the price becomes empty and the quantity 0, so the
        // line stays in the list but adds nothing to the sub total.
        cart.updateProduct(std::nullopt, QStringLiteral("n/a"), 1, QStringLiteral("x"));
        QVERIFY(!cart.cartItemList.at(0).unitPrice);
        QCOMPARE(cart.cartItemList.at(0).quantity.toString(), QStringLiteral("0"));
        QCOMPARE(cart.subTotal.toString(), QStringLiteral("40"));
        const int before = int(notices.changes.size());
        cart.updateProduct(std::nullopt, QStringLiteral("1"), 99, QStringLiteral("1")); // no such product
        QCOMPARE(int(notices.changes.size()), before);

        // With stopRebuild set, the call emits no change signal, so listeners are not told.
        cart.calculatePrice({ .stopRebuild = true });
        QCOMPARE(int(notices.changes.size()), before);
        cart.addToCart(line(3, "1", "1"), true); // from the edit-sale screen: notified, not recomputed
        QCOMPARE(int(notices.changes.size()), before + 1);
        QCOMPARE(cart.subTotal.toString(), QStringLiteral("40"));
    }

    void listenersTakeTheBusinessRounding()
    {
        BusinessInformationModel business;
        business.data.emplace();
        business.data->saleRoundingOption = QStringLiteral("round_up");
        CartNotifier cart(business);
        // The constructor alone does not apply the business's option; that happens in addListener.
        // A cart nobody listens to therefore rounds with "none".
        QCOMPARE(cart.roundingOption, QStringLiteral("none"));
        int heard = 0;
        QObject screen;
        cart.addListener(&screen, [&] { ++heard; });
        QCOMPARE(cart.roundingOption, QStringLiteral("round_up"));
        cart.addToCart(line(1, "9.2", "1"));
        QCOMPARE(cart.totalPayableAmount.toString(), QStringLiteral("10"));
        // Adding the listener does not call it; the one call comes from addToCart.
        QCOMPARE(heard, 1);

        // The edit-sale screen takes the sale's own option; a new listener brings the
        // business's back, and a business without one gives "none".
        cart.roundingOption = QStringLiteral("null");
        cart.addListener(&screen, [] {});
        QCOMPARE(cart.roundingOption, QStringLiteral("round_up"));
        CartNotifier plain;
        plain.roundingOption = QStringLiteral("nearest_0.5");
        plain.addListener(&screen, [] {});
        QCOMPARE(plain.roundingOption, QStringLiteral("none"));
    }

    void providerGivesOneCartUntilRefreshed()
    {
        state::ProviderContainer container;
        CartNotifier& cart = container.read(cartNotifier);
        cart.addToCart(line(1, "5", "1"));
        // Addresses are compared, because two separate carts could hold equal contents.
        QCOMPARE(&container.read(cartNotifier), &cart);
        container.refresh(cartNotifier);
        // The cart is read again after the refresh and the earlier reference is not used any more.
        // The new one starts with no lines and, having no listener yet, with "none".
        CartNotifier& fresh = container.read(cartNotifier);
        QVERIFY(fresh.cartItemList.isEmpty());
        QCOMPARE(fresh.roundingOption, QStringLiteral("none"));
    }
};

// Runs the tests on a core application without a GUI, so no display is needed. The moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestSaleCart)
#include "test_sale_cart.moc"
