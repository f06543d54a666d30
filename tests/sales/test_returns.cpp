/*
 * Checks the logic of returning goods from a sale or purchase, from an invoice to the request that
 * records the return. JSON invoices become ReturnInvoice lines whose unit price has its share of
 * the invoice discount taken off; quantity rules then limit what may be returned, and
 * ReturnDataModel turns the chosen quantities into the request body. ReturnFixture sends that body
 * through InvoiceReturnRepo to a fake server and records the notices, and the refreshes in the
 * order they ran. A refused return must say why and refresh nothing.
 */
#include "edit_sale_fixtures.h"

#include "core/json/json.h"
#include "core/records/purchase_transaction.h"
#include "core/l10n/s.h"
#include "core/records/payment_entry.h"
#include "sales/logic/sale_providers.h"
#include "sales/returns/logic/invoice_return_repo.h"
#include "sales/returns/logic/return_data_model.h"
#include "sales/returns/logic/return_lines.h"
#include "sales/returns/logic/return_refresh_hooks.h"
#include "support/request_barrier.h"
#include "support/await_task.h"
#include "support/recording_feedback.h"
#include "support/signed_in_fixture.h"

#include <QtTest>

#include <memory>

using namespace orvella;
using namespace orvella::sales;
using orvella::test::FakeResponse;
using orvella::test::SignedInFixture;

namespace {

// Goes through JSON, as a server answer would, so the tests also cover key names and numbers that
// come as text, such as "0.5" for the rounding.
SalesTransactionModel saleFrom(const QByteArray& json)
{
    const Json body = parseJson(json);
    return SalesTransactionModel::fromJson(JsonView(body));
}

purchases::PurchaseTransaction purchaseFrom(const QByteArray& json)
{
    const Json body = parseJson(json);
    return purchases::PurchaseTransaction::fromJson(JsonView(body));
}

// The quantities go by position, one for each invoice line. The cash payment is fixed and is not
// worked out from them, since these tests look at how a body is formed and sent, not at whether
// the amounts agree.
ReturnDataModel returnOf(const QList<double>& quantities)
{
    ReturnDataModel data;
    data.invoiceId = QStringLiteral("15");
    data.returnQty = quantities;
    data.payments = { PaymentEntry { QStringLiteral("Cash"), QStringLiteral("25.50"), {} }.toJson() };
    return data;
}

// A signed-in owner whose refreshes are counted by name.
struct ReturnFixture {
    SignedInFixture f;
    // Shared, because the repo's calls take the feedback as a shared pointer.
    std::shared_ptr<RecordingFeedback> feedback = std::make_shared<RecordingFeedback>();
    // Names are added as each refresh happens, so the list shows the order as well as the count.
    QStringList refreshed;

    explicit ReturnFixture(const QByteArray& user = R"({"id":1,"name":"Owner"})")
        : f(user)
    {
        // Keeps just the pointer to the name, which is fine for the string literals passed below
        // because they live as long as the program.
        auto hook = [this](const char* name) {
            return [this, name](state::ProviderContainer&) { refreshed.append(QString::fromLatin1(name)); };
        };
        f.container.read(saleRefreshHooksProvider).setState({ hook("products"), hook("parties"), hook("summary") });
        f.container.read(returnRefreshHooksProvider).setState({ hook("purchases") });
        // The sales list has no hook of its own here; its refresh shows as this request. It
        // therefore comes in over the network, possibly after the call that caused it has
        // returned.
        f.server.on("GET", "/api/v1/sales", [this](const orvella::test::RecordedRequest&) {
            refreshed.append(QStringLiteral("sales"));
            return FakeResponse::json(R"({"data":[]})");
        });
        signedIn = f.signedIn();
    }

    // The initialiser runs before the constructor's body, though it is written after it, so the
    // value assigned there stays.
    bool signedIn = false;

    // Returns the repo's verdict: true for an accepted return, false for a refused one.
    bool send(bool purchase, const ReturnDataModel& data)
    {
        // A local repo is enough, since awaitTask sees the task through to its result before the
        // repo goes out of scope.
        const InvoiceReturnRepo repo;
        return awaitTask(purchase ? repo.createPurchaseReturn(feedback, f.container, data)
                                  : repo.createSalesReturn(feedback, f.container, data));
    }
};

} // namespace

