/*
 * Checks how a due collection and a party's open invoices are read from JSON and written back,
 * with no server or window involved. Bodies that should read go through readCollection or
 * forEachParser, so that the parsers are held to the same result. Bodies that should fail go
 * through readFailures, whose results begin with the member at fault and mention its record. The
 * reading and writing tests share one sample collection, so a change to it has to be followed in
 * both.
 */
#include "due_fixtures.h"

#include "core/json/json_error.h"
#include "core/records/due_collection.h"
#include "support/json_parsers.h"
#include "support/record_checks.h"

#include <QtTest>

using namespace orvella;
using namespace orvella::dues;
using namespace orvella::test;

namespace {

// The collection read by each parser; both must write it back alike.
DueCollection readCollection(const QByteArray& body)
{
    // Empty until the first parser has answered. Later readings are compared with it and then
    // dropped.
    std::optional<DueCollection> first;
    forEachParser(body, [&](JsonView root, const char* parser) {
        DueCollection due = DueCollection::fromJson(root);
        // The comparison goes through the written JSON, so it covers what toJson writes and not
        // the invoice number or the payments.
        if (!first)
            first = std::move(due);
        else if (written(due.toJson()) != written(first->toJson()))
            QTest::qFail(qPrintable(QStringLiteral("the %1 parser read another collection").arg(parser)),
                __FILE__, __LINE__);
    });
    // qFail records the failure but does not leave the function, so the first reading is returned
    // even after a mismatch. The dereference relies on the callback having run at least once.
    return *first;
}

} // namespace

