/*
 * Checks how party data moves through the application: JSON into records and back, records into
 * lists, filters, badges and tile texts, and form values into the multipart fields of a save. The
 * network cases build a Fixture, script the fake server's answers, await the provider or
 * repository task, and then look at the result, the recorded feedback and the requests the server
 * received. Text is the common measure: records are compared as their written JSON and lists as
 * comma-joined names. Answers have to be scripted before the call that needs them, because the
 * fetch or save starts right away.
 */
#include "support/request_barrier.h"
#include "parties_fixture.h"

#include "core/json/json_error.h"
#include "core/json/json_view.h"
#include "core/records/party.h"
#include "parties/logic/country.h"
#include "parties/logic/customer.h"
#include "parties/logic/party_filter.h"
#include "parties/logic/party_form_values.h"
#include "parties/logic/party_providers.h"
#include "parties/logic/party_repository.h"
#include "parties/logic/party_type.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace orvella;
using namespace orvella::parties;
using orvella::test::FakeResponse;
using parties_test::Fixture;
using parties_test::textParts;

namespace {

// Reads a party from text with one parser or the other, as its toJson text, or
// "error:<member>" when the record is refused.
QString readWith(const QByteArray& text, bool fast)
{
    // Both branches end in the same written text, so the caller can compare the two parsers
    // directly. A refusal becomes text as well, which lets one string comparison cover good and
    // bad records; just the member's name is kept, not the wording of the error.
    try {
        if (fast) {
            const JsonDocument document = JsonDocument::parse(text);
            return toQString(toJsonText(Party::fromJson(document.root()).toJson()));
        }
        const Json tree = parseJson(text);
        return toQString(toJsonText(Party::fromJson(tree).toJson()));
    } catch (const JsonError& error) {
        return QStringLiteral("error:") + QString::fromStdString(error.member());
    }
}

// A party without a name shows as "-", so it still takes a place in the joined text and can't be
// mistaken for a dropped record. Order is kept, which makes the comparison sensitive to sorting
// too.
QString names(const QList<Party>& parties)
{
    QStringList out;
    for (const Party& p : parties)
        out << p.name.value_or(QStringLiteral("-"));
    return out.join(u',');
}

// The same text for lists that point at parties held elsewhere. Each pointer is dereferenced
// without a check, so the list must hold no null and the parties must outlive the call.
QString names(const QList<const Party*>& parties)
{
    QStringList out;
    for (const Party* p : parties)
        out << p->name.value_or(QStringLiteral("-"));
    return out.join(u',');
}

// For input that is meant to be readable: a JsonError is not caught here and would leave the test
// function as an exception. Cases that expect a refusal go through readWith instead.
Party partyFrom(const QByteArray& json)
{
    return Party::fromJson(parseJson(json));
}

// The members written between "name" and "meta" when none of them was received, in the order
// toJson writes them. It ends with a comma so that a row can append its "meta" part directly; a
// new member of the record in this range has to be added here at its written position.
const QByteArray kNullsTail =
    R"("business_id":null,"email":null,"type":null,"phone":null,"due":null,"sales_count":null,"purchases_count":null,)"
    R"("total_sale_amount":null,"total_sale_paid":null,"total_purchase_amount":null,"total_purchase_paid":null,)"
    R"("total_sale_profit":null,"total_sale_loss":null,"opening_balance_type":null,"opening_balance":null,)"
    R"("wallet":null,"loyalty_points":null,"credit_limit":null,"address":null,"image":null,"status":null,)";

// Four elements of which three can be read: id 2 carries "due" as a string and is refused. The
// others differ on purpose in the case of their type, in having a phone, and in integer or
// fractional wallet, and the list and filter cases below count on exactly these differences.
const QByteArray kMixedList = R"({"message":"ok","data":[
  {"id":1,"name":"Asha Stores","type":"Retailer","phone":"5550001111","due":20,"wallet":150},
  {"id":2,"name":"Broken","type":"Dealer","due":"12"},
  {"id":3,"name":"Metro Supply","type":"Supplier","phone":"5552220000","due":0},
  {"id":4,"name":"Kofi","type":"wholesaler","opening_balance_type":"Advance","wallet":150.5}
]})";

} // namespace

