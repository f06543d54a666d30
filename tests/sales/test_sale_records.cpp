/*
 * Reads sale JSON into records, checks the members, and writes records back to JSON text. Bodies
 * pass through forEachParser, which runs a callback on the root view of each parser: readSale
 * compares the records and returns the first, while failures collects what each parser reported.
 * The text and written helpers turn values into strings, so that a missing value and the kind of a
 * number can be compared too. The tests are data driven where many small bodies matter: a _data
 * slot fills a table and its partner runs once for each row. Tests share nothing but the fixture
 * body, so their order does not matter.
 */
#include "sale_fixtures.h"

#include "core/json/json_error.h"
#include "core/records/sales_transaction_model.h"
#include "support/json_parsers.h"

#include <QtTest>

#include <optional>

using namespace orvella;
using namespace orvella::sales;

namespace {

// A missing number becomes "empty" so that a table column can ask for absence. The kind of a
// number shows in its text as well: an integer gives "15" and a real gives "18.0", which a
// comparison as doubles would not tell apart.
QString text(const std::optional<JsonNumber>& number)
{
    return number ? number->toString() : QStringLiteral("empty");
}

// A value that really is the text "empty" would look the same as a missing one, so no test body
// should use that word as a value.
QString text(const std::optional<QString>& value)
{
    return value.value_or(QStringLiteral("empty"));
}

// Comparing the serialized text pins the order of the keys and the explicit nulls, not just the
// values.
QString written(const Json& json)
{
    return toQString(toJsonText(json));
}

// The sale read by each parser; both must give the same record.
SalesTransactionModel readSale(const QByteArray& body)
{
    // Stays empty until the first parser has run; later parsers are compared with what it holds.
    // The first record is moved in, so a mismatch is reported against the first parser and names
    // the later one.
    std::optional<SalesTransactionModel> first;
    forEachParser(body, [&](JsonView root, const char* parser) {
        SalesTransactionModel sale = SalesTransactionModel::fromJson(root);
        // qFail records the failure but does not leave the function, so the test goes on with the
        // first parser's record and may report more mismatches.
        if (!first)
            first = std::move(sale);
        else if (!(sale == *first))
            QTest::qFail(qPrintable(QStringLiteral("the %1 parser read another sale").arg(parser)), __FILE__,
                __LINE__);
    });
    // Needs at least one callback from forEachParser; with none the optional would be empty and
    // this access undefined.
    return *first;
}

// The member named by the failure of each parser, or "decoded" when a parser took the body.
QStringList failures(const QByteArray& body)
{
    // One entry for each parser, in the order they ran, so the size of the list tells how many
    // were tried.
    QStringList out;
    forEachParser(body, [&](JsonView root, const char*) {
        try {
            // The record is dropped on purpose: what counts is whether reading it throws.
            SalesTransactionModel::fromJson(root);
            out.append(QStringLiteral("decoded"));
        } catch (const JsonError& e) {
            // The bar closes the member name, so a test for the prefix "price|" cannot be met by a
            // longer name that merely begins with "price".
            out.append(QString::fromStdString(e.member()) + u'|' + e.message());
        }
    });
    return out;
}

} // namespace