class TestDueRecords final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAWholeCollection()
    {
        const DueCollection due = readCollection(dues_test::kCollection);
        QCOMPARE(text(due.id), QStringLiteral("31"));
        // The sample has 1500 without a fraction and 500.0 with one, and each must come back in
        // the form it was sent.
        QCOMPARE(text(due.totalDue), QStringLiteral("1500"));
        QCOMPARE(text(due.payDueAmount), QStringLiteral("500.0")); // kind kept
        // purchase_id is null in the sample, and text() gives the word "empty" for a member
        // without a value.
        QCOMPARE(text(due.purchaseId), QStringLiteral("empty"));
        QCOMPARE(text(due.invoiceNumber), QStringLiteral("S-00041"));
        QCOMPARE(text(due.user->role), QStringLiteral("shop-owner"));
        QCOMPARE(text(due.party->name), QStringLiteral("Rahim"));
        QCOMPARE(text(due.party->due), QStringLiteral("1000"));
        QCOMPARE(due.paymentType, std::optional<PaymentType>(PaymentType { 1, QStringLiteral("Cash") }));
        QCOMPARE(text(due.branch->address), QStringLiteral("High St"));
        // The size is checked first because a failed QCOMPARE leaves the test, so at(1) below is
        // reached only with two payments.
        QCOMPARE(due.transactions->size(), 2);
        QCOMPARE(text(due.transactions->at(1).meta->chequeNumber), QStringLiteral("778"));
    }

    // An absent list and a null one both read as no list, while [] reads as a list that holds
    // nothing. Callers can tell the two apart, so the reader must not merge them.
    void paymentListAbsentOrEmpty()
    {
        const DueCollection none = readCollection(R"({"id":1})");
        QVERIFY(!none.transactions && !none.party && !none.paymentType && !none.branch);
        QVERIFY(!readCollection(R"({"transactions":null})").transactions);
        const DueCollection empty = readCollection(R"({"transactions":[]})");
        QVERIFY(empty.transactions && empty.transactions->isEmpty());
    }

    // Each row spoils one member. The other two columns give the member the failure must start
    // with and the record it must mention, which for a nested value is the inner record: a party's
    // due sent as "10" is expected under Party.
    void wrongKindsFailTheWholeCollection_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("record");
        QTest::newRow("due as text") << QByteArray(R"({"totalDue":"1500"})") << "totalDue"
                                     << "DueCollection";
        QTest::newRow("date as a number") << QByteArray(R"({"paymentDate":20240115})") << "paymentDate"
                                          << "DueCollection";
        QTest::newRow("payments as an object") << QByteArray(R"({"transactions":{}})") << "transactions"
                                               << "DueCollection";
        QTest::newRow("payment type without an id")
            << QByteArray(R"({"payment_type":{"name":"Cash"}})") << "id"
            << "PaymentType";
        // A whole value is not enough for the id: 1.0 is a real in JSON and is refused, where 1 is
        // accepted.
        QTest::newRow("payment type id as a real")
            << QByteArray(R"({"payment_type":{"id":1.0,"name":"Cash"}})") << "id"
            << "PaymentType";
        QTest::newRow("payment type id as text")
            << QByteArray(R"({"payment_type":{"id":"1","name":"Cash"}})") << "id"
            << "PaymentType";
        QTest::newRow("payment type without a name") << QByteArray(R"({"payment_type":{"id":1}})") << "name"
                                                     << "PaymentType";
        QTest::newRow("branch phone as a number") << QByteArray(R"({"branch":{"phone":181}})") << "phone"
                                                  << "Branch";
        QTest::newRow("party due as text") << QByteArray(R"({"party":{"due":"10"}})") << "due"
                                           << "Party";
        QTest::newRow("user name as a number") << QByteArray(R"({"user":{"name":3}})") << "name"
                                               << "User";
        // The wrong value sits inside an element of the list, and one such element is enough to
        // fail the whole collection.
        QTest::newRow("payment amount as a list")
            << QByteArray(R"({"transactions":[{"transaction_type":5}]})") << "transaction_type"
            << "PaymentsTransaction";
    }
    void wrongKindsFailTheWholeCollection()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, member);
        QFETCH(QString, record);
        const QStringList results = readFailures<DueCollection>(body);
        // Checked before the loop, which would pass without testing anything if the list were
        // empty.
        QCOMPARE(results.size(), 2);
        for (const QString& result : results) {
            // The bar closes the member's name, so an expected "due" is not satisfied by a result
            // that starts with "dueAmount".
            QVERIFY2(result.startsWith(member + u'|'), qPrintable(result));
            QVERIFY2(result.contains(record), qPrintable(result));
        }
    }

    void writer()
    {
        const DueCollection due = readCollection(dues_test::kCollection);
        const Json json = due.toJson();
        QStringList keys;
        for (auto it = json.begin(); it != json.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        // The keys are compared in order, so moving one in toJson fails here. The payment type is
        // read from payment_type but written as paymentType.
        QCOMPARE(keys,
            QStringList({ "id", "business_id", "party_id", "user_id", "sale_id", "purchase_id", "totalDue",
                "dueAmountAfterPay", "payDueAmount", "paymentType", "paymentDate", "created_at", "updated_at",
                "user", "party", "branch" }));
        QCOMPARE(written(json["paymentType"]), QStringLiteral(R"({"id":1,"name":"Cash"})"));
        QCOMPARE(written(json["payDueAmount"]), QStringLiteral("500.0"));
        QCOMPARE(written(json["user"]), QStringLiteral(R"({"id":3,"name":"Ada","role":"shop-owner"})"));
        QCOMPARE(written(json["branch"]),
            QStringLiteral(R"({"id":2,"name":"Main","phone":"0181","address":"High St"})"));
        // The invoice number and the payments are not written back.
        QVERIFY(!json.contains("invoiceNumber") && !json.contains("transactions")
            && !json.contains("payment_type"));

        // Without user and party those keys are left out; the branch stays, as null.
        QCOMPARE(written(readCollection(R"({"id":1})").toJson()),
            QStringLiteral(
                R"({"id":1,"business_id":null,"party_id":null,"user_id":null,"sale_id":null,)"
                R"("purchase_id":null,"totalDue":null,"dueAmountAfterPay":null,"payDueAmount":null,)"
                R"("paymentType":null,"paymentDate":null,"created_at":null,"updated_at":null,)"
                R"("branch":null})"));
    }

    // The type column holds raw JSON with its quotes, so that the last row can put a bare null
    // into the body.
    void openInvoicesByPartyType_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("invoices");
        QTest::newRow("supplier") << QByteArray(R"("Supplier")") << "P-1";
        // The type is matched by exact case: only "Supplier" selects the purchases, and other
        // texts or null fall back to the sales.
        QTest::newRow("lower-case supplier reads the sales") << QByteArray(R"("supplier")") << "S-1";
        QTest::newRow("retailer") << QByteArray(R"("Retailer")") << "S-1";
        QTest::newRow("no type") << QByteArray("null") << "S-1";
    }
    void openInvoicesByPartyType()
    {
        QFETCH(QByteArray, type);
        const QByteArray body = R"({"id":12,"due":250.5,"name":"Rahim","type":)" + type
            + R"(,"sales_dues":[{"id":41,"party_id":12,"dueAmount":100,"paidAmount":20,"totalAmount":120,)"
              R"("invoiceNumber":"S-1"}],"purchases_dues":[{"id":81,"invoiceNumber":"P-1"}]})";
        forEachParser(body, [&](JsonView root, const char*) {
            const DueCollectionInvoice invoices = DueCollectionInvoice::fromJson(root);
            // Both lists are in the body with one invoice each, so a size of 1 shows that one was
            // chosen and they were not joined.
            QCOMPARE(invoices.salesDues->size(), 1);
            QTEST(text(invoices.salesDues->at(0).invoiceNumber), "invoices");
            // Written back under "sales_dues" whatever the type.
            const Json json = invoices.toJson();
            QVERIFY(json.contains("sales_dues") && !json.contains("purchases_dues"));
        });
        const Json json = parseJson(body);
        // The QByteArray makes this a comparison of the tag's characters and not of two pointers.
        // Only the "supplier" row picks purchase 81, whose members missing from the body are
        // written as null.
        QCOMPARE(written(DueCollectionInvoice::fromJson(JsonView(json)).salesDues->at(0).toJson()),
            QTest::currentDataTag() == QByteArray("supplier")
                ? QStringLiteral(R"({"id":81,"party_id":null,"dueAmount":null,"paidAmount":null,)"
                                 R"("totalAmount":null,"invoiceNumber":"P-1"})")
                : QStringLiteral(R"({"id":41,"party_id":12,"dueAmount":100,"paidAmount":20,)"
                                 R"("totalAmount":120,"invoiceNumber":"S-1"})"));
        // A supplier without its purchase list has no list at all.
        const Json bare = parseJson(QByteArray(R"({"type":"Supplier","sales_dues":[]})"));
        // The empty sales_dues in the body must not stand in for the missing purchases, which
        // would give an empty list here.
        QVERIFY(!DueCollectionInvoice::fromJson(JsonView(bare)).salesDues);
        QVERIFY(readFailures<DueCollectionInvoice>(R"({"sales_dues":[{"dueAmount":"1"}]})")
                    .at(0)
                    .startsWith("dueAmount|"));
    }
};

// A core application without a GUI is enough, as these tests handle nothing but records and JSON.
QTEST_GUILESS_MAIN(TestDueRecords)
#include "test_due_records.moc"
