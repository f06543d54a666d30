/*
 * Checks how purchase JSON is read into records and written back out. Bodies that should be read
 * go through readPurchase, which runs the parsers, compares their records and hands one back for
 * field checks. Bodies with a value of the wrong kind go through failures, whose strings are
 * matched against the member and record that should be blamed. The data-driven tests build or
 * carry small JSON bodies holding just the member under test, while the whole-record and writer
 * tests share one fixture purchase, so changing that fixture affects both.
 */
#include "purchase_fixtures.h"

#include "core/json/json_error.h"
#include "core/records/purchase_transaction.h"
#include "support/json_parsers.h"
#include "support/record_checks.h"

#include <QtTest>

#include <optional>

using namespace orvella;
using namespace orvella::purchases;
using namespace orvella::test;

namespace {

// The purchase read by each parser; both must give the same record.
PurchaseTransaction readPurchase(const QByteArray& body)
{
    // Stays unset until the first parser has delivered a record, which then becomes the reference
    // for later ones.
    std::optional<PurchaseTransaction> first;
    forEachParser(body, [&](JsonView root, const char* parser) {
        PurchaseTransaction purchase = PurchaseTransaction::fromJson(root);
        // The first record is stored and each later one is compared with it. qFail records the
        // failure without ending the calling test, which therefore carries on with the first
        // parser's record.
        if (!first)
            first = std::move(purchase);
        else if (!(purchase == *first))
            QTest::qFail(qPrintable(QStringLiteral("the %1 parser read another purchase").arg(parser)),
                __FILE__, __LINE__);
    });
    // Relies on forEachParser having called the lambda at least once; otherwise the optional would
    // be empty here.
    return *first;
}

// Gives one string per parser for a body that should be refused. The tests expect two strings,
// each starting with the member and a bar and naming the record further on.
QStringList failures(const QByteArray& body)
{
    return readFailures<PurchaseTransaction>(body);
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data instead fills the rows
// for the slot it is named after, which then runs once per row.
class TestPurchaseRecords final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAWholePurchase()
    {
        // Optional values are compared through text(), which shows an unset one as "empty", so a
        // missing field gives a readable mismatch.
        const PurchaseTransaction purchase = readPurchase(purchases_test::kPurchase);
        QCOMPARE(text(purchase.id), QStringLiteral("81"));
        QCOMPARE(text(purchase.partyId), QStringLiteral("14"));
        QCOMPARE(text(purchase.shippingCharge), QStringLiteral("12.5"));
        QCOMPARE(text(purchase.totalAmount), QStringLiteral("500.0")); // kind kept
        QCOMPARE(text(purchase.invoiceNumber), QStringLiteral("P-00081"));
        // Expects a flag that is set and false, which differs from an unset flag.
        QCOMPARE(purchase.isPaid, std::optional<bool>(false));
        QCOMPARE(purchase.paymentTypeId, std::optional<qint64>(2));
        QCOMPARE(text(purchase.vat->name), QStringLiteral("IGST 18%"));
        QCOMPARE(text(purchase.vat->rate), QStringLiteral("18"));
        QCOMPARE(text(purchase.purchaseDate), QStringLiteral("2024-01-15T15:04:00.000000Z"));
        QCOMPARE(text(purchase.paymentType->name), QStringLiteral("Bank"));
        QCOMPARE(text(purchase.branch->address), QStringLiteral("High St"));
        QCOMPARE(text(purchase.user->role), QStringLiteral("shop-owner"));
        QCOMPARE(text(purchase.party->name), QStringLiteral("Supplies Ltd"));
        QCOMPARE(text(purchase.party->email), QStringLiteral("empty"));

        // QCOMPARE leaves the test on a mismatch, so this size check also guards the at(0) and
        // at(1) calls below.
        QCOMPARE(purchase.details->size(), 2);
        const PurchaseDetails& kettle = purchase.details->at(0);
        QCOMPARE(text(kettle.productWholeSalePrice), QStringLiteral("130.5"));
        QCOMPARE(text(kettle.mfgDate), QStringLiteral("2023-12-01"));
        QCOMPARE(text(kettle.expireDate), QStringLiteral("empty"));
        QCOMPARE(text(kettle.product->category->categoryName), QStringLiteral("Kitchen"));
        QCOMPARE(text(kettle.product->vat->rate), QStringLiteral("18"));
        // batchNo is compared without text(), since it is a plain string that holds a fallback
        // instead of being unset.
        QCOMPARE(kettle.stock->batchNo, QStringLiteral("B-7"));
        const PurchaseDetails& shirt = purchase.details->at(1);
        QCOMPARE(text(shirt.product->productType), QStringLiteral("variant"));
        QCOMPARE(shirt.stock->batchNo, QStringLiteral("N/A")); // no batch number sent
        QCOMPARE(text(shirt.stock->variantName), QStringLiteral("L"));

        const PurchaseReturn& ret = purchase.purchaseReturns->at(0);
        QCOMPARE(text(ret.returnDate), QStringLiteral("2024-01-16T10:00:00Z"));
        QCOMPARE(text(ret.details->at(0).purchaseDetailId), QStringLiteral("501"));
        QCOMPARE(text(ret.details->at(0).returnQty), QStringLiteral("2"));

        // Payments are the sale records' own payment rows.
        QCOMPARE(purchase.transactions->size(), 2);
        QCOMPARE(text(purchase.transactions->at(1).paymentType->name), QStringLiteral("City Bank"));
    }

    void listsAbsentNullOrEmpty()
    {
        // Covers both ways to be unset: details is sent as null, while the other members are left
        // out altogether.
        const PurchaseTransaction bare = readPurchase(R"({"id":1,"details":null})");
        QVERIFY(!bare.details && !bare.purchaseReturns && !bare.transactions);
        QVERIFY(!bare.vat && !bare.party && !bare.paymentTypeId);

        // An empty list must stay a set list with no entries, because the writers treat it
        // differently from an unset one.
        const PurchaseTransaction empty
            = readPurchase(R"({"details":[],"purchase_returns":[{"details":[]}],"transactions":[]})");
        QVERIFY(empty.details && empty.details->isEmpty());
        QVERIFY(empty.transactions && empty.transactions->isEmpty());
        QVERIFY(empty.purchaseReturns->at(0).details->isEmpty());
        // The same distinction holds one level down: a return sent as {} has no details list,
        // while the one above has an empty list.
        QVERIFY(!readPurchase(R"({"purchase_returns":[{}]})").purchaseReturns->at(0).details);
    }

    void batchNumbers_data()
    {
        // The column type must match what each row streams in. Qt Test stores a bare string
        // literal as a QString, so the JSON cells are wrapped in QByteArray.
        QTest::addColumn<QByteArray>("stock");
        QTest::addColumn<QString>("batch");
        QTest::newRow("given") << QByteArray(R"({"batch_no":"B12"})") << "B12";
        QTest::newRow("absent") << QByteArray(R"({})") << "N/A";
        QTest::newRow("null") << QByteArray(R"({"batch_no":null})") << "N/A";
        // The fallback replaces only an absent or null batch number; text that was sent is kept
        // even when it is empty.
        QTest::newRow("empty stays empty") << QByteArray(R"({"batch_no":""})") << "";
    }
    void batchNumbers()
    {
        QFETCH(QByteArray, stock);
        // The row's object is spliced in as the stock of a single line: {} gives
        // {"details":[{"stock":{}}]}.
        const PurchaseTransaction purchase = readPurchase(R"({"details":[{"stock":)" + stock + "}]}");
        QTEST(purchase.details->at(0).stock->batchNo, "batch");
    }

    // This member is read leniently: an integer, or text holding one, gives a number, and the
    // other kinds listed leave it unset without failing the purchase.
    void paymentTypeId_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("read");
        QTest::newRow("integer") << QByteArray("7") << "7";
        QTest::newRow("integer text") << QByteArray(R"("7")") << "7";
        QTest::newRow("negative text") << QByteArray(R"("-3")") << "-3";
        // The kind decides, not the value: 7.0 is equal to 7 but is a real, so the id stays unset.
        QTest::newRow("whole real") << QByteArray("7.0") << "empty";
        QTest::newRow("decimal text") << QByteArray(R"("7.5")") << "empty";
        QTest::newRow("other text") << QByteArray(R"("x")") << "empty";
        QTest::newRow("flag") << QByteArray("true") << "empty";
        QTest::newRow("list") << QByteArray("[7]") << "empty";
        QTest::newRow("null") << QByteArray("null") << "empty";
    }
    void paymentTypeId()
    {
        QFETCH(QByteArray, value);
        const PurchaseTransaction purchase = readPurchase(R"({"payment_type_id":)" + value + "}");
        // The id is turned back into text so that one column can hold both numbers and the unset
        // case.
        QTEST(purchase.paymentTypeId ? QString::number(*purchase.paymentTypeId) : QStringLiteral("empty"),
            "read");
    }

