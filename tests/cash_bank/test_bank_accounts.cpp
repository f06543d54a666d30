/*
 * Checks how bank accounts are parsed, written to request bodies, fetched, created, updated and
 * deleted, with a scripted server in place of the real one. The parsing cases feed JSON text
 * straight to the list model, while the others script replies on a fixture's server, run a
 * provider or repository call through the fixture's container and wait for it to finish. A
 * repository call is then judged by its boolean result, the ordered strings its feedback recorded
 * and the requests the server received. Each test builds its own fixtures, so the tests share
 * nothing but constant data and can run in any order.
 */
#include "cash_bank/logic/bank_account_repo.h"
#include "core/json/json_error.h"
#include "core/records/bank_account_list_model.h"
#include "core/records/bank_account_provider.h"
#include "support/request_barrier.h"
#include "support/await_task.h"
#include "support/json_parsers.h"
#include "support/recording_feedback.h"
#include "support/signed_in_fixture.h"

#include <QtTest>

#include <memory>

using namespace orvella;
using namespace orvella::cash_bank;
using orvella::test::FakeResponse;
using orvella::test::SignedInFixture;

namespace {

// Three rows of falling completeness: every field set, explicit nulls, then members left out.
// Tests rely on both the row count and the row positions.
const QByteArray kBanks = R"({"message":"Bank list","data":[
  {"id":7,"name":"City Bank","meta":{"account_number":"0012","ifsc_code":"CITY0001","upi_id":"shop@city",
   "bank_name":"City","account_holder":"Kiosk Ltd"},"show_in_invoice":1,"opening_date":"2024-01-01",
   "opening_balance":1500,"balance":2400.5,"status":1},
  {"id":8,"name":null,"meta":null,"show_in_invoice":0},
  {"name":"No id","show_in_invoice":null}
]})";

BankMeta details()
{
    BankMeta meta;
    meta.accountNumber = QStringLiteral("0012");
    // Assigning a null QString still fills the optional, so this field is written as "" in a body.
    // A field never assigned is written as null.
    meta.ifscCode = QString();
    meta.upiId = QStringLiteral("shop@city");
    meta.bankName = QStringLiteral("City");
    meta.accountHolder = QStringLiteral("Kiosk Ltd");
    return meta;
}

