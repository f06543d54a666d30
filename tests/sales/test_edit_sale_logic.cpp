/*
 * Checks the logic behind editing a sale, and the customer search, product picker and sale cards
 * around it, without opening a screen. In the cart tests a stored sale is parsed from JSON,
 * prefillCartFromSale loads it into a CartNotifier, calculatePrice recomputes it for a new
 * received amount, and editSaleRequest turns cart and form into the request. That order counts,
 * because the request reads the cart as it stands at that moment. The other tests pass small
 * literals to text, validation and lookup functions. A slot ending in _data fills a table, and the
 * slot without the suffix runs once per row.
 */
#include "edit_sale_fixtures.h"

#include "core/json/number_math.h"
#include "core/l10n/s.h"
#include "products/logic/product.h"
#include "sales/logic/cart_notifier.h"
#include "core/records/payment_entry.h"
#include "sales/logic/sale_repo.h"
#include "sales/logic/sale_screen/cart_line_text.h"
#include "core/records/party_search.h"
#include "sales/logic/sale_screen/customer_search.h"
#include "sales/logic/sale_screen/edit_sale_prefill.h"
#include "sales/logic/sale_screen/edit_sale_save.h"
#include "sales/logic/sale_screen/sale_card_texts.h"
#include "sales/logic/sale_screen/sale_product_rows.h"

#include <QSignalSpy>
#include <QtTest>

using namespace orvella;
using namespace orvella::sales;

namespace {

// Builds the model from JSON text instead of setting its fields, so the tests also cover fromJson,
// for instance a percentage stored as the string "10".
SalesTransactionModel saleFrom(const QByteArray& json)
{
    const Json body = parseJson(json);
    return SalesTransactionModel::fromJson(JsonView(body));
}

// Flattens the pairs to "name=value" in their given order, so that one list comparison checks
// names, values and sequence together.
QStringList fieldTexts(const FormFields& fields)
{
    QStringList out;
    for (const auto& [name, value] : fields)
        out.append(name + u'=' + value);
    return out;
}

// Makes a cart line in which only the varying parts are arguments; product 5 and batch B-7 are
// fixed. An empty optional leaves its field unset, which the code under test treats differently
// from zero, as the unknown stock in lineFormRules shows.
SaleCartModel line(const QString& type, double quantity, std::optional<double> price, std::optional<double> discount,
    std::optional<double> stock = std::nullopt)
{
    SaleCartModel l;
    l.productId = 5;
    l.productType = type;
    l.batchNo = QStringLiteral("B-7");
    // Numbers remember whether they are whole, and it shows in the texts: 2.0 becomes num(2) and
    // prints as "2", while 1.5 stays a double and prints as "1.50". The casts limit this helper to
    // values that fit an int.
    l.quantity = quantity == int(quantity) ? num(int(quantity)) : num(quantity);
    if (price)
        l.unitPrice = *price == int(*price) ? num(int(*price)) : num(*price);
    if (discount)
        l.lineDiscount = *discount == int(*discount) ? num(int(*discount)) : num(*discount);
    if (stock)
        l.availableStock = num(*stock);
    return l;
}

// Passing std::nullopt gives a party without any phone, which the search has to cope with as well
// as with a phone that does not match.
parties::Party party(qint64 id, const QString& name, std::optional<QString> phone)
{
    parties::Party p;
    p.id = JsonNumber::integer(id);
    p.name = name;
    p.phone = std::move(phone);
    return p;
}

// The product counterpart of saleFrom. Keys left out of the JSON are how a test gets a product
// without a name, a code or batches.
products::Product productFrom(const QByteArray& json)
{
    const Json body = parseJson(json);
    return products::Product::fromJson(JsonView(body));
}

} // namespace