    // The total accepts integers and reals and keeps them apart, 1200 against 1200.5; null leaves
    // both the total and the flag unset.
    void numbersAndFlagsAccepted_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("paid");
        QTest::newRow("integer total, paid") << QByteArray(R"({"totalAmount":1200,"isPaid":true})") << "1200"
                                             << "true";
        QTest::newRow("real total, unpaid")
            << QByteArray(R"({"totalAmount":1200.5,"isPaid":false})") << "1200.5"
            << "false";
        QTest::newRow("null total and flag") << QByteArray(R"({"totalAmount":null,"isPaid":null})") << "empty"
                                             << "empty";
    }
    void numbersAndFlagsAccepted()
    {
        QFETCH(QByteArray, body);
        const PurchaseTransaction purchase = readPurchase(body);
        QTEST(text(purchase.totalAmount), "total");
        // The outer test asks whether the flag was set, the inner one what it holds, so an
        // explicit false gives "false" and not "empty".
        QTEST(purchase.isPaid ? QString::fromLatin1(*purchase.isPaid ? "true" : "false")
                              : QStringLiteral("empty"),
            "paid");
    }

    // Each body has one value of the wrong kind. The record column names the innermost record that
    // owns the member, so a bad rate inside vat is blamed on PurchaseVat and not on the purchase.
    void wrongKindsFailTheWholePurchase_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("record");
        QTest::newRow("total as text") << QByteArray(R"({"totalAmount":"1200"})") << "totalAmount"
                                       << "PurchaseTransaction";
        QTest::newRow("paid flag as 1") << QByteArray(R"({"isPaid":1})") << "isPaid"
                                        << "PurchaseTransaction";
        QTest::newRow("invoice as a number") << QByteArray(R"({"invoiceNumber":81})") << "invoiceNumber"
                                             << "PurchaseTransaction";
        QTest::newRow("party id as text") << QByteArray(R"({"party_id":"14"})") << "party_id"
                                          << "PurchaseTransaction";
        // A list member sent as an object is blamed on the record holding the list, not on the
        // type of its entries.
        QTest::newRow("lines as an object") << QByteArray(R"({"details":{}})") << "details"
                                            << "PurchaseTransaction";
        QTest::newRow("supplier as a list") << QByteArray(R"({"party":[]})") << "party"
                                            << "PurchaseTransaction";
        QTest::newRow("invoice tax rate as text") << QByteArray(R"({"vat":{"rate":"18"}})") << "rate"
                                                  << "PurchaseVat";
        QTest::newRow("supplier e-mail as a number") << QByteArray(R"({"party":{"email":5}})") << "email"
                                                     << "Party";
        QTest::newRow("user role as a number") << QByteArray(R"({"user":{"role":1}})") << "role"
                                               << "User";
        QTest::newRow("branch phone as a number") << QByteArray(R"({"branch":{"phone":171}})") << "phone"
                                                  << "Branch";
        QTest::newRow("line price as text")
            << QByteArray(R"({"details":[{"productPurchasePrice":"100"}]})") << "productPurchasePrice"
            << "PurchaseDetails";
        QTest::newRow("line expiry as a number")
            << QByteArray(R"({"details":[{"expire_date":20260101}]})") << "expire_date"
            << "PurchaseDetails";
        QTest::newRow("product type as a number")
            << QByteArray(R"({"details":[{"product":{"product_type":2}}]})") << "product_type"
            << "Product";
        QTest::newRow("category name as a number")
            << QByteArray(R"({"details":[{"product":{"category":{"categoryName":3}}}]})") << "categoryName"
            << "Category";
        // The same member name, rate, is reported under another record here, because a product's
        // tax is read as its own type.
        QTest::newRow("product tax rate as text")
            << QByteArray(R"({"details":[{"product":{"vat":{"rate":"5"}}}]})") << "rate"
            << "PurchaseProductVat";
        QTest::newRow("batch number as a number")
            << QByteArray(R"({"details":[{"stock":{"batch_no":7}}]})") << "batch_no"
            << "PurchaseStock";
        QTest::newRow("return date as a number")
            << QByteArray(R"({"purchase_returns":[{"return_date":1}]})") << "return_date"
            << "PurchaseReturn";
        QTest::newRow("returned quantity as text")
            << QByteArray(R"({"purchase_returns":[{"details":[{"return_qty":"2"}]}]})") << "return_qty"
            << "PurchaseReturnDetails";
        // A payment row is stricter than the purchase itself: text for payment_type_id fails here,
        // while the purchase's own member accepts "7".
        QTest::newRow("payment account as text")
            << QByteArray(R"({"transactions":[{"payment_type_id":"2"}]})") << "payment_type_id"
            << "PaymentsTransaction";
    }
    void wrongKindsFailTheWholePurchase()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, member);
        QFETCH(QString, record);
        const QStringList results = failures(body);
        // One failure per parser, so a body that only one of them refuses does not pass.
        QCOMPARE(results.size(), 2);
        for (const QString& result : results) {
            // The bar closes the member name, so a longer name with the same beginning cannot
            // match.
            QVERIFY2(result.startsWith(member + u'|'), qPrintable(result));
            // The leading " of " and the closing colon pin the whole record name: " of
            // PurchaseReturn:" does not match PurchaseReturnDetails.
            QVERIFY2(result.contains(QStringLiteral(" of ") + record + u':'), qPrintable(result));
        }
        // A list entry that is no object is blamed on the entry's type. This check and the next
        // ignore the row's data, so they repeat for each row.
        QVERIFY(failures(R"({"details":[5]})")
                    .at(0)
                    .contains(QLatin1String("PurchaseDetails: expected an object")));
        // A body whose root is a list fails as the purchase itself; at(1) looks at the second
        // parser's string.
        QVERIFY(failures("[]").at(1).contains(QLatin1String("PurchaseTransaction: expected an object")));
    }

    void writers()
    {
        const PurchaseTransaction purchase = readPurchase(purchases_test::kPurchase);
        // The written line is narrower than the one read: stock, dates and the wholesale price are
        // left out, as is the product's tax. The comparison is on exact text, so member order
        // counts too.
        QCOMPARE(written(purchase.details->at(0).toJson()),
            QStringLiteral(R"({"id":501,"purchase_id":81,"product_id":5,"productPurchasePrice":100,)"
                           R"("quantities":3,"stock_id":77,"product":{"id":5,"productName":"Kettle",)"
                           R"("category_id":3,"category":{"id":3,"categoryName":"Kitchen"}}})"));
        // A product without a category has no "category"; a line without a product no "product".
        QCOMPARE(written(purchase.details->at(1).toJson()),
            QStringLiteral(R"({"id":502,"purchase_id":81,"product_id":6,"productPurchasePrice":20.25,)"
                           R"("quantities":1,"stock_id":null,"product":{"id":6,"productName":"Shirt",)"
                           R"("category_id":null}})"));
        // Works on a copy, as purchase is const and its other parts are still needed below.
        PurchaseDetails bare = purchase.details->at(1);
        bare.product.reset();
        // Without a product, six members remain: id, purchase_id, product_id,
        // productPurchasePrice, quantities and stock_id. The cast gives both sides of QCOMPARE the
        // same type.
        QCOMPARE(bare.toJson().size(), std::size_t(6));

        // An unset plain value such as the e-mail is written as null, unlike an unset nested
        // record, whose member is dropped.
        QCOMPARE(written(purchase.party->toJson()),
            QStringLiteral(
                R"({"id":14,"name":"Supplies Ltd","email":null,"address":"Port Rd","phone":"0181",)"
                R"("type":"Supplier"})"));
        QCOMPARE(
            written(purchase.user->toJson()), QStringLiteral(R"({"id":3,"name":"Ada","role":"shop-owner"})"));
        QCOMPARE(written(purchase.purchaseReturns->at(0).toJson()),
            QStringLiteral(R"({"id":9,"business_id":7,"purchase_id":81,"invoice_no":"PR-9",)"
                           R"("return_date":"2024-01-16T10:00:00Z","created_at":null,"updated_at":null,)"
                           R"("details":[{"id":1,"business_id":7,"purchase_return_id":9,)"
                           R"("purchase_detail_id":501,"return_amount":180,"return_qty":2}]})"));
        // An unset list drops the "details" member, while an empty list is written as [], which
        // matches how the reader tells the two apart.
        PurchaseReturn noLines = purchase.purchaseReturns->at(0);
        noLines.details.reset();
        QVERIFY(!noLines.toJson().contains("details"));
        noLines.details = QList<PurchaseReturnDetails>();
        QCOMPARE(written(noLines.toJson()["details"]), QStringLiteral("[]"));
    }
};

// Supplies a main without a GUI application. The moc output is included after it because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestPurchaseRecords)
#include "test_purchase_records.moc"