// The page's feedback, shared with the repository.
std::shared_ptr<RecordingFeedback> feedback()
{
    // A new recorder for each call keeps the events of one operation out of the next one's
    // expected list. The test holds on to its pointer to read them afterwards.
    return std::make_shared<RecordingFeedback>();
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for its namesake. awaitFailure is therefore kept outside the slots section.
class TestBankAccounts final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheList()
    {
        // The parser name is the failure message, telling which parser disagreed. A failed check
        // inside the lambda returns from the lambda only, not from the test.
        forEachParser(kBanks, [](JsonView root, const char* parser) {
            const BankListModel list = BankListModel::fromJson(root);
            // The size is checked first because the lines below index rows 0 to 2.
            QVERIFY2(list.data && list.data->size() == 3, parser);
            const BankData& city = list.data->at(0);
            QCOMPARE(city.id->toString(), QStringLiteral("7"));
            QCOMPARE(city.meta->ifscCode, std::optional<QString>(QStringLiteral("CITY0001")));
            QCOMPARE(city.openingBalance->toString(), QStringLiteral("1500"));
            QCOMPARE(city.balance->toString(), QStringLiteral("2400.5"));
            QVERIFY(city.showsInInvoice());
            QVERIFY(!list.data->at(1).meta); // null details: none, still listed
            QVERIFY(!list.data->at(1).showsInInvoice());
            // A row without an id is kept in the list, so code using the list must test the id
            // before reading it.
            QVERIFY(!list.data->at(2).id);
            QVERIFY(!list.data->at(2).showsInInvoice());
        });
        // With no "data" member the optional stays empty, yet accounts() still gives an empty list
        // that callers can loop over.
        forEachParser(R"({"message":"none"})", [](JsonView root, const char*) {
            const BankListModel list = BankListModel::fromJson(root);
            QVERIFY(!list.data);
            QVERIFY(list.accounts().isEmpty());
        });
    }

    void wrongKindsFailTheList_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("member");
        // The first row is valid and the second is not: one bad row fails the whole list rather
        // than being skipped.
        QTest::newRow("id as text") << QByteArray(R"({"data":[{"id":7},{"id":"8"}]})") << "id";
        QTest::newRow("show_in_invoice as text")
            << QByteArray(R"({"data":[{"show_in_invoice":"1"}]})") << "show_in_invoice";
        // Text is refused even when it would read as a number.
        QTest::newRow("balance as text") << QByteArray(R"({"data":[{"balance":"10.5"}]})") << "balance";
        // The error names the innermost member, account_number, and not the meta object around it.
        QTest::newRow("detail as a number")
            << QByteArray(R"({"data":[{"meta":{"account_number":12}}]})") << "account_number";
        QTest::newRow("data as an object") << QByteArray(R"({"data":{}})") << "data";
        QTest::newRow("message as a number") << QByteArray(R"({"message":1,"data":[]})") << "message";
    }
    void wrongKindsFailTheList()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, member);
        forEachParser(body, [&](JsonView root, const char* parser) {
            try {
                BankListModel::fromJson(root);
                // Reached only when parsing returns normally, which means the wrong kind was
                // accepted.
                QFAIL(parser);
            } catch (const JsonError& e) {
                QCOMPARE(QString::fromStdString(e.member()), member);
            }
        });
    }

    void detailsAndBodies()
    {
        // Unset details are sent as explicit nulls, not left out.
        QCOMPARE(toQString(toJsonText(BankMeta().toApiMetaJson())),
            QStringLiteral(R"({"account_number":null,"ifsc_code":null,"upi_id":null,"bank_name":null,)"
                           R"("account_holder":null})"));
        // The comparison is on exact text, so member order counts. The name keeps its spaces, the
        // details sit at the top level instead of under "meta", and real(1500.0) keeps its ".0",
        // where integer(1500) in createAndUpdate gives 1500.
        QCOMPARE(toQString(toJsonText(BankRepo::buildBody(details(), QStringLiteral(" City "),
                     JsonNumber::real(1500.0), QStringLiteral("2024-01-01"), 1))),
            QStringLiteral(
                R"({"name":" City ","branch_id":null,"opening_balance":1500.0,)"
                R"("opening_date":"2024-01-01","show_in_invoice":1,"account_number":"0012",)"
                R"("ifsc_code":"","upi_id":"shop@city","bank_name":"City","account_holder":"Kiosk Ltd"})"));
    }

    void providerFetchesAndFails()
    {
        SignedInFixture f;
        f.server.on("GET", "/api/v1/banks", FakeResponse::json(kBanks));
        const BankListModel list = awaitTask(f.container.future(bankListProvider));
        QCOMPARE(list.accounts().size(), 3);
        QCOMPARE(f.server.lastRequest().header("Authorization"), QByteArray("Bearer tok"));

        SignedInFixture failing;
        failing.server.on("GET", "/api/v1/banks", FakeResponse::json(500, R"({"message":"boom"})"));
        // The message carries the status but not the server's "boom".
        QCOMPARE(QString::fromLatin1(awaitFailure(failing)),
            QStringLiteral("Failed to fetch bank list. Status: 500"));

        SignedInFixture garbled;
        garbled.server.on("GET", "/api/v1/banks", FakeResponse::json(R"({"data":[{"id":"7"}]})"));
        QVERIFY(
            QString::fromLatin1(awaitFailure(garbled)).contains(QLatin1String("Member \"id\" of BankData")));
    }

    void createAndUpdate()
    {
        SignedInFixture f;
        QVERIFY(f.signedIn());
        f.server.on("GET", "/api/v1/banks", FakeResponse::json(kBanks));
        QObject page;
        auto watching = f.container.watch(bankListProvider, &page, [] {});
        // Waiting for the first load fixes the count: one GET now, so a total of two after the
        // create proves a refetch.
        QVERIFY(orvella::test::waitUntil([&] { return f.container.read(bankListProvider).hasData(); }));

        f.server.on("POST", "/api/v1/banks", FakeResponse::json(201, R"({"message":"Saved"})"));
        auto created = feedback();
        QVERIFY(awaitTask(BankRepo().createBank(created, f.container, details(), QStringLiteral("City"),
            JsonNumber::integer(1500), QStringLiteral("2024-01-01"), 0)));
        const auto post = f.server.requestsTo("POST", "/api/v1/banks").at(0);
        QCOMPARE(post.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(post.body,
            QByteArray(R"({"name":"City","branch_id":null,"opening_balance":1500,)"
                       R"("opening_date":"2024-01-01","show_in_invoice":0,"account_number":"0012",)"
                       R"("ifsc_code":"","upi_id":"shop@city","bank_name":"City",)"
                       R"("account_holder":"Kiosk Ltd"})"));
        // The busy notice is dismissed before the result is shown, and the page closes last.
        QCOMPARE(
            created->events, QStringList({ "busy:Creating Bank...", "dismiss", "snack:Saved", "close" }));
        // The watched list is fetched again.
        QVERIFY(orvella::test::waitUntil(
            [&] { return f.server.requestsTo("GET", "/api/v1/banks").size() == 2; }));

        f.server.on("POST", "/api/v1/banks/7", FakeResponse::json(200, R"({"data":{}})"));
        auto updated = feedback();
        QVERIFY(awaitTask(BankRepo().updateBank(updated, f.container, JsonNumber::integer(7), BankMeta(),
            QStringLiteral("City"), JsonNumber::real(10.5), QStringLiteral("2024-02-01"), 1)));
        const QByteArray body = f.server.requestsTo("POST", "/api/v1/banks/7").at(0).body;
        QVERIFY(body.startsWith(R"({"name":"City","branch_id":null,"opening_balance":10.5,)"));
        // The update travels as a POST, with the "_method" member appended after the details to
        // mark it as a put.
        QVERIFY(body.endsWith(R"("account_holder":null,"_method":"put"})"));
        // The reply holds no message, so the built-in text is shown.
        QCOMPARE(updated->notices(), QStringList { "snack:Bank Account updated successfully" });

        // An update counts 200 only.
        f.server.on("POST", "/api/v1/banks/7", FakeResponse::json(201, R"({"message":"Queued"})"));
        auto queued = feedback();
        QVERIFY(!awaitTask(BankRepo().updateBank(queued, f.container, JsonNumber::integer(7), BankMeta(),
            QStringLiteral("City"), JsonNumber(), QString(), 0)));
        // The server's own message follows the prefix even though 201 is a success status in HTTP.
        QCOMPARE(queued->notices(), QStringList { "snack-error:Update failed: Queued" });
    }

    void refusalsAndFailures()
    {
        // This user's visibility lists only "read" for banks, so creating is refused.
        SignedInFixture clerk(R"({"id":3,"visibility":{"banks":{"read":"1"}}})");
        QVERIFY(clerk.signedIn());
        auto refused = feedback();
        QVERIFY(!awaitTask(BankRepo().createBank(
            refused, clerk.container, details(), QStringLiteral("City"), JsonNumber(), QString(), 0)));
        QCOMPARE(refused->notices(), QStringList { "snack-error:Creation failed: Unknown error" });
        // The notice is the same as for the 502 below; only the absence of a POST shows that the
        // refusal came before sending.
        QVERIFY(clerk.server.requestsTo("POST", "/api/v1/banks").isEmpty());

        SignedInFixture f;
        QVERIFY(f.signedIn());
        f.server.on("POST", "/api/v1/banks", FakeResponse::html(502, "<html>proxy</html>"));
        auto page = feedback();
        QVERIFY(!awaitTask(BankRepo().createBank(
            page, f.container, details(), QStringLiteral("City"), JsonNumber(), QString(), 0)));
        QCOMPARE(page->notices(), QStringList { "snack-error:Creation failed: Unknown error" });

        // The status decides: an account created with 200 is created whatever the body holds.
        f.server.on("POST", "/api/v1/banks", FakeResponse::text(200, "ok"));
        auto notJson = feedback();
        QVERIFY(awaitTask(BankRepo().createBank(
            notJson, f.container, details(), QStringLiteral("City"), JsonNumber(), QString(), 0)));
        QCOMPARE(notJson->notices(), QStringList { "snack:Bank Account created successfully" });
        // A body that isn't JSON must not cause a second dismissal.
        QCOMPARE(notJson->events.count(QStringLiteral("dismiss")), 1);
    }

    void deletion()
    {
        SignedInFixture f;
        QVERIFY(f.signedIn());
        f.server.on("DELETE", "/api/v1/banks/7", FakeResponse::text(200, "")); // the body is not read
        auto deleted = feedback();
        QVERIFY(awaitTask(BankRepo().deleteBank(deleted, f.container, JsonNumber::integer(7))));
        // Unlike a create, a delete records no "close".
        QCOMPARE(deleted->events,
            QStringList({ "busy:Deleting...", "dismiss", "snack:Bank Account deleted successfully" }));

        f.server.on("GET", "/api/v1/banks", FakeResponse::json(kBanks));
        QObject page;
        auto watching = f.container.watch(bankListProvider, &page, [] {});
        QVERIFY(orvella::test::waitUntil([&] { return f.container.read(bankListProvider).hasData(); }));
        f.server.on("DELETE", "/api/v1/banks/8", FakeResponse::json(404, R"({"message":"Not here"})"));
        auto missing = feedback();
        QVERIFY(!awaitTask(BankRepo().deleteBank(missing, f.container, JsonNumber::integer(8))));
        QCOMPARE(missing->notices(), QStringList { "snack-error:Deletion failed: Not here" });
        // Proving that no refetch happened needs this wait first; otherwise a GET still on its way
        // would be missed by the count.
        QVERIFY(orvella::test::sentRequestsArrived(f.server));
        QCOMPARE(f.server.requestsTo("GET", "/api/v1/banks").size(), 1); // not invalidated

        f.server.closeConnections();
        f.server.on("DELETE", "/api/v1/banks/9", FakeResponse::droppedConnection());
        auto lost = feedback();
        QVERIFY(!awaitTask(BankRepo().deleteBank(lost, f.container, JsonNumber::integer(9))));
        // Only the prefix is compared, since the rest describes the connection error.
        QVERIFY(lost->notices().at(0).startsWith(
            QLatin1String("snack-error:An error occurred during deletion: ")));
    }

private:
    // Returns the error text of a failed list fetch. A fetch that succeeds gives "no failure", so
    // the caller's comparison fails with a readable value.
    static QByteArray awaitFailure(SignedInFixture& f)
    {
        try {
            awaitTask(f.container.future(bankListProvider));
        } catch (const std::exception& e) {
            // The text is copied into the QByteArray here, before the exception is destroyed.
            return e.what();
        }
        return "no failure";
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestBankAccounts)
#include "test_bank_accounts.moc"
