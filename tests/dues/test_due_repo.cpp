/*
 * Runs the due repository against a fake server: fetching the collections, fetching a party's open
 * invoices and posting a new collection. A test sets up a signed-in fixture, registers the
 * server's answers before the call, and then either runs the call to its end with awaitTask or
 * watches a provider until it settles. The fetching tests look at the query sent and the records
 * or errors that come back. The posting tests look at the body sent, the outcome returned, the
 * notices shown to the user and the requests that follow the POST, because a recorded collection
 * makes six other lists load again.
 */
#include "due_fixtures.h"

#include "core/net/api_error.h"
#include "core/session/business_info_provider.h"
#include "dues/logic/due_providers.h"
#include "dues/logic/due_repo.h"
#include "home/logic/home_providers.h"
#include "parties/logic/party_providers.h"
#include "purchases/logic/purchase_providers.h"
#include "sales/logic/sale_providers.h"
#include "support/request_barrier.h"
#include "support/await_task.h"
#include "support/recording_feedback.h"
#include "support/signed_in_fixture.h"

#include <QtTest>

#include <memory>

using namespace orvella;
using namespace orvella::dues;
using orvella::test::FakeResponse;
using orvella::test::RecordedRequest;
using orvella::test::SignedInFixture;
using orvella::test::waitUntil;

namespace {

// The list is fetched with GET and a collection is sent with POST on this same path, so the method
// has to be given wherever an answer is registered or requests are looked up.
const QString kDuesPath = QStringLiteral("/api/v1/dues");

// Only a null text becomes an absent argument. An empty one is passed on as a value, so the rows
// can test both: QString() gives nullopt, while "" gives an optional holding an empty text.
std::optional<QString> given(const QString& text)
{
    return text.isNull() ? std::nullopt : std::optional(text);
}

// The party and the date are fixed so that the body sent can be compared with literal text. The
// amount paid is not added up from the rows, so the caller has to pass a figure that agrees with
// them.
DueCollectRequest request(std::optional<QString> invoice, QList<sales::PaymentEntry> rows, JsonNumber paid)
{
    DueCollectRequest r;
    r.partyId = JsonNumber::integer(12);
    r.invoiceNumber = std::move(invoice);
    r.paymentDate = QStringLiteral("2025-03-01T10:15:30.250");
    r.payments = std::move(rows);
    r.payDueAmount = paid;
    return r;
}

// The names come in the order in which the object is iterated, which lets a test check the order
// of the members too.
QStringList keysOf(const Json& body)
{
    QStringList keys;
    for (const auto& [key, value] : body.items())
        keys << QString::fromStdString(key);
    return keys;
}

// The paths asked for after the first POST, in the order they arrived.
QStringList pathsAfterPost(const orvella::test::FakeServer& server)
{
    QStringList paths;
    bool afterPost = false;
    for (const RecordedRequest& r : server.requests()) {
        // Tested before the flag is updated, so the first POST itself is left out: a GET, a POST
        // and another GET give just the last path.
        if (afterPost)
            paths << r.path;
        afterPost = afterPost || r.method == "POST";
    }
    return paths;
}

// Built at program start from kCollection, which is defined earlier in this translation unit and
// is therefore ready by then.
const QByteArray kCollected = "{\"message\":\"Due collected\",\"data\":" + dues_test::kCollection + "}";

} // namespace