// Qt Test finds the tests through the private slots. A slot named like another plus "_data" is no
// test itself: it builds the rows, and QFETCH and QTEST look the columns up by their names, so a
// renamed column must be changed in both slots.
class TestSaleRecords final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Walks the full fixture from the sale down to its nested records. The arrows dereference
    // optional members, so a fixture that loses one of these objects breaks the test rather than
    // giving a neat mismatch.
    void readsAWholeSale()
    {
        const SalesTransactionModel sale = readSale(sales_test::kSale);
        QCOMPARE(text(sale.id), QStringLiteral("41"));
        QCOMPARE(text(sale.invoiceNumber), QStringLiteral("S-00041"));
        QCOMPARE(sale.discountPercent.toString(), QStringLiteral("0.0")); // "0.00" read as a real
        // Compared as a double, so this check accepts both 15 and 15.0, unlike the text
        // comparisons around it.
        QCOMPARE(sale.shippingCharge.toDouble(), 15.0);
        QCOMPARE(text(sale.vatAmount), QStringLiteral("45.0")); // kind kept
        QCOMPARE(sale.actualTotalAmount.toString(), QStringLiteral("320"));
        QCOMPARE(sale.roundingOption, QStringLiteral("none"));
        // Comparing with a filled optional rejects both false and a missing flag.
        QCOMPARE(sale.isPaid, std::optional<bool>(true));
        QCOMPARE(text(sale.branch->name), QStringLiteral("Main"));
        QCOMPARE(text(sale.user->role), QStringLiteral("staff"));
        QCOMPARE(text(sale.party.name), QStringLiteral("Rahim"));
        QCOMPARE(text(sale.meta->note), QStringLiteral("deliver"));
        QCOMPARE(text(sale.vat->rate), QStringLiteral("15"));
        QCOMPARE(text(sale.image), QStringLiteral("uploads/sales/41.png"));

        // The size comes first because QCOMPARE returns on a mismatch, which keeps the at() calls
        // below within the list.
        QCOMPARE(sale.salesDetails->size(), 2);
        const SalesDetails& kettle = sale.salesDetails->at(0);
        QCOMPARE(text(kettle.vatRate), QStringLiteral("15")); // numeric text
        QCOMPARE(text(kettle.cgstRate), QStringLiteral("empty"));
        QCOMPARE(kettle.stock->batchNo, QStringLiteral("B-7"));
        QCOMPARE(text(kettle.warrantyGuaranteeInfo->warrantyDuration), QStringLiteral("12"));
        QCOMPARE(text(kettle.product->productManufacturer), QStringLiteral("HSN-8516"));
        QCOMPARE(text(kettle.product->category->categoryName), QStringLiteral("Kitchen"));

        // The second line has no VAT of its own: type, VAT and rate come from its product.
        const SalesDetails& lamp = sale.salesDetails->at(1);
        QCOMPARE(text(lamp.vatType), QStringLiteral("inclusive"));
        QCOMPARE(text(lamp.vat->name), QStringLiteral("VAT 18%"));
        // The real kind of the rate survives the fallback: a rate turned into an integer on its
        // way from the product would show as "18".
        QCOMPARE(text(lamp.vatRate), QStringLiteral("18.0"));
        QCOMPARE(lamp.stock->batchNo, QStringLiteral("N/A"));
        QCOMPARE(text(lamp.quantities), QStringLiteral("1.5"));

        const SalesReturn& ret = sale.salesReturns->at(0);
        QCOMPARE(text(ret.returnDate), QStringLiteral("2025-03-02"));
        // 901 is the id of the sold line that this return refers to, as opposed to the id of the
        // return's own line.
        QCOMPARE(text(ret.salesReturnDetails->at(0).saleDetailId), QStringLiteral("901"));

        QCOMPARE(sale.transactions->size(), 2);
        QCOMPARE(text(sale.transactions->at(0).amount), QStringLiteral("200.5"));
        QVERIFY(!sale.transactions->at(0).isCheque());
        const PaymentsTransaction& cheque = sale.transactions->at(1);
        QVERIFY(cheque.isCheque()); // "Cheque_Payment", any case
        QCOMPARE(text(cheque.meta->chequeNumber), QStringLiteral("12345689"));
        // Two different meta objects are in play: the cheque number belongs to the payment, the
        // bank name to the payment type it points to.
        QCOMPARE(text(cheque.paymentType->meta->bankName), QStringLiteral("City"));
        QCOMPARE(text(cheque.paymentTypeId), QStringLiteral("9"));
    }

    // The expected values are rendered texts. The party reads name/type/id, so "Guest/Guest/empty"
    // is a guest without an id, and the four amounts are joined by single spaces.
    void fallbacksOfTheSale_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("rounding");
        QTest::addColumn<QString>("amounts"); // discount %, shipping, rounding, actual total
        QTest::addColumn<QString>("lines");
        // An id alone makes a valid sale. The party becomes the guest, each of the four amounts
        // becomes 0, and the rounding option becomes the four-letter text "null", not an empty
        // string. The list of lines stays absent.
        QTest::newRow("nothing but an id") << QByteArray(R"({"id":1})") << "Guest/Guest/empty"
                                           << "null"
                                           << "0 0 0 0"
                                           << "no list";
        // An explicit null gives the same results as a missing key, for the party, the option and
        // the lines alike.
        QTest::newRow("null party and option")
            << QByteArray(R"({"party":null,"rounding_option":null,"details":null})") << "Guest/Guest/empty"
            << "null"
            << "0 0 0 0"
            << "no list";
        // Numeric text is read as a number of the matching kind: "5.00" becomes the real 5.0, "12"
        // stays an integer, and the blanks around 99.5 are ignored. An empty list is kept as "0
        // lines", which differs from "no list".
        QTest::newRow("amounts as text")
            << QByteArray(R"({"discount_percent":"5.00","shipping_charge":"12","rounding_amount":"0.02",)"
                          R"("actual_total_amount":" 99.5 ","details":[]})")
            << "Guest/Guest/empty"
            << "null"
            << "5.0 12 0.02 99.5"
            << "0 lines";
        // JSON numbers keep their kind, and a negative rounding amount is valid: -0.4 comes
        // through with its sign.
        QTest::newRow("amounts as numbers") << QByteArray(
            R"({"discount_percent":5,"shipping_charge":12.5,"rounding_amount":-0.4,)"
            R"("actual_total_amount":0})") << "Guest/Guest/empty"
                                            << "null"
                                            << "5 12.5 -0.4 0"
                                            << "no list";
        // These four amounts are lenient: a word, a flag, an object and the text "NaN" each end as
        // 0 instead of failing the sale. The due amount is strict, as the table of wrong kinds
        // shows.
        QTest::newRow("amounts that do not read") << QByteArray(
            R"({"discount_percent":"abc","shipping_charge":true,"rounding_amount":{},)"
            R"("actual_total_amount":"NaN"})") << "Guest/Guest/empty"
                                                  << "null"
                                                  << "0 0 0 0"
                                                  << "no list";
        // The option accepts a number and keeps its text, so 5 becomes "5"; an invoice number
        // given as a number fails instead.
        QTest::newRow("option as a number") << QByteArray(R"({"rounding_option":5})") << "Guest/Guest/empty"
                                            << "5"
                                            << "0 0 0 0"
                                            << "no list";
        // The guest replaces a missing party as a whole, not member by member: Karim keeps an
        // empty type instead of turning into a "Guest".
        QTest::newRow("party without a type")
            << QByteArray(R"({"party":{"id":4,"name":"Karim"}})") << "Karim/empty/4"
            << "null"
            << "0 0 0 0"
            << "no list";
    }
    void fallbacksOfTheSale()
    {
        QFETCH(QByteArray, body);
        const SalesTransactionModel sale = readSale(body);
        QTEST(text(sale.party.name) + u'/' + text(sale.party.type) + u'/' + text(sale.party.id), "party");
        QTEST(sale.roundingOption, "rounding");
        QTEST(QStringList({ sale.discountPercent.toString(), sale.shippingCharge.toString(),
                              sale.roundingAmount.toString(), sale.actualTotalAmount.toString() })
                  .join(u' '),
            "amounts");
        // Tells an absent list from an empty one, a difference that the size alone would hide.
        QTEST(sale.salesDetails ? QString::number(sale.salesDetails->size()) + QStringLiteral(" lines")
                                : QStringLiteral("no list"),
            "lines");
    }

    // Covers where a line finds its VAT type, VAT and rate: first in its own members, then in its
    // product. The rate has one more step, since the rate of the VAT that was found fills in for a
    // missing "vat_rate".
    void fallbacksOfALine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("vatType");
        QTest::addColumn<QString>("vat"); // name:rate
        QTest::addColumn<QString>("vatRate");
        // Both spellings of the type are present with different values, so reading "inclusive"
        // proves that "vat_type" wins over "vatType".
        const QByteArray product
            = R"("product":{"vat_type":"inclusive","vatType":"x","vat":{"name":"P","rate":7}})";
        // Each value of the line beats its fallback: the type beats the product's "inclusive", L:5
        // beats P:7, and the line's rate 4.5 beats both the 5 and the 7.
        QTest::newRow("the line's own")
            << QByteArray(R"({"vat_type":"exclusive","vat":{"name":"L","rate":5},)"
                          R"("vat_rate":"4.5",)"
                   + product + "}")
            << "exclusive"
            << "L:5"
            << "4.5";
        // A null "vat_type" counts as missing, so the search moves on to the camel-case key of the
        // same line.
        QTest::newRow("camel-case type")
            << QByteArray(R"({"vat_type":null,"vatType":"inclusive"})") << "inclusive"
            << "none"
            << "empty";
        // With nothing on the line itself, P:7 is taken from the product, and its 7 then becomes
        // the rate of the line.
        QTest::newRow("all from the product") << QByteArray("{" + product + "}") << "inclusive"
                                              << "P:7"
                                              << "7";
        QTest::newRow("product's camel-case type")
            << QByteArray(R"({"product":{"vatType":"exclusive"}})") << "exclusive"
            << "none"
            << "empty";
        QTest::newRow("rate of the line's VAT")
            << QByteArray(R"({"vat":{"name":"L","rate":12.5},"vat_rate":null})") << "empty"
            << "L:12.5"
            << "12.5";
        // Text that is no number is treated like a missing rate, so the 3 of the line's VAT is
        // used and the sale still reads.
        QTest::newRow("unreadable rate falls back")
            << QByteArray(R"({"vat":{"name":"L","rate":3},"vat_rate":"n/a"})") << "empty"
            << "L:3"
            << "3";
        // The VAT is kept although it has no rate, and nothing else can supply one, so the rate of
        // the line stays empty and does not become 0.
        QTest::newRow("VAT without a rate") << QByteArray(R"({"vat":{"name":"L"}})") << "empty"
                                            << "L:empty"
                                            << "empty";
        // A rate of 0 is a value, not an absence: it must arrive as "0". A fallback that tested
        // for a non-zero rate would lose it.
        QTest::newRow("null VAT takes the product's")
            << QByteArray(R"({"vat":null,"product":{"vat":{"name":"P","rate":0}}})") << "empty"
            << "P:0"
            << "0";
        // The tag of this row also switches on the extra checks in fallbacksOfALine; renaming it
        // here alone would silently skip them.
        QTest::newRow("amounts as numbers or text")
            << QByteArray(R"({"vat_rate":10,"vat_amount":"1.5","sgst_rate":"2.5","cgst_amount":false})")
            << "empty"
            << "none"
            << "10";
    }
    void fallbacksOfALine()
    {
        QFETCH(QByteArray, line);
        // The row is spliced in as the single element of "details", which is why at(0) is the line
        // under test.
        const SalesTransactionModel sale = readSale(R"({"details":[)" + line + "]}");
        const SalesDetails& d = sale.salesDetails->at(0);
        QTEST(text(d.vatType), "vatType");
        // "none" means no VAT object at all, while "L:empty" means a VAT that lacks a rate.
        QTEST(d.vat ? text(d.vat->name) + u':' + text(d.vat->rate) : QStringLiteral("none"), "vat");
        QTEST(text(d.vatRate), "vatRate");
        // currentDataTag gives a plain C string; wrapping it in a QByteArray compares the
        // characters instead of the pointers.
        if (QByteArray(QTest::currentDataTag()) == "amounts as numbers or text") {
            QCOMPARE(text(d.vatAmount), QStringLiteral("1.5"));
            QCOMPARE(text(d.sgstRate), QStringLiteral("2.5"));
            // A flag in place of an optional amount leaves it empty, unlike the four amounts of
            // the sale, which turn into 0.
            QCOMPARE(text(d.cgstAmount), QStringLiteral("empty"));
        }
    }

    // Each body holds one value of the wrong kind. The row names the JSON key and the record that
    // must be blamed, which for nested data is the innermost record being read, not the sale.
    void wrongKindsFailTheWholeSale_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("record");
        QTest::newRow("due as text") << QByteArray(R"({"id":1,"dueAmount":"10"})") << "dueAmount"
                                     << "SalesTransactionModel";
        QTest::newRow("id as text") << QByteArray(R"({"id":"1"})") << "id"
                                    << "SalesTransactionModel";
        // A number is not accepted as a flag, so 1 does not count as true.
        QTest::newRow("paid flag as 1") << QByteArray(R"({"isPaid":1})") << "isPaid"
                                        << "SalesTransactionModel";
        QTest::newRow("invoice as a number") << QByteArray(R"({"invoiceNumber":41})") << "invoiceNumber"
                                             << "SalesTransactionModel";
        QTest::newRow("lines as an object") << QByteArray(R"({"details":{}})") << "details"
                                            << "SalesTransactionModel";
        QTest::newRow("party as a list") << QByteArray(R"({"party":[]})") << "party"
                                         << "SalesTransactionModel";
        QTest::newRow("business id as text") << QByteArray(R"({"business_id":"7"})") << "business_id"
                                             << "SalesTransactionModel";
        QTest::newRow("updated_at as a number") << QByteArray(R"({"updated_at":5})") << "updated_at"
                                                << "SalesTransactionModel";
        QTest::newRow("line price as text") << QByteArray(R"({"details":[{"price":"100"}]})") << "price"
                                            << "SalesDetails";
        QTest::newRow("line type as a number") << QByteArray(R"({"details":[{"vat_type":1}]})") << "vat_type"
                                               << "SalesDetails";
        // The value sits in the product, but it is the line that looks it up as a fallback, so the
        // failure names SalesDetails and not SalesProduct.
        QTest::newRow("product's type found for the line")
            << QByteArray(R"({"details":[{"product":{"vat_type":true}}]})") << "vat_type"
            << "SalesDetails";
        QTest::newRow("line stock id as text")
            << QByteArray(R"({"details":[{"stock_id":"7"}]})") << "stock_id"
            << "SalesDetails";
        QTest::newRow("batch number as a number")
            << QByteArray(R"({"details":[{"stock":{"batch_no":7}}]})") << "batch_no"
            << "SalesStock";
        // The rate inside a VAT object must be a JSON number, although the "vat_rate" of a line
        // may be numeric text.
        QTest::newRow("VAT rate as text") << QByteArray(R"({"vat":{"rate":"15"}})") << "rate"
                                          << "SalesVat";
        QTest::newRow("product vatId as text")
            << QByteArray(R"({"details":[{"product":{"vatId":"8"}}]})") << "vatId"
            << "SalesProduct";
        // The key is strict inside a payment, while the same key directly on the sale takes any
        // kind, as keysTheRecordDoesNotCheck shows.
        QTest::newRow("payment account as text")
            << QByteArray(R"({"transactions":[{"payment_type_id":"9"}]})") << "payment_type_id"
            << "PaymentsTransaction";
        QTest::newRow("payment date as a number")
            << QByteArray(R"({"transactions":[{"date":20250301}]})") << "date"
            << "PaymentsTransaction";
        QTest::newRow("return quantity as text")
            << QByteArray(R"({"sale_returns":[{"details":[{"return_qty":"1"}]}]})") << "return_qty"
            << "SalesReturnDetails";
        QTest::newRow("bank upi as a number")
            << QByteArray(R"({"payment_type":{"meta":{"upi_id":5}}})") << "upi_id"
            << "PaymentTypeMeta";
        QTest::newRow("user name as a number") << QByteArray(R"({"user":{"name":3}})") << "name"
                                               << "User";
    }
    void wrongKindsFailTheWholeSale()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, member);
        QFETCH(QString, record);
        const QStringList results = failures(body);
        // Two parsers are expected to answer. If one of them took the body, its entry would be
        // "decoded" and fail the prefix check below.
        QCOMPARE(results.size(), 2);
        for (const QString& result : results) {
            QVERIFY2(result.startsWith(member + u'|'), qPrintable(result));
            // The leading " of " and the closing colon enclose the record name, so "SalesReturn"
            // could not pass for "SalesReturnDetails".
            QVERIFY2(result.contains(QStringLiteral(" of ") + record + u':'), qPrintable(result));
        }
    }

    void keysTheRecordDoesNotCheck()
    {
        // "party_id" and "payment_type_id" of the sale are read through their text forms and
        // dropped, so any kind passes; an element of a list that is not an object fails.
        QCOMPARE(failures(R"({"party_id":"12","payment_type_id":[1]})"),
            QStringList({ QStringLiteral("decoded"), QStringLiteral("decoded") }));
        QVERIFY(
            failures(R"({"details":[5]})").at(0).contains(QLatin1String("SalesDetails: expected an object")));
    }

    // The row holds raw JSON, so a text amount needs its own quotes. What is no number leaves a
    // payment's amount empty rather than 0, which keeps an unknown payment apart from a payment of
    // nothing.
    void paymentAmounts_data()
    {
        QTest::addColumn<QByteArray>("amount");
        QTest::addColumn<QString>("read");
        QTest::newRow("number") << QByteArray("12") << "12";
        QTest::newRow("real") << QByteArray("12.5") << "12.5";
        QTest::newRow("numeric text") << QByteArray(R"("12.5")") << "12.5";
        QTest::newRow("text that is no number") << QByteArray(R"("twelve")") << "empty";
        QTest::newRow("null") << QByteArray("null") << "empty";
    }
    void paymentAmounts()
    {
        QFETCH(QByteArray, amount);
        const SalesTransactionModel sale = readSale(R"({"transactions":[{"amount":)" + amount + "}]}");
        QTEST(text(sale.transactions->at(0).amount), "read");
    }

    void writers()
    {
        const SalesTransactionModel sale = readSale(sales_test::kSale);
        const SalesDetails& kettle = sale.salesDetails->at(0);
        QCOMPARE(written(kettle.product->toJson()),
            QStringLiteral(
                R"({"id":5,"productName":"Kettle","category_id":3,"productManufacturer":"HSN-8516",)"
                R"("category":{"id":3,"categoryName":"Kitchen"}})"));
        // Without a category there is no "category" key at all.
        QCOMPARE(written(sale.salesDetails->at(1).product->toJson()),
            QStringLiteral(R"({"id":6,"productName":"Lamp","category_id":null,"productManufacturer":null})"));
        QCOMPARE(written(sale.salesReturns->at(0).toJson()),
            QStringLiteral(
                R"({"id":3,"business_id":7,"sale_id":41,"invoice_no":"R-3","return_date":"2025-03-02",)"
                R"("created_at":null,"updated_at":null,"details":[{"id":1,"business_id":7,)"
                R"("sale_return_id":3,"sale_detail_id":901,"return_amount":90,"return_qty":1}]})"));
        // A copy, since the sale is const; the original return keeps its line.
        SalesReturn bare = sale.salesReturns->at(0);
        bare.salesReturnDetails = QList<SalesReturnDetails>();
        QVERIFY(!bare.toJson().contains("details"));
        // An absent list and an empty one are both written without the key, so the difference
        // between them is lost on a round trip.
        bare.salesReturnDetails.reset();
        QVERIFY(!bare.toJson().contains("details"));

        QCOMPARE(written(sale.party.toJson()),
            QStringLiteral(R"({"id":12,"name":"Rahim","email":null,"phone":"01710000000","type":"Retailer",)"
                           R"("address":"Dhaka"})"));
        // The e-mail is kept as whatever the server sent.
        const SalesTransactionModel odd = readSale(R"({"party":{"email":["a@b.c",2]}})");
        QCOMPARE(written(odd.party.toJson()),
            QStringLiteral(
                R"({"id":null,"name":null,"email":["a@b.c",2],"phone":null,"type":null,"address":null})"));
        // The guest carries the word in both name and type and has no id, which is what the
        // fallback rows show as "Guest/Guest/empty".
        QCOMPARE(written(SalesParty::guest().toJson()),
            QStringLiteral(
                R"({"id":null,"name":"Guest","email":null,"phone":null,"type":"Guest","address":null})"));
        QCOMPARE(written(sale.meta->toJson()), QStringLiteral(R"({"customer_phone":null,"note":"deliver"})"));
        QCOMPARE(written(sale.user->toJson()), QStringLiteral(R"({"id":3,"name":"Ada","role":"staff"})"));
        QCOMPARE(written(sale.transactions->at(1).meta->toJson()),
            QStringLiteral(R"({"cheque_number":"12345689","status":"pending"})"));
    }

    void salesList()
    {
        const QByteArray body = "{\"message\":\"ok\",\"data\":[" + sales_test::kSale + R"(,{"id":42}]})";
        // Inside the lambda a failed check leaves the callback alone, so the next parser still
        // runs. The parser's name serves as the message, to tell which one failed.
        forEachParser(body, [](JsonView root, const char* parser) {
            const SalesList list = salesListFromJson(root);
            const QList<SalesTransactionModel>& sales = list.records;
            QVERIFY2(sales.size() == 2, parser);
            QCOMPARE(list.unreadable, 0);
            QCOMPARE(text(sales.at(1).id), QStringLiteral("42"));
            QCOMPARE(sales.at(1).party, SalesParty::guest());
        });
        // A sale that does not read is left out and counted; the others stay.
        const QByteArray oneBad = R"({"data":[{"id":1},{"id":2,"dueAmount":[10]},7,{"id":3}]})";
        // Of the four elements, the second has a list as its due amount and the third is the bare
        // number 7. That leaves the ids 1 and 3 in their order, and a count of 2.
        forEachParser(oneBad, [](JsonView root, const char* parser) {
            const SalesList list = salesListFromJson(root);
            QVERIFY2(list.records.size() == 2, parser);
            QCOMPARE(text(list.records.at(1).id), QStringLiteral("3"));
            QCOMPARE(list.unreadable, 2);
        });
        // Skipping works for elements only. With no list to walk, because "data" is missing, is an
        // object, or the root is itself an array, the whole read throws.
        for (const QByteArray& refused :
            { QByteArray(R"({"message":"ok"})"), QByteArray(R"({"data":{}})"), QByteArray(R"([])") }) {
            forEachParser(refused, [&](JsonView root, const char*) {
                QVERIFY_THROWS_EXCEPTION(JsonError, salesListFromJson(root));
            });
        }
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The class is declared in a source
// file, hence the include of its moc output below.
QTEST_GUILESS_MAIN(TestSaleRecords)
#include "test_sale_records.moc"
