/*
 * Runs the sale repository against a fake HTTP server and checks the requests it sends, the
 * outcomes it returns and the messages it shows. The helpers build a cart with known figures, copy
 * it into a SaleRequest and flatten the recorded multipart body into "name=value" lines.
 * SignedInFixture supplies the server, the provider container and the session, and a
 * RecordingFeedback notes toasts, bars and page closings in order. Each test registers its answers
 * first, then waits for the task with awaitTask and looks at what the server recorded. Much of it
 * concerns writes whose result is uncertain, where a second send could record a sale twice.
 */
#include "sale_fixtures.h"

#include "core/json/json_error.h"
#include "core/json/number_math.h"
#include "core/net/api_error.h"
#include "core/net/http_client.h"
#include "core/net/request_timeouts.h"
#include "core/l10n/s.h"
#include "sales/logic/cart_notifier.h"
#include "sales/logic/sale_providers.h"
#include "sales/logic/sale_repo.h"
#include "support/request_barrier.h"
#include "support/await_task.h"
#include "support/recording_feedback.h"
#include "support/signed_in_fixture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace orvella;
using namespace orvella::sales;
using orvella::test::FakeResponse;
using orvella::test::RecordedRequest;
using orvella::test::SignedInFixture;

namespace {

// Creating and listing share this path; reading or updating one sale appends its id.
const QString kSalesPath = QStringLiteral("/api/v1/sales");

// Builds a line whose numbers show up in the posted products. The rate and the VAT type go
// together: without a rate the type is not used.
SaleCartModel cartLine(
    qint64 id, double price, int quantity, std::optional<int> discount, int rate, const QString& vatType)
{
    SaleCartModel line;
    line.productId = id;
    // Ten times the product id, so a mix-up of the two ids would show in the posted text.
    line.stockId = id * 10;
    line.productName = QStringLiteral("Item %1").arg(id);
    line.productType = QStringLiteral("single");
    // Keeps whole prices as integers so that 100 is sent as 100 and not 100.0. The conversion to
    // int limits the helper to prices that fit in one.
    line.unitPrice = price == int(price) ? JsonNumber::integer(qint64(price)) : JsonNumber::real(price);
    line.quantity = JsonNumber::integer(quantity);
    line.availableStock = JsonNumber::integer(100);
    // No discount stays absent, which the products text shows as null; a discount of 0 would be a
    // different value.
    if (discount)
        line.lineDiscount = JsonNumber::integer(*discount);
    // A rate of 0 means no VAT record at all, not a VAT of 0 %.
    if (rate > 0) {
        tax::VatModel vat;
        vat.rate = JsonNumber::integer(rate);
        line.vat = vat;
        line.vatType = vatType;
    }
    return line;
}

// The request the point of sale makes of a cart, paid in cash.
SaleRequest requestOf(const CartNotifier& cart, const JsonNumber& paid)
{
    // Copies figures the cart has already worked out, so the cart must be filled and priced before
    // this call.
    SaleRequest r;
    r.saleDate = QStringLiteral("2025-03-01 10:15:00");
    r.discountAmount = cart.discountAmount;
    r.discountPercent = cart.discountPercent;
    r.totalAmount = cart.totalPayableAmount;
    r.dueAmount = cart.dueAmount;
    r.changeAmount = cart.changeAmount;
    r.vatAmount = cart.vatAmount;
    r.isPaid = cart.isFullPaid;
    // The paid amount comes from the caller and is not checked against the due amount. To agree
    // with "paidAmount", which is total less due, the caller has to pass that difference.
    r.payments = cashPaymentsText(paid);
    r.discountType = QStringLiteral("flat");
    r.shippingCharge = cart.shippingCharge;
    r.roundingOption = cart.roundingOption;
    r.roundingAmount = cart.roundingAmount;
    r.actualTotalAmount = cart.actualTotalAmount;
    r.products = CartSaleProducts::fromCart(cart.cartItemList);
    return r;
}

// The mixed cart: 100 x 2 less 10 with 15 % exclusive VAT, 118 with 18 % inclusive VAT, 50 less
// 80, a flat discount of 20 and shipping of 15.
void fillMixedCart(CartNotifier& cart, const QString& received)
{
    // The discount counts for each unit: (100 - 10) x 2 = 180, plus 27 VAT. The second line is 118
    // with 18 VAT inside, and the third stops at 0 rather than -30. So 180 + 27 + 118 + 0 - 20 +
    // 15 = 320, with 27 + 18 = 45 VAT, the figures the tests expect.
    cart.addToCart(cartLine(1, 100, 2, 10, 15, QStringLiteral("exclusive")));
    cart.addToCart(cartLine(2, 118, 1, std::nullopt, 18, QStringLiteral("inclusive")));
    cart.addToCart(cartLine(3, 50, 1, 80, 0, {}));
    cart.calculateDiscount(QStringLiteral("20"), QStringLiteral("Flat"));
    // The total is 320 either way, so 500 received leaves 180 in change, and 300 received leaves
    // 20 due.
    cart.calculatePrice({ .receivedAmount = received, .shippingCharge = QStringLiteral("15") });
}

// Keeps the order in which the parts were sent; the tests below rely on it when they pick a field
// by its position.
QStringList fieldsOf(const RecordedRequest& request)
{
    QStringList out;
    for (const auto& part : request.parts)
        out.append(QString::fromUtf8(part.name) + u'=' + part.text());
    return out;
}

// Turns the message of an ApiError into a value to compare. Any other kind of exception passes
// through, so a match also proves which type was thrown.
QString failureText(QCoro::Task<SalesTransactionModel> task)
{
    try {
        awaitTask(std::move(task));
    } catch (const ApiError& e) {
        return e.message();
    }
    return QStringLiteral("no failure");
}

// The price and the discount go out as entered, not as computed: the third line sends its discount
// of 80 against a price of 50, although it counts as 0 in the total. The text is compared whole,
// so key order and spacing matter.
const QByteArray kProductsJson
    = R"(products=[{"stock_id":10,"product_id":1,"product_name":"Item 1","price":100,"quantities":2,"discount":10},)"
      R"({"stock_id":20,"product_id":2,"product_name":"Item 2","price":118,"quantities":1,"discount":null},)"
      R"({"stock_id":30,"product_id":3,"product_name":"Item 3","price":50,"quantities":1,"discount":80}])";

} // namespace

