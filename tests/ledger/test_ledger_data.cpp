/*
 * Checks the party ledger's data side without a GUI: range strings, request URLs, JSON parsing,
 * the paging notifier and the date ranges. The first tests call the parsing and URL functions
 * directly, mostly from data tables. The paging tests build a ClientSessionFixture, script the
 * answers of its fake server, watch a provider in the container and then read the notifier's state
 * as answers arrive. Those scripts depend on order, since queued answers are matched to requests
 * by method and path, not by page number.
 */
#include "support/request_barrier.h"
#include "support/client_session_fixture.h"

#include "core/json/json.h"
#include "core/json/json_error.h"
#include "core/net/api_config.h"
#include "core/period/pdf_date_range.h"
#include "core/state/provider_container.h"
#include "ledger/logic/party_ledger_filter_param.h"
#include "ledger/logic/party_ledger_model.h"
#include "ledger/logic/party_ledger_notifier.h"

#include <QTest>
#include <QTimeZone>

using namespace orvella;
using namespace orvella::ledger;
using orvella::test::FakeResponse;

namespace {

// A page body of n rows numbered from first, with the page numbers given.
QByteArray pageBody(int first, int n, int current, int last)
{
    // Id, balance and invoice number all come from the same counter, so a row can be traced to its
    // page: pageBody(4, 3, 2, 3) gives ids 4, 5 and 6 on page 2 of 3.
    QByteArray rows;
    for (int i = 0; i < n; ++i) {
        if (i)
            rows += ',';
        rows += QByteArray(R"({"id":)") + QByteArray::number(first + i)
            + R"(,"platform":"Sales","credit_amount":"10","debit_amount":0,"date":"2024-01-05","balance":)"
            + QByteArray::number(first + i) + R"(,"invoice_no":"S-)" + QByteArray::number(first + i) + R"("})";
    }
    return "{\"data\":[" + rows + "],\"current_page\":" + QByteArray::number(current)
        + ",\"last_page\":" + QByteArray::number(last) + "}";
}

// A row without an id shows up as -1, so it fails a comparison instead of silently shortening the
// list.
QList<qint64> ids(const LedgerState& state)
{
    QList<qint64> out;
    for (const PartyLedgerModel& row : state.transactions)
        out.append(row.id.value_or(-1));
    return out;
}

// Keeps the order in which the server lists its requests. A missing or non-numeric page would show
// as 0, because toInt() returns 0 when it can't convert.
QList<int> askedPages(const orvella::test::FakeServer& server)
{
    QList<int> pages;
    for (const auto& request : server.requests())
        pages.append(request.query.queryItemValue(QStringLiteral("page")).toInt());
    return pages;
}

// Puts kind and value into one string, so that a comparison tells the integer 12 ("int 12") from
// the real 12 ("real 12.0"), and both from no number at all.
QString kindOf(const std::optional<JsonNumber>& n)
{
    if (!n)
        return QStringLiteral("absent");
    return (n->isInteger() ? QStringLiteral("int ") : QStringLiteral("real ")) + n->toString();
}

} // namespace

