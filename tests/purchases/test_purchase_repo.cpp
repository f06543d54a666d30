/*
 * Drives the purchase repository and the save flow against a fake HTTP server and checks the
 * requests sent, the outcomes returned and the messages shown. A test signs in through the
 * fixture, registers answers for the routes it needs, fills a cart, turns cart and screen input
 * into a request with purchaseRequest, and awaits the resulting task. The fake server's request
 * log is then read back, since it shows body, headers, number of POSTs and the lists fetched again
 * afterwards. Feedback goes to a recorder whose ordered event list stands for what a user would
 * see. The entry checks at the end need no server: they look at cart and input alone.
 */
#include "purchase_fixtures.h"

#include "core/net/api_error.h"
#include "core/net/http_client.h"
#include "core/l10n/s.h"
#include "purchases/logic/cart_notifier_purchase.h"
#include "purchases/logic/purchase_providers.h"
#include "purchases/logic/purchase_repo.h"
#include "purchases/logic/purchase_save.h"
#include "support/request_barrier.h"
#include "support/await_task.h"
#include "support/recording_feedback.h"
#include "support/signed_in_fixture.h"

#include <QtTest>

#include <memory>

using namespace orvella;
using namespace orvella::purchases;
using orvella::test::FakeResponse;
using orvella::test::RecordedRequest;
using orvella::test::SignedInFixture;
using orvella::test::waitUntil;

namespace {

const QString kPurchasePath = QStringLiteral("/api/v1/purchase");

// Builds a cart line with only some fields set. Those left alone, such as variantName and the
// dealer price, must come out as null in the bodies createBody compares. The batch number follows
// the product, so product 5 gets B-5. The price is a JsonNumber, so an integer 30 is expected back
// as 30 and not as 30.0.
CartProductModelPurchase line(qint64 product, int quantity, const JsonNumber& price)
{
    CartProductModelPurchase l;
    l.productId = JsonNumber::integer(product);
    l.productName = QStringLiteral("Item %1").arg(product);
    l.productType = QStringLiteral("single");
    l.warehouseId = JsonNumber::integer(1);
    l.batchNo = QStringLiteral("B-%1").arg(product);
    l.quantities = JsonNumber::integer(quantity);
    l.productPurchasePrice = price;
    l.productSalePrice = JsonNumber::integer(70);
    return l;
}

// A cart of 2 x 30 and 1 x 40 (100), paid as given.
void fillCart(CartNotifierPurchase& cart, const QString& paid)
{
    cart.addToCart(line(5, 2, JsonNumber::integer(30)), false);
    cart.addToCart(line(6, 1, JsonNumber::integer(40)), false);
    // The paid amount enters through calculatePrice, after both lines are in, so the totals cover
    // the whole cart: 2 x 30 + 1 x 40 = 100, and with "60" paid 40 stays due.
    PurchasePriceInput input;
    input.receivedAmount = paid;
    cart.calculatePrice(input);
}

// The input the purchase screen would hand over next to the cart. The paid text has to be the one
// given to fillCart, because the cart works out due and change from it while the payment row here
// is sent as it stands.
PurchaseSaveInput screenInput(bool withSupplier, const QString& paid)
{
    PurchaseSaveInput input;
    input.hasSupplier = withSupplier;
    if (withSupplier)
        input.supplierId = JsonNumber::integer(14);
    // The 250 milliseconds are there to be seen in the body: a create writes
    // 2025-03-01T10:15:30.250, an update the same moment with a space in place of the T.
    input.selectedDate = QDateTime(QDate(2025, 3, 1), QTime(10, 15, 30, 250));
    input.selectedDiscountType = QStringLiteral("Flat");
    input.payments = { sales::PaymentEntry { QStringLiteral("Cash"), paid, QString() } };
    return input;
}

// The body is compared as text, not as parsed JSON, so key order and number form count as well:
// 105.0 and 105 would differ.
QString bodyOf(const RecordedRequest& request)
{
    return request.bodyText();
}

// Keeps the keys in the order the parsed body yields them; updateBody compares them with an
// ordered list.
QStringList keysOf(const RecordedRequest& request)
{
    QStringList keys;
    const Json body = parseJson(request.body);
    for (const auto& [key, value] : body.items())
        keys << QString::fromStdString(key);
    return keys;
}

// The paths asked for after the first POST, in the order they arrived.
QStringList pathsAfterPost(const orvella::test::FakeServer& server)
{
    QStringList paths;
    bool afterPost = false;
    for (const RecordedRequest& request : server.requests()) {
        if (afterPost)
            paths << request.path;
        // The flag is raised after the check above, so the first POST itself is not listed. For
        // GET a, POST, GET b, GET c the result is b, c.
        afterPost = afterPost || request.method == "POST";
    }
    return paths;
}

// Turns a failed fetch into its message. A task that succeeds gives "no failure", so a comparison
// with an expected error text then fails with a readable value; exceptions other than ApiError
// pass through.
QString fetchFailure(QCoro::Task<PurchaseTransaction> task)
{
    try {
        awaitTask(std::move(task));
    } catch (const ApiError& e) {
        return e.message();
    }
    return QStringLiteral("no failure");
}

// The answer to a create wraps the shared purchase in "data". The tests also serve it for GET /81,
// since reading one purchase takes the same envelope.
const QByteArray kCreated = "{\"message\":\"Purchase saved\",\"data\":" + purchases_test::kPurchase + "}";

} // namespace