class TestSaleRepo final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The messages compared below are English, so the language is loaded once before the first
    // test.
    void initTestCase() { S::load(QStringLiteral("en")); }

    // A walk-in sale paid in full: no party is sent, and the received 500 matters only for the
    // change.
    void createsACashWalkInSale()
    {
        SignedInFixture f;
        QStringList refreshed;
        // Recorders take the place of the refresh hooks; each adds its name, which makes the order
        // in which they run visible.
        f.container.read(saleRefreshHooksProvider)
            .setState({ [&](state::ProviderContainer&) { refreshed.append(QStringLiteral("products")); },
                [&](state::ProviderContainer&) { refreshed.append(QStringLiteral("parties")); },
                [&](state::ProviderContainer&) { refreshed.append(QStringLiteral("summary")); } });
        f.server.on("POST", kSalesPath,
            FakeResponse::json("{\"message\":\"Sale created\",\"data\":" + sales_test::kSale + "}"));
        // Answers the new fetch of the sales list that follows a successful sale.
        f.server.on("GET", kSalesPath, FakeResponse::json(R"({"data":[]})"));

        CartNotifier cart;
        fillMixedCart(cart, QStringLiteral("500"));
        auto feedback = std::make_shared<RecordingFeedback>();
        // Pays the payable total and not the 500 received, since the change goes back to the
        // customer.
        const SaleCreateOutcome outcome = awaitTask(
            saleRepo().createSale(feedback, f.container, requestOf(cart, cart.totalPayableAmount)));

        QVERIFY(outcome.created());
        // Tells that the record was read from the answer and not put together from the request.
        QVERIFY(outcome.saleFromServer);
        QCOMPARE(outcome.sale->invoiceNumber, std::optional<QString>(QStringLiteral("S-00041")));
        // A successful creation shows no toast and closes no page by itself, unlike an update;
        // what comes next is left to the caller.
        QCOMPARE(feedback->events, QStringList());

        const auto posts = f.server.requestsTo("POST", kSalesPath);
        QCOMPARE(posts.size(), 1);
        const RecordedRequest& post = posts.at(0);
        // Just the start is compared, because the boundary that follows is made up by the sender.
        QVERIFY2(post.header("Content-Type").startsWith("multipart/form-data; boundary="),
            post.header("Content-Type"));
        QCOMPARE(post.header("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(post.header("Accept"), QByteArray("application/json"));
        // The full list fixes the order of the 18 common fields. Other tests depend on the
        // positions: 14 is "rounding_amount", 16 is "note", and 18 is the first field after them.
        // "paidAmount" is 320.0 - 0, while the 180.0 of change travels in its own field.
        QCOMPARE(fieldsOf(post),
            QStringList({
                "saleDate=2025-03-01 10:15:00",
                "discountAmount=20",
                "discount_percent=0",
                "totalAmount=320.0",
                "dueAmount=0",
                "paidAmount=320.0",
                "change_amount=180.0",
                "vat_amount=45.0",
                "vat_percent=0",
                "isPaid=true",
                R"(payments=[{"type":"Cash","amount":320.0}])",
                "discount_type=flat",
                "shipping_charge=15",
                "rounding_option=none",
                "rounding_amount=0.00",
                "actual_total_amount=320.0",
                "note=",
                QString::fromUtf8(kProductsJson),
            }));
        // The key must be missing, not present with an empty value.
        QVERIFY(!post.part("party_id"));

        // The lists the sale changed, in their order, and the sales and business fetched anew.
        QCOMPARE(refreshed, QStringList({ "products", "parties", "summary" }));
        // The new fetches can still be on their way when createSale has returned, so the test
        // waits for them instead of checking at once.
        QVERIFY(orvella::test::waitUntil([&] { return !f.server.requestsTo("GET", kSalesPath).isEmpty(); }));
        QVERIFY(orvella::test::waitUntil([&] { return !f.server.requestsTo("GET", "/api/v1/business").isEmpty(); }));
    }

    // A sale on credit for a known party: 300 received against 320 leaves 20 due, and the request
    // is sent as not paid.
    void createsADueSaleWithAParty()
    {
        SignedInFixture f;
        f.server.on("POST", kSalesPath, FakeResponse::json(R"({"data":{"id":42,"invoiceNumber":"S-42"}})"));
        CartNotifier cart;
        fillMixedCart(cart, QStringLiteral("300"));
        // 320.0 - 20.0 = 300.0, so the cash payment matches the "paidAmount" that the repository
        // derives from the same two figures.
        SaleRequest request = requestOf(cart, cart.totalPayableAmount - cart.dueAmount);
        request.partyId = JsonNumber::integer(12);
        request.note = QStringLiteral("pay on Friday");
        auto feedback = std::make_shared<RecordingFeedback>();
        // The customer's name and phone are passed beside the request, not inside it, and end up
        // as the last two fields.
        const SaleCreateOutcome outcome = awaitTask(saleRepo().createSale(
            feedback, f.container, request, QStringLiteral("Rahim"), QStringLiteral("01710000000")));
        QVERIFY(outcome.created());

        const QStringList fields = fieldsOf(f.server.requestsTo("POST", kSalesPath).at(0));
        // Five fields from position 3: total, due, paid, change and VAT.
        QCOMPARE(fields.mid(3, 5),
            QStringList({ "totalAmount=320.0", "dueAmount=20.0", "paidAmount=300.0", "change_amount=0",
                "vat_amount=45.0" }));
        QCOMPARE(fields.at(9), QStringLiteral("isPaid=false"));
        QCOMPARE(fields.at(10), QStringLiteral(R"(payments=[{"type":"Cash","amount":300.0}])"));
        QCOMPARE(fields.at(16), QStringLiteral("note=pay on Friday"));
        // Past the 18 common fields come the party, the phone and the name, in that order.
        QCOMPARE(fields.mid(18),
            QStringList({ "party_id=12", "customer_phone=01710000000", "customer_name=Rahim" }));
    }

    void commonFieldTexts()
    {
        SaleRequest r;
        // The rounding amount is written with two decimals: -0.4 goes out as "-0.40", and a
        // default number as "0.00".
        r.roundingAmount = num(0.02);
        QCOMPARE(SaleRepo::buildCommonFields(r).at(14).second, QStringLiteral("0.02"));
        r.roundingAmount = num(-0.4);
        QCOMPARE(SaleRepo::buildCommonFields(r).at(14).second, QStringLiteral("-0.40"));
        r.roundingAmount = JsonNumber();
        QCOMPARE(SaleRepo::buildCommonFields(r).at(14).second, QStringLiteral("0.00"));
        r.totalAmount = num(12.5);
        r.dueAmount = num(2);
        QCOMPARE(SaleRepo::buildCommonFields(r).at(5).second, QStringLiteral("10.5")); // paid = total - due
        QCOMPARE(SaleRepo::buildCommonFields(r).size(), 18); // no party: no "party_id" key at all
        r.partyId = num(7);
        // With a party the field is appended at the end, so the positions of the earlier fields do
        // not move.
        QCOMPARE(SaleRepo::buildCommonFields(r).constLast(), (QPair<QString, QString>("party_id", "7")));
    }

    // Goes through three answers to an update on one fixture: accepted, refused, and a 201. Each
    // part registers a new answer for the same path and uses fresh feedback, so earlier events do
    // not mix in.
    void updatesASale()
    {
        SignedInFixture f;
        f.server.on("POST", kSalesPath + QStringLiteral("/41"), FakeResponse::json(R"({"message":"ok"})"));
        QTemporaryDir dir;
        // The blank in the name checks that the file name is sent unchanged.
        const QString picture = dir.filePath(QStringLiteral("receipt photo.png"));
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("PNGDATA");
        // Closing flushes the bytes to disk before the repository opens the picture by its path.
        file.close();

        CartNotifier cart;
        fillMixedCart(cart, QStringLiteral("500"));
        SaleRequest request = requestOf(cart, cart.totalPayableAmount);
        request.partyId = JsonNumber::integer(12);
        auto feedback = std::make_shared<RecordingFeedback>();
        // An answer without a "data" member is enough here: an update returns a status and no
        // sale.
        QCOMPARE(awaitTask(
                     saleRepo().updateSale(feedback, f.container, JsonNumber::integer(41), request, picture)),
            SaleWriteStatus::Done);
        // The toast comes before the page closes.
        QCOMPARE(feedback->events, QStringList({ "toast-ok:Updated successful!", "close" }));

        const RecordedRequest post = f.server.requestsTo("POST", kSalesPath + QStringLiteral("/41")).at(0);
        const QStringList fields = fieldsOf(post);
        QCOMPARE(fields.at(18), QStringLiteral("party_id=12"));
        // The request itself is a POST; this field is what marks it as a put. It follows the
        // party, after the common fields.
        QCOMPARE(fields.at(19), QStringLiteral("_method=put"));
        const auto* image = post.part("image");
        // Checked before use, since part() gives a pointer that is null when the part is missing.
        QVERIFY(image);
        QCOMPARE(image->filename, QByteArray("receipt photo.png")); // the base name, never the folders
        QCOMPARE(image->body, QByteArray("PNGDATA"));

        // Refused: the page stays, the server's messages in the error bar.
        f.server.on("POST", kSalesPath + QStringLiteral("/41"),
            FakeResponse::json(422,
                R"({"message":"The given data was invalid.",)"
                R"("errors":{"products":["Stock is not enough.","x"],"note":"Too long"}})"));
        auto refused = std::make_shared<RecordingFeedback>();
        // The picture is optional and left out here. The feedback then shows the first text for
        // "products" and the text for "note", one to a line; the second entry "x" and the general
        // message are dropped. No "close" is recorded, so the input is not lost.
        QCOMPARE(awaitTask(saleRepo().updateSale(refused, f.container, JsonNumber::integer(41), request)),
            SaleWriteStatus::Refused);
        QCOMPARE(refused->events, QStringList({ "dismiss", "snack-error:Stock is not enough.\nToo long" }));

        // 201 is no success for an update.
        f.server.on(
            "POST", kSalesPath + QStringLiteral("/41"), FakeResponse::json(201, R"({"message":"Queued"})"));
        auto queued = std::make_shared<RecordingFeedback>();
        // Creation treats 201 as success, as the rows of aCreatedSaleIsNeverAFailure show, so the
        // two calls cannot share one success check.
        QCOMPARE(awaitTask(saleRepo().updateSale(queued, f.container, JsonNumber::integer(41), request)),
            SaleWriteStatus::Refused);
        QCOMPARE(queued->notices(), QStringList { "snack-error:Queued" });
    }

    // The table follows the order of preference: the errors map, the server's message, the reason
    // phrase of the status, and at last a general text.
    void errorMessages_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // Takes the first entry of each list and each plain text: "First a", then "Only b". The
        // empty list and the bare number 5 add no line, but the 7 inside a list is turned into
        // text.
        QTest::newRow("errors map") << 422
                                    << QByteArray(
                                           R"({"message":"Invalid","errors":{"a":["First a","Second a"],)"
                                           R"("b":"Only b","c":[],"d":5,"e":[7]}})")
                                    << "First a\nOnly b\n7";
        // An empty map must not give an empty message, so the general message is used.
        QTest::newRow("empty errors and a message")
            << 422 << QByteArray(R"({"errors":{},"message":"Check the cart"})") << "Check the cart";
        QTest::newRow("errors not an object")
            << 422 << QByteArray(R"({"errors":["x"],"message":"Plain"})") << "Plain";
        // The body has no "message", and "error" is not a key that is looked at, so the standard
        // phrase for 404 is shown.
        QTest::newRow("only a reason phrase") << 404 << QByteArray(R"({"error":"gone"})") << "Not Found";
        // 499 has no standard phrase, so the general text is what remains, here without the
        // status.
        QTest::newRow("nothing at all") << 499 << QByteArray(R"({})") << "Operation failed";
        // When the body is no JSON object, the status goes into the text. This holds even where a
        // reason phrase exists: 500 gives "Operation failed: 500".
        QTest::newRow("an error page")
            << 500 << QByteArray("<html><body>Oops</body></html>") << "Operation failed: 500";
        QTest::newRow("not an object") << 400 << QByteArray(R"(["bad"])") << "Operation failed: 400";
        // A message of the wrong kind is handled like an unreadable body, not like a missing
        // message; the reason phrase is skipped and the status shown.
        QTest::newRow("message not a text")
            << 400 << QByteArray(R"({"message":{"text":"x"}})") << "Operation failed: 400";
        QTest::newRow("empty body") << 502 << QByteArray() << "Operation failed: 502";
    }
    void errorMessages()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QTEST(SaleRepo::errorMessage(HttpResponse::make(status, {}, body)), "message");
    }

    // An empty column stands for an argument that is not given. The expected query also fixes the
    // order of the parameters, with the returns flag ahead of the duration and dates.
    void listQueries_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("returns");
        QTest::addColumn<QString>("query"); // "-": no "?" at all
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "" << false << "-";
        QTest::newRow("today") << "today"
                               << ""
                               << "" << false << "duration=today";
        QTest::newRow("returns in custom dates")
            << "custom_date"
            << "2024-01-01"
            << "2024-01-31" << true
            << "returned-sales=true&duration=custom_date&from_date=2024-01-01&to_date=2024-01-31";
        // The dates go out as a pair: with the end missing, the start is dropped too.
        QTest::newRow("custom without an end") << "custom_date"
                                               << "2024-01-01"
                                               << "" << false << "duration=custom_date";
        // Dates given with another duration are ignored rather than sent along.
        QTest::newRow("dates need custom_date") << "last_month"
                                                << "2024-01-01"
                                                << "2024-01-31" << false << "duration=last_month";
        QTest::newRow("returns only") << ""
                                      << ""
                                      << "" << true << "returned-sales=true";
    }
    void listQueries()
    {
        QFETCH(QString, type);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, returns);
        QFETCH(QString, query);
        // Turns the empty texts of the table into absent arguments, because an empty string would
        // be a value in its own right.
        const auto opt
            = [](const QString& s) { return s.isEmpty() ? std::nullopt : std::optional<QString>(s); };
        SignedInFixture f;
        f.server.on("GET", kSalesPath, FakeResponse::json("{\"data\":[" + sales_test::kSale + "]}"));
        const auto sales
            = awaitTask(saleRepo().fetchSalesList(f.sessionContext, opt(type), opt(from), opt(to), returns));
        QCOMPARE(sales.records.size(), 1);
        QCOMPARE(sales.records.at(0).salesDetails->size(), 2);
        const RecordedRequest get = f.server.lastRequest();
        QCOMPARE(get.path, kSalesPath);
        // The target includes the query while the path does not. The "-" row expects the bare
        // path, without a dangling question mark.
        QCOMPARE(get.target,
            query == QLatin1String("-") ? kSalesPath.toUtf8() : (kSalesPath + u'?' + query).toUtf8());
    }

    void listFailures()
    {
        SignedInFixture f;
        f.server.on("GET", kSalesPath, FakeResponse::json(503, R"({"message":"down"})"));
        try {
            // Goes through the provider instead of calling the repository, so the provider must
            // pass the failure on to whoever waits for it.
            awaitTask(f.container.future(salesTransactionProvider));
            // Without this line a fetch that wrongly succeeded would skip the catch block and
            // pass.
            QFAIL("fetched");
        } catch (const ApiError& e) {
            // The status appears in the text; the server's own "down" does not.
            QCOMPARE(e.message(), QStringLiteral("Failed to fetch Sales List. Status code: 503"));
        }
        // One sale of the wrong kind, one whose text does not parse: the others are kept, and
        // the two are counted.
        f.server.on("GET", kSalesPath,
            FakeResponse::json(R"({"data":[{"id":1},{"id":2,"dueAmount":[10]},{"id":3,"invoiceNumber":"S\udc01"},{"id":4}]})"));
        // Makes the provider fetch again, now with the new answer. Sale 2 has a list as its due
        // amount, and the invoice number of sale 3 holds half of a surrogate pair, so sales 1 and
        // 4 remain and the count is 2.
        f.container.invalidate(salesTransactionProvider);
        const SalesList list = awaitTask(f.container.future(salesTransactionProvider));
        QCOMPARE(list.records.size(), 2);
        QCOMPARE(list.records.at(1).id->toString(), QStringLiteral("4"));
        QCOMPARE(list.unreadable, 2);
        // A body broken beyond its elements is still an error.
        f.server.on("GET", kSalesPath, FakeResponse::json(R"({"data":[{"id":1},{"id":2)"));
        // The body ends in the middle of its second sale. Nothing is returned for the complete
        // first one: the fetch fails as a whole, with a JsonError instead of a count.
        f.container.invalidate(salesTransactionProvider);
        QVERIFY_THROWS_EXCEPTION(JsonError, awaitTask(f.container.future(salesTransactionProvider)));
    }

    void singleSale()
    {
        SignedInFixture f;
        f.server.on("GET", kSalesPath + QStringLiteral("/41"),
            FakeResponse::json("{\"data\":" + sales_test::kSale + "}"));
        const SalesTransactionModel sale
            = awaitTask(saleRepo().getSingleSale(f.sessionContext, JsonNumber::integer(41)));
        QCOMPARE(sale.party.name, std::optional<QString>(QStringLiteral("Rahim")));

        f.server.on(
            "GET", kSalesPath + QStringLiteral("/9"), FakeResponse::json(404, R"({"message":"No sale"})"));
        // The 404 gives a fixed text; the server's "No sale" is not part of it.
        QCOMPARE(failureText(saleRepo().getSingleSale(f.sessionContext, JsonNumber::integer(9))),
            QStringLiteral("Error fetching sale: Exception: Failed to fetch sale details"));
        f.server.on(
            "GET", kSalesPath + QStringLiteral("/8"), FakeResponse::json(R"({"data":{"isPaid":"yes"}})"));
        // A body that does not decode also arrives as an ApiError, since failureText catches
        // nothing else, and the message names the faulty member.
        QVERIFY(failureText(saleRepo().getSingleSale(f.sessionContext, JsonNumber::integer(8)))
                    .startsWith(QLatin1String("Error fetching sale: Member \"isPaid\"")));
    }

    // Once the server reports success, an answer that cannot be read must not look like a failure,
    // or the user might enter the same sale again. The rows differ in how much of the answer can
    // still be used.
    void aCreatedSaleIsNeverAFailure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fromServer");
        QTest::addColumn<QString>("id");
        // The text in "dueAmount" makes the record unreadable, yet the id 41 is still picked out
        // of the answer.
        QTest::newRow("answer of the wrong kind")
            << 200 << QByteArray(R"({"data":{"id":41,"invoiceNumber":"S-41","dueAmount":"10"}})") << false
            << "41";
        QTest::newRow("answer without data")
            << 200 << QByteArray(R"({"message":"Sale created"})") << false << "empty";
        QTest::newRow("answer that is no JSON") << 200 << QByteArray("Created") << false << "empty";
        // 201 counts as success for a creation, and its readable data is used as it is.
        QTest::newRow("201 Created") << 201 << QByteArray(R"({"data":{"id":43}})") << true << "43";
    }
    void aCreatedSaleIsNeverAFailure()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        SignedInFixture f;
        f.server.on("POST", kSalesPath, FakeResponse::json(status, body));
        CartNotifier cart;
        fillMixedCart(cart, QStringLiteral("500"));
        auto feedback = std::make_shared<RecordingFeedback>();
        // Gives a name and a phone without a party id, so a record built from the request has
        // something to show as its customer.
        const SaleCreateOutcome outcome
            = awaitTask(saleRepo().createSale(feedback, f.container, requestOf(cart, cart.totalPayableAmount),
                QStringLiteral("Walk-in Ann"), QStringLiteral("01710000001")));
        QVERIFY(outcome.created());
        QTEST(outcome.saleFromServer, "fromServer");
        QTEST(outcome.sale->id ? outcome.sale->id->toString() : QStringLiteral("empty"), "id");
        // Not even a warning is shown when the answer was unreadable; saleFromServer is how the
        // caller can tell.
        QCOMPARE(feedback->notices(), QStringList());
        // The checks below apply to the record built from the request. A sale from the server,
        // like the one with just the id 43, need not have these members, and the arrows would
        // dereference empty optionals.
        if (!outcome.saleFromServer) {
            // What was sent stands in for what could not be read.
            QCOMPARE(outcome.sale->totalAmount->toString(), QStringLiteral("320.0"));
            QCOMPARE(outcome.sale->party.name, std::optional<QString>(QStringLiteral("Walk-in Ann")));
            QCOMPARE(
                outcome.sale->meta->customerPhone, std::optional<QString>(QStringLiteral("01710000001")));
            // One line for each of the three items in the cart.
            QCOMPARE(outcome.sale->salesDetails->size(), 3);
            QCOMPARE(outcome.sale->salesDetails->at(0).product->productName,
                std::optional<QString>(QStringLiteral("Item 1")));
        }
    }

    void failedAndUnconfirmedWrites()
    {
        SignedInFixture f;
        CartNotifier cart;
        fillMixedCart(cart, QStringLiteral("500"));
        // One request serves each attempt below, so the different outcomes come from the server's
        // answers alone.
        const SaleRequest request = requestOf(cart, cart.totalPayableAmount);

        // Refused by the server: the error bar and no sale.
        f.server.on("POST", kSalesPath,
            FakeResponse::json(422, R"({"errors":{"party_id":["Credit limit exceeded"]}})"));
        auto refused = std::make_shared<RecordingFeedback>();
        const SaleCreateOutcome refusal = awaitTask(saleRepo().createSale(refused, f.container, request));
        QCOMPARE(refusal.status, SaleWriteStatus::Refused);
        // A refusal carries no sale, so callers have to check the status or created() before they
        // dereference it.
        QVERIFY(!refusal.sale);
        // The dismissal comes first, ahead of the error bar.
        QCOMPARE(refused->events, QStringList({ "dismiss", "snack-error:Credit limit exceeded" }));

        // The connection drops once the request is out: it may have been recorded.
        f.server.clear();
        // The server was cleared just before, so the refused POST above is no longer counted and
        // the size of 1 below speaks for this attempt alone.
        f.server.on("POST", kSalesPath, FakeResponse::droppedConnection());
        auto lost = std::make_shared<RecordingFeedback>();
        const SaleCreateOutcome unconfirmed = awaitTask(saleRepo().createSale(lost, f.container, request));
        QCOMPARE(unconfirmed.status, SaleWriteStatus::Unconfirmed);
        QVERIFY(orvella::test::sentRequestsArrived(f.server)); // a resend would arrive by now
        // Exactly one request: repeating it after a lost connection could record the sale twice.
        QCOMPARE(f.server.requestsTo("POST", kSalesPath).size(), 1);
        // Checked first, because the at() calls below need both events.
        QCOMPARE(lost->events.size(), 2);
        QCOMPARE(lost->events.at(0), QStringLiteral("dismiss"));
        QVERIFY2(lost->events.at(1).startsWith(QLatin1String("snack-error:"))
                && lost->events.at(1).endsWith(QString::fromLatin1(SaleRepo::kCreateUnconfirmed)),
            qPrintable(lost->events.at(1)));
        QVERIFY(!lost->events.at(1).contains(QLatin1String("Exception: ")));
        // One warning, in ended sentences: the transport's text, then the sale's own warning
        // (the general one about the request says the same and is left out).
        QVERIFY2(!lost->events.at(1).contains(HttpClient::mayHaveReachedServer()), qPrintable(lost->events.at(1)));
        // Asks for a first sentence that starts without a blank and ends in a full stop,
        // exclamation mark or question mark, followed by one space and the warning about the sale.
        static const QRegularExpression sentences(QStringLiteral("^snack-error:[^ ].*[.!?] The sale may have been recorded"));
        QVERIFY2(sentences.match(lost->events.at(1)).hasMatch(), qPrintable(lost->events.at(1)));

        auto lostUpdate = std::make_shared<RecordingFeedback>();
        f.server.on("POST", kSalesPath + QStringLiteral("/41"), FakeResponse::droppedConnection());
        // An update may be unconfirmed as well, but it has a warning of its own, since what is in
        // doubt is a change and not a new sale.
        QCOMPARE(awaitTask(saleRepo().updateSale(lostUpdate, f.container, JsonNumber::integer(41), request)),
            SaleWriteStatus::Unconfirmed);
        QVERIFY(lostUpdate->events.at(1).endsWith(QString::fromLatin1(SaleRepo::kUpdateUnconfirmed)));
    }

    // A sale the server takes and never answers ends at the write bound, unconfirmed, told in
    // one warning: the time-out, then the sale's own sentence.
    void aSaleWithoutAnAnswerIsUnconfirmed()
    {
        SignedInFixture f;
        CartNotifier cart;
        fillMixedCart(cart, QStringLiteral("500"));
        f.server.on("POST", kSalesPath, FakeResponse::hanging());
        // Short bounds keep the test quick. The setting is global and outlives this test, so it
        // has to be put back below.
        setRequestTimeouts({ std::chrono::milliseconds(200), std::chrono::milliseconds(300) });
        auto feedback = std::make_shared<RecordingFeedback>();
        std::optional<SaleCreateOutcome> outcome;
        try {
            // The 5000 is how long the test itself will wait, far above the bounds of 200 and 300
            // ms, so it is the request's own time-out that ends the call.
            outcome = awaitTask(saleRepo().createSale(feedback, f.container, requestOf(cart, cart.totalPayableAmount)), 5000);
        } catch (const std::exception&) {
        }
        // Restored before the first check, because a failing QVERIFY returns at once and would
        // leave the short bounds to later tests. The catch block above swallows exceptions for the
        // same reason; the empty outcome then reports them.
        setRequestTimeouts({});
        QVERIFY(outcome);
        QCOMPARE(outcome->status, SaleWriteStatus::Unconfirmed);
        QCOMPARE(feedback->events, QStringList({ "dismiss",
            "snack-error:" + HttpClient::noAnswerInTime() + u' ' + QString::fromLatin1(SaleRepo::kCreateUnconfirmed) }));
        // Running out of time does not lead to a second attempt either.
        QCOMPARE(f.server.requestsTo("POST", kSalesPath).size(), 1);
    }

    // When the request never left, the outcome is Failed and not Unconfirmed: nothing can have
    // been recorded, so trying again is harmless. An empty request will do, as neither attempt
    // gets as far as sending it.
    void nothingSentIsAPlainFailure()
    {
        SignedInFixture f;
        SaleRequest request;
        auto unreadable = std::make_shared<RecordingFeedback>();
        // The picture is opened before anything is sent, so a path that does not exist stops the
        // update early. The message gives the file name without its folders.
        QCOMPARE(awaitTask(saleRepo().updateSale(unreadable, f.container, JsonNumber::integer(41), request,
                     QStringLiteral("/no/such/folder/photo.png"))),
            SaleWriteStatus::Failed);
        QCOMPARE(unreadable->events.size(), 2);
        QVERIFY(unreadable->events.at(1).startsWith(
            QLatin1String("snack-error:Cannot open the picture photo.png")));

        // A container of its own, without the session that the fixture's container has.
        state::ProviderContainer signedOut;
        auto noSession = std::make_shared<RecordingFeedback>();
        const SaleCreateOutcome outcome = awaitTask(saleRepo().createSale(noSession, signedOut, request));
        QCOMPARE(outcome.status, SaleWriteStatus::Failed);
        QCOMPARE(noSession->events, QStringList({ "dismiss", "snack-error:No signed-in session" }));
        // The count covers both attempts, and also shows that setting up the fixture sends no
        // request.
        QCOMPARE(f.server.requestCount(), 0);
    }
};

// Gives the tests a QCoreApplication, whose event loop serves the tasks and the network, without
// needing a display.
QTEST_GUILESS_MAIN(TestSaleRepo)
#include "test_sale_repo.moc"