// Slots ending in _data supply the rows for the slot of the same name. Slots that talk to the
// server create their own Fixture, so scripted answers, feedback and cached lists don't carry over
// from one row to the next.
class TestPartyModels final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // --- The record, through both parsers ----------------------------------------------------

    void readsRecords_data()
    {
        // The expected column has three forms, told apart by how it starts: "error:" and "{" stand
        // for the whole result, and other text is a fragment that must occur somewhere in the
        // written record.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("id and name only") << QByteArray(R"({"id":7,"name":"Asha"})")
                                          << QByteArray(R"({"id":7,"branch_id":null,"name":"Asha",)" + kNullsTail
                                                        + R"("meta":null,"sales":null,"created_at":null,"updated_at":null})");
        // Integer and fractional numbers stay apart: 12 must come back as 12, not 12.0. The
        // fragment looks at "due" alone.
        QTest::newRow("due keeps its kind")
            << QByteArray(R"({"id":1,"due":12,"wallet":12.5,"opening_balance":2500.0})")
            << QByteArray(R"("due":12,)");
        // The fragment runs from "sales" straight into "billing_address", so it would not match if
        // a "shipping_address" key were written between them. It also shows that an address which
        // is present writes its absent members as null.
        QTest::newRow("null shipping writes no key, billing is written")
            << QByteArray(R"({"id":1,"shipping_address":null,"billing_address":{"city":"Pune","country":"India"}})")
            << QByteArray(
                   R"("sales":null,"billing_address":{"address":null,"city":"Pune","state":null,"zip_code":null,"country":"India"},"created_at")");
        // Key order and number form are part of the check: "b" stays before "a" and 2.0 keeps its
        // fraction.
        QTest::newRow("meta object unchanged") << QByteArray(R"({"meta":{"b":[1,2.0],"a":"x"}})")
                                               << QByteArray(R"("meta":{"b":[1,2.0],"a":"x"},)");
        QTest::newRow("meta list unchanged") << QByteArray(R"({"meta":[3,"y",null]})")
                                             << QByteArray(R"("meta":[3,"y",null],)");
        QTest::newRow("meta number unchanged") << QByteArray(R"({"meta":5.0})") << QByteArray(R"("meta":5.0,)");
        QTest::newRow("due as a string fails") << QByteArray(R"({"id":1,"name":"A","due":"12"})")
                                               << QByteArray("error:due");
        QTest::newRow("name as a number fails") << QByteArray(R"({"id":1,"name":5})") << QByteArray("error:name");
        QTest::newRow("address of another kind fails") << QByteArray(R"({"shipping_address":"Main St"})")
                                                       << QByteArray("error:shipping_address");
        // The error names the innermost member that failed, zip_code, and not the address that
        // holds it.
        QTest::newRow("address member as a number fails")
            << QByteArray(R"({"billing_address":{"zip_code":41100}})") << QByteArray("error:zip_code");
        QTest::newRow("status as a boolean fails") << QByteArray(R"({"status":true})") << QByteArray("error:status");
        // The failure lies in the record itself, not in one of its members, so no member name
        // follows the colon.
        QTest::newRow("not an object fails") << QByteArray(R"([1])") << QByteArray("error:");
        QTest::newRow("empty sales list") << QByteArray(R"({"id":1,"sales":[]})") << QByteArray(R"("sales":[],)");
        // Sales are written back with the keys they came with: no null members are added, 120.0
        // keeps its fraction, and the shipping charge stays a string.
        QTest::newRow("sales written as received")
            << QByteArray(R"({"id":1,"sales":[{"id":5,"invoiceNumber":"S-5","totalAmount":120.0},{"id":6,"shipping_charge":"2.5"}]})")
            << QByteArray(R"("sales":[{"id":5,"invoiceNumber":"S-5","totalAmount":120.0},{"id":6,"shipping_charge":"2.5"}],)");
        QTest::newRow("sales not a list fails") << QByteArray(R"({"sales":{"id":5}})") << QByteArray("error:sales");
        // One unreadable sale refuses the whole party instead of being skipped. A string is
        // refused for totalAmount, although the row above accepts one for shipping_charge.
        QTest::newRow("a sale of the wrong kind fails the party")
            << QByteArray(R"({"sales":[{"id":5,"totalAmount":"120"}]})") << QByteArray("error:totalAmount");
    }

    void readsRecords()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, expected);
        // The tree parser's result serves as the reference. The fast parser must give the same
        // text first, including the same member on a refusal, so the checks that follow hold for
        // both.
        const QString tree = readWith(json, false);
        QCOMPARE(readWith(json, true), tree);
        // Whole results are compared exactly, so an extra key or a different error member fails
        // the row. Fragments are searched for, and on failure the full record is printed.
        if (expected.startsWith("error:") || expected.startsWith("{"))
            QCOMPARE(tree, QString::fromUtf8(expected));
        else
            QVERIFY2(tree.contains(QString::fromUtf8(expected)), qPrintable(tree));
    }

    void holdsTheSaleRecords()
    {
        // A missing "sales" key leaves the member unset. That differs from a received empty list,
        // which readsRecords expects to be written back as [].
        const Party none = partyFrom(R"({"id":1,"name":"A"})");
        QVERIFY(!none.sales);
        const Party two = partyFrom(R"({"sales":[{"id":5,"invoiceNumber":"S-5"},{"id":6,"invoiceNumber":"S-6"}]})");
        QVERIFY(two.sales);
        QCOMPARE(two.sales->size(), 2);
        QCOMPARE(two.sales->at(0).invoiceNumber, QStringLiteral("S-5"));
        QCOMPARE(two.sales->at(1).invoiceNumber, QStringLiteral("S-6"));
        QCOMPARE(two.sales->at(1).party.name, QStringLiteral("Guest")); // the sale's own reading
    }

    void writesEveryKeyInOrder()
    {
        // The input keys come in a shuffled order, with "id" last, so the output order can't
        // simply be copied from the input. "sales" is left out and must still appear as null at
        // its fixed place, and both addresses must be filled up to five members.
        const Party party = partyFrom(R"({"updated_at":"u","created_at":"c","billing_address":{"address":"1 Main"},
            "shipping_address":{"country":"IN"},"meta":{"k":1},"status":1,"image":"uploads/p.png","address":"Town",
            "credit_limit":500,"loyalty_points":3,"wallet":0,"opening_balance":12.5,"opening_balance_type":"due",
            "total_sale_loss":0,"total_sale_profit":1.5,"total_purchase_paid":0,"total_purchase_amount":0,
            "total_sale_paid":10,"total_sale_amount":30,"purchases_count":0,"sales_count":2,"due":20,"branch_id":4,
            "phone":"5550001111","type":"Retailer","email":"a@b.c","business_id":9,"name":"Asha","id":12})");
        QCOMPARE(toQString(toJsonText(party.toJson())),
                 QStringLiteral(R"({"id":12,"branch_id":4,"name":"Asha","business_id":9,"email":"a@b.c","type":"Retailer",)"
                                R"("phone":"5550001111","due":20,"sales_count":2,"purchases_count":0,"total_sale_amount":30,)"
                                R"("total_sale_paid":10,"total_purchase_amount":0,"total_purchase_paid":0,)"
                                R"("total_sale_profit":1.5,"total_sale_loss":0,"opening_balance_type":"due",)"
                                R"("opening_balance":12.5,"wallet":0,"loyalty_points":3,"credit_limit":500,)"
                                R"("address":"Town","image":"uploads/p.png","status":1,"meta":{"k":1},"sales":null,)"
                                R"("shipping_address":{"address":null,"city":null,"state":null,"zip_code":null,"country":"IN"},)"
                                R"("billing_address":{"address":"1 Main","city":null,"state":null,"zip_code":null,"country":null},)"
                                R"("created_at":"c","updated_at":"u"})"));
        QCOMPARE(party.idText(), QStringLiteral("12"));
        // A party without an id has an empty id text, the same text the create cases here pass to
        // buildCustomer as the id.
        QCOMPARE(Party().idText(), QString());
    }

    void typeRules_data()
    {
        // Retailer and Customer share the filter key "customer", whatever the case, while
        // Wholesaler gets its own lower-case key. The supplier column checks a separate rule on
        // the same stored type.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("filterKey");
        QTest::addColumn<bool>("supplier");
        QTest::newRow("Retailer") << "Retailer" << "customer" << false;
        QTest::newRow("capitals") << "RETAILER" << "customer" << false;
        QTest::newRow("Customer") << "Customer" << "customer" << false;
        QTest::newRow("Supplier") << "Supplier" << "supplier" << true;
        QTest::newRow("Wholesaler") << "Wholesaler" << "wholesaler" << false;
        QTest::newRow("none") << QString() << QString() << false;
    }

    void typeRules()
    {
        QFETCH(QString, type);
        QFETCH(QString, filterKey);
        QFETCH(bool, supplier);
        // A null QString in the row stands for a party without a type. isNull() is used because
        // isEmpty() would also turn a stored empty type into a missing one.
        const std::optional<QString> stored = type.isNull() ? std::nullopt : std::optional(type);
        QCOMPARE(partyFilterKey(stored), filterKey);
        QCOMPARE(isSupplierType(stored), supplier);
    }

    // --- The list answer -------------------------------------------------------------------------

    void listAnswers_data()
    {
        // A missing or null "data" counts as an empty list, not as an error; the answers that must
        // fail are in listFailures_data. A bare array without the wrapper object is read as well.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("names");
        QTest::newRow("data null") << 200 << QByteArray(R"({"data":null})") << QString();
        QTest::newRow("no data") << 200 << QByteArray(R"({"message":"ok"})") << QString();
        QTest::newRow("bare list") << 200 << QByteArray(R"([{"id":1,"name":"A"},{"id":2,"name":"B"}])")
                                   << QStringLiteral("A,B");
        QTest::newRow("bad party dropped") << 200 << kMixedList << QStringLiteral("Asha Stores,Metro Supply,Kofi");
        // A bad element costs just itself: the number 5 is dropped and the party after it is still
        // read.
        QTest::newRow("element not an object") << 200 << QByteArray(R"({"data":[5,{"name":"B"}]})")
                                               << QStringLiteral("B");
    }

    void listAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, names);
        Fixture f;
        f.answerParties(body, status);
        const QList<Party> parties = awaitTask(f.container.future(partiesProvider));
        // The leading :: is needed because the fetched column is a local variable called names,
        // which hides the function.
        QCOMPARE(::names(parties), names);
        // The header comes from TestSession::authorization(), so this shows that the provider asks
        // the session in the container for its credentials.
        QCOMPARE(f.server.lastRequest().header("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(f.server.lastRequest().path, QStringLiteral("/api/v1/parties"));
    }

    // A failed fetch is the provider's error, never an empty list.
    void listFailures_data()
    {
        // An empty message column means that the row checks for an error without pinning its text.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // The body is a readable list, so the status alone must be what makes this row fail.
        QTest::newRow("status 500") << 500 << kMixedList << "Failed to fetch parties. Status code: 500";
        QTest::newRow("not JSON") << 200 << QByteArray("<html><body>Bad gateway</body></html>")
                                  << "The server sent an HTML page where JSON was expected";
        QTest::newRow("empty body") << 200 << QByteArray() << QString();
        QTest::newRow("data not a list") << 200 << QByteArray(R"({"data":{"name":"A"}})") << QString();
    }

    void listFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        Fixture f;
        f.answerParties(body, status);
        // The failure has to show in two places: as an exception for whoever awaits the future,
        // and then as the error state kept in the provider, which is what a plain read returns.
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(f.container.future(partiesProvider)));
        const auto value = f.container.read(partiesProvider);
        QVERIFY(value.hasError());
        if (!message.isEmpty())
            QVERIFY2(value.errorMessage().contains(message), qPrintable(value.errorMessage()));
        // partiesFromBody is the lenient reader: the same bodies that fail the fetch give it an
        // empty list. The 500 row is left out because its body does hold three readable parties.
        if (status == 200)
            QVERIFY(partiesFromBody(body).isEmpty());
    }

    void listFailsWithoutConnectionOrSession()
    {
        Fixture f;
        // This has to follow the Fixture, whose constructor sets the domain to the fake server and
        // would overwrite an earlier override.
        APIConfig::overrideDomain(QStringLiteral("http://127.0.0.1:1/")); // nothing listens there
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(f.container.future(partiesProvider)));

        orvella::state::ProviderContainer lone;
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(lone.future(partiesProvider)));
    }

    void keptUntilRefreshed()
    {
        Fixture f;
        f.answerParties(R"({"data":[{"name":"A"}]})");
        QCOMPARE(names(awaitTask(f.container.future(partiesProvider))), QStringLiteral("A"));
        // The server now has a longer list, but the provider still returns its kept result: the
        // names stay "A" and the request count stays at 1.
        f.answerParties(R"({"data":[{"name":"A"},{"name":"B"}]})");
        QCOMPARE(names(awaitTask(f.container.future(partiesProvider))), QStringLiteral("A"));
        QCOMPARE(f.server.requestCount(), 1);
        // Invalidating drops the kept result, so the next await fetches again and sees both
        // parties.
        f.container.invalidate(partiesProvider);
        QCOMPARE(names(awaitTask(f.container.future(partiesProvider))), QStringLiteral("A,B"));
    }

    // --- Writes ------------------------------------------------------------------------------------

    void createWithNameAndPhoneOnly()
    {
        Fixture f;
        f.server.on("POST", Fixture::api("/parties"),
                    FakeResponse::json(201, R"({"message":"Created","data":{"id":41,"name":"Asha","phone":"5550001111","type":"Retailer"}})"));
        // A successful save makes the provider fetch the list again, so an answer for that GET is
        // scripted along with the one for the POST.
        f.answerParties(R"({"data":[{"id":41,"name":"Asha"}]})");
        PartyFormValues values;
        values.name = QStringLiteral("  Asha ");
        values.phone = QStringLiteral("5550001111");
        const PartySaveResult result =
            awaitTask(partiesRepo().addParty(f.feedback, f.container, buildCustomer(values, QString())));

        // A 201 is a success: the party exists and comes back to the caller.
        QVERIFY(result.saved);
        QVERIFY(result.party);
        QCOMPARE(result.party->id->toInteger(), 41);
        QCOMPARE(f.feedback->notices(), QStringList{QStringLiteral("snack:Added successfully!")});
        const auto posts = f.server.requestsTo("POST", Fixture::api("/parties"));
        QCOMPARE(posts.size(), 1);
        // The form held just a name and a phone. The name is sent trimmed, the type, balance type
        // and both amounts come from defaults, and fields without a value, such as email and the
        // addresses, are left out. Comparing lists also fixes the order of the parts.
        const QList<QPair<QString, QString>> expected{{"name", "Asha"},
                                                      {"phone", "5550001111"},
                                                      {"type", "Retailer"},
                                                      {"opening_balance_type", "due"},
                                                      {"opening_balance", "0"},
                                                      {"credit_limit", "0"}};
        QCOMPARE(textParts(posts.first()), expected);
        QCOMPARE(posts.first().parts.size(), expected.size()); // no picture part
        QVERIFY(posts.first().header("Content-Type").startsWith("multipart/form-data; boundary="));
        // The list is fetched again.
        QVERIFY(f.server.waitForRequests(2));
        // The list request comes after the POST, so the test waits for a second request before
        // looking at the last one; the save's result may be there before the refetch arrives.
        QCOMPARE(f.server.lastRequest().method, QByteArray("GET"));
    }

    void updateSendsMethodFirstAndNoEmptyField()
    {
        Fixture f;
        // An update travels as a POST to the party's own path, with "_method" set to "put" as its
        // first part.
        f.server.on("POST", Fixture::api("/parties/12"),
                    FakeResponse::json(200, R"({"message":"Party updated","data":{"id":12,"name":"Asha K"}})"));
        const Party stored = partyFrom(R"({"id":12,"name":"Asha","phone":"5550001111","email":"old@x.io",
            "type":"retailer","opening_balance":2500.0,"credit_limit":100,"opening_balance_type":"advance",
            "billing_address":{"address":"1 Main","city":"Pune","country":"in"}})");
        // Editing starts from the stored record, so values the user doesn't touch go back to the
        // server. The stored country code "in" is resolved against the given list and sent as
        // "India".
        PartyFormValues values = formValuesOf(stored, Country::builtInCountries());
        values.name = QStringLiteral("Asha K");
        // Clearing a stored value sends no field for it: "email" is missing from the expected
        // parts, not present with an empty text.
        values.email.clear();
        // Address texts are sent exactly as typed, blanks included, unlike the party's name, which
        // the create case expects to be trimmed.
        values.billing.city = QStringLiteral(" Pune ");
        const PartySaveResult result =
            awaitTask(partiesRepo().updateParty(f.feedback, f.container, buildCustomer(values, stored.idText())));
        QVERIFY(result.saved);
        QCOMPARE(result.party->name, QStringLiteral("Asha K"));
        QCOMPARE(f.feedback->notices(), QStringList{QStringLiteral("snack:Updated successfully!")});
        // The amounts keep the form they were stored in: 2500.0 passes through the form's text and
        // comes out as "2500.0", while 100 stays "100". State, zip code and the shipping address
        // have no value and so send nothing.
        const QList<QPair<QString, QString>> expected{{"_method", "put"},
                                                      {"name", "Asha K"},
                                                      {"phone", "5550001111"},
                                                      {"type", "retailer"},
                                                      {"opening_balance_type", "advance"},
                                                      {"opening_balance", "2500.0"},
                                                      {"credit_limit", "100"},
                                                      {"billing_address[address]", "1 Main"},
                                                      {"billing_address[city]", " Pune "},
                                                      {"billing_address[country]", "India"}};
        // value(0) gives a default request when none arrived, so a missing POST shows up as a
        // failed comparison instead of an access past the end.
        QCOMPARE(textParts(f.server.requestsTo("POST", Fixture::api("/parties/12")).value(0)), expected);
    }

    void refusedAndFailedWrites_data()
    {
        // The notice column is a prefix, so rows can leave the end open where the text depends on
        // the decoder, as with the HTML page.
        QTest::addColumn<bool>("update");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("notice");
        QTest::newRow("create refused") << false << QByteArray("/parties") << 422
                                        << QByteArray(R"({"message":"The phone has already been taken."})")
                                        << "snack-error:Party creation failed: The phone has already been taken.";
        // An answer without a "message" shows the word null in the notice.
        QTest::newRow("create refused without message") << false << QByteArray("/parties") << 500
                                                        << QByteArray(R"({"errors":{}})")
                                                        << "snack-error:Party creation failed: null";
        // Success is judged differently for the two writes: a 201 refuses an update, although
        // createWithNameAndPhoneOnly expects the same status to count as a successful create.
        QTest::newRow("update refused") << true << QByteArray("/parties/12") << 201
                                        << QByteArray(R"({"message":"Nothing changed"})")
                                        << "snack-error:Update failed: Nothing changed";
        QTest::newRow("html page") << false << QByteArray("/parties") << 502
                                   << QByteArray("<!DOCTYPE html><html><body>Bad gateway</body></html>")
                                   << "snack-error:An error occurred: ";
    }

    void refusedAndFailedWrites()
    {
        QFETCH(bool, update);
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, notice);
        Fixture f;
        f.server.on("POST", Fixture::api(QString::fromLatin1(path)), FakeResponse::json(status, body));
        PartyFormValues values;
        values.name = QStringLiteral("Asha");
        values.phone = QStringLiteral("5550001111");
        // The id given here must match the one in the row's path, as updateParty builds its
        // address from the customer; with another id the scripted answer would not be reached.
        const Customer customer = buildCustomer(values, update ? QStringLiteral("12") : QString());
        const PartySaveResult result = awaitTask(update ? partiesRepo().updateParty(f.feedback, f.container, customer)
                                                        : partiesRepo().addParty(f.feedback, f.container, customer));
        QVERIFY(!result.saved);
        QVERIFY(!result.party);
        // One failure gives one notice, so the refusal and the general error handling must not
        // both report it.
        QCOMPARE(f.feedback->notices().size(), 1);
        QVERIFY2(f.feedback->notices().first().startsWith(notice), qPrintable(f.feedback->notices().first()));
        // Requests already sent have to reach the server before the next check. Otherwise an empty
        // list of GETs could just mean that a refresh was still on its way.
        QVERIFY(orvella::test::sentRequestsArrived(f.server));
        QVERIFY(f.server.requestsTo("GET", Fixture::api("/parties")).isEmpty()); // nothing refreshed
    }

    void transportFailureIsReported()
    {
        Fixture f;
        APIConfig::overrideDomain(QStringLiteral("http://127.0.0.1:1/"));
        PartyFormValues values;
        values.name = QStringLiteral("Asha");
        values.phone = QStringLiteral("5550001111");
        const PartySaveResult result =
            awaitTask(partiesRepo().addParty(f.feedback, f.container, buildCustomer(values, QString())));
        QVERIFY(!result.saved);
        QCOMPARE(f.feedback->notices().size(), 1);
        // Just the fixed start is compared, since the rest is the network layer's own wording for
        // the refused connection.
        QVERIFY(f.feedback->notices().first().startsWith(QStringLiteral("snack-error:An error occurred: Exception: ")));
    }

    void savedWithoutReadablePartyStillCountsAsSaved()
    {
        Fixture f;
        // The id "x" makes the returned party unreadable, but the status says that the server
        // stored it. Reporting a failure would invite the user to save it twice, so callers must
        // test party separately from saved.
        f.server.on("POST", Fixture::api("/parties"), FakeResponse::json(200, R"({"message":"ok","data":{"id":"x"}})"));
        PartyFormValues values;
        values.name = QStringLiteral("Asha");
        values.phone = QStringLiteral("5550001111");
        const PartySaveResult result =
            awaitTask(partiesRepo().addParty(f.feedback, f.container, buildCustomer(values, QString())));
        QVERIFY(result.saved);
        QVERIFY(!result.party);
        QCOMPARE(f.feedback->notices(), QStringList{QStringLiteral("snack:Added successfully!")});
    }

    void pictureGoesAsImagePartByBaseName()
    {
        Fixture f;
        f.server.on("POST", Fixture::api("/parties"), FakeResponse::json(200, R"({"data":{"id":1}})"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("face.jpg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("JPEGDATA");
        // Closing writes out the buffered bytes; before that, the upload could read an empty or
        // partial file.
        file.close();
        PartyFormValues values;
        values.name = QStringLiteral("Asha");
        values.phone = QStringLiteral("5550001111");
        values.image = path;
        awaitTask(partiesRepo().addParty(f.feedback, f.container, buildCustomer(values, QString())));
        // The request is kept in a local because part() hands out a pointer, which must not
        // outlive the request it was taken from.
        const orvella::test::RecordedRequest request = f.server.requestsTo("POST", Fixture::api("/parties")).value(0);
        const auto* image = request.part("image");
        QVERIFY(image);
        // The file name is sent without its directory, so the path on the user's machine stays out
        // of the request.
        QCOMPARE(image->filename, QByteArray("face.jpg"));
        QCOMPARE(image->body, QByteArray("JPEGDATA"));
    }

    void amountTexts_data()
    {
        // A typed amount is read as a number and written again: "12.50" becomes "12.5", while
        // "2500.0" and "2500" keep their fractional or integer form. Text that isn't a number
        // becomes 0, and so do a decimal comma and 1e999, which is beyond the range of a double.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sent");
        QTest::newRow("12.50") << "12.50" << "12.5";
        QTest::newRow("2500.0") << "2500.0" << "2500.0";
        QTest::newRow("2500") << "2500" << "2500";
        QTest::newRow("abc") << "abc" << "0";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("blanks") << " 7 " << "7";
        QTest::newRow("huge exponent") << "1e999" << "0";
        QTest::newRow("comma") << "1,5" << "0";
    }

    void amountTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, sent);
        PartyFormValues values;
        values.openingBalance = text;
        values.creditLimit = text;
        const FormFields fields = partyWriteFields(buildCustomer(values, QString()), false);
        // The two amounts are expected as the last two fields, so a field added after them breaks
        // this lookup. The extra parentheses keep the macro from splitting its arguments at the
        // commas in the pair.
        QCOMPARE(fields.value(fields.size() - 2), (QPair<QString, QString>{"opening_balance", sent}));
        QCOMPARE(fields.last(), (QPair<QString, QString>{"credit_limit", sent}));
    }

    void deletes_data()
    {
        // The events are compared in order: the notice has to be shown before the page closes. A
        // failed delete leaves the page open even when closing was asked for, as the 404 row
        // shows.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("close");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("deleted, page closed") << 200 << QByteArray() << true
                                              << QStringList{"snack:Party deleted successfully", "close"};
        QTest::newRow("deleted, list stays") << 200 << QByteArray(R"({"message":"ok"})") << false
                                             << QStringList{"snack:Party deleted successfully"};
        QTest::newRow("not found") << 404 << QByteArray(R"({"message":"Not found"})") << true
                                   << QStringList{"snack-error:Failed to delete party: Not found"};
        QTest::newRow("refused without message") << 409 << QByteArray(R"({})") << false
                                                 << QStringList{"snack-error:Failed to delete party: null"};
    }

    void deletes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, close);
        QFETCH(QStringList, events);
        Fixture f;
        f.server.on("DELETE", Fixture::api("/parties/12"), FakeResponse::json(status, body));
        const bool deleted = awaitTask(partiesRepo().deleteParty(f.feedback, f.container, QStringLiteral("12"), close));
        QCOMPARE(deleted, status == 200);
        QCOMPARE(f.feedback->events, events);
        QCOMPARE(f.server.requestsTo("DELETE", Fixture::api("/parties/12")).size(), 1);
        // The second request would be the list fetch after the DELETE. On a refusal the wait has
        // to run out without one, so the limit of 300 bounds how long those rows take.
        QCOMPARE(f.server.waitForRequests(2, 300), status == 200); // refreshed after a delete only
    }

    void deleteWithHtmlBodyShowsTheDecodingError()
    {
        Fixture f;
        f.server.on("DELETE", Fixture::api("/parties/12"),
                    FakeResponse::html(500, "<!DOCTYPE html><html><body>Oops</body></html>"));
        awaitTask(partiesRepo().deleteParty(f.feedback, f.container, QStringLiteral("12"), false));
        QCOMPARE(f.feedback->events.size(), 1);
        const QString shown = f.feedback->events.first();
        // The fixed prefix is 19 characters long, so a size above 20 proves that some error text
        // follows it.
        QVERIFY2(shown.startsWith(QStringLiteral("snack-error:Error: ")) && shown.size() > 20, qPrintable(shown));
        QVERIFY(!shown.contains(QStringLiteral("Oops"))); // never the page itself
    }

    // --- Filtering and badges -------------------------------------------------------------------------

    void filtering_data()
    {
        // The names column depends on the three readable parties of kMixedList plus the one added
        // in filtering(), in that order.
        QTest::addColumn<bool>("forSale");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("names");
        QTest::newRow("parties mode, all") << false << "" << "" << "Asha Stores,Metro Supply,Kofi,Guest Co";
        QTest::newRow("customer mode drops suppliers") << true << "" << "" << "Asha Stores,Kofi,Guest Co";
        // The search text matches Metro Supply, but customer mode has ruled suppliers out, so a
        // search can't bring one back.
        QTest::newRow("customer mode, supplier searched") << true << "metro" << "" << "";
        // The blanks around the search are ignored, and 555 is found in the phones 5550001111 and
        // 5552220000. The other two parties have no phone and must not match.
        QTest::newRow("phone digits with blanks") << false << "  555 " << "" << "Asha Stores,Metro Supply";
        QTest::newRow("name in other case") << false << "ASHA" << "" << "Asha Stores";
        // The type filter compares filter keys, not stored texts, so "customer" finds both the
        // Retailer and the party stored as "customer".
        QTest::newRow("customer type keeps Retailer") << false << "" << "customer" << "Asha Stores,Guest Co";
        QTest::newRow("type and search") << false << "kofi" << "wholesaler" << "Kofi";
        // The one Dealer in the source text is the record that was refused, so no party of that
        // type reaches the filter.
        QTest::newRow("type matches nothing") << false << "" << "dealer" << "";
    }

    void filtering()
    {
        QFETCH(bool, forSale);
        QFETCH(QString, search);
        QFETCH(QString, type);
        QFETCH(QString, names);
        QList<Party> parties = partiesFromBody(kMixedList);
        parties.append(partyFrom(R"({"name":"Guest Co","type":"customer"})"));
        PartyListQuery query;
        query.forSale = forSale;
        query.search = search;
        // The key is left unset when the row has none, because an unset key means no type filter.
        if (!type.isEmpty())
            query.typeKey = type;
        QCOMPARE(::names(filterParties(parties, query)), names);
        // The types offered for filtering must agree with the mode: customer mode hides suppliers,
        // so offering that type would lead to an empty list.
        if (forSale)
            QVERIFY(!availablePartyTypes(true).contains(QStringLiteral("supplier")));
    }

    void badges_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("badge");
        QTest::addColumn<QString>("amount");
        // A due amount wins over the wallet: this party has an advance of 150 as well, but the
        // badge shows the 20 that is owed.
        QTest::newRow("due 20") << QByteArray(R"({"due":20,"wallet":150,"opening_balance_type":"advance"})")
                                << int(PartyBalance::Badge::Due) << "$20.00";
        QTest::newRow("advance wallet") << QByteArray(R"({"due":0,"wallet":150,"opening_balance_type":"Advance"})")
                                        << int(PartyBalance::Badge::Advance) << "$150.00";
        // A wallet amount by itself is no advance. With the balance type "due" the 150 is not
        // shown, and the amount text stays empty.
        QTest::newRow("wallet without advance") << QByteArray(R"({"due":0,"wallet":150,"opening_balance_type":"due"})")
                                                << int(PartyBalance::Badge::NoDue) << "";
        QTest::newRow("nothing") << QByteArray(R"({})") << int(PartyBalance::Badge::NoDue) << "";
        // 0.125 is exact in binary, so this row really tests the tie: it must round up to 0.13,
        // where rounding half to even would give 0.12.
        QTest::newRow("half cent") << QByteArray(R"({"due":0.125})") << int(PartyBalance::Badge::Due) << "$0.13";
    }

    void badges()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, badge);
        QFETCH(QString, amount);
        const PartyBalance balance = partyBalance(partyFrom(json));
        QCOMPARE(int(balance.badge), badge);
        QCOMPARE(balanceAmountText(balance, QStringLiteral("$")), amount);
    }

    void tileTexts_data()
    {
        // The subtitle is the phone when there is one, and otherwise a text for the type. A
        // retailer gets the customer label, a type without a label, such as Agent, is shown as
        // stored, and a missing type counts as customer.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("phone") << QByteArray(R"({"name":"asha","phone":"555","type":"Dealer"})") << "A" << "asha" << "555";
        QTest::newRow("retailer") << QByteArray(R"({"name":"B","phone":"","type":"retailer"})") << "B" << "B" << "Customer";
        QTest::newRow("supplier") << QByteArray(R"({"name":"C","type":"Supplier"})") << "C" << "C" << "Supplier";
        QTest::newRow("as stored") << QByteArray(R"({"name":"D","type":"Customer"})") << "D" << "D" << "Customer";
        QTest::newRow("other type") << QByteArray(R"({"name":"E","type":"Agent"})") << "E" << "E" << "Agent";
        // The letter and the name have separate fallbacks: the letter is "C" although the name
        // shown is "Guest". The next row shows that an empty name gets the fallback letter but is
        // not replaced by "Guest".
        QTest::newRow("no type, no name") << QByteArray(R"({})") << "C" << "Guest" << "Customer";
        QTest::newRow("empty name") << QByteArray(R"({"name":""})") << "C" << "" << "Customer";
    }

    void tileTexts()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, letter);
        QFETCH(QString, name);
        QFETCH(QString, subtitle);
        const Party party = partyFrom(json);
        const PartyTypeLabels labels{"Customer", "Supplier", "Dealer", "Wholesaler"};
        QCOMPARE(avatarLetter(party), letter);
        QCOMPARE(tileName(party), name);
        QCOMPARE(tileSubtitle(party, labels), subtitle);
    }

    // --- Form values ---------------------------------------------------------------------------------------

    void phoneDigitsOnly_data()
    {
        // Digits are filtered first and then cut to ten. The pasted number holds 1555123456789
        // after filtering and keeps 1555123456, so a country prefix uses up one of the ten places.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("pasted with prefix") << "+1 (555) 123-4567 89" << "1555123456";
        QTest::newRow("eleventh digit") << "55512345678" << "5551234567";
        // Digits of other scripts are turned into ASCII digits, not dropped, and the limit of ten
        // applies to them too.
        QTest::newRow("other script digits") << QString::fromUtf8("০১৭১২৩৪৫৬৭৮") << "0171234567";
        QTest::newRow("letters") << "abc" << "";
    }

    void phoneDigitsOnly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(phoneDigits(typed), kept);
    }

    void checks()
    {
        // Blank and WrongLength are separate results, so blanks alone don't count as a wrong
        // length. Nine digits are too few, and ten pass even with blanks around them.
        QCOMPARE(checkPhone(QStringLiteral("   ")), PhoneCheck::Blank);
        QCOMPARE(checkPhone(QStringLiteral("555123456")), PhoneCheck::WrongLength);
        QCOMPARE(checkPhone(QStringLiteral(" 5551234567 ")), PhoneCheck::Ok);
        QVERIFY(isBlankName(QStringLiteral("   ")));
        QVERIFY(!isBlankName(QStringLiteral(" a ")));
    }

    void editingStartsFromTheParty()
    {
        const QList<Country> countries = Country::builtInCountries();
        // The first country matches by its code in lower case. "Atlantis" is in no entry, so that
        // country stays unset while the city beside it is kept.
        const PartyFormValues values = formValuesOf(
            partyFrom(R"({"name":"A","type":"retailer","billing_address":{"country":"in"},
                "shipping_address":{"country":"Atlantis","city":"X"}})"),
            countries);
        // The stored spelling is kept, although a new party gets "Retailer" by default. The
        // balance type and both amounts were not in the record, so they start from the form's
        // defaults.
        QCOMPARE(values.type, QStringLiteral("retailer"));
        QCOMPARE(values.balanceType, QStringLiteral("due"));
        QCOMPARE(values.openingBalance, QStringLiteral("0"));
        QCOMPARE(values.creditLimit, QStringLiteral("0"));
        QVERIFY(values.billing.country);
        QCOMPARE(values.billing.country->name, QStringLiteral("India"));
        QVERIFY(!values.shipping.country);
        QCOMPARE(values.shipping.city, QStringLiteral("X"));
        const Customer customer = buildCustomer(values, QStringLiteral("3"));
        QCOMPARE(customer.billingCountry, QStringLiteral("India"));
        QCOMPARE(customer.shippingCountry, QString()); // nothing sent for an unknown country
        // The unknown country must not reach the server through the written fields either; saving
        // the form sends no shipping country.
        const FormFields fields = partyWriteFields(customer, true);
        QVERIFY(!fields.contains(QPair<QString, QString>{"shipping_address[country]", "Atlantis"}));
    }

    // --- Countries -----------------------------------------------------------------------------------------------

    void countryFlagsAndEquality()
    {
        // A flag is a pair of regional indicator symbols, one per letter of the code. The code may
        // be in lower case, and one made of digits, such as 001, has no flag.
        QCOMPARE(flagEmoji(QStringLiteral("IN")), QString::fromUtf8("\xF0\x9F\x87\xAE\xF0\x9F\x87\xB3"));
        QCOMPARE(flagEmoji(QStringLiteral("us")), QString::fromUtf8("\xF0\x9F\x87\xBA\xF0\x9F\x87\xB8"));
        QCOMPARE(flagEmoji(QStringLiteral("001")), QString());
        const Country india = Country::builtInCountries().first();
        QCOMPARE(india.toString(), flagEmoji(QStringLiteral("IN")) + QStringLiteral(" India"));
        // The emoji is taken from the object itself because the lines above have already checked
        // it; here the keys, their order and the texts around it matter.
        QCOMPARE(toQString(toJsonText(india.toJson())),
                 QStringLiteral(R"({"name":"India","code":"IN","emoji":")") + india.emoji
                     + QStringLiteral(R"(","unicode":"","image":""})"));
        // Either match is enough for equality, and case is ignored: "Bharat" is equal through its
        // code, and "INDIA" with the code XX through its name.
        QVERIFY(Country::make(QStringLiteral("Bharat"), QStringLiteral("in")) == india);
        QVERIFY(Country::make(QStringLiteral("INDIA"), QStringLiteral("XX")) == india);
        QVERIFY(!(Country::make(QStringLiteral("Indonesia"), QStringLiteral("ID")) == india));
    }

    void countryLists()
    {
        const QList<Country> builtIn = Country::builtInCountries();
        // The length and both ends are pinned because order matters to other code:
        // countryFlagsAndEquality takes the first entry as India.
        QCOMPARE(builtIn.size(), 30);
        QCOMPARE(builtIn.first().name, QStringLiteral("India"));
        QCOMPARE(builtIn.last().name, QStringLiteral("Switzerland"));
        QVERIFY(builtIn.first().unicode.isEmpty());

        // The platform's list: every entry a two-letter code with its flag, no groupings.
        const QList<Country> all = Country::getAllCountries();
        // A lower bound is used instead of an exact count, since the number of entries may differ
        // with the platform's data.
        QVERIFY(all.size() > 200);
        for (const Country& c : all) {
            QCOMPARE(c.code.size(), 2);
            // Entries of this list carry their code in unicode, whereas the first built-in entry,
            // checked above, leaves that member empty.
            QCOMPARE(c.unicode, c.code);
            QCOMPARE(c.emoji, flagEmoji(c.code));
            QVERIFY2(c.code != QLatin1String("EU"), "a grouping is no country");
        }
        // A country picked from the short list must also be found by name in the long one, so the
        // spellings of the two have to agree.
        for (const Country& c : builtIn)
            QVERIFY2(findCountry(all, c.name), qPrintable(c.name));
        QCOMPARE(findCountry(all, QStringLiteral("gb"))->name, QStringLiteral("United Kingdom"));
        // An empty text must find nothing, or a party without a country would be given one when it
        // is edited.
        QVERIFY(!findCountry(all, QString()));
    }
};

// Runs the tests with a QCoreApplication but no GUI; the network requests and awaited tasks need
// its event loop. The class is declared in a source file, so its moc output has to be included
// below.
QTEST_GUILESS_MAIN(TestPartyModels)
#include "test_party_models.moc"