// QtTest runs a slot once for each row of the slot with the same name plus _data. The slots that
// talk to a server make their own fixture, so routes and recorded requests do not carry over from
// one row to the next.
class TestPurchaseRepo final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this once before the other slots, and the texts they compare are the English
    // ones.
    void initTestCase() { S::load(QStringLiteral("en")); }

    // A null QString() stands for an argument that is left out, "" for one that is given but
    // empty. The test passes them on as two different things, yet both must keep the parameter out
    // of the query.
    void listQueries_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("returned");
        QTest::addColumn<QString>("query");
        QTest::newRow("no arguments") << QString() << QString() << QString() << false << QString();
        QTest::newRow("today") << "today" << QString() << QString() << false << "?duration=today";
        // Pins the order of the parameters too: the returned flag comes first, then the duration,
        // then the two dates.
        QTest::newRow("returned, custom dates")
            << "custom_date"
            << "2025-01-01"
            << "2025-01-31" << true
            << "?returned-purchase=true&duration=custom_date&from_date=2025-01-01&to_date=2025-01-31";
        // A custom range needs both ends. With the end date empty the start date is dropped as
        // well, and only the duration is sent.
        QTest::newRow("custom without an end date") << "custom_date"
                                                    << "2025-01-01"
                                                    << "" << false << "?duration=custom_date";
        QTest::newRow("an empty type") << "" << QString() << QString() << true << "?returned-purchase=true";
    }
    void listQueries()
    {
        SignedInFixture f;
        QFETCH(QString, type);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, returned);
        // isNull and not isEmpty: "" has to reach the repository as a present, empty value, or the
        // rows with an empty type or end date would test nothing of their own.
        const auto given
            = [](const QString& text) { return text.isNull() ? std::nullopt : std::optional(text); };
        f.server.on("GET", kPurchasePath, FakeResponse::json(R"({"data":[]})"));
        const PurchaseList list = awaitTask(purchaseRepo().fetchPurchaseList(
            f.sessionContext, given(type), given(from), given(to), returned));
        QVERIFY(list.records.isEmpty());
        const RecordedRequest request = f.server.lastRequest();
        QCOMPARE(request.path, kPurchasePath);
        QFETCH(QString, query);
        // rawQuery comes without the question mark, so it is put in front only when there is a
        // query; a request without parameters compares as an empty text.
        QCOMPARE(request.rawQuery.isEmpty() ? QString() : u'?' + QString::fromUtf8(request.rawQuery), query);
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok"));
    }

    void listAnswers()
    {
        SignedInFixture f;
        f.server.on(
            "GET", kPurchasePath, FakeResponse::json("{\"data\":[" + purchases_test::kPurchase + "]}"));
        const PurchaseList list = awaitTask(purchaseRepo().fetchPurchaseList(f.sessionContext));
        QCOMPARE(list.records.size(), 1);
        QCOMPARE(list.records.at(0).invoiceNumber, std::optional<QString>(QStringLiteral("P-00081")));

        // Registers another answer for the same route, fetches again and returns the error text.
        // It catches std::exception, so the check does not depend on which error class the
        // repository throws.
        const auto failure = [&](const FakeResponse& answer) {
            f.server.on("GET", kPurchasePath, answer);
            try {
                awaitTask(purchaseRepo().fetchPurchaseList(f.sessionContext));
            } catch (const std::exception& e) {
                return QString::fromUtf8(e.what());
            }
            return QStringLiteral("no failure");
        };
        // The list takes 200 only: a 201 with a well-formed, empty list is still a failure.
        QVERIFY(failure(FakeResponse::json(201, R"({"data":[]})"))
                    .contains("Failed to fetch Purchase List. Status code: 201"));
        // "data" must be an array; an object is refused as a whole rather than read as an empty
        // list.
        QVERIFY(failure(FakeResponse::json(R"({"data":{}})")).contains("data"));
        // The JSON breaks off inside the second purchase. Nothing of it is used, not even the
        // complete first entry.
        QVERIFY(failure(FakeResponse::json(R"({"data":[{"id":1},{"id":2)")).contains("not valid JSON"));

        // A purchase that does not read, or whose number does not parse, is left out and counted.
        f.server.on("GET", kPurchasePath,
            FakeResponse::json("{\"data\":[" + purchases_test::kPurchase
                + R"(,{"totalAmount":"1200"},{"id":5,"totalAmount":1e400}]})"));
        const PurchaseList partly = awaitTask(purchaseRepo().fetchPurchaseList(f.sessionContext));
        // Of the three entries one reads. The second has its total as a text, and the third has
        // 1e400, beyond the range of a double (about 1.8e308), so unreadable is 2.
        QCOMPARE(partly.records.size(), 1);
        QCOMPARE(partly.unreadable, 2);

        // The provider shows a whole failure as its error.
        f.server.on("GET", kPurchasePath, FakeResponse::json(R"({"data":{}})"));
        state::ProviderContainer& c = f.container;
        // The handle is kept so that the provider stays watched until the slot ends. The callback
        // is empty because the state is polled below.
        auto watch = c.watch(purchaseTransactionProvider, this, [](const auto&) {});
        QVERIFY(waitUntil([&] { return c.read(purchaseTransactionProvider).hasError(); }));
        QVERIFY(c.read(purchaseTransactionProvider).errorMessage().contains("data"));
    }

    void singlePurchase()
    {
        SignedInFixture f;
        f.server.on("GET", kPurchasePath + QStringLiteral("/81"), FakeResponse::json(kCreated));
        const PurchaseTransaction purchase
            = awaitTask(purchaseRepo().getSinglePurchase(f.sessionContext, 81));
        QCOMPARE(purchase.id, std::optional(JsonNumber::integer(81)));

        // On a 404 the message is the repository's own wording, compared in full, so the server's
        // "No" must not show up in it.
        f.server.on(
            "GET", kPurchasePath + QStringLiteral("/81"), FakeResponse::json(404, R"({"message":"No"})"));
        QCOMPARE(fetchFailure(purchaseRepo().getSinglePurchase(f.sessionContext, 81)),
            QStringLiteral("Error fetching purchase: Exception: Failed to fetch purchase details"));
        // isPaid must be a boolean, so the number 1 makes the purchase unreadable. That failure
        // gets the same prefix as a failed status; the rest of the text is left open.
        f.server.on(
            "GET", kPurchasePath + QStringLiteral("/81"), FakeResponse::json(R"({"data":{"isPaid":1}})"));
        QVERIFY(fetchFailure(purchaseRepo().getSinglePurchase(f.sessionContext, 81))
                    .startsWith("Error fetching purchase: "));
    }

    void createBody_data()
    {
        QTest::addColumn<bool>("supplier");
        QTest::addColumn<bool>("vat");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("body");
        // 2 x 30 + 1 x 40 makes 100. With 60 paid, 40 is due, there is no change and isPaid is
        // false. "Flat" from the screen goes out as "flat", and the amount typed as text goes out
        // as a number.
        QTest::newRow("a supplier, 40 of 100 due")
            << true << false << "60"
            << R"({"party_id":14,"vat_id":null,"purchaseDate":"2025-03-01T10:15:30.250","discountAmount":0,)"
               R"("discount_percent":0,"totalAmount":100,"vat_amount":0,"vat_percent":0,"dueAmount":40,)"
               R"("paidAmount":60,"change_amount":0,"isPaid":false,)"
               R"("payments":[{"type":"Cash","amount":60,"cheque_number":""}],"discount_type":"flat",)"
               R"("shipping_charge":0,"products":[)"
               R"({"product_id":5,"variant_name":null,"warehouse_id":1,"productDealerPrice":null,"productPurchasePrice":30,)"
               R"("productSalePrice":70,"productWholeSalePrice":null,"quantities":2,"batch_no":"B-5",)"
               R"("profit_percent":null,"expire_date":null,"mfg_date":null},)"
               R"({"product_id":6,"variant_name":null,"warehouse_id":1,"productDealerPrice":null,"productPurchasePrice":40,)"
               R"("productSalePrice":70,"productWholeSalePrice":null,"quantities":1,"batch_no":"B-6",)"
               R"("profit_percent":null,"expire_date":null,"mfg_date":null}]})";
        // 5 % of 100 is 5.0, so the total is 105.0. Of the 110 handed over, paidAmount counts only
        // 105.0 and change_amount gets 5.0, while the payment row keeps the full 110. Without a
        // supplier party_id is 0, not null.
        QTest::newRow("no supplier, paid in full, a VAT of 5")
            << false << true << "110"
            << R"({"party_id":0,"vat_id":4,"purchaseDate":"2025-03-01T10:15:30.250","discountAmount":0,)"
               R"("discount_percent":0,"totalAmount":105.0,"vat_amount":5.0,"vat_percent":5,"dueAmount":0,)"
               R"("paidAmount":105.0,"change_amount":5.0,"isPaid":true,)"
               R"("payments":[{"type":"Cash","amount":110,"cheque_number":""}],"discount_type":"flat",)"
               R"("shipping_charge":0,"products":[)"
               R"({"product_id":5,"variant_name":null,"warehouse_id":1,"productDealerPrice":null,"productPurchasePrice":30,)"
               R"("productSalePrice":70,"productWholeSalePrice":null,"quantities":2,"batch_no":"B-5",)"
               R"("profit_percent":null,"expire_date":null,"mfg_date":null},)"
               R"({"product_id":6,"variant_name":null,"warehouse_id":1,"productDealerPrice":null,"productPurchasePrice":40,)"
               R"("productSalePrice":70,"productWholeSalePrice":null,"quantities":1,"batch_no":"B-6",)"
               R"("profit_percent":null,"expire_date":null,"mfg_date":null}]})";
    }
    void createBody()
    {
        QFETCH(bool, supplier);
        QFETCH(bool, vat);
        QFETCH(QString, paid);
        SignedInFixture f;
        // Signing in has to succeed first, as the Authorization header checked below comes from
        // it.
        QVERIFY(f.signedIn());
        f.server.on("POST", kPurchasePath, FakeResponse::json(kCreated));
        CartNotifierPurchase cart;
        // The tax is chosen before fillCart, whose last step calculates the price, so that
        // calculation already knows the rate.
        if (vat) {
            tax::VatModel rate;
            rate.id = JsonNumber::integer(4);
            rate.rate = JsonNumber::integer(5);
            cart.changeSelectedVat(rate);
        }
        fillCart(cart, paid);
        auto feedback = std::make_shared<RecordingFeedback>();
        const PurchaseCreateOutcome outcome = awaitTask(purchaseRepo().createPurchase(
            feedback, f.container, purchaseRequest(cart, screenInput(supplier, paid))));
        QVERIFY(outcome.created());
        QCOMPARE(outcome.id, std::optional(JsonNumber::integer(81)));
        QVERIFY(outcome.purchase);
        // A create announces success and nothing more; the "close" event belongs to updates.
        QCOMPARE(feedback->events, QStringList { "toast-ok:Added successful!" });

        const QList<RecordedRequest> posts = f.server.requestsTo("POST", kPurchasePath);
        QCOMPARE(posts.size(), 1);
        QTEST(bodyOf(posts.at(0)), "body");
        QCOMPARE(posts.at(0).header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(posts.at(0).header("Authorization"), QByteArray("Bearer tok"));
        // The sixteen keys of a create. An update sends fourteen: it drops discount_percent,
        // discount_type and shipping_charge and adds _method.
        QCOMPARE(keysOf(posts.at(0)).size(), 16);

        // The lists the purchase changed are fetched anew (they are asked for in parallel).
        const QStringList refreshed { "/api/v1/products", "/api/v1/parties", "/api/v1/purchase",
            "/api/v1/business", "/api/v1/summary" };
        // Waits for five requests, then compares sorted copies, because parallel requests may
        // arrive in any order. The comparison is exact, so a doubled or foreign path among them
        // fails it.
        QVERIFY(waitUntil([&] { return pathsAfterPost(f.server).size() >= refreshed.size(); }));
        QStringList order = pathsAfterPost(f.server);
        order.sort();
        QStringList expected = refreshed;
        expected.sort();
        QCOMPARE(order, expected);
    }

    // Covers how the answer to a create is judged. The status alone decides whether the purchase
    // counts as saved; the body only adds the id or the text of the refusal.
    void createOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("hasId");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("201 is a creation too") << 201 << kCreated << int(PurchaseWriteStatus::Done) << true
                                               << QStringList { "toast-ok:Added successful!" };
        // isPaid 1 spoils the purchase but not its id 90. Calling this a failure would invite the
        // user to save again and record the purchase twice.
        QTest::newRow("200 whose purchase does not read still saved it, with its id")
            << 200 << QByteArray(R"({"data":{"id":90,"isPaid":1}})") << int(PurchaseWriteStatus::Done) << true
            << QStringList { "toast-ok:Added successful!" };
        QTest::newRow("200 that is no JSON still saved it")
            << 200 << QByteArray("<html>ok</html>") << int(PurchaseWriteStatus::Done) << false
            << QStringList { "toast-ok:Added successful!" };
        // A refusal first takes down the busy overlay ("dismiss") and then shows the server's
        // message behind a fixed prefix.
        QTest::newRow("a refusal shows the server's message")
            << 422 << QByteArray(R"({"message":"The products field is required."})")
            << int(PurchaseWriteStatus::Refused) << false
            << QStringList { "dismiss",
                   "snack-error:Purchase creation failed: The products field is required." };
        QTest::newRow("a refusal without a message")
            << 400 << QByteArray(R"({"errors":[]})") << int(PurchaseWriteStatus::Refused) << false
            << QStringList { "dismiss", "snack-error:Purchase creation failed: Unknown error" };
        QTest::newRow("a 401 is a refusal like any other")
            << 401 << QByteArray(R"({"message":"Unauthenticated."})") << int(PurchaseWriteStatus::Refused)
            << false << QStringList { "dismiss", "snack-error:Purchase creation failed: Unauthenticated." };
    }
    void createOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        SignedInFixture f;
        QVERIFY(f.signedIn());
        f.server.on("POST", kPurchasePath, FakeResponse::json(status, answer));
        CartNotifierPurchase cart;
        fillCart(cart, QStringLiteral("100"));
        auto feedback = std::make_shared<RecordingFeedback>();
        const PurchaseCreateOutcome outcome = awaitTask(purchaseRepo().createPurchase(
            feedback, f.container, purchaseRequest(cart, screenInput(true, "100"))));
        QTEST(int(outcome.status), "outcome");
        // Checked apart from the status, because a write can be Done without an id, as the HTML
        // answer shows.
        QTEST(outcome.id.has_value(), "hasId");
        QTEST(feedback->events, "events");
        QVERIFY(f.hasStoredToken()); // never signed out here
        // One POST whatever the answer was: a create must not be repeated on its own.
        QCOMPARE(f.server.requestsTo("POST", kPurchasePath).size(), 1);
    }

    void createWithoutAnAnswerMayHaveRecordedIt()
    {
        SignedInFixture f;
        QVERIFY(f.signedIn());
        // The handler leaves the request unanswered, and the zero timer cuts the connection only
        // once control is back in the event loop. By then the server has the request, which is the
        // case where nobody can tell whether it was carried out.
        f.server.on("POST", kPurchasePath, [&](const RecordedRequest&) {
            QTimer::singleShot(0, &f.server, [&] { f.server.closeConnections(); });
            return FakeResponse::hanging();
        });
        CartNotifierPurchase cart;
        fillCart(cart, QStringLiteral("100"));
        auto feedback = std::make_shared<RecordingFeedback>();
        const PurchaseCreateOutcome outcome = awaitTask(purchaseRepo().createPurchase(
            feedback, f.container, purchaseRequest(cart, screenInput(true, "100"))));
        // Unconfirmed and not Refused: without an answer the purchase may exist, so the user has
        // to be told to look before saving again.
        QCOMPARE(outcome.status, PurchaseWriteStatus::Unconfirmed);
        QCOMPARE(feedback->events.size(), 2);
        QVERIFY(feedback->events.at(1).startsWith("snack-error:An error occurred: "));
        QVERIFY(feedback->events.at(1).endsWith(PurchaseRepo::kCreateUnconfirmed));
        // The HTTP client has a general sentence of its own for this case. It must be taken out in
        // favour of the purchase wording, or the warning would appear twice.
        QVERIFY2(!feedback->events.at(1).contains(HttpClient::mayHaveReachedServer()), qPrintable(feedback->events.at(1)));
        // The error text in front has to end as a sentence, followed by one space, before the
        // notice begins.
        QVERIFY2(QRegularExpression(QStringLiteral("[.!?] The purchase may have been recorded")).match(feedback->events.at(1)).hasMatch(),
                 qPrintable(feedback->events.at(1)));
    }

    void updateBody()
    {
        SignedInFixture f;
        QVERIFY(f.signedIn());
        f.server.on(
            "POST", kPurchasePath + QStringLiteral("/81"), FakeResponse::json(R"({"message":"Updated"})"));
        CartNotifierPurchase cart;
        fillCart(cart, QStringLiteral("100"));
        // No supplier is chosen here, so the party_id 14 found in the body can come only from the
        // purchase being edited.
        PurchaseSaveInput input = screenInput(false, "100");
        input.editing = PurchaseTransaction::fromJson(parseJson(purchases_test::kPurchase));
        // Percent is chosen although an update sends no discount type; the key list below shows
        // that it stays out of the body.
        input.selectedDiscountType = QStringLiteral("Percent");
        auto feedback = std::make_shared<RecordingFeedback>();
        const PurchaseWriteStatus status = awaitTask(purchaseRepo().updatePurchase(
            feedback, f.container, JsonNumber::integer(81), purchaseRequest(cart, input)));
        QCOMPARE(status, PurchaseWriteStatus::Done);
        // Unlike a create, an update asks for its page to be closed, and does so after the success
        // message.
        QCOMPARE(feedback->events, (QStringList { "toast-ok:Added successful!", "close" }));

        const RecordedRequest post = f.server.requestsTo("POST", kPurchasePath + QStringLiteral("/81")).at(0);
        QCOMPARE(keysOf(post),
            QStringList({ "_method", "party_id", "vat_id", "purchaseDate", "discountAmount", "totalAmount",
                "vat_amount", "vat_percent", "dueAmount", "paidAmount", "change_amount", "isPaid", "payments",
                "products" }));
        const Json body = parseJson(post.body);
        // The update travels as a POST with _method "put", which is why the server log is searched
        // for POST.
        QCOMPARE(body["_method"], Json("put"));
        QCOMPARE(body["party_id"], Json(14)); // the edited purchase's own supplier
        QCOMPARE(body["purchaseDate"], Json("2025-03-01 10:15:30.250"));
        QCOMPARE(post.header("Content-Type"), QByteArray("application/json"));
        QVERIFY(waitUntil([&] { return pathsAfterPost(f.server).size() >= 4; }));
        // The summary check below is about something that must not happen. The barrier first lets
        // requests already sent arrive, or a late one would go unnoticed.
        QVERIFY(orvella::test::sentRequestsArrived(f.server));
        QVERIFY(!pathsAfterPost(f.server).contains("/api/v1/summary")); // an update leaves today's summary

        // A refusal keeps the page open.
        f.server.on("POST", kPurchasePath + QStringLiteral("/81"),
            FakeResponse::json(422, R"({"message":"Closed"})"));
        feedback->events.clear();
        // The same cart and input are sent again after the event list was cleared. There is no
        // "close" this time, and the refusal uses the creation wording for updates too.
        QCOMPARE(awaitTask(purchaseRepo().updatePurchase(
                     feedback, f.container, JsonNumber::integer(81), purchaseRequest(cart, input))),
            PurchaseWriteStatus::Refused);
        QCOMPARE(
            feedback->events, (QStringList { "dismiss", "snack-error:Purchase creation failed: Closed" }));
    }

    // The save flow: a create read back opens the invoice; one that cannot be read back, the
    // list, after one POST; a missing right sends nothing.
    void saveFlow_data()
    {
        QTest::addColumn<QByteArray>("visibility");
        QTest::addColumn<int>("readBack");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("posts");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("created and read back")
            << QByteArray() << 200 << int(PurchaseSaveResult::Next::Invoice) << 1
            << QStringList { "busy:Loading", "toast-ok:Added successful!" };
        // The purchase is saved but cannot be read back. The flow must neither report a failed
        // save nor send a second POST, so it goes to the list and says what went wrong.
        QTest::newRow("created, the read-back fails: the list")
            << QByteArray() << 500 << int(PurchaseSaveResult::Next::List) << 1
            << QStringList { "busy:Loading", "toast-ok:Added successful!",
                   "snack-error:The purchase is saved, but it could not be opened: Exception: Error fetching "
                   "purchase: "
                   "Exception: Failed to fetch purchase details" };
        // The right to update does not help a create. The busy overlay is already up when the
        // refusal comes, so it has to be dismissed.
        QTest::newRow("no right to create")
            << QByteArray(R"({"purchases":{"create":"0","update":"1"}})") << 200
            << int(PurchaseSaveResult::Next::Stay) << 0
            << QStringList { "busy:Loading", "dismiss",
                   "snack-error:You do not have permission to create purchases." };
    }
    void saveFlow()
    {
        QFETCH(QByteArray, visibility);
        QFETCH(int, readBack);
        // Without a matrix the user has only an id and may do everything; otherwise the matrix is
        // pasted in as raw JSON, so it must be a complete object.
        SignedInFixture f(visibility.isEmpty() ? QByteArray(R"({"id":1})")
                                               : QByteArray(R"({"id":3,"visibility":)") + visibility + '}');
        QVERIFY(f.signedIn());
        f.server.on("POST", kPurchasePath, FakeResponse::json(kCreated));
        f.server.on("GET", kPurchasePath + QStringLiteral("/81"),
            readBack == 200 ? FakeResponse::json(kCreated)
                            : FakeResponse::json(readBack, R"({"message":"down"})"));
        CartNotifierPurchase cart;
        fillCart(cart, QStringLiteral("100"));
        const PurchaseSaveInput input = screenInput(true, "100");
        QCOMPARE(checkPurchaseEntry(cart, input), PurchaseEntryProblem::None);
        auto feedback = std::make_shared<RecordingFeedback>();
        // No edited purchase is passed, which makes this a create; updateNeedsItsOwnRight passes
        // one and takes the update path.
        const PurchaseSaveResult result
            = awaitTask(savePurchase(feedback, f.container, purchaseRequest(cart, input), std::nullopt));
        QTEST(int(result.next), "next");
        // The cast is needed because QTEST compares values of one type and the column holds an
        // int.
        QTEST(int(f.server.requestsTo("POST", kPurchasePath).size()), "posts");
        QTEST(feedback->events, "events");
        // The purchase is handed back exactly when there is an invoice to open.
        QCOMPARE(result.purchase.has_value(), result.next == PurchaseSaveResult::Next::Invoice);
    }

    void updateNeedsItsOwnRight()
    {
        // The reverse of the row above: create is granted, update is not, and an edit must go by
        // the second.
        SignedInFixture f(R"({"id":3,"visibility":{"purchases":{"create":"1","update":"0"}}})");
        QVERIFY(f.signedIn());
        CartNotifierPurchase cart;
        fillCart(cart, QStringLiteral("100"));
        auto feedback = std::make_shared<RecordingFeedback>();
        const PurchaseSaveResult result
            = awaitTask(savePurchase(feedback, f.container, purchaseRequest(cart, screenInput(true, "100")),
                PurchaseTransaction::fromJson(parseJson(purchases_test::kPurchase))));
        QCOMPARE(result.next, PurchaseSaveResult::Next::Stay);
        QCOMPARE(feedback->events.constLast(),
            QStringLiteral("snack-error:You do not have permission to update purchases."));
        QVERIFY(f.server.requestsTo("POST", kPurchasePath + QStringLiteral("/81")).isEmpty());
    }

    // An empty expected text means that the entry may be saved. A due is what remains of the 100
    // in the cart: with 50 paid, 50 is due, which needs a supplier; with 100 paid none is needed.
    void entryChecks_data()
    {
        QTest::addColumn<bool>("lines");
        QTest::addColumn<bool>("supplier");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<bool>("payments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no lines") << false << true << "0" << true << "Add product first";
        QTest::newRow("a due without a supplier")
            << true << false << "50" << true << "Sales on due are not allowed for walk-in customers.";
        QTest::newRow("paid in full without a supplier") << true << false << "100" << true << "";
        QTest::newRow("a due with a supplier") << true << true << "0" << true << "";
        QTest::newRow("no payment rows")
            << true << true << "100" << false << "Please select at least one payment method";
    }
    void entryChecks()
    {
        QFETCH(bool, lines);
        QFETCH(bool, supplier);
        QFETCH(QString, paid);
        QFETCH(bool, payments);
        CartNotifierPurchase cart;
        // Without lines the cart stays empty, and the paid amount is present only in the screen
        // input.
        if (lines)
            fillCart(cart, paid);
        PurchaseSaveInput input = screenInput(supplier, paid);
        if (!payments)
            input.payments.clear();
        QTEST(entryProblemText(checkPurchaseEntry(cart, input)), "problem");
    }
};

// The tasks and the fake server need an event loop but no widgets, so a QCoreApplication is
// enough. The .moc file is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestPurchaseRepo)
#include "test_purchase_repo.moc"
