/*
 * Checks the tax feature below its screens: decoding tax lists, reading typed rates, totals,
 * searching, the cached providers and the requests the repository writes. The pure cases turn a
 * JSON body or a typed text straight into values. The others build a Fixture, register the fake
 * server's answers first, run a repository coroutine to its end with QCoro::waitFor, and then read
 * the recorded requests and the RecordingFeedback. Fixture and feedback are locals of the test
 * function, so counts start afresh in every run. Effects that follow a write or a dropped watch
 * later, such as the second fetch of the list, are polled with waitUntil.
 */
#include "tax_fixture.h"

#include "core/json/json_error.h"
#include "core/net/api_error.h"
#include "tax/logic/tax_lists.h"
#include "tax/logic/tax_providers.h"
#include "tax/logic/tax_rate_text.h"
#include "tax/logic/tax_repo.h"
#include "tax/logic/vat_model.h"

#include "support/request_barrier.h"
#include "support/comma_decimal_locale.h"

#include <QFile>
#include <QTest>

#include <cmath>
#include <limits>

using namespace orvella;
using namespace orvella::tax;
using orvella::test::FakeResponse;
using tax_test::Fixture;
using tax_test::RecordingFeedback;

namespace {

// Takes a whole answer, with the records under "data". Errors of the parser and of the list
// decoder both leave as exceptions, which wrongKindsFailTheWholeList depends on.
QList<VatModel> decode(const QByteArray& body)
{
    return vatListFromJson(parseJson(body));
}

// Turns the outcome of a task into text, so that one QCOMPARE covers both the kind of failure and
// its wording: empty for success, otherwise the message, with "ApiError: " in front for that type.
// The value of a successful task is dropped.
template<class T>
QString failureOf(QCoro::Task<T> task)
{
    // co_await needs a coroutine around it, so the task is awaited in this lambda. It captures by
    // reference, which holds because waitFor below returns before this frame and its task go away.
    auto run = [&]() -> QCoro::Task<QString> {
        try {
            // An exception thrown inside the task is stored by it and thrown again here, where the
            // handlers can see it.
            co_await std::move(task);
        } catch (const ApiError& e) {
            // Handlers are tried in order, so this one stands first: the prefix is kept even where
            // std::exception would match too.
            co_return QStringLiteral("ApiError: ") + e.message();
        } catch (const std::exception& e) {
            co_return QString::fromUtf8(e.what());
        }
        co_return QString();
    };
    // waitFor runs an event loop until the task ends, so network replies can arrive while the test
    // function blocks here.
    return QCoro::waitFor(run());
}

} // namespace