class TestDueRepo final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The dates reach the query only with custom_date, and only when both are there. If one is
    // missing the type goes alone, so a start of 2025-01-01 with an empty end gives
    // duration=custom_date.
    void listQueries_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("query");
        QTest::newRow("no period") << QString() << QString() << QString() << QString();
        // The type is empty but not null, so given() hands it on as a value and the repository
        // itself has to leave it out of the query.
        QTest::newRow("an empty type") << "" << "2025-01-01" << "2025-01-31" << QString();
        QTest::newRow("today") << "today" << QString() << QString() << "duration=today";
        QTest::newRow("dates only go with a custom period")
            << "last_month" << "2025-01-01" << "2025-01-31" << "duration=last_month";
        QTest::newRow("custom with both dates")
            << "custom_date" << "2025-01-01" << "2025-01-31"
            << "duration=custom_date&from_date=2025-01-01&to_date=2025-01-31";
        // The end is an empty text here, while the start in the next row is absent altogether.
        // Both count as missing.
        QTest::newRow("custom without its end") << "custom_date" << "2025-01-01" << "" << "duration=custom_date";
        QTest::newRow("custom without its start") << "custom_date" << QString() << "2025-01-31"
                                                  << "duration=custom_date";
    }
    void listQueries()
    {
        QFETCH(QString, type);
        QFETCH(QString, from);
        QFETCH(QString, to);
        SignedInFixture f;
        f.server.on("GET", kDuesPath, FakeResponse::json("{\"data\":[" + dues_test::kCollection + "]}"));
        const QList<DueCollection> list
            = awaitTask(dueRepo().fetchDueCollectionList(f.sessionContext, given(type), given(from), given(to)));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.at(0).invoiceNumber, std::optional<QString>(QStringLiteral("S-00041")));
        const RecordedRequest r = f.server.lastRequest();
        QCOMPARE(r.path, kDuesPath);
        // The raw query is compared whole, so the order of its parameters counts. A request
        // without a query gives an empty text, which equals the null QString of the rows that
        // expect none.
        QTEST(QString::fromUtf8(r.rawQuery), "query");
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(r.header("Accept"), QByteArray("application/json"));
    }

    // The error column is a fragment of the expected message. A status such as 500 is reported
    // with its code, and a 200 that does not read is reported with the member at fault.
    void listFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("another status") << 500 << QByteArray(R"({"message":"x"})")
                                        << "Failed to fetch Due List. Status code: 500";
        QTest::newRow("no list") << 200 << QByteArray(R"({"data":{}})") << "data";
        // One unreadable record fails the whole list; it is not skipped to show the others.
        QTest::newRow("a number sent as text fails the list")
            << 200 << QByteArray(R"({"data":[{"payDueAmount":"10"}]})") << "payDueAmount";
        QTest::newRow("a payment type without an integer id")
            << 200 << QByteArray(R"({"data":[{"payment_type":{"id":"1","name":"Cash"}}]})") << "id";
    }
    void listFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        SignedInFixture f;
        f.server.on("GET", kDuesPath, FakeResponse::json(status, body));
        // The cached list shows the failure as its error state.
        state::ProviderContainer& c = f.container;
        auto watch = c.watch(dueCollectionListProvider, this, [](const auto&) {});
        // The failure arrives as the provider's state and not as an exception, so the test polls
        // until that state shows.
        QVERIFY(waitUntil([&] { return c.read(dueCollectionListProvider).hasError(); }));
        QFETCH(QString, error);
        QVERIFY2(c.read(dueCollectionListProvider).errorMessage().contains(error),
            qPrintable(c.read(dueCollectionListProvider).errorMessage()));
    }

    // The bodies carry both lists, numbered S- and P-, so the numbers that come back tell which
    // list was taken. Only the exact text "Supplier" selects the purchases.
    void invoiceListByPartyType_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("invoices");
        QTest::newRow("a customer's sales")
            << QByteArray(R"({"data":{"id":12,"due":900,"type":"Retailer",)"
                          R"("sales_dues":[{"invoiceNumber":"S-1","dueAmount":100}],)"
                          R"("purchases_dues":[{"invoiceNumber":"P-1"}]}})")
            << QStringList { "S-1" };
        // Two purchases, so that the order of the list is checked as well as its choice.
        QTest::newRow("a supplier's purchases")
            << QByteArray(R"({"data":{"id":12,"due":900,"type":"Supplier",)"
                          R"("sales_dues":[{"invoiceNumber":"S-1"}],"purchases_dues":[{"invoiceNumber":"P-1"},)"
                          R"({"invoiceNumber":"P-2"}]}})")
            << QStringList { "P-1", "P-2" };
        QTest::newRow("a lower-case supplier reads sales")
            << QByteArray(R"({"data":{"id":12,"type":"supplier","sales_dues":[{"invoiceNumber":"S-1"}],)"
                          R"("purchases_dues":[{"invoiceNumber":"P-1"}]}})")
            << QStringList { "S-1" };
    }
    void invoiceListByPartyType()
    {
        QFETCH(QByteArray, body);
        SignedInFixture f;
        f.server.on("GET", QStringLiteral("/api/v1/invoices"), FakeResponse::json(body));
        state::ProviderContainer& c = f.container;
        auto watch = c.watch(dueInvoiceListProvider(12), this, [](const auto&) {});
        QVERIFY(waitUntil([&] { return c.read(dueInvoiceListProvider(12)).hasValue(); }));
        // Copied into a local because the loop below walks a list that belongs to it.
        const DueCollectionInvoice answer = *c.read(dueInvoiceListProvider(12)).value();
        QStringList numbers;
        // value() throws if the answer has no list, so a missing list cannot pass for an empty
        // one.
        for (const SalesDuesInvoice& invoice : answer.salesDues.value())
            numbers << invoice.invoiceNumber.value_or(QString());
        QTEST(numbers, "invoices");
        // The 12 given to the provider has to turn up as the party in the query.
        QCOMPARE(f.server.lastRequest().rawQuery, QByteArray("party_id=12"));

        // The second half calls the repository directly, so the failure is thrown as an ApiError.
        // Its message is a fixed text that holds neither the 404 nor the server's "No".
        f.server.on("GET", QStringLiteral("/api/v1/invoices"), FakeResponse::json(404, R"({"message":"No"})"));
        try {
            awaitTask(dueRepo().fetchDueInvoiceList(f.sessionContext, 12));
            // Without this, a call that succeeded would let the test pass. QFAIL returns from the
            // test, so the handler below does not see it.
            QFAIL("no failure");
        } catch (const ApiError& e) {
            QCOMPARE(e.message(), QStringLiteral("Failed to fetch Sales List"));
        }
    }

    // A collection against the general due still sends invoiceNumber, as null, and a cash row
    // still sends cheque_number, as an empty text.
    void collectRequest_data()
    {
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("the general due in cash")
            << false << 1
            << QByteArray(R"({"party_id":12,"invoiceNumber":null,"paymentDate":"2025-03-01T10:15:30.250",)"
                          R"("payments":[{"type":"Cash","amount":150,"cheque_number":""}],"payDueAmount":150})");
        QTest::newRow("an invoice in cash and by cheque")
            << true << 2
            << QByteArray(R"({"party_id":12,"invoiceNumber":"S-00041","paymentDate":"2025-03-01T10:15:30.250",)"
                          R"("payments":[{"type":"Cash","amount":100,"cheque_number":""},)"
                          R"({"type":"Cheque","amount":50.5,"cheque_number":"778"}],"payDueAmount":150.5})");
    }
    void collectRequest()
    {
        QFETCH(bool, invoice);
        QFETCH(int, rows);
        SignedInFixture f;
        QVERIFY(f.signedIn());
        f.server.on("POST", kDuesPath, FakeResponse::json(kCollected));
        QList<sales::PaymentEntry> payments;
        if (rows == 1) {
            payments = { sales::PaymentEntry { QStringLiteral("Cash"), QStringLiteral("150"), QString() } };
        } else {
            // Amounts are held as typed text but must be sent as numbers: 100.00 becomes 100 and
            // 50.5 stays 50.5, which together make the 150.5 given as paid below.
            payments = { sales::PaymentEntry { QStringLiteral("Cash"), QStringLiteral("100.00"), QString() },
                sales::PaymentEntry { QStringLiteral("Cheque"), QStringLiteral("50.5"), QStringLiteral("778") } };
        }
        const JsonNumber paid = rows == 1 ? JsonNumber::integer(150) : JsonNumber::real(150.5);
        auto feedback = std::make_shared<RecordingFeedback>();
        const DueCollectOutcome outcome = awaitTask(dueRepo().dueCollect(feedback, f.container,
            request(invoice ? std::optional(QStringLiteral("S-00041")) : std::nullopt, payments, paid)));
        QCOMPARE(outcome.status, DueCollectStatus::Collected);

        const QList<RecordedRequest> posts = f.server.requestsTo("POST", kDuesPath);
        // Exactly one POST may go out, since sending the same body again could record the
        // collection twice.
        QCOMPARE(posts.size(), 1);
        const Json sent = parseJson(posts.at(0).body);
        QFETCH(QByteArray, body);
        const Json expected = parseJson(body);
        // Both rows expect all five keys in this order, whether or not an invoice was given.
        QCOMPARE(keysOf(sent), (QStringList { "party_id", "invoiceNumber", "paymentDate", "payments", "payDueAmount" }));
        // Numbers by value: 100.00 typed is the number 100.
        QCOMPARE(sent, expected);
        QCOMPARE(posts.at(0).header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(posts.at(0).header("Accept"), QByteArray("application/json"));
        QCOMPARE(posts.at(0).header("Authorization"), QByteArray("Bearer tok"));
    }

    // What counts is whether the server recorded the due. A 200 whose body cannot be read still
    // did, so it gives a success notice and a refresh, with a status of its own. The refusals
    // recorded nothing, so they give an error and leave the lists alone.
    void collectOutcomes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("refreshed");
        QTest::newRow("200 with the collection") << 200 << kCollected << int(DueCollectStatus::Collected)
                                                 << QStringList { "toast-ok:Collected successful!" } << true;
        QTest::newRow("201 is a collection too") << 201 << kCollected << int(DueCollectStatus::Collected)
                                                 << QStringList { "toast-ok:Collected successful!" } << true;
        // The amount is sent as text, which fails the reading. Reporting that as a failed
        // collection would invite the user to collect the same due again.
        QTest::newRow("200 whose collection does not read was still recorded")
            << 200 << QByteArray(R"({"data":{"id":31,"payDueAmount":"150"}})")
            << int(DueCollectStatus::CollectedUnread)
            << QStringList { QStringLiteral("toast-ok:") + DueRepo::kCollectedUnread } << true;
        QTest::newRow("200 that is no JSON was still recorded")
            << 200 << QByteArray("Saved") << int(DueCollectStatus::CollectedUnread)
            << QStringList { QStringLiteral("toast-ok:") + DueRepo::kCollectedUnread } << true;
        // The order of the events matters: the busy notice is dismissed before the error is shown.
        QTest::newRow("422 shows the server's message")
            << 422 << QByteArray(R"({"message":"The payments field is required."})") << int(DueCollectStatus::Refused)
            << QStringList { "dismiss", "snack-error:Due creation failed: The payments field is required." }
            << false;
        // The answer is valid JSON but has no message, so the notice falls back to "Unknown
        // error".
        QTest::newRow("a refusal without a message")
            << 400 << QByteArray(R"({"errors":{}})") << int(DueCollectStatus::Refused)
            << QStringList { "dismiss", "snack-error:Due creation failed: Unknown error" } << false;
    }
    void collectOutcomes()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, answer);
        SignedInFixture f;
        QVERIFY(f.signedIn());
        // "Saved" does not start with a brace and is served as plain text; the other answers are
        // JSON objects.
        f.server.on("POST", kDuesPath,
            answer.startsWith('{') ? FakeResponse::json(code, answer) : FakeResponse::text(code, answer));
        // The test keeps its own share of the recorder so that the events can be read after the
        // call has ended.
        auto feedback = std::make_shared<RecordingFeedback>();
        const DueCollectOutcome outcome = awaitTask(dueRepo().dueCollect(feedback, f.container,
            request(std::nullopt, { sales::PaymentEntry { QStringLiteral("Cash"), QStringLiteral("150"), QString() } },
                JsonNumber::integer(150))));
        QTEST(int(outcome.status), "status");
        // A collection is handed back only with the status Collected. CollectedUnread has none,
        // although the due was recorded.
        QCOMPARE(outcome.collection.has_value(), outcome.status == DueCollectStatus::Collected);
        // The request paid 150 while the sample answer says 500.0, so this figure can only have
        // come from the server's answer.
        if (outcome.collection)
            QCOMPARE(outcome.collection->payDueAmount, std::optional(JsonNumber::real(500.0)));
        QTEST(feedback->events, "events");
        QCOMPARE(f.server.requestsTo("POST", kDuesPath).size(), 1);
        QFETCH(bool, refreshed);
        if (refreshed) {
            // Six is the number of lists that are loaded again. Their requests may still be on the
            // way when the call returns, hence the wait.
            QVERIFY(waitUntil([&] { return pathsAfterPost(f.server).size() >= 6; }));
        } else {
            // An absence cannot be polled for, so requests already sent are given time to arrive
            // before the list of paths is checked to be empty.
            QVERIFY(orvella::test::sentRequestsArrived(f.server));
            QVERIFY(pathsAfterPost(f.server).isEmpty());
        }
    }

    void aCollectionRefreshesSixListsInOrder()
    {
        SignedInFixture f;
        QVERIFY(f.signedIn());
        f.server.on("POST", kDuesPath, FakeResponse::json(kCollected));
        // The order the lists start fetching in: each goes back to loading as it is refreshed.
        QStringList started;
        // Makes a callback that notes its name the first time its list is seen loading. Later
        // loading states of the same list are ignored, so they cannot disturb the order.
        const auto record = [&](const char* name) {
            return [&started, name](const auto& value) {
                if (value.isLoading() && !started.contains(QLatin1String(name)))
                    started << QString::fromLatin1(name);
            };
        };
        state::ProviderContainer& c = f.container;
        // The callbacks refer to started, which is declared earlier and so outlives these handles.
        std::vector<state::WatchHandle> watches;
        watches.push_back(c.watch(parties::partiesProvider, this, record("parties")));
        watches.push_back(c.watch(purchases::purchaseTransactionProvider, this, record("purchases")));
        watches.push_back(c.watch(sales::salesTransactionProvider, this, record("sales")));
        watches.push_back(c.watch(businessInfoProvider, this, record("business")));
        watches.push_back(c.watch(dueCollectionListProvider, this, record("dues")));
        watches.push_back(c.watch(home::summaryInfoProvider, this, record("summary")));
        // Every list has its first answer before the collection.
        QVERIFY(waitUntil([&] {
            return !c.read(parties::partiesProvider).isLoading() && !c.read(purchases::purchaseTransactionProvider).isLoading()
                && !c.read(sales::salesTransactionProvider).isLoading() && !c.read(businessInfoProvider).isLoading()
                && !c.read(dueCollectionListProvider).isLoading() && !c.read(home::summaryInfoProvider).isLoading();
        }));
        // Notices still pending from the first loads are let through before the names are cleared.
        // A name left over would keep the refresh of that list from being noted, because each name
        // is added once.
        orvella::test::drainEvents();
        started.clear();
        auto feedback = std::make_shared<RecordingFeedback>();
        awaitTask(dueRepo().dueCollect(feedback, f.container,
            request(std::nullopt, { sales::PaymentEntry { QStringLiteral("Cash"), QStringLiteral("1"), QString() } },
                JsonNumber::integer(1))));
        // Checked without waiting, so all six lists have to be loading again by the time
        // dueCollect has ended.
        QCOMPARE(started, (QStringList { "parties", "purchases", "sales", "business", "dues", "summary" }));
        // And each is asked for anew at the server (the answers arrive in any order).
        QStringList expected { "/api/v1/parties", "/api/v1/purchase", "/api/v1/sales", "/api/v1/business",
            "/api/v1/dues", "/api/v1/summary" };
        QVERIFY(waitUntil([&] { return pathsAfterPost(f.server).size() >= expected.size(); }));
        QStringList asked = pathsAfterPost(f.server);
        asked.sort();
        expected.sort();
        // Whole lists are compared, so a path asked for twice fails as much as one left out.
        QCOMPARE(asked, expected);
    }

    // The connection goes once the request is out: the user is told once that it may have been
    // recorded.
    void aLostConnectionMayHaveRecordedIt_data()
    {
        QTest::addColumn<bool>("reset");
        QTest::newRow("reset") << true;
        QTest::newRow("closed") << false;
    }
    // Without an answer there is no telling whether the server kept the collection. The outcome is
    // therefore Unconfirmed: it does not count as recorded, no list is loaded again, and the user
    // is warned instead of being told that it was refused.
    void aLostConnectionMayHaveRecordedIt()
    {
        QFETCH(bool, reset);
        SignedInFixture f;
        QVERIFY(f.signedIn());
        f.server.on("POST", kDuesPath, reset ? FakeResponse::resetConnection() : FakeResponse::droppedConnection());
        auto feedback = std::make_shared<RecordingFeedback>();
        const DueCollectOutcome outcome = awaitTask(dueRepo().dueCollect(feedback, f.container,
            request(std::nullopt, { sales::PaymentEntry { QStringLiteral("Cash"), QStringLiteral("1"), QString() } },
                JsonNumber::integer(1))));
        QCOMPARE(outcome.status, DueCollectStatus::Unconfirmed);
        QVERIFY(!outcome.recorded());
        QCOMPARE(feedback->events.size(), 2);
        QCOMPARE(feedback->events.at(0), QStringLiteral("dismiss"));
        // Only the beginning and the end of the message are fixed. The text between them depends
        // on the network error, so it is not compared.
        QVERIFY2(feedback->events.at(1).startsWith("snack-error:An error occurred: "), qPrintable(feedback->events.at(1)));
        QVERIFY(feedback->events.at(1).endsWith(QString::fromLatin1(DueRepo::kUnconfirmed)));
        // Counted over the whole message and in either case, so a second warning inside the
        // error's own text would be found too.
        QCOMPARE(feedback->events.at(1).count(QLatin1String("may have"), Qt::CaseInsensitive), 1);
        QVERIFY(orvella::test::sentRequestsArrived(f.server));
        QVERIFY(pathsAfterPost(f.server).isEmpty());
    }
};

// No window is shown here, so a core application is enough; its event loop is what the requests
// and the waiting run on.
QTEST_GUILESS_MAIN(TestDueRepo)
#include "test_due_repo.moc"