// Qt Test runs the private slots as test functions. A slot whose name ends in _data fills the
// table for the slot of the same name without the suffix, which then runs once per row.
class TestLedgerData final : public QObject
{
    Q_OBJECT

private slots:
    void rangeStrings_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("withDates");
        QTest::addColumn<std::optional<QString>>("range");
        // Both days are passed here, yet no range is expected: the key "all" wins over them.
        QTest::newRow("all") << "all" << true << std::optional<QString>();
        QTest::newRow("custom without days") << "custom_date" << false << std::optional<QString>();
        // The expected string carries its own "&from_date" and "&to_date", so it can be appended
        // as it stands after "duration=" in the URL.
        QTest::newRow("custom") << "custom_date" << true
                                << std::optional<QString>("custom_date&from_date=2024-03-01&to_date=2024-03-09");
        QTest::newRow("a period key, lower-cased") << "Last_Month" << false << std::optional<QString>("last_month");
    }
    void rangeStrings()
    {
        QFETCH(QString, key);
        QFETCH(bool, withDates);
        QFETCH(std::optional<QString>, range);
        const auto from = withDates ? std::optional(QDate(2024, 3, 1)) : std::nullopt;
        const auto to = withDates ? std::optional(QDate(2024, 3, 9)) : std::nullopt;
        QCOMPARE(ledgerRangeString(key, from, to), range);
    }

    void urls_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("query");
        // An empty range and "All" both mean no duration parameter, whatever the case of the key.
        QTest::newRow("whole history") << "" << "?page=3";
        QTest::newRow("All") << "All" << "?page=3";
        QTest::newRow("a period key") << "last_thirty_days" << "?page=3&duration=last_thirty_days";
        // The first day lies after the last one on purpose: the URL passes the days on in the
        // order given, neither swapped nor rejected.
        QTest::newRow("custom") << "custom_date&from_date=2024-03-09&to_date=2024-03-01"
                                << "?page=3&duration=custom_date&from_date=2024-03-09&to_date=2024-03-01";
    }
    void urls()
    {
        QFETCH(QString, range);
        QFETCH(QString, query);
        APIConfig::overrideDomain(QStringLiteral("https://shop.example/"));
        // The base comes from APIConfig::url(), so the test fixes only the path and the query, not
        // what url() makes of the domain.
        QCOMPARE(partyLedgerUrl(QStringLiteral("42"), 3, range),
                 APIConfig::url() + QStringLiteral("/party-ledger/42") + query);
        // The override is static and would outlast this test, so it is cleared for the ones that
        // follow.
        APIConfig::overrideDomain({});
    }

    void rowKinds_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<std::optional<QString>>("date");
        QTest::newRow("text decimal") << QByteArray(R"({"credit_amount":"12.50"})") << "real 12.5"
                                      << std::optional<QString>();
        QTest::newRow("text integer") << QByteArray(R"({"credit_amount":"12"})") << "int 12" << std::optional<QString>();
        QTest::newRow("text no number") << QByteArray(R"({"credit_amount":"abc"})") << "absent"
                                        << std::optional<QString>();
        // The kind depends on how the server writes the number: "12" in quotes stays an integer,
        // while a bare 12 becomes a real and prints as 12.0.
        QTest::newRow("JSON integer is a real") << QByteArray(R"({"credit_amount":12})") << "real 12.0"
                                                << std::optional<QString>();
        QTest::newRow("null") << QByteArray(R"({"credit_amount":null,"date":null})") << "absent"
                              << std::optional<QString>();
        // The date accepts any of these scalars as text, unlike the id, platform and invoice
        // number, whose wrong types fail the whole page in pageFailures.
        QTest::newRow("date as a number") << QByteArray(R"({"date":20240105})") << "absent"
                                          << std::optional<QString>("20240105");
        QTest::newRow("date as a boolean") << QByteArray(R"({"date":true})") << "absent"
                                           << std::optional<QString>("true");
    }
    void rowKinds()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, credit);
        QFETCH(std::optional<QString>, date);
        // The body has no page numbers, and 4 is the page asked for, which the result must fall
        // back on.
        const PartyLedgerResponse page = PartyLedgerResponse::fromBody("{\"data\":[" + row + "]}", 4);
        QCOMPARE(page.data.size(), 1);
        QCOMPARE(kindOf(page.data.first().creditAmount), credit);
        QCOMPARE(page.data.first().date, date);
        // Without page numbers: a single page, the one asked for.
        QCOMPARE(page.lastPage, 1);
        QCOMPARE(page.currentPage, 4);
    }

    void pageFailures_data()
    {
        QTest::addColumn<QByteArray>("body");
        // One bad field in one row rejects the page as a whole. An amount is more lenient: "abc"
        // there only leaves the value absent.
        QTest::newRow("id as text") << QByteArray(R"({"data":[{"id":"5"}]})");
        QTest::newRow("id as a real") << QByteArray(R"({"data":[{"id":5.5}]})");
        QTest::newRow("platform as a number") << QByteArray(R"({"data":[{"platform":3}]})");
        QTest::newRow("invoice number as a number") << QByteArray(R"({"data":[{"invoice_no":1001}]})");
        QTest::newRow("data not a list") << QByteArray(R"({"data":{}})");
        // A JSON object without "data" has to throw, otherwise an error message from the server
        // would look like a ledger with no rows.
        QTest::newRow("no data") << QByteArray(R"({"error":"Server under maintenance. Please try again later."})");
        QTest::newRow("not an object") << QByteArray(R"([1,2])");
        QTest::newRow("last page as text") << QByteArray(R"({"data":[],"last_page":"2"})");
        QTest::newRow("not JSON") << QByteArray("<html>");
    }
    void pageFailures()
    {
        QFETCH(QByteArray, body);
        QVERIFY_THROWS_EXCEPTION(JsonError, PartyLedgerResponse::fromBody(body, 1));
    }

    void pageNumbers()
    {
        // Page 1 is asked for but the body says page 2 of 5, and the body's number wins.
        const PartyLedgerResponse page = PartyLedgerResponse::fromBody(pageBody(1, 2, 2, 5), 1);
        QCOMPARE(page.currentPage, 2);
        QCOMPARE(page.lastPage, 5);
        QCOMPARE(page.data.size(), 2);
        QCOMPARE(page.data.at(1).invoiceNo, std::optional<QString>("S-2"));
    }

    // One scripted trace against the fake server: the first page, a failed next page asked for
    // again, one request in flight at a time, a late answer after a reload dropped, the last
    // page stopping.
    void pagingTrace()
    {
        ClientSessionFixture f;
        const QString path = ClientSessionFixture::api(QStringLiteral("/party-ledger/7"));
        // Five answers for the same path, used up in request order: page 1, page 2 failing, page 2
        // delayed, page 1 of the reload, page 2 of the reloaded rows.
        f.server.enqueue("GET", path, FakeResponse::json(pageBody(1, 3, 1, 3)));
        f.server.enqueue("GET", path, FakeResponse::json(500, R"({"message":"boom"})"));
        FakeResponse slowSecond = FakeResponse::json(pageBody(4, 3, 2, 3));
        // The delay keeps page 2 under way while the second trigger and the reload run; the
        // reload's answer has no delay and overtakes it.
        slowSecond.delayMs = 400;
        f.server.enqueue("GET", path, slowSecond);
        // Ids from 101 and a last page of 2 instead of 3 set the reloaded rows apart from the old
        // ones, so a leftover from the first set would show.
        f.server.enqueue("GET", path, FakeResponse::json(pageBody(101, 3, 1, 2))); // the reload
        f.server.enqueue("GET", path, FakeResponse::json(pageBody(104, 2, 2, 2)));

        const auto member = partyLedgerProvider(PartyLedgerFilterParam{QStringLiteral("7"), QStringLiteral("today")});
        int changes = 0;
        // The handle keeps the member alive for the whole test. The reference below is valid only
        // as long as something watches the member, as familyMembers shows.
        const auto handle = f.container.watch(member, this, [&changes] { ++changes; });
        PartyLedgerNotifier& ledger = f.container.read(member);
        // No load was asked for explicitly: the notifier is already loading when it is first read.
        QVERIFY(ledger.state().isLoading);
        QVERIFY(orvella::test::waitUntil([&] { return !ledger.state().isLoading; }));
        QCOMPARE(ids(ledger.state()), (QList<qint64>{1, 2, 3}));
        QCOMPARE(ledger.state().page, 1);
        QVERIFY(ledger.state().hasMoreData);

        // A failed next page keeps the rows and the page number.
        awaitTask(ledger.loadMore());
        // Since the page number stays at 1, the next loadMore() asks for page 2 again rather than
        // skipping to 3.
        QCOMPARE(ledger.state().page, 1);
        QCOMPARE(ids(ledger.state()).size(), 3);
        QVERIFY(!ledger.state().isLoadMoreRunning);

        // Asked again: the same page; a second trigger while it runs sends nothing.
        auto slow = ledger.loadMore();
        QVERIFY(ledger.state().isLoadMoreRunning);
        awaitTask(ledger.loadMore());
        // The delayed request must have reached the server before the reload goes out, or the
        // reload could be given the slow answer meant for page 2.
        QVERIFY(f.server.waitForRequests(3));
        // A pull reloads page 1 while page 2 is still under way.
        awaitTask(ledger.loadInitialData());
        QCOMPARE(ids(ledger.state()), (QList<qint64>{101, 102, 103}));
        // The outcome is checked on the next line. The task of the overtaken load must still
        // finish, even though its rows are not used.
        orvella::test::waitUntil([&] { return slow.isReady(); }, 2000);
        QVERIFY(slow.isReady());
        // The late page 2 of the replaced rows is dropped.
        QCOMPARE(ids(ledger.state()), (QList<qint64>{101, 102, 103}));
        QCOMPARE(ledger.state().page, 1);

        // This sends a request only if the dropped load has not left the notifier marked as busy.
        // Page 2 of 2 is then appended and ends the paging.
        awaitTask(ledger.loadMore());
        QCOMPARE(ids(ledger.state()), (QList<qint64>{101, 102, 103, 104, 105}));
        QCOMPARE(ledger.state().page, 2);
        QVERIFY(!ledger.state().hasMoreData);
        // The last page stops: no further request.
        awaitTask(ledger.loadMore());
        // First load, failed page, its retry, reload, and page 2 of the new rows. The trigger
        // during the slow load and the one after the last page would each have added an entry.
        QCOMPARE(askedPages(f.server), (QList<int>{1, 2, 2, 1, 2}));
        for (const auto& request : f.server.requests())
            QCOMPARE(request.query.queryItemValue(QStringLiteral("duration")), QStringLiteral("today"));
        // The number of notifications is left open; the test only needs the watcher to have been
        // told at all.
        QVERIFY(changes > 0);
    }

    // A failed first page is an error, not an empty ledger; a retry loads it.
    void failedFirstPage()
    {
        ClientSessionFixture f;
        const QString path = ClientSessionFixture::api(QStringLiteral("/party-ledger/9"));
        f.server.enqueue("GET", path, FakeResponse::json(404, R"({"message":"gone"})"));
        f.server.enqueue("GET", path, FakeResponse::json(R"({"data":[],"current_page":1,"last_page":1})"));
        const auto member = partyLedgerProvider(PartyLedgerFilterParam{QStringLiteral("9"), std::nullopt});
        const auto handle = f.container.watch(member, this, [] {});
        PartyLedgerNotifier& ledger = f.container.read(member);
        QVERIFY(orvella::test::waitUntil([&] { return !ledger.state().isLoading; }));
        // The text carries the HTTP status, not the "gone" message from the body.
        QCOMPARE(ledger.state().error, std::optional<QString>("Failed to fetch ledger 404"));
        QVERIFY(!ledger.state().hasMoreData);
        awaitTask(ledger.loadInitialData());
        // A successful reload has to clear the old error as well as fill the state.
        QCOMPARE(ledger.state().error, std::optional<QString>());
        QVERIFY(ledger.state().transactions.isEmpty());
        QVERIFY(!ledger.state().hasMoreData);
        // The filter was built with no range, so the request must carry no duration at all.
        QVERIFY(!f.server.requests().first().query.hasQueryItem(QStringLiteral("duration")));
    }

    void updateFilter()
    {
        ClientSessionFixture f;
        const QString path = ClientSessionFixture::api(QStringLiteral("/party-ledger/3"));
        // Unlike the queued answers in the paging trace, this one serves both loads of the test.
        f.server.on("GET", path, FakeResponse::json(pageBody(1, 1, 1, 1)));
        const auto member = partyLedgerProvider(PartyLedgerFilterParam{QStringLiteral("3"), QStringLiteral("today")});
        const auto handle = f.container.watch(member, this, [] {});
        PartyLedgerNotifier& ledger = f.container.read(member);
        QVERIFY(orvella::test::waitUntil([&] { return !ledger.state().isLoading; }));
        // Setting the filter already in force is a no-op: the request count stays at 1.
        ledger.updateFilter(QStringLiteral("today"));
        QCOMPARE(f.server.requestCount(), 1);
        ledger.updateFilter(QStringLiteral("current_year"));
        // The old rows go at once, before the new answer arrives, so rows of one period never
        // stand under another.
        QVERIFY(ledger.state().transactions.isEmpty());
        QVERIFY(orvella::test::waitUntil([&] { return !ledger.state().isLoading; }));
        QCOMPARE(f.server.lastRequest().query.queryItemValue(QStringLiteral("duration")), QStringLiteral("current_year"));
    }

    // Equal keys share one notifier; a key nothing watches is dropped, and its late answer
    // goes nowhere.
    void familyMembers()
    {
        ClientSessionFixture f;
        const QString path = ClientSessionFixture::api(QStringLiteral("/party-ledger/5"));
        FakeResponse slow = FakeResponse::json(pageBody(1, 1, 1, 1));
        // Long enough for the watch to end while the answer is still pending.
        slow.delayMs = 200;
        f.server.on("GET", path, slow);
        const PartyLedgerFilterParam key{QStringLiteral("5"), QStringLiteral("today")};
        PartyLedgerNotifier* first = nullptr;
        const orvella::test::FinishedReplies replies;
        {
            const auto handle = f.container.watch(partyLedgerProvider(key), this, [] {});
            first = &f.container.read(partyLedgerProvider(key));
            // The key is built afresh, so the same address proves that members are matched by
            // value and not by object.
            QCOMPARE(&f.container.read(partyLedgerProvider(PartyLedgerFilterParam{QStringLiteral("5"),
                                                                                  QStringLiteral("today")})),
                     first);
            QVERIFY(f.container.contains(partyLedgerProvider(key)));
            // The request has to be on its way before the handle goes out of scope, otherwise
            // there would be no late answer to test.
            QVERIFY(f.server.waitForRequests(1));
        }
        QVERIFY(!f.container.contains(partyLedgerProvider(key)));
        QPointer<PartyLedgerNotifier> gone = first;
        // A QPointer turns null when its QObject is destroyed, so this waits for the notifier
        // itself to go, after the container has let go of it.
        QVERIFY(orvella::test::waitUntil([&] { return gone.isNull(); }));
        // The answer arrives for a notifier that is no more.
        QVERIFY(replies.waitFor(path));
        // Lets handlers still queued for the finished reply run first; only then does the check
        // below show that the answer did not bring the member back.
        orvella::test::drainEvents();
        QVERIFY(!f.container.contains(partyLedgerProvider(key)));
    }

    // Custom Date's first days and the printed ranges step back in calendar days, also across
    // a clock change (Berlin moved to summer time on 30 March 2025).
    void calendarDays_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("yesterday") << "yesterday" << "30-03-2025" << "30-03-2025";
        // Today counts as one of the days: 25 to 31 March is seven days, and 2 to 31 March is
        // thirty.
        QTest::newRow("last seven days") << "last_seven_days" << "25-03-2025" << "31-03-2025";
        QTest::newRow("last thirty days") << "last_thirty_days" << "02-03-2025" << "31-03-2025";
    }
    void calendarDays()
    {
        QFETCH(QString, key);
        QFETCH(QString, from);
        QFETCH(QString, to);
        // Half past midnight on the day after the 23-hour day. Going back 24 hours would land on
        // 29 March at 23:30, while one calendar day back is 30 March.
        const QDateTime now(QDate(2025, 3, 31), QTime(0, 30), QTimeZone("Europe/Berlin"));
        const PdfDateRange range = getPdfDateRangeForSelectedTime(key, std::nullopt, std::nullopt, now);
        QCOMPARE(range.from, from);
        QCOMPARE(range.to, to);
        const LedgerCustomDays days = ledgerCustomDateDefaults(now);
        // Seven days back from today, so both ends together span eight days, one more than
        // "last_seven_days".
        QCOMPARE(days.from, QDate(2025, 3, 24));
        QCOMPARE(days.to, QDate(2025, 3, 31));
    }
};

QTEST_GUILESS_MAIN(TestLedgerData)
#include "test_ledger_data.moc"