// A slot named with _data fills the table for the slot of the same name without it, which then
// runs once for each row. The names given to QFETCH must match those given to addColumn, and the
// types too.
class TestTaxModels final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decodesKindsAndKeepsNumberKinds()
    {
        // The indexes below are tied to the order of kTaxList: 0 to 2 are single taxes, 3 and 4
        // are groups. A record added in the middle shifts them all.
        const auto list = decode(tax_test::kTaxList);
        QCOMPARE(list.size(), 5);
        // The presence of a member list decides the kind, not its length, so subVat has to tell
        // "absent" from "empty".
        QVERIFY(!list[0].isGroup());
        QVERIFY(!list[2].isGroup());
        QVERIFY(list[3].isGroup());
        QVERIFY(list[4].isGroup()); // "sub_vat": [] is a group without members
        QCOMPARE(list[4].subVat->size(), 0);
        QCOMPARE(list[3].subVat->at(1).name, QStringLiteral("Service"));
        // A status the server left open stays nullopt and does not turn into false; it goes back
        // out as null further down.
        QCOMPARE(list[2].status, std::nullopt);
        QCOMPARE(rateText(list[0].rate), QStringLiteral("5"));
        // 5 and 5.0 are equal as doubles, yet they are shown as "5" and "5.0". The model therefore
        // has to remember whether the JSON number was an integer or a real.
        QCOMPARE(rateText(list[2].rate), QStringLiteral("5.0"));
        QCOMPARE(rateText(list[1].rate), QStringLiteral("7.5"));
        // A tax without a rate is shown as 0, without a fraction.
        QCOMPARE(rateText(std::nullopt), QStringLiteral("0"));
        QCOMPARE(rateText(decode(R"({"data":[{"rate":15.25}]})")[0].rate), QStringLiteral("15.25"));

        // Back to JSON in the record's key order; a single tax has no "sub_vat" key.
        QCOMPARE(QString::fromStdString(toJsonText(list[2].toJson())),
                 QStringLiteral(R"({"id":3,"name":"Reduced VAT","business_id":7,"rate":5.0,"status":null,)"
                                R"("created_at":null,"updated_at":null})"));
        // Values that were missing come back as null instead of being left out, while a member of
        // a group is written with just id, name and rate.
        QCOMPARE(QString::fromStdString(toJsonText(decode(R"({"data":[{"id":9,"sub_vat":[{"id":1}]}]})")[0].toJson())),
                 QStringLiteral(R"({"id":9,"name":null,"business_id":null,"rate":null,)"
                                R"("sub_vat":[{"id":1,"name":null,"rate":null}],"status":null,)"
                                R"("created_at":null,"updated_at":null})"));
        // An explicit null counts like a missing key and gives a single tax, unlike the empty list
        // above.
        QVERIFY(decode(R"({"data":[{"id":1,"sub_vat":null}]})")[0].subVat == std::nullopt);
    }

    // Each row holds an answer with one wrong kind and the name of the member that the error has
    // to quote.
    void wrongKindsFailTheWholeList_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("member");
        // The first record is good and the second is not, so this row also shows that a bad record
        // is not skipped to save the rest.
        QTest::newRow("rate as text") << QByteArray(R"({"data":[{"id":1,"rate":5},{"id":2,"rate":"5"}]})") << "rate";
        QTest::newRow("status as 1") << QByteArray(R"({"data":[{"id":1,"status":1}]})") << "status";
        QTest::newRow("name as number") << QByteArray(R"({"data":[{"id":1,"name":5}]})") << "name";
        // The error names the inner member, "rate", not the "sub_vat" list that holds it.
        QTest::newRow("member rate as text")
            << QByteArray(R"({"data":[{"id":1,"sub_vat":[{"id":2,"rate":"2"}]}]})") << "rate";
        QTest::newRow("sub_vat as object") << QByteArray(R"({"data":[{"id":1,"sub_vat":{}}]})") << "sub_vat";
        QTest::newRow("data not a list") << QByteArray(R"({"data":{"id":1}})") << "data";
        // A missing list is an error too; reading it as empty would show a failed answer as "no
        // taxes".
        QTest::newRow("no data") << QByteArray(R"({"message":"ok"})") << "data";
    }
    void wrongKindsFailTheWholeList()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, member);
        try {
            decode(body);
            // Reached when decode accepted the body. Without it such a row would pass with nothing
            // checked.
            QFAIL("decoded");
        } catch (const JsonError& e) {
            // The name is looked for together with its quotes, so "rate" is not found by chance
            // inside some other word of the message.
            QVERIFY2(e.message().contains(u'"' + member + u'"'), qPrintable(e.message()));
        }
    }

    // The tax list of the fake server the program is run against by hand decodes as it is.
    void devServerTaxesDecode()
    {
        // The macro has to expand to a string literal, because it is joined with the file name at
        // compile time.
        QFile file(QStringLiteral(ORVELLA_TEST_DATA_DIR "/dev_server.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Json fixture = parseJson(file.readAll());
        // The file keys its answers by method and path, with the payload under "body".
        const Json& body = fixture.at("GET /api/v1/vats").at("body");
        // Written back to text because decode starts from bytes; this way the data takes the same
        // path as a real answer.
        const QList<VatModel> taxes = decode(QByteArray::fromStdString(toJsonText(body)));
        // The count and the status below are pinned to the data file, so a tax added there needs a
        // change here.
        QCOMPARE(taxes.size(), 3);
        for (const VatModel& tax : taxes)
            QCOMPARE(tax.status, std::optional<bool>(true));
    }

    // In each row exactly one of message and sent is empty: a refused text has a message and no
    // number, an accepted one has a number and no message. rateInput uses the empty sent to expect
    // no parsed value.
    void rateInput_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sent"); // the JSON text of the parsed number
        QTest::addColumn<bool>("german"); // under a system locale with a decimal comma
        QTest::newRow("empty") << "" << "Tax rate is required" << "" << false;
        QTest::newRow("spaces") << "   " << "Tax rate is required" << "" << false;
        QTest::newRow("integer with spaces") << " 5 " << "" << "5" << false;
        // A plus sign and leading zeros are accepted, and the number is still an integer: "+05" is
        // sent as 5.
        QTest::newRow("plus and zero") << "+05" << "" << "5" << false;
        // The typed digits are not kept, just the value and its kind: 7.50 is sent as 7.5.
        QTest::newRow("decimal") << "7.50" << "" << "7.5" << false;
        QTest::newRow("real whole") << "5.0" << "" << "5.0" << false;
        // The point alone makes the number a real, so "5." is sent as 5.0 while "5" is sent as 5.
        QTest::newRow("trailing point") << "5." << "" << "5.0" << false;
        QTest::newRow("leading point") << ".5" << "" << "0.5" << false;
        // An exponent makes a real as well, even for a whole value: 1e2 becomes 100.0.
        QTest::newRow("exponent") << "1e2" << "" << "100.0" << false;
        // There is no range check: this row and the next pin that -3 and 150 pass.
        QTest::newRow("negative") << "-3" << "" << "-3" << false;
        QTest::newRow("above 100") << "150" << "" << "150" << false;
        QTest::newRow("decimal comma") << "7,5" << "Enter a valid number" << "" << false;
        QTest::newRow("percent sign") << "5%" << "Enter a valid number" << "" << false;
        // NaN and infinity have no form in JSON, so the names that some number parsers accept must
        // be refused here.
        QTest::newRow("NaN") << "NaN" << "Enter a valid number" << "" << false;
        QTest::newRow("Infinity") << "-Infinity" << "Enter a valid number" << "" << false;
        // The text is well formed, but the value is beyond the largest double, about 1.8e308, and
        // would turn into infinity.
        QTest::newRow("overflowing exponent") << "1e999" << "Enter a valid number" << "" << false;
        QTest::newRow("hex") << "0x10" << "Enter a valid number" << "" << false;
        // Functions that follow the system locale would stop at the point here, or write 7,5 into
        // the JSON. The German rows show that neither reading nor writing depends on it.
        QTest::newRow("decimal, German system") << "7.5" << "" << "7.5" << true;
        QTest::newRow("exponent, German system") << "2.5e1" << "" << "25.0" << true;
        QTest::newRow("decimal comma, German system") << "7,5" << "Enter a valid number" << "" << true;
    }
    void rateInput()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, sent);
        QFETCH(bool, german);
        // Filled for the German rows alone, and declared at function level so that the object
        // lives across both the parsing and the writing of the number.
        std::optional<orvella::test::CommaDecimalLocale> locale;
        if (german) {
            locale.emplace();
            // If the locale were missing, the German rows would run under the plain one and pass
            // without testing anything, so that counts as a failure.
            QVERIFY2(locale->active(), "de_DE.UTF-8 is not available (scripts/setup.sh installs \"locales\")");
        }
        // validate and parse are run on the same text, so the two cannot drift apart: what one
        // accepts, the other must turn into a number.
        QCOMPARE(rate_input::validate(typed), message);
        const auto number = rate_input::parse(typed);
        QCOMPARE(number.has_value(), !sent.isEmpty());
        if (number)
            QCOMPARE(QString::fromStdString(toJsonText(number->toJson())), sent);
    }

    void groupTotal_data()
    {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<QString>("total");
        // The total is shown as a real even when all rates are integers: 5 + 5 gives "10.0%",
        // whereas rateText would show a single integer rate as "10".
        QTest::newRow("5 and 5") << QByteArray(R"({"data":[{"rate":5},{"rate":5}]})") << "Total: 10.0%";
        QTest::newRow("7.5 and 5") << QByteArray(R"({"data":[{"rate":7.5},{"rate":5}]})") << "Total: 12.5%";
        QTest::newRow("5 and 2.5") << QByteArray(R"({"data":[{"rate":5},{"rate":2.5}]})") << "Total: 7.5%";
        QTest::newRow("missing rate counts 0") << QByteArray(R"({"data":[{"rate":2.5},{"name":"x"}]})")
                                               << "Total: 2.5%";
    }
    void groupTotal()
    {
        QFETCH(QByteArray, members);
        QFETCH(QString, total);
        // The members are decoded as ordinary taxes, so a missing rate reaches totalRate as
        // nullopt and adds nothing: 2.5 and no rate give 2.5.
        QCOMPARE(totalRateText(totalRate(decode(members))), total);
    }

    void searchSplitsAndFiltersByName()
    {
        const auto all = decode(tax_test::kTaxList);
        // The query is trimmed and its case folded before splitTaxes sees it. "  VAT " then finds
        // both "Vat 5%" and "Reduced VAT", and leaves out "Service".
        auto lists = splitTaxes(all, normalizedTaxQuery(QStringLiteral("  VAT ")));
        QCOMPARE(lists.single.size(), 2);
        QCOMPARE(lists.single[0].name, QStringLiteral("Vat 5%"));
        QCOMPARE(lists.single[1].name, QStringLiteral("Reduced VAT"));
        // "Combined" holds "Vat 5%" as a member, but only its own name is searched.
        QCOMPARE(lists.groups.size(), 0);
        // An empty query filters nothing: 3 single taxes and 2 groups make up the 5 records.
        lists = splitTaxes(all, QString());
        QCOMPARE(lists.single.size(), 3);
        QCOMPARE(lists.groups.size(), 2);
    }

    void fetchSendsTheTypeAndFailsClearly()
    {
        Fixture f;
        f.answerTaxes(tax_test::kTaxList);
        const auto list = QCoro::waitFor(taxRepo().fetchAllTaxes(f.context, QString()));
        QCOMPARE(list.size(), 5);
        // With no type given the parameter is still sent, with an empty value. The routes in
        // providersKeepAndDrop are registered under exactly this target.
        QCOMPARE(f.server.lastRequest().target, QByteArray("/api/v1/vats?type="));
        QCOMPARE(f.server.lastRequest().header("Authorization"), QByteArray("Bearer tok"));

        // The server's own text, "boom", does not get into the error; the caller sees a fixed
        // message.
        f.answerTaxes(R"({"message":"boom"})", 500);
        QCOMPARE(failureOf(taxRepo().fetchAllTaxes(f.context, QStringLiteral("single"))),
                 QStringLiteral("ApiError: Failed to fetch tax list"));
        QCOMPARE(f.server.lastRequest().target, QByteArray("/api/v1/vats?type=single"));
    }

    void providersKeepAndDrop()
    {
        Fixture f;
        // The answers are registered with their query, so the full list and the single list cannot
        // be mistaken for each other.
        f.server.on("GET", "/api/v1/vats?type=", FakeResponse::json(tax_test::kTaxList));
        f.server.on("GET", "/api/v1/vats?type=single", FakeResponse::json(tax_test::kSingleList));
        {
            // The watch handles live in this inner block; leaving it ends both watches, which is
            // what the checks after it are about.
            auto watch = f.container.watch(taxProvider, this, [](const auto&) {});
            QVERIFY(orvella::test::waitUntil([&] { return f.container.read(taxProvider).hasData(); }));
            auto single = f.container.watch(singleTaxProvider, this, [](const auto&) {});
            QVERIFY(orvella::test::waitUntil([&] { return f.container.read(singleTaxProvider).hasData(); }));
            QCOMPARE(f.container.read(singleTaxProvider).requireValue().size(), 4);
        }
        // The full list stays cached without a watcher, while the single list is dropped. The drop
        // does not happen at once, hence the polling on the next line.
        QVERIFY(f.container.contains(taxProvider));
        QVERIFY(orvella::test::waitUntil([&] { return !f.container.contains(singleTaxProvider); }));

        // A list with one malformed record is an error, not a shorter list.
        f.server.on("GET", "/api/v1/vats?type=", FakeResponse::json(R"({"data":[{"id":1},{"rate":"5"}]})"));
        // The provider still holds good data at this point, so the test also shows that a failed
        // refresh ends in an error state.
        f.container.refresh(taxProvider);
        QVERIFY(orvella::test::waitUntil([&] { return f.container.read(taxProvider).hasError(); }));
    }

    void singleTaxBodies()
    {
        Fixture f;
        // Needed although the test is about writes: a successful create asks for the list again,
        // and that request must find an answer.
        f.answerTaxes(tax_test::kTaxList);
        auto feedback = std::make_shared<RecordingFeedback>();
        f.server.on("POST", "/api/v1/vats", FakeResponse::json(201, R"({"message":"Created"})"));
        QVERIFY(QCoro::waitFor(taxRepo().createSingleTax(feedback, f.container, "GST", JsonNumber::integer(5))));
        auto post = f.server.requestsTo("POST", "/api/v1/vats").last();
        // The body is compared byte by byte, so the key order and the integer form of 5 are part
        // of the check.
        QCOMPARE(post.body, QByteArray(R"({"name":"GST","rate":5})"));
        QCOMPARE(post.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(feedback->dismissed, 1);
        QVERIFY(feedback->snackBars.isEmpty()); // no message on success
        // The list is fetched again after a successful write.
        QVERIFY(orvella::test::waitUntil([&] { return f.server.requestsTo("GET", "/api/v1/vats").size() == 1; }));

        f.server.on("POST", "/api/v1/vats/3", FakeResponse::json(R"({"message":"Updated"})"));
        // An update reports failure by throwing, where a create returns false. failureOf gives an
        // empty text when nothing was thrown.
        QCOMPARE(failureOf(taxRepo().updateSingleTax(feedback, JsonNumber::integer(3), "Reduced",
                                                     JsonNumber::real(5.0), f.container, false)),
                 QString());
        post = f.server.requestsTo("POST", "/api/v1/vats/3").last();
        // The update travels as a POST with "_method":"put" in its body. Unlike the create it
        // carries the status, and the rate comes first.
        QCOMPARE(post.body, QByteArray(R"({"rate":5.0,"name":"Reduced","status":false,"_method":"put"})"));
        QCOMPARE(post.header("Content-Type"), QByteArray("application/json"));
    }

    void singleTaxFailures()
    {
        Fixture f;
        auto feedback = std::make_shared<RecordingFeedback>();
        f.server.on("POST", "/api/v1/vats", FakeResponse::json(422, R"({"message":"The name has already been taken."})"));
        QVERIFY(!QCoro::waitFor(taxRepo().createSingleTax(feedback, f.container, "GST", JsonNumber::real(7.5))));
        // For a single tax the message shows the raw answer body; for a group it shows just the
        // text inside (see groupFailures_data).
        QCOMPARE(feedback->snackBars,
                 QStringList{R"(red: Tax creation failed: {"message":"The name has already been taken."})"});
        QCOMPARE(f.server.requestsTo("GET", "/api/v1/vats").size(), 0); // no refresh after a failure

        f.server.on("POST", "/api/v1/vats/3", FakeResponse::json(500, R"({"message":"boom"})"));
        QCOMPARE(failureOf(taxRepo().updateSingleTax(feedback, JsonNumber::integer(3), "A", JsonNumber::integer(1),
                                                     f.container, true)),
                 QStringLiteral(R"(ApiError: Failed to update tax. Status Code: 500 - {"message":"boom"})"));
        // One for the refused create and one for the update that threw: the overlay is closed on
        // either path.
        QCOMPARE(feedback->dismissed, 2);

        // A rate without a JSON form is refused before anything is sent.
        const auto before = f.server.requestCount();
        QVERIFY(!failureOf(taxRepo().createSingleTax(feedback, f.container, "X",
                                                     JsonNumber::real(std::numeric_limits<double>::quiet_NaN())))
                     .isEmpty());
        QVERIFY(!failureOf(taxRepo().updateSingleTax(feedback, JsonNumber::integer(3), "X",
                                                     JsonNumber::real(std::numeric_limits<double>::infinity()),
                                                     f.container, true))
                     .isEmpty());
        // Waits for requests still on their way. Comparing the count at once could miss one that
        // had been sent but not yet received.
        QVERIFY(orvella::test::sentRequestsArrived(f.server));
        QCOMPARE(f.server.requestCount(), before);
    }

    void groupBodies()
    {
        Fixture f;
        f.answerTaxes(tax_test::kTaxList);
        auto feedback = std::make_shared<RecordingFeedback>();
        f.server.on("POST", "/api/v1/vats", FakeResponse::json(201, R"({"message":"Created"})"));
        QVERIFY(QCoro::waitFor(taxRepo().createGroupTax(feedback, f.container,
                                                        {JsonNumber::integer(4), JsonNumber::integer(9)}, "Both")));
        auto post = f.server.requestsTo("POST", "/api/v1/vats").last();
        // Just the start is compared, because the boundary is not a fixed value.
        QVERIFY(post.header("Content-Type").startsWith("multipart/form-data; boundary="));
        // The name and two ids; a create sends no status, for groups as for single taxes.
        QCOMPARE(post.parts.size(), 3);
        QCOMPARE(post.parts[0].name, QByteArray("name"));
        QCOMPARE(post.parts[0].text(), QStringLiteral("Both"));
        // The index in the field name follows the order of the list passed in: 4 comes first, then
        // 9.
        QCOMPARE(post.parts[1].name, QByteArray("vat_ids[0]"));
        QCOMPARE(post.parts[1].text(), QStringLiteral("4"));
        QCOMPARE(post.parts[2].name, QByteArray("vat_ids[1]"));
        QCOMPARE(post.parts[2].text(), QStringLiteral("9"));

        f.server.on("POST", "/api/v1/vats/4", FakeResponse::json(R"({"message":"Updated"})"));
        QVERIFY(QCoro::waitFor(taxRepo().updateGroupTax(feedback, JsonNumber::integer(4), f.container, false,
                                                        {JsonNumber::integer(2)}, "Both")));
        post = f.server.requestsTo("POST", "/api/v1/vats/4").last();
        QStringList sent;
        for (const auto& part : post.parts)
            sent << QString::fromUtf8(part.name) + u'=' + part.text();
        // In a form the status false is written as 0, and the ids stand after the other fields.
        // The order of the parts is compared too.
        QCOMPARE(sent, (QStringList{"name=Both", "status=0", "_method=put", "vat_ids[0]=2"}));
        QVERIFY(feedback->snackBars.isEmpty());
    }

    void groupFailures_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("shown");
        // On a 422 the user sees the server's reason; on the 403 below, the reason "no" is
        // replaced by a fixed text.
        QTest::newRow("create refused 422")
            << false << FakeResponse::json(422, R"({"message":"Pick taxes"})") << "red: Tax creation failed: Pick taxes";
        QTest::newRow("create 403")
            << false << FakeResponse::json(403, R"({"message":"no"})")
            << "red: An error occurred: Exception: Failed to create tax group";
        QTest::newRow("update refused")
            << true << FakeResponse::json(422, R"({"message":"Bad"})") << "red: Tax update failed: Bad";
        // 201 counts as success for a create but not for an update, whose success is shown with
        // 200 in writesAnsweredWithoutJsonStillSucceed.
        QTest::newRow("update 201 is not an update")
            << true << FakeResponse::json(201, R"({"message":"odd"})") << "red: Tax update failed: odd";
    }
    void groupFailures()
    {
        QFETCH(bool, update);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, shown);
        Fixture f;
        auto feedback = std::make_shared<RecordingFeedback>();
        // An update addresses the group by its id in the path, a create posts to the collection.
        f.server.on("POST", update ? "/api/v1/vats/4" : "/api/v1/vats", answer);
        const bool ok = update ? QCoro::waitFor(taxRepo().updateGroupTax(feedback, JsonNumber::integer(4), f.container,
                                                                         true, {JsonNumber::integer(1)}, "G"))
                               : QCoro::waitFor(taxRepo().createGroupTax(feedback, f.container,
                                                                         {JsonNumber::integer(1)}, "G"));
        QVERIFY(!ok);
        QCOMPARE(feedback->snackBars, QStringList{shown});
        QCOMPARE(feedback->dismissed, 1);
    }

    // The status decides: a tax written with 200 or 201 is written whatever the answer holds.
    void writesAnsweredWithoutJsonStillSucceed_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("single created, empty") << "single" << FakeResponse::empty(201);
        QTest::newRow("single created, a page") << "single" << FakeResponse::html(200, "<html>ok</html>");
        QTest::newRow("group created, text") << "group" << FakeResponse::text(201, "created");
        QTest::newRow("group updated, a page") << "update" << FakeResponse::html(200, "<!DOCTYPE html><p>ok</p>");
    }
    void writesAnsweredWithoutJsonStillSucceed()
    {
        QFETCH(QString, write);
        QFETCH(FakeResponse, answer);
        Fixture f;
        f.answerTaxes(tax_test::kTaxList);
        auto feedback = std::make_shared<RecordingFeedback>();
        // These answers have no JSON to read, so a write that insisted on decoding them would
        // report a failure for a tax the server has stored.
        f.server.on("POST", write == "update" ? "/api/v1/vats/4" : "/api/v1/vats", answer);
        bool ok = false;
        if (write == "single")
            ok = QCoro::waitFor(taxRepo().createSingleTax(feedback, f.container, "GST", JsonNumber::integer(5)));
        else if (write == "group")
            ok = QCoro::waitFor(taxRepo().createGroupTax(feedback, f.container, {JsonNumber::integer(1)}, "G"));
        else
            ok = QCoro::waitFor(taxRepo().updateGroupTax(feedback, JsonNumber::integer(4), f.container, true,
                                                         {JsonNumber::integer(1)}, "G"));
        QVERIFY(ok);
        QVERIFY(feedback->snackBars.isEmpty());
        QCOMPARE(feedback->dismissed, 1);
        // The list is fetched again here as well, so the new tax shows up even though the answer
        // said nothing about it.
        QVERIFY(orvella::test::waitUntil([&] { return f.server.requestsTo("GET", "/api/v1/vats").size() == 1; }));
    }

    void groupAnsweredWithAnHtmlPage()
    {
        Fixture f;
        auto feedback = std::make_shared<RecordingFeedback>();
        f.server.on("POST", "/api/v1/vats", FakeResponse::html(502, "<!DOCTYPE html><p>down</p>"));
        QVERIFY(!QCoro::waitFor(taxRepo().createGroupTax(feedback, f.container, {JsonNumber::integer(1)}, "G")));
        // Comes before the indexing below: QCOMPARE leaves the function on a mismatch, so an empty
        // list is not indexed.
        QCOMPARE(feedback->snackBars.size(), 1);
        QVERIFY2(feedback->snackBars[0].startsWith("red: An error occurred: "), qPrintable(feedback->snackBars[0]));
        // The markup of an error page must not end up in a message shown to the user.
        QVERIFY(!feedback->snackBars[0].contains("DOCTYPE"));
    }

    void deleteAnswersTrueOrFalse()
    {
        Fixture f;
        auto feedback = std::make_shared<RecordingFeedback>();
        f.server.on("DELETE", "/api/v1/vats/3", FakeResponse::json(R"({"message":"Deleted"})"));
        QVERIFY(QCoro::waitFor(taxRepo().deleteTax(feedback, "3", f.container)));
        QCOMPARE(f.server.lastRequest().header("Authorization"), QByteArray("Bearer tok"));
        // Takes the place of the answer registered above for the same method and path.
        f.server.on("DELETE", "/api/v1/vats/3", FakeResponse::json(500, R"({"message":"boom"})"));
        QVERIFY(!QCoro::waitFor(taxRepo().deleteTax(feedback, "3", f.container)));
        QCOMPARE(feedback->dismissed, 2);

        // No server at all: false, never an error.
        APIConfig::overrideDomain(QStringLiteral("http://127.0.0.1:1/"));
        QVERIFY(!QCoro::waitFor(taxRepo().deleteTax(feedback, "3", f.container)));
        // The override is a static setting, so it is put back at once. Otherwise the last delete
        // would go elsewhere and the unchanged count would prove nothing.
        APIConfig::overrideDomain(f.server.baseUrl().toString());

        // Without a stored token nothing is sent.
        QCoro::waitFor(f.session.clearUserData());
        // Counted after the session is cleared, so that anything sent by the clearing itself is
        // not held against the delete.
        const auto before = f.server.requestCount();
        QVERIFY(!QCoro::waitFor(taxRepo().deleteTax(feedback, "3", f.container)));
        QCOMPARE(f.server.requestCount(), before);
        // Four deletes, four closings: success, refusal, no connection and no token each close the
        // overlay once.
        QCOMPARE(feedback->dismissed, 4);
    }
};

// Nothing here needs widgets, so a QCoreApplication is enough. The moc file is included because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTaxModels)
#include "test_tax_models.moc"