// Each test that needs a cart builds its own, so no test depends on what another left behind. The
// loaded language is the one thing they share.
class TestEditSaleLogic final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the other slots. Expected texts such as "Guest" and "Out Of
    // Stock" are English, so the language has to be loaded first.
    void initTestCase() { S::load(QStringLiteral("en")); }

    // --- Pre-fill ------------------------------------------------------------------------------

    void prefillKeepsEveryLineItsBatchAndItsVat()
    {
        const SalesTransactionModel sale = saleFrom(sales_test::kTaxedSale);
        CartNotifier cart;
        // Both spies are attached before the pre-fill, since a spy counts only what is emitted
        // after its creation. Attached later, the zero counts below would prove nothing.
        QSignalSpy notified(&cart, &CartNotifier::changed);
        QSignalSpy refusals(&cart, &CartNotifier::overlayError);
        prefillCartFromSale(cart, sale);

        // Nothing dropped although two batches are empty now; two batches of one product stay two
        // lines with their own quantities.
        QCOMPARE(cart.cartItemList.size(), 3);
        QCOMPARE(refusals.count(), 0);
        QCOMPARE(notified.count(), 0); // the screen is not built yet
        const SaleCartModel& first = cart.cartItemList[0];
        const SaleCartModel& second = cart.cartItemList[1];
        const SaleCartModel& cups = cart.cartItemList[2];
        QCOMPARE(first.stockId, 50);
        QCOMPARE(first.batchNo, QStringLiteral("A-1"));
        QCOMPARE(first.quantity, num(2));
        QCOMPARE(second.stockId, 51);
        QCOMPARE(second.quantity, num(1));
        QCOMPARE(cups.quantity, num(2));
        // What the line may use: the batch's stock plus what this sale took from it.
        QCOMPARE(first.availableStock, std::optional<JsonNumber>(num(6)));
        // An empty batch still allows what this sale holds: 0 in stock plus 1 sold gives 1, and
        // for the cups 0 plus 2 gives 2. Going by the bare stock, neither line could keep its own
        // quantity.
        QCOMPARE(second.availableStock, std::optional<JsonNumber>(num(1)));
        QCOMPARE(cups.availableStock, std::optional<JsonNumber>(num(2)));
        // The VAT, its rate and type come along.
        QVERIFY(first.vat);
        QCOMPARE(first.vat->rate, std::optional<JsonNumber>(num(10)));
        QCOMPARE(first.vat->name, std::optional<QString>(QStringLiteral("VAT 10%")));
        QCOMPARE(first.vatType, std::optional<QString>(QStringLiteral("exclusive")));
        // The missing VAT has to stay unset, or the cups would add to the tax checked below.
        QVERIFY(!cups.vat);
        QCOMPARE(first.productName, std::optional<QString>(QStringLiteral("Kettle")));
        QCOMPARE(first.productCode, std::optional<QString>(QStringLiteral("K-1")));

        // The totals are the stored sale's again.
        QCOMPARE(cart.subTotal.toDouble(), 390.0);
        // The subtotal is 2 x 100 + 1 x 100 + 2 x (50 - 5) = 390, the discount of 5 counting per
        // unit. VAT falls on the kettles alone: 10% of 300 is 30.
        QCOMPARE(cart.vatAmount.toDouble(), 30.0);
        // 390 + 30 VAT - 10 discount + 5 shipping = 415. With the stored 300 received, 115 stays
        // due.
        QCOMPARE(cart.totalPayableAmount.toDouble(), 415.0);
        QCOMPARE(cart.dueAmount.toDouble(), 115.0);
        QCOMPARE(cart.vatAmountController.text(), QStringLiteral("30.00"));
        QCOMPARE(cart.discountTextController.text(), QStringLiteral("10"));
        QCOMPARE(cart.shippingChargeController.text(), QStringLiteral("5"));
        QCOMPARE(cart.roundingOption, QStringLiteral("none"));

        // The edited quantity may rise to what the batch holds with this sale's units.
        cart.quantityIncrease(0);
        cart.quantityIncrease(0);
        cart.quantityIncrease(0);
        cart.quantityIncrease(0);
        QCOMPARE(cart.cartItemList[0].quantity, num(6));
        // This line already stands at its allowance of 1, so the step must leave it unchanged.
        cart.quantityIncrease(1);
        QCOMPARE(cart.cartItemList[1].quantity, num(1));
    }

    void prefillAddsUpLinesOfOneBatch()
    {
        QByteArray json = sales_test::kTaxedSale;
        // Moves the second kettle line into the batch of the first. The pattern must match the
        // fixture character for character, because replace leaves the text as it is when it finds
        // nothing.
        json.replace(R"("id": 51, "batch_no": "A-2", "productStock": 0)", R"("id": 50, "batch_no": "A-1", "productStock": 4)");
        CartNotifier cart;
        prefillCartFromSale(cart, saleFrom(json));
        QCOMPARE(cart.cartItemList.size(), 2);
        // The quantities join to 2 + 1 = 3, and the allowance counts both lines: 4 in stock + 3
        // sold = 7. Counting only the first line's units would give 6.
        QCOMPARE(cart.cartItemList[0].quantity, num(3));
        QCOMPARE(cart.cartItemList[0].availableStock, std::optional<JsonNumber>(num(7)));
    }

    void prefillDiscountAndRounding_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("rounding");
        QTest::addColumn<QString>("type");
        QTest::newRow("flat") << QByteArray(R"("discount_type": "flat", "discountAmount": 15, "discount_percent": 0)")
                              << "15" << 15.0 << 0.0 << "none" << "Flat";
        // The field shows the rate, 10, while the amount stays at the stored 39, which is 10% of
        // the subtotal of 390. The rate comes as a string here and must still be read as a number.
        QTest::newRow("percent keeps its stored figures")
            << QByteArray(R"("discount_type": "percent", "discountAmount": 39, "discount_percent": "10")") << "10" << 39.0
            << 10.0 << "none" << "Percent";
        // This row has no discount_type and is the one that brings its own rounding option, so it
        // covers both the default type and a rounding other than none.
        QTest::newRow("no type is a percentage") << QByteArray(R"("discountAmount": 0, "rounding_option": "round_up")")
                                                 << "0" << 0.0 << 0.0 << "round_up" << "Percent";
    }

    void prefillDiscountAndRounding()
    {
        QFETCH(QByteArray, header);
        QFETCH(QString, field);
        QFETCH(double, amount);
        QFETCH(double, percent);
        QFETCH(QString, rounding);
        QFETCH(QString, type);
        QByteArray json = sales_test::kTaxedSale;
        // The row's header takes the place of all three discount keys, and the comma cut with them
        // is added back to keep the JSON valid.
        json.replace(R"("discountAmount": 10, "discount_percent": 0, "discount_type": "flat",)", header + ',');
        // With the fixture's own option removed, the first two rows also show that a missing
        // rounding option reads as "none", and the third row has no duplicate key.
        json.replace(R"("rounding_option": "none",)", "");
        const SalesTransactionModel sale = saleFrom(json);
        CartNotifier cart;
        prefillCartFromSale(cart, sale);
        QCOMPARE(cart.discountTextController.text(), field);
        QCOMPARE(cart.discountAmount.toDouble(), amount);
        QCOMPARE(cart.discountPercent.toDouble(), percent);
        QCOMPARE(cart.roundingOption, rounding);
        // The form's word is capitalised, "flat" in the sale becoming "Flat"; the request turns it
        // back to lower case. The invalid time passed as now has no bearing on the type.
        QCOMPARE(editSaleStart(sale, QDateTime()).discountType, type);
    }

    void startTakesTheSaleHeader()
    {
        // The current time is passed in, which makes the fallback testable. It differs from the
        // sale's date in every part, so a mix-up of the two would show.
        const QDateTime now(QDate(2030, 1, 2), QTime(3, 4, 5));
        const EditSaleStart start = editSaleStart(saleFrom(sales_test::kTaxedSale), now);
        QCOMPARE(start.dateText, QStringLiteral("2025-03-01"));
        QCOMPARE(start.selectedDate, QDateTime(QDate(2025, 3, 1), QTime(10, 15, 0)));
        QCOMPARE(start.receivedText, QStringLiteral("300"));
        QCOMPARE(start.customer.id, std::optional<JsonNumber>(num(12)));
        QCOMPARE(start.customerName, QStringLiteral("Rahim"));
        QCOMPARE(start.customerPhone, QStringLiteral("0171234567"));
        // The party inside the sale carries no due, and it must stay unknown instead of reading as
        // 0.
        QVERIFY(!start.customer.due);

        // Without a party: the guest, no id, no phone; without a date: now.
        QByteArray json = sales_test::kTaxedSale;
        // Each key goes together with its trailing comma, so what remains is still valid JSON.
        json.replace(R"("party": {"id": 12, "name": "Rahim", "phone": "0171234567", "type": "Retailer"},)", "");
        json.replace(R"("saleDate": "2025-03-01 10:15:00",)", "");
        const EditSaleStart guest = editSaleStart(saleFrom(json), now);
        QCOMPARE(guest.customerName, QStringLiteral("Guest"));
        QVERIFY(!guest.customer.id);
        QCOMPARE(guest.customerPhone, QString());
        // The two dates part ways here: the text stays empty because the sale has no date, while
        // the selected date falls back to now so that a save has one to send.
        QCOMPARE(guest.dateText, QString());
        QCOMPARE(guest.selectedDate, now);

        // The clock time is taken as written, even with a trailing Z: 10:15 stays 10:15 and is not
        // shifted into the local zone. A date alone means midnight, and unreadable text gives an
        // invalid date, not the current one.
        QCOMPARE(readSaleDate(QStringLiteral("2025-03-01T10:15:00.000000Z")), QDateTime(QDate(2025, 3, 1), QTime(10, 15)));
        QCOMPARE(readSaleDate(QStringLiteral("2025-03-01")), QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
        QVERIFY(!readSaleDate(QStringLiteral("yesterday")).isValid());
    }

    // --- Saving --------------------------------------------------------------------------------

    void updateRequestFieldsInOrder()
    {
        const SalesTransactionModel sale = saleFrom(sales_test::kTaxedSale);
        CartNotifier cart;
        prefillCartFromSale(cart, sale);
        // The form supplies what the cart does not hold: date, discount type, note and customer.
        // With no stored payments in it, the 300 paid goes out as a single cash row.
        EditSaleForm form;
        form.selectedDate = QDateTime(QDate(2025, 3, 1), QTime(10, 15, 0));
        form.discountType = QStringLiteral("Flat");
        form.note = QStringLiteral("deliver");
        form.customer = party(12, QStringLiteral("Rahim"), QStringLiteral("0171234567"));
        FormFields fields = SaleRepo::buildCommonFields(editSaleRequest(cart, form));
        // Compared as a list, so the sequence counts too. The spelling of numbers is part of the
        // check: totals go out with a decimal, like 415.0, while the discount of 10 and the
        // shipping of 5 stay bare. paidAmount is the total less the due, 415 - 115 = 300.
        QCOMPARE(fieldTexts(fields),
            (QStringList {
                "saleDate=2025-03-01 10:15:00",
                "discountAmount=10",
                "discount_percent=0",
                "totalAmount=415.0",
                "dueAmount=115.0",
                "paidAmount=300.0",
                "change_amount=0",
                "vat_amount=30.0",
                "vat_percent=0",
                "isPaid=false",
                R"(payments=[{"type":"Cash","amount":300.0}])",
                "discount_type=flat",
                "shipping_charge=5",
                "rounding_option=none",
                "rounding_amount=0.00",
                "actual_total_amount=415.0",
                "note=deliver",
                R"(products=[{"stock_id":50,"product_id":5,"product_name":"Kettle","price":100,"quantities":2,"discount":0},)"
                R"({"stock_id":51,"product_id":5,"product_name":"Kettle","price":100,"quantities":1,"discount":0},)"
                R"({"stock_id":60,"product_id":6,"product_name":"Cup","price":50,"quantities":2,"discount":5}])",
                "party_id=12",
            }));
    }

    void paymentsFollowWhatWasPaid_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("payments");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<bool>("isPaid");
        QTest::newRow("nothing received: no payment, all due") << "" << "[]" << "0.0" << false;
        QTest::newRow("part paid") << "300" << R"([{"type":"Cash","amount":300.0}])" << "300.0" << false;
        QTest::newRow("exactly paid") << "415" << R"([{"type":"Cash","amount":415.0}])" << "415.0" << true;
        // Of the 500 received, 85 is change. The due stops at 0, so the payment and the paid
        // amount are both capped at the total of 415.
        QTest::newRow("more than the total: the total, change back")
            << "500" << R"([{"type":"Cash","amount":415.0}])" << "415.0" << true;
        // A negative amount raises the due to 415 + 20 = 435, so total less due gives -20. It must
        // not produce a payment row.
        QTest::newRow("negative") << "-20" << "[]" << "-20.0" << false;
    }

    void paymentsFollowWhatWasPaid()
    {
        QFETCH(QString, received);
        QFETCH(QString, payments);
        QFETCH(QString, paid);
        QFETCH(bool, isPaid);
        CartNotifier cart;
        prefillCartFromSale(cart, saleFrom(sales_test::kTaxedSale));
        // Names just the received amount and leaves the other inputs at their defaults, so lines,
        // discount and shipping stay as pre-filled and the total remains 415.
        cart.calculatePrice({ .receivedAmount = received });
        EditSaleForm form;
        form.discountType = QStringLiteral("Flat");
        const SaleRequest request = editSaleRequest(cart, form);
        QCOMPARE(request.payments, payments);
        QCOMPARE(request.isPaid, isPaid);
        // The request has no paid field to compare, so it is derived from total and due. Comparing
        // the text also pins the decimal, "0.0" and not "0".
        QCOMPARE((request.totalAmount - request.dueAmount).toString(), paid);
        // The form was given no customer, so the request must carry no party id either.
        QVERIFY(!request.partyId);
    }

    // The sale's own payment rows go back as they were; only what the paid amount changed moves,
    // so a sale paid by bank stays paid by bank.
    void storedPaymentsAreKept_data()
    {
        QTest::addColumn<QByteArray>("payments");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("sent");
        const QByteArray bank = R"([{"id":1,"transaction_type":"bank_payment","amount":300,"payment_type_id":3}])";
        const QByteArray cheque = R"([{"id":1,"transaction_type":"cheque_payment","amount":300.0,"payment_type_id":3,
                                       "meta":{"cheque_number":"CH-77","status":"pending"}}])";
        // A bank row is sent under its payment type id as text, here "3". As the paid amount did
        // not change, its figure goes back as stored, 300 without a decimal.
        QTest::newRow("bank, unchanged") << bank << "300" << R"([{"type":"3","amount":300,"cheque_number":""}])";
        // A cheque goes by the word "Cheque", not by its type id, and its number is taken from the
        // nested meta object.
        QTest::newRow("cheque, unchanged") << cheque << "300"
                                           << R"([{"type":"Cheque","amount":300.0,"cheque_number":"CH-77"}])";
        QTest::newRow("bank and cash, unchanged") << sales_test::kBankAndCash << "300"
                                                  << R"([{"type":"3","amount":200,"cheque_number":""},)"
                                                     R"({"type":"Cash","amount":100,"cheque_number":""}])";
        // The stored rows are 200 by bank and 100 in cash. Paying 350 is 50 more than their sum,
        // so the last row rises to 150 and the bank row is untouched.
        QTest::newRow("paid more: on the last row") << sales_test::kBankAndCash << "350"
                                                    << R"([{"type":"3","amount":200,"cheque_number":""},)"
                                                       R"({"type":"Cash","amount":150.0,"cheque_number":""}])";
        // 250 is 50 less than the stored 300, and the last row gives it up: 100 - 50 = 50.
        QTest::newRow("paid less: from the last row") << sales_test::kBankAndCash << "250"
                                                      << R"([{"type":"3","amount":200,"cheque_number":""},)"
                                                         R"({"type":"Cash","amount":50.0,"cheque_number":""}])";
        // Here 150 has to come off. The cash row covers 100 of it and disappears, since a payment
        // of 0 is not sent, and the other 50 comes off the bank row: 200 - 50 = 150.
        QTest::newRow("paid less than the last row: it goes")
            << sales_test::kBankAndCash << "150" << R"([{"type":"3","amount":150.0,"cheque_number":""}])";
        QTest::newRow("nothing paid now") << sales_test::kBankAndCash << "" << "[]";
        // A lone cash row is rebuilt from the paid amount, so it has the short form without a
        // cheque number, the same as for a sale with no stored payments.
        QTest::newRow("cash only stays one cash payment")
            << QByteArray(R"([{"id":1,"transaction_type":"cash_payment","amount":300}])") << "350"
            << R"([{"type":"Cash","amount":350.0}])";
        QTest::newRow("no stored payment") << QByteArray("[]") << "300" << R"([{"type":"Cash","amount":300.0}])";
    }

    void storedPaymentsAreKept()
    {
        QFETCH(QByteArray, payments);
        QFETCH(QString, received);
        QFETCH(QString, sent);
        const SalesTransactionModel sale = saleFrom(sales_test::taxedSaleWithPayments(payments));
        CartNotifier cart;
        prefillCartFromSale(cart, sale);
        cart.calculatePrice({ .receivedAmount = received });
        EditSaleForm form;
        form.discountType = QStringLiteral("Flat");
        // The rows reach the request through the form, not the cart. A sale without any gives an
        // empty list, which leads to the plain cash payment.
        form.storedPayments = sale.transactions.value_or(QList<PaymentsTransaction> {});
        QCOMPARE(editSaleRequest(cart, form).payments, sent);
    }

    // The cart is fully paid first and then gets a due again. The request must follow the second
    // state; a flag remembered from the first would mark a sale with 315 still due as paid.
    void isPaidIsReadWhenSending()
    {
        CartNotifier cart;
        prefillCartFromSale(cart, saleFrom(sales_test::kTaxedSale));
        cart.calculatePrice({ .receivedAmount = QStringLiteral("415") });
        QVERIFY(cart.isFullPaid);
        cart.calculatePrice({ .receivedAmount = QStringLiteral("100") });
        EditSaleForm form;
        form.discountType = QStringLiteral("Percent");
        const SaleRequest request = editSaleRequest(cart, form);
        QCOMPARE(request.isPaid, false);
        QCOMPARE(request.discountType, QStringLiteral("percent"));
    }

    void saveChecks_data()
    {
        QTest::addColumn<bool>("emptyCart");
        QTest::addColumn<bool>("customer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("received");
        QTest::addColumn<int>("refusal");
        QTest::newRow("empty cart") << true << true << "" << "" << "415" << int(EditSaleRefusal::EmptyCart);
        // A name of blanks counts as no name. With 100 received against 415, 315 stays due and
        // nobody is there to owe it, so the save is refused.
        QTest::newRow("walk-in with a due") << false << false << " " << "" << "100" << int(EditSaleRefusal::WalkInDue);
        QTest::newRow("walk-in paid") << false << false << "" << "" << "415" << int(EditSaleRefusal::None);
        // A typed name is enough to carry a due, even without a chosen customer or a phone.
        QTest::newRow("typed name with a due") << false << false << "Ann" << "" << "100" << int(EditSaleRefusal::None);
        QTest::newRow("customer with a due") << false << true << "" << "" << "0" << int(EditSaleRefusal::None);
    }

    void saveChecks()
    {
        QFETCH(bool, emptyCart);
        QFETCH(bool, customer);
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, received);
        QFETCH(int, refusal);
        CartNotifier cart;
        prefillCartFromSale(cart, saleFrom(sales_test::kTaxedSale));
        if (emptyCart)
            cart.cartItemList.clear();
        // Runs after the lines are cleared, so that the totals belong to the cart actually being
        // checked.
        cart.calculatePrice({ .receivedAmount = received });
        const auto chosen = customer ? std::optional(party(1, QStringLiteral("A"), std::nullopt)) : std::nullopt;
        QCOMPARE(int(checkEditSale(cart, chosen, name, phone)), refusal);
    }

    void saleDateIsPlainAscii()
    {
        // The single-digit minute and second show the padding: 5 and 9 become "05" and "09".
        QCOMPARE(saleDateText(QDateTime(QDate(2025, 12, 31), QTime(23, 5, 9))), QStringLiteral("2025-12-31 23:05:09"));
    }

    // --- Customers -----------------------------------------------------------------------------

    void customerSearch_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<int>>("found");
        QTest::newRow("empty lists all") << "" << QList<int> { 1, 2, 3, 4 };
        QTest::newRow("capitals and blanks") << "  ASHA " << QList<int> { 1 };
        // Both sides are reduced to their digits, so "555 000-1111" and the stored "555-000-1111"
        // meet at 5550001111 although the texts differ.
        QTest::newRow("digits with other separators") << "555 000-1111" << QList<int> { 1 };
        QTest::newRow("part of a phone as text") << "-22" << QList<int> { 2 };
        // A query without digits must skip the comparison by digits. An empty digit string is
        // contained in every phone, so Kofi would be found here too.
        QTest::newRow("no digits: text only") << "stores" << QList<int> { 1 };
        QTest::newRow("no name, no phone") << "zzz" << QList<int> {};
    }

    void customerSearch()
    {
        QFETCH(QString, query);
        QFETCH(QList<int>, found);
        // The list holds the awkward cases too: Lena has no phone, and the last party has neither
        // name, phone nor id.
        const QList<parties::Party> list { party(1, QStringLiteral("Asha Stores"), QStringLiteral("555-000-1111")),
            party(2, QStringLiteral("Kofi"), QStringLiteral("555-222")), party(3, QStringLiteral("Lena"), std::nullopt),
            parties::Party {} };
        QList<int> ids;
        // The party without an id is counted as 4, its place in the list, so the rows can name it.
        for (const parties::Party& p : parties::suggestCustomers(list, query))
            ids.append(p.id ? int(p.id->toInteger()) : 4);
        QCOMPARE(ids, found);
    }

    void phoneLookupIgnoresSeparators()
    {
        // Both phones come down to the same digits, so this also pins that the first match in list
        // order wins.
        const QList<parties::Party> list { party(1, QStringLiteral("Asha"), QStringLiteral("555 000-1111")),
            party(2, QStringLiteral("Asha too"), QStringLiteral("5550001111")) };
        QCOMPARE(parties::findPartyByPhone(list, QStringLiteral("5550001111"))->id, std::optional<JsonNumber>(num(1)));
        // One digit short must not match: the lookup wants the whole number, unlike the search
        // above, which accepts a part. An empty phone finds nobody.
        QVERIFY(!parties::findPartyByPhone(list, QStringLiteral("555000111")));
        QVERIFY(!parties::findPartyByPhone(list, QString()));
        // Without a name the initial falls back to "C"; a lower-case name gives its capital
        // letter.
        QCOMPARE(customerInitial(parties::Party {}), QStringLiteral("C"));
        QCOMPARE(customerInitial(party(1, QStringLiteral("asha"), std::nullopt)), QStringLiteral("A"));
    }

    // --- Cart lines ----------------------------------------------------------------------------

    void cartLineSubtitle_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("discount");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tag");
        // The discount is per unit and shown for the whole line: 2 x 5 = 10, and 2 x 100 - 10 =
        // 190.
        QTest::newRow("with discount") << "single" << 2.0 << 100.0 << 5.0 << "2 X 100.0 - 10 (Disc) = 190" << "";
        // A whole result is shown bare, a fractional one with two decimals, as 3 x 99.5 = 298.50.
        // The unit price always has a decimal here, and a discount of 0 drops its part of the
        // text.
        QTest::newRow("without discount") << "combo" << 3.0 << 99.5 << 0.0 << "3 X 99.5 = 298.50" << "";
        // The line total is not held at zero: 8 - 10 gives -2.
        QTest::newRow("discount above the price") << "single" << 1.0 << 8.0 << 10.0 << "1 X 8.0 - 10 (Disc) = -2" << "";
        QTest::newRow("variant shows its batch") << "variant" << 1.5 << 10.0 << 0.0 << "1.50 X 10.0 = 15" << "[B-7]";
    }

    void cartLineSubtitle()
    {
        QFETCH(QString, type);
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(double, discount);
        QFETCH(QString, text);
        QFETCH(QString, tag);
        const SaleCartModel l = line(type, quantity, price, discount);
        QCOMPARE(cartLineArithmetic(l), text);
        QCOMPARE(cartLineBatchTag(l).value_or(QString()), tag);
        // A line sharing its product with another line shows its batch as well.
        QCOMPARE(cartLineBatchTag(l, true).value_or(QString()), QStringLiteral("[B-7]"));
    }

    // A stock of -1 in the table stands for a line whose stock is unknown. The messages come in
    // the order quantity, price, discount, and an empty text means that the field passes.
    void lineFormRules_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("stock");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QStringList>("messages");
        const QString ok;
        // A discount equal to the price is still accepted, 8 against 8; only a higher one is
        // refused.
        QTest::newRow("fine") << "single" << 5.0 << "2" << "8" << "8" << QStringList { ok, ok, ok };
        QTest::newRow("above the stock") << "single" << 2.0 << "2.5" << "8" << "" << QStringList { "Out Of Stock", ok, ok };
        QTest::newRow("combo has no limit") << "combo" << 2.0 << "2.5" << "8" << "" << QStringList { ok, ok, ok };
        // Unknown stock counts as none, so even a quantity of 1 is refused.
        QTest::newRow("no stock known") << "single" << -1.0 << "1" << "8" << "" << QStringList { "Out Of Stock", ok, ok };
        // All three fields are refused independently. The empty price counts as 0 in the discount
        // check, so a discount of 10 is already too high.
        QTest::newRow("empty and zero") << "single" << 5.0 << "0" << "" << "10"
                                        << QStringList { "Enter quantity", "Please enter a valid Sale price", "Discount > Sale Price" };
        // The lone point passes the form check; lineFormOpensAndSavesTheRightLine shows what it
        // leads to on saving.
        QTest::newRow("lone point passes") << "single" << 5.0 << "1" << "." << "" << QStringList { ok, ok, ok };
    }

    void lineFormRules()
    {
        QFETCH(QString, type);
        QFETCH(double, stock);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, discount);
        QFETCH(QStringList, messages);
        const S& s = S::current();
        const SaleCartModel l = line(type, 1, 8, std::nullopt, stock < 0 ? std::nullopt : std::optional(stock));
        QCOMPARE((QStringList { checkLineQuantity(s, quantity, l), checkLineSalePrice(s, price),
                     checkLineDiscount(s, discount, price) }),
            messages);
    }

    void lineFormOpensAndSavesTheRightLine()
    {
        // A line with quantity 0 opens with "1", so the form does not start with a value it would
        // refuse itself. A missing discount opens as an empty field, not as "0".
        SaleCartModel zero = line(QStringLiteral("single"), 0, 12.5, std::nullopt, 10);
        const CartLineFormTexts start = cartLineFormTexts(zero);
        QCOMPARE(start.quantity, QStringLiteral("1"));
        QCOMPARE(start.salePrice, QStringLiteral("12.5"));
        QCOMPARE(start.discount, QString());

        // Two lines of one product from two batches: the second's form changes the second only.
        CartNotifier cart;
        SaleCartModel a = line(QStringLiteral("single"), 1, 10, std::nullopt, 10);
        a.stockId = 1;
        // The copies differ in the stock id alone. Product and batch number are equal, so a lookup
        // by either of those would change the first line.
        SaleCartModel b = a;
        b.stockId = 2;
        cart.cartItemList = { a, b };
        applyCartLineForm(cart, b, { QStringLiteral("3"), QStringLiteral("8"), QString() });
        QCOMPARE(cart.cartItemList[0].quantity, num(1));
        QCOMPARE(cart.cartItemList[1].quantity, num(3));
        // An empty discount field is saved as 0 and does not leave the discount unset.
        QCOMPARE(cart.cartItemList[1].lineDiscount, std::optional<JsonNumber>(num(0)));
        // 1 x 10 for the untouched line plus 3 x 8 for the edited one gives 34.
        QCOMPARE(cart.subTotal.toDouble(), 34.0);
        // A lone point leaves the line without a price.
        applyCartLineForm(cart, b, { QStringLiteral("3"), QStringLiteral("."), QStringLiteral("8") });
        QVERIFY(!cart.cartItemList[1].unitPrice);
        // The line without a price counts as 0, and its discount of 8 is not subtracted, which
        // leaves the 10 of the first line.
        QCOMPARE(cart.subTotal.toDouble(), 10.0);
    }

    // --- Product picker ------------------------------------------------------------------------

    void productRows_data()
    {
        QTest::addColumn<QByteArray>("product");
        QTest::addColumn<QString>("partyType");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("tone");
        // The figures differ on purpose, so each price shows its source: 99 on the product, 12 on
        // the first batch and 13 on the second. The stock sum comes as a string.
        const QByteArray batches = R"({"id":1,"productName":"Rice","product_type":"single","stocks_sum_product_stock":"42",
            "productSalePrice":99,"stocks":[{"id":11,"productStock":40,"productSalePrice":12,"productWholeSalePrice":11,
            "productDealerPrice":11.5,"productPurchasePrice":9.5},{"id":12,"productStock":2,"productSalePrice":13}]})";
        // The price comes from the first batch, 12, not from the product's own 99. The stock shown
        // is the sum over the batches, 42.
        QTest::newRow("walk-in: sale price") << batches << "" << "Stock: 42" << "12" << int(StockLabelTone::Plain);
        QTest::newRow("wholesaler") << batches << "Wholesaler" << "Stock: 42" << "11" << int(StockLabelTone::Plain);
        QTest::newRow("dealer") << batches << "Dealer" << "Stock: 42" << "11.5" << int(StockLabelTone::Plain);
        // The party type is matched by exact case, so "dealer" is no dealer and falls back to the
        // sale price.
        QTest::newRow("lower-case dealer: sale price") << batches << "dealer" << "Stock: 42" << "12" << int(StockLabelTone::Plain);
        QTest::newRow("supplier") << batches << "Supplier" << "Stock: 42" << "9.5" << int(StockLabelTone::Plain);
        // With no batch to take a price from, the row shows 0, while the stock still comes from
        // the sum field.
        QTest::newRow("no batches, stock by its sum")
            << QByteArray(R"({"id":2,"product_type":"single","stocks_sum_product_stock":5,"stocks":[]})") << "Wholesaler"
            << "Stock: 5" << "0" << int(StockLabelTone::Plain);
        // An empty product keeps its price and changes only its label and tone.
        QTest::newRow("empty") << QByteArray(R"({"id":3,"product_type":"single","stocks_sum_product_stock":0,
            "stocks":[{"id":31,"productStock":0,"productSalePrice":3.5}]})") << "" << "Out Of Stock" << "3.5"
                               << int(StockLabelTone::Empty);
        // A combo takes the product's own price and shows the combo label instead of a stock
        // figure. Its type is recognised with a capital letter as well.
        QTest::newRow("combo") << QByteArray(R"({"id":4,"product_type":"Combo","productSalePrice":20.0,"stocks":[]})") << ""
                               << "Combo" << "20.0" << int(StockLabelTone::Combo);
    }

    void productRows()
    {
        QFETCH(QByteArray, product);
        QFETCH(QString, partyType);
        QFETCH(QString, label);
        QFETCH(QString, price);
        QFETCH(int, tone);
        const SaleProductLabels labels { QStringLiteral("Out Of Stock"), QStringLiteral("Stock: "), QStringLiteral("Combo") };
        // An empty party type in the table stands for no customer and is passed as an empty
        // optional.
        const SaleProductRow row = saleProductRow(productFrom(product),
            partyType.isEmpty() ? std::nullopt : std::optional(partyType), labels);
        QCOMPARE(row.stockLabel, label);
        QCOMPARE(plainPriceText(row.price), price);
        // The tone is worked out from the label's text and not from the stock, so it depends on
        // the words used.
        QCOMPARE(int(stockLabelTone(row.stockLabel)), tone);
        // A language whose text lacks the English words shows it plain.
        QCOMPARE(int(stockLabelTone(QStringLiteral("Agotado"))), int(StockLabelTone::Plain));
    }

    void productFilterAndScan()
    {
        // Product 3 has neither name nor code, so it shows up only where the filter lets
        // everything through. Products 1 and 2 have codes that differ by case and by one letter.
        const QList<products::Product> list { productFrom(R"({"id":1,"productName":"Basmati Rice","productCode":"AB-1"})"),
            productFrom(R"({"id":2,"productName":"Tea","productCode":"ab-1x"})"), productFrom(R"({"id":3})") };
        // The filter returns pointers into the list it was given, so that list has to outlive
        // them; here it does, and only the ids are kept.
        const auto ids = [](const QList<const products::Product*>& shown) {
            QList<qint64> out;
            for (const products::Product* p : shown)
                out.append(p->id.value_or(0));
            return out;
        };
        QCOMPARE(ids(filterSaleProducts(list, QStringLiteral("0000"))), (QList<qint64> { 1, 2, 3 }));
        // This query lists everything, like "0000" above. As a plain text search it would find the
        // two codes containing "-1" and miss product 3.
        QCOMPARE(ids(filterSaleProducts(list, QStringLiteral("-1"))), (QList<qint64> { 1, 2, 3 }));
        QCOMPARE(ids(filterSaleProducts(list, QStringLiteral("RICE"))), (QList<qint64> { 1 }));
        // The code matches as it is; the name case-blind.
        QCOMPARE(ids(filterSaleProducts(list, QStringLiteral("AB-1"))), (QList<qint64> { 1 }));
        QCOMPARE(ids(filterSaleProducts(list, QStringLiteral("ab-1x"))), (QList<qint64> { 2 }));
        // A scan matches the code case-blind.
        QCOMPARE(findProductByScannedCode(list, QStringLiteral(" ab-1 "))->id, std::optional<qint64>(1));
        QVERIFY(!findProductByScannedCode(list, QStringLiteral("zz")));

        // The only batch of this combo is empty. The line still takes that batch's id and its
        // stock of 0, and starts with a quantity of 1.
        const SaleCartModel combo = comboCartLine(
            productFrom(R"({"id":4,"product_type":"combo","productCode":"C","stocks":[{"id":9,"productStock":0}]})"), num(20));
        QCOMPARE(combo.productId, 4);
        QCOMPARE(combo.stockId, 9);
        QCOMPARE(combo.quantity, num(1));
        QCOMPARE(combo.availableStock, std::optional<JsonNumber>(num(0)));
        CartNotifier cart;
        cart.addToCart(combo);
        QCOMPARE(cart.cartItemList.size(), 1); // a combo is not held to stock
    }

    // --- Sale rows -----------------------------------------------------------------------------

    void paymentBadge_data()
    {
        QTest::addColumn<double>("due");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::newRow("nothing due") << 0.0 << 120.0 << "Paid" << "#0dbf7d";
        // A negative due counts as settled, just as one above the total counts as wholly unpaid in
        // the row further down. Only a due strictly between 0 and the total is partial.
        QTest::newRow("overpaid") << -5.0 << 120.0 << "Paid" << "#0dbf7d";
        QTest::newRow("all due") << 120.0 << 120.0 << "UnPaid" << "#ed1a3b";
        QTest::newRow("more than the total") << 130.0 << 120.0 << "UnPaid" << "#ed1a3b";
        QTest::newRow("part") << 50.0 << 120.0 << "Partial Paid" << "#ffa500";
        // The due is compared unrounded: cut to a whole number, 0.5 would become 0 and the badge
        // would read "Paid".
        QTest::newRow("half a unit") << 0.5 << 100.0 << "Partial Paid" << "#ffa500";
    }

    void paymentBadge()
    {
        QFETCH(double, due);
        QFETCH(double, total);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        const PaymentStatus status = paymentStatus(due, total);
        QCOMPARE(paymentStatusText(S::current(), status), text);
        QCOMPARE(paymentStatusColor(status).name(), colour);
    }

    // A returned amount of -1 in the table stands for none given. In the texts "-" marks a card
    // without a separate paid line.
    void saleCardTexts_data()
    {
        QTest::addColumn<QByteArray>("sale");
        QTest::addColumn<double>("returned");
        QTest::addColumn<QStringList>("texts");
        // With nothing due, the paid amount moves to the bottom line and the separate paid line is
        // absent. The avatar letter is a capital though the name is not.
        QTest::newRow("paid") << QByteArray(R"({"totalAmount":120,"dueAmount":0,"party":{"name":"rahim","phone":"017"},
            "invoiceNumber":"S-1","saleDate":"2025-03-01 10:15:00"})") << -1.0
                              << QStringList { "R", "rahim", "017", "#S-1", "01 Mar, 2025", "Total : $120", "-", "Paid : $120" };
        // A party with an empty name is not a guest: the name stays empty and the letter falls
        // back to "C". Without any party, as in the next row, the card says "Guest". The paid
        // figure is 120 - 50 = 70.
        QTest::newRow("part") << QByteArray(R"({"totalAmount":120,"dueAmount":50,"party":{"name":""}})") << -1.0
                              << QStringList { "C", "", "", "#", "", "Total : $120", "Paid : $70", "Due: $50" };
        QTest::newRow("unpaid") << QByteArray(R"({"totalAmount":120,"dueAmount":120})") << -1.0
                                << QStringList { "G", "Guest", "", "#", "", "Total : $120", "Paid : $0", "Due: $120" };
        // A due of 0.5 takes the settled layout, without a due line, yet the amount stays exact:
        // 100 - 0.5 = 99.50.
        QTest::newRow("half a unit due") << QByteArray(R"({"totalAmount":100,"dueAmount":0.5})") << -1.0
                                         << QStringList { "G", "Guest", "", "#", "", "Total : $100", "-", "Paid : $99.50" };
        // A given returned amount takes the bottom line from the due of 40, while the paid line
        // still shows 100 - 40 = 60.
        QTest::newRow("return report") << QByteArray(R"({"totalAmount":100,"dueAmount":40})") << 30.0
                                       << QStringList { "G", "Guest", "", "#", "", "Total : $100", "Paid : $60",
                                              "Returned Amount: $30" };
    }

    void saleCardTexts()
    {
        QFETCH(QByteArray, sale);
        QFETCH(double, returned);
        QFETCH(QStringList, texts);
        // The namespace is spelled out because this slot has the same name as the function; an
        // unqualified call would find the slot.
        const SaleCardTexts card = sales::saleCardTexts(
            S::current(), saleFrom(sale), QStringLiteral("$"), returned < 0 ? std::nullopt : std::optional(returned));
        QCOMPARE((QStringList { card.avatarLetter, card.name, card.phone, card.invoice, card.date, card.total,
                     card.paid.value_or(QStringLiteral("-")), card.bottom }),
            texts);
        // Unset in every row, including the one with a returned amount, so the flag does not
        // follow from that argument.
        QVERIFY(!card.returned);
    }

    // --- Payment rows of a recorded sale ---------------------------------------------------------

    void walletPaymentComesBackAsWallet()
    {
        PaymentsTransaction wallet;
        // The mixed case is deliberate: the stored type must be recognised as a wallet whatever
        // its capitals.
        wallet.transactionType = QStringLiteral("Wallet_Payment");
        wallet.amount = num(20);
        wallet.paymentTypeId = num(4);
        QCOMPARE(PaymentEntry::fromTransaction(wallet).type, std::optional<QString>(QStringLiteral("wallet")));
        // Where the form offers no wallet, the row keeps what it can show.
        QCOMPARE(PaymentEntry::fromTransaction(wallet, false).type, std::optional<QString>(QStringLiteral("4")));
        // With no wallet on offer and no type id to show instead, the row falls back to "Cash", so
        // the form does not open with an empty type.
        wallet.paymentTypeId.reset();
        QCOMPARE(initialPaymentEntries({ wallet }, false).first().type, std::optional<QString>(QStringLiteral("Cash")));
    }
};

// The class with Q_OBJECT is defined in a source file, so the moc output included below must come
// after it; without that include the test would not link.
QTEST_MAIN(TestEditSaleLogic)
#include "test_edit_sale_logic.moc"