class TestReturns final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { S::load(QStringLiteral("en")); }

    void proration_data()
    {
        QTest::addColumn<double>("p");
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("D");
        QTest::addColumn<double>("B");
        QTest::addColumn<double>("unit");
        // The line is worth 50 x 4 = 200 of 1000, so it bears 200 / 1000 x 100 = 20 of the
        // discount. Spread over 4 pieces that is 5 each, and 50 - 5 = 45.
        QTest::newRow("a line of 4 at 50 bears 20 of 100 off 1000") << 50.0 << 4.0 << 100.0 << 1000.0 << 45.0;
        // A base of 0 would be a division by zero; the price is kept instead.
        QTest::newRow("no base keeps the price") << 50.0 << 4.0 << 100.0 << 0.0 << 50.0;
        // The line is worth 0 and bears no discount; dividing by 1 in place of 0 pieces keeps the
        // result a number.
        QTest::newRow("no pieces spreads over one") << 50.0 << 0.0 << 100.0 << 1000.0 << 50.0;
        QTest::newRow("no discount") << 12.5 << 3.0 << 0.0 << 300.0 << 12.5;
    }

    void proration()
    {
        QFETCH(double, p);
        QFETCH(double, q);
        QFETCH(double, D);
        QFETCH(double, B);
        QFETCH(double, unit);
        // QCOMPARE allows doubles a tiny relative difference, so noise in the last bits of the
        // division does not fail a row.
        QCOMPARE(calculateDiscountForEachProduct(p, q, D, B), unit);
    }

    void saleLinesArePricedLessTheirShare()
    {
        // Total 900 after 100 off, no VAT, shipping or rounding: B is 1000.
        const ReturnInvoice worked = returnInvoiceFromSale(saleFrom(R"({"id":15,"invoiceNumber":"S-15",
            "totalAmount":900,"discountAmount":100,"party":{"name":"Rahim"},"saleDate":"2025-03-01 10:00:00",
            "details":[{"price":50,"discount":0,"quantities":4,"product":{"productName":"Cup"}},
                       {"price":225,"discount":25,"quantities":4}]})"));
        QCOMPARE(worked.invoiceId, QStringLiteral("15"));
        QCOMPARE(worked.partyName, QStringLiteral("Rahim"));
        QCOMPARE(worked.lines.size(), 2);
        // The line's 200 of the 1000 carries 20 of the discount, 5 for each of the 4 pieces.
        QCOMPARE(worked.lines[0].unitPrice, 45.0);
        QCOMPARE(worked.lines[0].stock, 4.0);
        QCOMPARE(worked.lines[0].productName, std::optional<QString>(QStringLiteral("Cup")));
        QCOMPARE(worked.lines[1].unitPrice, 180.0); // its own discount first: 200 less 10 %
        // A line without a product leaves the name unset and is still priced and kept, so
        // positions match the invoice.
        QVERIFY(!worked.lines[1].productName);

        // The rounding is not discount: 10 off with 0.5 rounded up prorates 9.5.
        const ReturnInvoice rounded = returnInvoiceFromSale(saleFrom(R"({"id":1,"totalAmount":90.5,
            "discountAmount":10,"rounding_amount":"0.5","vat_amount":0,"shipping_charge":"0",
            "details":[{"price":100,"discount":0,"quantities":1}]})"));
        // The base is 90.5 + 10 = 100.5 and the discount to spread is 9.5, which gives about
        // 90.55. Using the full 10 would refund too little.
        QCOMPARE(rounded.lines[0].unitPrice, 100.0 - 9.5 * 100.0 / 100.5);

        // VAT and shipping are not refunded.
        const ReturnInvoice taxed = returnInvoiceFromSale(saleFrom(sales_test::kTaxedSale));
        QCOMPARE(taxed.nonRefundable, 35.0);
        QCOMPARE(taxed.lines.size(), 3);
    }

    // Lines of one product from two batches, and lines of a variant product, carry their batch
    // (for a purchase, the variant's name when it has one), as the edit-sale list shows them.
    void linesTellTheirBatchApart()
    {
        const ReturnInvoice sale = returnInvoiceFromSale(saleFrom(sales_test::kTaxedSale));
        QCOMPARE(sale.lines.size(), 3);
        QCOMPARE(sale.lines[0].batchTag, std::optional<QString>(QStringLiteral("[A-1]")));
        QCOMPARE(sale.lines[1].batchTag, std::optional<QString>(QStringLiteral("[A-2]")));
        QVERIFY(!sale.lines[2].batchTag); // the only line of its product

        const ReturnInvoice variant = returnInvoiceFromSale(saleFrom(R"({"id":2,"details":[
            {"product_id":9,"price":8,"quantities":1,"stock":{"id":91,"batch_no":"S-9-1"},
             "product":{"productName":"Shirt","product_type":"variant"}}]})"));
        // This is the invoice's only line, so the tag comes from the variant type and not from a
        // second batch.
        QCOMPARE(variant.lines[0].batchTag, std::optional<QString>(QStringLiteral("[S-9-1]")));

        const ReturnInvoice purchase = returnInvoiceFromPurchase(purchaseFrom(R"({"id":7,"details":[
            {"id":1,"product_id":9,"productPurchasePrice":8,"quantities":2,"stock":{"id":91,"batch_no":"S-9-1","variant_name":"Red"}},
            {"id":2,"product_id":9,"productPurchasePrice":9,"quantities":1,"stock":{"id":92,"batch_no":"S-9-2"}},
            {"id":3,"product_id":4,"productPurchasePrice":5,"quantities":1,"stock":{"id":41,"batch_no":"F-1"}}]})"));
        // The variant's name wins over the batch number. The second line has no variant name and
        // falls back to its number; the third is alone with its product and needs no tag.
        QCOMPARE(purchase.lines[0].batchTag, std::optional<QString>(QStringLiteral("[Red]")));
        QCOMPARE(purchase.lines[1].batchTag, std::optional<QString>(QStringLiteral("[S-9-2]")));
        QVERIFY(!purchase.lines[2].batchTag);
    }

    void purchaseLinesUseThePurchasePrice()
    {
        const ReturnInvoice invoice = returnInvoiceFromPurchase(purchaseFrom(R"({"id":7,"invoiceNumber":"P-7",
            "purchaseDate":"2025-02-01","totalAmount":190,"discountAmount":10,"vat_amount":0,"shipping_charge":0,
            "party":{"name":"Metro Supply"},
            "details":[{"id":1,"productPurchasePrice":50,"quantities":4,"product":{"productName":"Flour"}}]})"));
        QVERIFY(!invoice.isSale);
        QCOMPARE(invoice.partyName, QStringLiteral("Metro Supply"));
        // The base is 190 + 10 = 200 and this line is all of it, so it bears the full 10: 2.5 off
        // each of 4 pieces, or 47.5.
        QCOMPARE(invoice.lines[0].unitPrice, 50.0 - 10.0 * 200.0 / 200.0 / 4.0);
        QCOMPARE(invoice.date, std::optional<QString>(QStringLiteral("2025-02-01")));
    }

    void quantityLimits()
    {
        ReturnLine line;
        line.unitPrice = 45;
        line.stock = 3;
        for (int i = 0; i < 3; ++i)
            QCOMPARE(increaseReturnQuantity(line), ReturnQuantityChange::Changed);
        // The fourth step would pass the stock of 3; it is refused and the quantity stays at 3.
        QCOMPARE(increaseReturnQuantity(line), ReturnQuantityChange::OutOfStock);
        QCOMPARE(line.quantity, 3.0);
        // A typed number above the stock is not cut down to 3 but sets the line back to 0, so the
        // user has to enter it again.
        QCOMPARE(typeReturnQuantity(line, QStringLiteral("5")), ReturnQuantityChange::OutOfStock);
        QCOMPARE(line.quantity, 0.0);
        QCOMPARE(decreaseReturnQuantity(line), ReturnQuantityChange::Unchanged);
        QCOMPARE(typeReturnQuantity(line, QStringLiteral("2")), ReturnQuantityChange::Changed);
        QCOMPARE(totalReturnAmount({ line }), 90.0);
        // An emptied field is a valid way to say 0 and is no error.
        QCOMPARE(typeReturnQuantity(line, QString()), ReturnQuantityChange::Changed);
        QCOMPARE(line.quantity, 0.0);

        // Fractions never pass the limit or go below nothing.
        ReturnLine half;
        half.stock = 2;
        typeReturnQuantity(half, QStringLiteral("1.5"));
        // A full step would give 2.5, so it stops at the stock of 2. It still counts as a change
        // because the quantity moved.
        QCOMPARE(increaseReturnQuantity(half), ReturnQuantityChange::Changed);
        QCOMPARE(half.quantity, 2.0);
        typeReturnQuantity(half, QStringLiteral("0.5"));
        // The same at the lower end: 0.5 less 1 stops at 0.
        QCOMPARE(decreaseReturnQuantity(half), ReturnQuantityChange::Changed);
        QCOMPARE(half.quantity, 0.0);
        QCOMPARE(totalReturnAmount({ half, line }), 0.0);
    }

    void requestBody_data()
    {
        QTest::addColumn<bool>("purchase");
        QTest::addColumn<QList<double>>("quantities");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("one line of a sale") << false << QList<double> { 2 }
                                            << QByteArray(R"({"sale_id":"15","return_qty":["2"],"payments":[{"type":"Cash","amount":25.5,"cheque_number":""}]})");
        // The untouched first line is sent as "0". Dropping it would move 1.5 to the first
        // position and return the wrong product.
        QTest::newRow("only the second of two lines")
            << false << QList<double> { 0, 1.5 }
            << QByteArray(R"({"sale_id":"15","return_qty":["0","1.5"],"payments":[{"type":"Cash","amount":25.5,"cheque_number":""}]})");
        QTest::newRow("a purchase") << true << QList<double> { 3 }
                                    << QByteArray(R"({"purchase_id":"15","return_qty":["3"],"payments":[{"type":"Cash","amount":25.5,"cheque_number":""}]})");
    }

    void requestBody()
    {
        QFETCH(bool, purchase);
        QFETCH(QList<double>, quantities);
        QFETCH(QByteArray, body);
        // Compares the finished text, which pins the order of the keys, quantities as text without
        // needless decimals, and the payment amount as a number.
        QCOMPARE(QByteArray::fromStdString(toJsonText(returnOf(quantities).toJson(purchase))), body);
    }

    void returnIsSentAndRefreshes_data()
    {
        QTest::addColumn<bool>("purchase");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QStringList>("refreshed");
        // The expected order is the reverse of the one in which the fixture lists its hooks, with
        // the list of the returned invoice's kind last.
        QTest::newRow("sale") << false << "/api/v1/sales-return" << "toast-ok:Sales Return Added successfully!"
                              << QStringList { "summary", "parties", "products", "sales" };
        QTest::newRow("purchase") << true << "/api/v1/purchases-return" << "toast-ok:Purchase Return Added successfully!"
                                  << QStringList { "summary", "parties", "products", "purchases" };
    }

    void returnIsSentAndRefreshes()
    {
        QFETCH(bool, purchase);
        QFETCH(QString, path);
        QFETCH(QString, notice);
        QFETCH(QStringList, refreshed);
        ReturnFixture r;
        r.f.server.on("POST", path, FakeResponse::json(R"({"message":"ok"})"));
        QVERIFY(r.send(purchase, returnOf({ 0, 2 })));
        const auto posts = r.f.server.requestsTo("POST", path);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts[0].header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(posts[0].header("Authorization"), QByteArray("Bearer tok"));
        QVERIFY(posts[0].body.contains(R"("return_qty":["0","2"])"));
        QCOMPARE(r.feedback->notices(), QStringList { notice });
        // The sales request may still be on its way when send returns, so the test waits for the
        // count before it compares the order.
        QVERIFY(orvella::test::waitUntil([&] { return r.refreshed.size() >= refreshed.size(); }));
        QCOMPARE(r.refreshed, refreshed);
    }

    void refusedReturnsSayWhy_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("snack");
        // A success status other than 200 is treated as a refusal, and the server's message is
        // shown like that of any other refusal.
        QTest::newRow("201 is not a success") << 201 << QByteArray(R"({"message":"Created?"})") << "Created?";
        QTest::newRow("422 with a message") << 422 << QByteArray(R"({"message":"Quantity too high"})") << "Quantity too high";
        // The error text is used when there is no message; with neither, or with a body that is
        // not JSON, a general sentence stands in.
        QTest::newRow("an error only") << 400 << QByteArray(R"({"error":"Return window closed"})") << "Return window closed";
        QTest::newRow("nothing to say") << 500 << QByteArray(R"({"data":null})") << "Something went wrong";
        QTest::newRow("not JSON") << 502 << QByteArray("Bad gateway") << "Something went wrong";
    }

    void refusedReturnsSayWhy()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, snack);
        ReturnFixture r;
        r.f.server.on("POST", "/api/v1/sales-return", FakeResponse::json(status, answer));
        QVERIFY(!r.send(false, returnOf({ 1 })));
        // The loading overlay goes before the message appears, so the order of the two events is
        // part of the check.
        QCOMPARE(r.feedback->events, (QStringList { "dismiss", "snack-error:" + snack }));
        // Gives a refresh that was wrongly queued the chance to run; without this the empty list
        // below would prove little.
        orvella::test::drainEvents();
        QVERIFY(r.refreshed.isEmpty());
    }

    void anAcceptedReturnWithAnUnreadableAnswerIsAccepted()
    {
        ReturnFixture r;
        r.f.server.on("POST", "/api/v1/sales-return", FakeResponse::text(200, "OK"));
        // The status decides, not the body. The server has accepted the return, and reporting a
        // failure would invite the user to send it a second time.
        QVERIFY(r.send(false, returnOf({ 1 })));
        QCOMPARE(r.feedback->notices(), QStringList { "toast-ok:Sales Return Added successfully!" });
    }

    void aUserWithoutTheRightSendsNothing()
    {
        // This user may read sales but has no right to create them. The refusal comes before a
        // request goes out, and the overlay is still dismissed.
        ReturnFixture r(R"({"id":3,"visibility":{"sales":{"read":"1"}}})");
        QVERIFY(r.signedIn);
        r.f.server.clear();
        QVERIFY(!r.send(false, returnOf({ 1 })));
        QCOMPARE(r.f.server.requestsTo("POST", "/api/v1/sales-return").size(), 0);
        QCOMPARE(r.feedback->events, (QStringList { "dismiss", "snack-error:Permission denied" }));
    }

    void aLostConnectionSaysTheReturnMayBeRecorded()
    {
        ReturnFixture r;
        r.f.server.on("POST", "/api/v1/sales-return", FakeResponse::hanging());
        QObject::connect(&r.f.server, &orvella::test::FakeServer::requestReceived, &r.f.server,
            [&r](const orvella::test::RecordedRequest& request) {
                // Closing waits for the next turn of the event loop, so the connection is not cut
                // while the server is still announcing the request. The server has the request by
                // then, but the client gets no answer.
                if (request.path == QLatin1String("/api/v1/sales-return"))
                    QTimer::singleShot(0, &r.f.server, [&r] { r.f.server.closeConnections(); });
            });
        QVERIFY(!r.send(false, returnOf({ 1 })));
        QCOMPARE(r.feedback->events.size(), 2);
        QVERIFY(r.feedback->events[1].startsWith(QLatin1String("snack-error:")));
        QVERIFY(!r.feedback->events[1].contains(QLatin1String("Exception: ")));
        // The request did arrive, so the app cannot know whether the return was recorded. The
        // message has to say so, or the user might repeat a return that went through.
        QVERIFY(r.feedback->events[1].endsWith(QString::fromLatin1(InvoiceReturnRepo::kMayBeRecorded)));
    }
};

QTEST_MAIN(TestReturns)
#include "test_returns.moc"
