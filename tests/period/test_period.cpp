/*
 * Checks how a period key such as last_seven_days becomes a date span, a provider key, a request
 * query, a printed range and a filter selection, and how refreshes of the resulting data are held
 * back. Time is always handed in, either as a fixed moment or through a fake clock, so the
 * expected dates do not depend on the day of the run. The table-driven tests come in pairs: a slot
 * ending in _data fills rows, and Qt Test then runs its partner once per row. The provider tests
 * count fetches in a shared counter, which each of them resets before watching. Strings are loaded
 * once before the other slots run.
 */
#include "core/period/filter_model.h"
#include "core/period/pdf_date_range.h"
#include "core/period/period_filter.h"
#include "core/period/period_keys.h"
#include "core/period/period_query.h"
#include "core/period/period_refresh.h"
#include "core/period/period_span.h"
#include "core/period/refresh_guard.h"
#include "core/period/request_date.h"
#include "core/platform/fakes/fake_clock.h"
#include "core/state/provider_container.h"
#include "core/l10n/s.h"
#include "purchases/logic/purchase_repo.h"
#include "sales/logic/sale_repo.h"
#include "support/wait.h"

#include <QTest>
#include <QTimeZone>

using namespace orvella;
using Policy = orvella::PeriodFilterPolicy;
using End = orvella::PeriodFilter::End;

namespace {

// Built from an IANA id, so the rows across the clock change need a host whose time zone data
// knows this zone.
const QTimeZone kBerlin("Europe/Berlin");

// Builds the fixed "now" of the tests. The default of 14:30 is deliberately not midnight: it lets
// a row tell a span that keeps the time of day (2024-03-04 14:30) from one that starts with the
// day (2024-03-01 00:00). UTC by default keeps the host's own zone out of the result.
QDateTime at(int y, int m, int d, int h = 14, int min = 30, const QTimeZone& zone = QTimeZone::utc())
{
    return QDateTime(QDate(y, m, d), QTime(h, min), zone);
}

// Drops the seconds and the zone, so two moments in different zones can give the same text. That
// is why spans() compares the zone separately.
QString shown(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Comparing the encoded form checks the order of the fields as well as their names and values.
QString queryOf(const FormFields& fields)
{
    return QString::fromLatin1(encodeForm(fields));
}

// Keeps absent and empty apart: a null pointer gives nullopt, while "" gives an optional that
// holds an empty string. The query rows need both cases.
std::optional<QString> opt(const char* text)
{
    return text ? std::optional<QString>(QString::fromLatin1(text)) : std::nullopt;
}

// A counting stand-in for a report's provider family.
int g_fetches = 0;
// Each run returns the new count, so the value itself tells which fetch produced it: 1 for the
// first load, 2 after one refresh. AutoDispose is what lets an entry leave the container after its
// last watcher has gone.
const state::FutureProviderFamily<int, FilterModel> countingFamily{
    [](state::Ref&, const FilterModel&) -> QCoro::Task<int> { co_return ++g_fetches; }, state::Lifetime::AutoDispose};

} // namespace

// Each slot builds its own filters, containers and clocks, so the slots share only process-wide
// state: the fetch counter, the loaded strings and the default locale. A slot that changes one of
// these has to reset or restore it.
class TestPeriod final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, before any other. The filter tests further down take their
    // texts from S::current() and expect English ones such as "From".
    void initTestCase() { S::load(QStringLiteral("en")); }

    // --- Spans of the presets --------------------------------------------------------------

    void spans_data()
    {
        // The column names and types must match the QFETCH lines in spans(), since values are
        // looked up by name at run time and not checked by the compiler.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        const QDateTime march10 = at(2024, 3, 10);
        QTest::newRow("today") << "today" << march10 << false << "2024-03-10 14:30" << "2024-03-10 14:30";
        QTest::newRow("yesterday") << "yesterday" << march10 << false << "2024-03-09 14:30" << "2024-03-09 14:30";
        // Inclusive counting makes today one of the seven days, so the start is 6 days back: 10
        // March becomes 4 March. The 30-day row goes back 29 days, across the leap day, to 10
        // February.
        QTest::newRow("last 7 days") << "last_seven_days" << march10 << false << "2024-03-04 14:30"
                                     << "2024-03-10 14:30";
        QTest::newRow("last 30 days") << "last_thirty_days" << march10 << false << "2024-02-10 14:30"
                                      << "2024-03-10 14:30";
        // Whole counting goes back the full number of days, so 7 days from 10 March is 3 March and
        // 30 days is 9 February, one day earlier than the inclusive rows.
        QTest::newRow("7 whole days") << "last_seven_days" << march10 << true << "2024-03-03 14:30"
                                      << "2024-03-10 14:30";
        QTest::newRow("30 whole days") << "last_thirty_days" << march10 << true << "2024-02-09 14:30"
                                       << "2024-03-10 14:30";
        // The current month and year start at midnight of their first day but end at the present
        // moment, not at the end of the period. The documents' range further down differs here.
        QTest::newRow("current month") << "current_month" << march10 << false << "2024-03-01 00:00"
                                       << "2024-03-10 14:30";
        // A past month ends at 00:00 of its last day, so the end names the day and does not reach
        // its last minute. The three last-month rows cover a leap February, the step back into the
        // previous year, and a 31 March whose day number does not exist in February.
        QTest::newRow("last month") << "last_month" << march10 << false << "2024-02-01 00:00" << "2024-02-29 00:00";
        QTest::newRow("last month in January") << "last_month" << at(2024, 1, 15) << false << "2023-12-01 00:00"
                                               << "2023-12-31 00:00";
        QTest::newRow("last month, plain February") << "last_month" << at(2023, 3, 31) << false
                                                    << "2023-02-01 00:00" << "2023-02-28 00:00";
        QTest::newRow("current year") << "current_year" << march10 << false << "2024-01-01 00:00"
                                      << "2024-03-10 14:30";
        // Just after midnight on the day after the spring change: 24-hour steps would land on
        // the evening of the day before.
        const QDateTime afterChange = at(2024, 4, 1, 0, 30, kBerlin);
        // The clocks went forward on 31 March, so that day had 23 hours. Taking 24 hours from 1
        // April 00:30 gives 30 March 23:30; stepping by calendar day keeps 00:30 and gives 31
        // March.
        QTest::newRow("yesterday across DST") << "yesterday" << afterChange << false << "2024-03-31 00:30"
                                              << "2024-03-31 00:30";
        QTest::newRow("last 7 days across DST") << "last_seven_days" << afterChange << false
                                                << "2024-03-26 00:30" << "2024-04-01 00:30";
        QTest::newRow("last 30 days across DST") << "last_thirty_days" << afterChange << false
                                                 << "2024-03-03 00:30" << "2024-04-01 00:30";
    }
    void spans()
    {
        QFETCH(QString, key);
        QFETCH(QDateTime, now);
        QFETCH(bool, whole);
        QFETCH(QString, from);
        QFETCH(QString, to);
        const auto span = periodSpan(key, now, whole ? DaySpans::whole() : DaySpans::inclusive());
        // QVERIFY leaves the function on failure, so the span is never dereferenced when it is
        // empty.
        QVERIFY(span);
        QCOMPARE(shown(span->from), from);
        QCOMPARE(shown(span->to), to);
        // The span must stay in the zone of the moment passed in; a conversion to UTC or to local
        // time could move its dates.
        QCOMPARE(span->from.timeZone(), now.timeZone());
    }

    // A custom range has no span of its own, and an unknown key gives an empty result instead of
    // falling back to a preset. The count of 8 equals the seven distinct keys used in spans_data
    // plus custom_date, so a change to the key list has to be matched here.
    void customAndUnknownKeysHaveNoSpan()
    {
        QVERIFY(!periodSpan(QStringLiteral("custom_date"), at(2024, 3, 10)));
        QVERIFY(!periodSpan(QStringLiteral("last_week"), at(2024, 3, 10)));
        QCOMPARE(reportPeriodKeys().size(), 8);
        QCOMPARE(reportPeriodKeys().last(), QStringLiteral("custom_date"));
    }

    // --- Keys and their query ---------------------------------------------------------------

    void filterModelsCompareByValue()
    {
        // These models serve as provider keys, so equality and hash decide whether two screens
        // share one cached entry.
        const FilterModel today{QStringLiteral("today"), {}, {}};
        const FilterModel range{QStringLiteral("custom_date"), QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31")};
        const FilterModel emptyFrom{QStringLiteral("custom_date"), QString(), QStringLiteral("2025-03-31")};
        const FilterModel noFrom{QStringLiteral("custom_date"), std::nullopt, QStringLiteral("2025-03-31")};
        const std::hash<FilterModel> hash;
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(today, (FilterModel{QStringLiteral("today"), {}, {}}));
        QCOMPARE(hash(today), hash(FilterModel{QStringLiteral("today"), {}, {}}));
        QCOMPARE(range, (FilterModel{QStringLiteral("custom_date"), QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31")}));
        QCOMPARE(hash(range), hash(FilterModel{range}));
        QVERIFY(today != range);
        QVERIFY(emptyFrom != noFrom); // absent equals absent only
        // Equal hashes for unequal keys would be legal, so this asks for more than the hash
        // contract: whether a date is present must itself feed the hash, not just its text.
        QVERIFY(hash(emptyFrom) != hash(noFrom));

        // The party is part of the identity here, so the same period for parties 7 and 8 gives two
        // keys. period() strips the key back to the plain filter, which must equal one built
        // directly.
        TransactionFilteredModel withParty{QStringLiteral("today"), {}, {}, {}, QStringLiteral("7")};
        TransactionFilteredModel otherParty = withParty;
        otherParty.party = QStringLiteral("8");
        QVERIFY(withParty != otherParty);
        QCOMPARE(withParty.period(), today);
        const std::hash<TransactionFilteredModel> transactionHash;
        QCOMPARE(transactionHash(withParty), transactionHash(TransactionFilteredModel{withParty}));
    }

    // Two watchers with equal keys must cause one fetch. The count is read only after a value has
    // arrived, since before that it could not show a second run.
    void equalKeysShareOneEntry()
    {
        state::ProviderContainer container;
        g_fetches = 0;
        const FilterModel a{QStringLiteral("custom_date"), QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31")};
        const FilterModel b = a;
        auto first = container.watch(countingFamily(a), this, [](const auto&) {});
        auto second = container.watch(countingFamily(b), this, [](const auto&) {});
        QVERIFY(test::waitUntil([&] { return container.read(countingFamily(a)).hasValue(); }));
        QCOMPARE(g_fetches, 1);
        // Assigning an empty handle ends each watch. The entry may go only after both are
        // released, and the wait allows for the removal not being immediate.
        first = {};
        second = {};
        QVERIFY(test::waitUntil([&] { return !container.contains(countingFamily(a)); }));
    }

    void queries_data()
    {
        // Values streamed into a row must have exactly the column's type, so plain literals will
        // not do for these columns and opt() wraps them.
        QTest::addColumn<std::optional<QString>>("duration");
        QTest::addColumn<std::optional<QString>>("from");
        QTest::addColumn<std::optional<QString>>("to");
        QTest::addColumn<bool>("each");
        QTest::addColumn<QString>("query");
        QTest::newRow("preset") << opt("last_seven_days") << opt(nullptr) << opt(nullptr) << false
                                << "duration=last_seven_days";
        // Dates left over from an earlier custom choice must not leak into a preset's request.
        QTest::newRow("a preset sends no dates") << opt("today") << opt("2025-03-01") << opt("2025-03-31") << false
                                                 << "duration=today";
        QTest::newRow("custom") << opt("custom_date") << opt("2025-03-01") << opt("2025-03-31") << false
                                << "duration=custom_date&from_date=2025-03-01&to_date=2025-03-31";
        // A reversed range is sent as given; the two dates are neither swapped nor dropped.
        QTest::newRow("custom, from after to") << opt("custom_date") << opt("2025-03-31") << opt("2025-03-01")
                                               << false
                                               << "duration=custom_date&from_date=2025-03-31&to_date=2025-03-01";
        // With BothOrNone, a lone date is left out and only the duration goes. An empty string
        // counts as missing too, as the next row shows.
        QTest::newRow("custom, one date") << opt("custom_date") << opt("2025-03-01") << opt(nullptr) << false
                                          << "duration=custom_date";
        QTest::newRow("custom, an empty date") << opt("custom_date") << opt("2025-03-01") << opt("") << false
                                               << "duration=custom_date";
        // With EachGiven, one date is enough to be sent, here to_date without from_date.
        QTest::newRow("custom, one date, each sent") << opt("custom_date") << opt(nullptr) << opt("2025-03-31")
                                                     << true << "duration=custom_date&to_date=2025-03-31";
        // Without a key nothing is sent, not even two valid dates, and an empty key behaves like
        // an absent one.
        QTest::newRow("no key") << opt(nullptr) << opt("2025-03-01") << opt("2025-03-31") << false << "";
        QTest::newRow("empty key") << opt("") << opt(nullptr) << opt(nullptr) << false << "";
    }
    void queries()
    {
        QFETCH(std::optional<QString>, duration);
        QFETCH(std::optional<QString>, from);
        QFETCH(std::optional<QString>, to);
        QFETCH(bool, each);
        QFETCH(QString, query);
        QCOMPARE(queryOf(periodQuery(duration, from, to, each ? CustomDates::EachGiven : CustomDates::BothOrNone)),
                 query);
    }

    void listAddressesLeadWithTheirFlags_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("query");
        const auto c = opt("custom_date");
        const auto from = opt("2025-03-01");
        const auto to = opt("2025-03-31");
        // The addresses are built while the table is filled, so each row already holds the
        // finished result and the test function only cuts it apart.
        QTest::newRow("sales") << sales::SaleRepo::salesListUrl(opt("today"), {}, {}, false) << "?duration=today";
        QTest::newRow("sales returns, custom") << sales::SaleRepo::salesListUrl(c, from, to, true)
                                               << "?returned-sales=true&duration=custom_date&from_date=2025-03-01"
                                                  "&to_date=2025-03-31";
        // A flag must work without a period, and with neither flag nor period the address carries
        // no question mark at all.
        QTest::newRow("sales returns alone") << sales::SaleRepo::salesListUrl({}, {}, {}, true)
                                             << "?returned-sales=true";
        QTest::newRow("sales, nothing") << sales::SaleRepo::salesListUrl({}, {}, {}, false) << "";
        // Only the start date is given, so the both-or-none rule applies and the query ends after
        // the duration.
        QTest::newRow("purchase returns") << purchases::PurchaseRepo::purchaseListUrl(c, from, {}, true)
                                          << "?returned-purchase=true&duration=custom_date";
        QTest::newRow("report") << periodUrl(QStringLiteral("/reports/loss-profit"),
                                             {QStringLiteral("custom_date"), *from, *to})
                                << "?duration=custom_date&from_date=2025-03-01&to_date=2025-03-31";
    }
    void listAddressesLeadWithTheirFlags()
    {
        QFETCH(QString, url);
        QFETCH(QString, query);
        // Only the part from the question mark on is compared, so host and path play no role.
        // Without a mark the result is a null QString, which compares equal to the empty text in
        // the table.
        const qsizetype mark = url.indexOf(u'?');
        QCOMPARE(mark < 0 ? QString() : url.mid(mark), query);
    }

    // The Egyptian Arabic locale writes dates with its own digits, so any formatting through the
    // default locale would show up here. Requests use year first (2025-03-05) and documents day
    // first (05-03-2025).
    void requestDatesAreAsciiInEveryLocale()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        const QString request = requestDate(QDate(2025, 3, 5));
        const QString printed = documentDate(QDate(2025, 3, 5));
        // Restored before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the Arabic default in place for the slots that follow.
        QLocale::setDefault(before);
        QCOMPARE(request, QStringLiteral("2025-03-05"));
        QCOMPARE(printed, QStringLiteral("05-03-2025"));
        QCOMPARE(requestDateOf(std::nullopt), std::nullopt);
    }

    // --- The documents' range -----------------------------------------------------------------

    void pdfRanges_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::optional<QDateTime>>("start");
        QTest::addColumn<std::optional<QDateTime>>("end");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // A typed empty optional, since the columns expect std::optional<QDateTime> and a bare
        // std::nullopt has a different type.
        const std::optional<QDateTime> none;
        QTest::newRow("today") << "today" << none << none << "10-03-2024" << "10-03-2024";
        QTest::newRow("yesterday") << "yesterday" << none << none << "09-03-2024" << "09-03-2024";
        QTest::newRow("last 7 days") << "last_seven_days" << none << none << "04-03-2024" << "10-03-2024";
        QTest::newRow("last 30 days") << "last_thirty_days" << none << none << "10-02-2024" << "10-03-2024";
        // Documents print the whole calendar period: the month runs to 31 March although now is 10
        // March, and the year to 31 December. periodSpan would end both at the present moment.
        QTest::newRow("current month whole") << "current_month" << none << none << "01-03-2024" << "31-03-2024";
        QTest::newRow("last month") << "last_month" << none << none << "01-02-2024" << "29-02-2024";
        // The capitals check that the key is matched without regard to case.
        QTest::newRow("current year in capitals") << "CURRENT_YEAR" << none << none << "01-01-2024" << "31-12-2024";
        QTest::newRow("custom") << "custom_date" << std::optional(at(2025, 3, 5)) << std::optional(at(2025, 4, 1))
                                << "05-03-2025" << "01-04-2025";
        QTest::newRow("custom without dates") << "custom_date" << none << none << "10-03-2024" << "10-03-2024";
        // Each missing custom date is replaced by today on its own, so a start alone gives 5 March
        // 2025 to 10 March 2024, even though the range then runs backwards.
        QTest::newRow("custom, start only") << "custom_date" << std::optional(at(2025, 3, 5)) << none << "05-03-2025"
                                            << "10-03-2024";
        // An unrecognised key falls back to today for both ends and ignores the start passed in.
        QTest::newRow("another key") << "all_time" << std::optional(at(2025, 3, 5)) << none << "10-03-2024"
                                     << "10-03-2024";
        QTest::newRow("dates ignored for a preset") << "today" << std::optional(at(2025, 3, 5)) << none
                                                    << "10-03-2024" << "10-03-2024";
    }
    void pdfRanges()
    {
        QFETCH(QString, key);
        QFETCH(std::optional<QDateTime>, start);
        QFETCH(std::optional<QDateTime>, end);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QCOMPARE(getPdfDateRangeForSelectedTime(key, start, end, at(2024, 3, 10)), (PdfDateRange{from, to}));
    }

    // --- The filter's state ------------------------------------------------------------------

    void freshFilterAsksForToday()
    {
        // The policy decides whether a new filter holds dates. This one starts without any and
        // shows placeholders, whereas the item sale policy below shows today's date at both ends.
        // Both ask for plain "today", because dates enter the key only with a custom period.
        const PeriodFilter unset(Policy::salesReport(), at(2024, 3, 10));
        QCOMPARE(unset.key(), (FilterModel{QStringLiteral("today"), {}, {}}));
        QVERIFY(!unset.periodStart() && !unset.periodEnd());
        const S& s = S::current();
        QCOMPARE(unset.shownDate(End::Start, QLocale::c(), s), QStringLiteral("From"));
        QCOMPARE(unset.shownDate(End::Finish, QLocale::c(), s), QStringLiteral("To"));

        const PeriodFilter dated(Policy::itemSale(), at(2024, 3, 10));
        QCOMPARE(dated.key(), (FilterModel{QStringLiteral("today"), {}, {}}));
        QCOMPARE(dated.shownDate(End::Start, QLocale::c(), s), QStringLiteral("10 Mar 2024"));
        QCOMPARE(dated.shownDate(End::Finish, QLocale::c(), s), QStringLiteral("10 Mar 2024"));

        const PeriodFilter localised(Policy::dayBook(), at(2024, 3, 10));
        QCOMPARE(localised.shownDate(End::Start, QLocale::c(), s), s.from());
    }

    void presetThenCustomKeepsTheRange()
    {
        PeriodFilter filter(Policy::salesReport(), at(2024, 3, 10));
        // choose() returns whether the caller should refresh. A preset is complete at once and
        // gives true; switching to custom_date gives false even though dates are already there.
        QVERIFY(filter.choose(QStringLiteral("last_seven_days"), at(2024, 3, 10)));
        QCOMPARE(filter.key(), (FilterModel{QStringLiteral("last_seven_days"), {}, {}}));
        QCOMPARE(filter.shownDate(End::Start, QLocale::c(), S::current()), QStringLiteral("04 Mar 2024"));
        QVERIFY(!filter.choose(QStringLiteral("custom_date"), at(2024, 3, 10)));
        // The preset had filled the dates with its own span, 4 to 10 March, and custom_date takes
        // them over as its starting range.
        QCOMPARE(filter.key(),
                 (FilterModel{QStringLiteral("custom_date"), QStringLiteral("2024-03-04"), QStringLiteral("2024-03-10")}));
        // An empty choice changes nothing: no refresh, and the previous period stays selected.
        QVERIFY(!filter.choose(QString(), at(2024, 3, 10)));
        QCOMPARE(filter.selectedPeriod(), QStringLiteral("custom_date"));

        Policy clearing = Policy::salesReport();
        // With ClearDates the span filled in by last_month is dropped when custom_date is chosen,
        // so the key carries no dates until the user picks some.
        clearing.customChoice = Policy::CustomChoice::ClearDates;
        PeriodFilter cleared(clearing, at(2024, 3, 10));
        cleared.choose(QStringLiteral("last_month"), at(2024, 3, 10));
        cleared.choose(QStringLiteral("custom_date"), at(2024, 3, 10));
        QCOMPARE(cleared.key(), (FilterModel{QStringLiteral("custom_date"), {}, {}}));
    }

    void picks_data()
    {
        // An index into the policies array in picks(); the order there and the numbers in these
        // rows must change together.
        QTest::addColumn<int>("policy");
        QTest::addColumn<bool>("tapFirst");
        QTest::addColumn<QString>("periodAfterStart");
        QTest::addColumn<bool>("refreshAfterEnd");
        QTest::addColumn<QString>("keyAfterEnd");
        const QString range = QStringLiteral("custom_date 2024-03-01 2024-03-05");
        QTest::newRow("sales report: the pick switches") << 0 << false << "custom_date" << true << range;
        QTest::newRow("profit and loss: the tap switches") << 1 << true << "custom_date" << true << range;
        // Without a tap this policy stays on "today", yet picking the second date still asks for a
        // refresh. The return value therefore does not prove that the period became custom.
        QTest::newRow("profit and loss: no tap, no switch") << 1 << false << "today" << true << "today";
        // Both dates are stored but the period remains "today", so there is no refresh and no date
        // in the key.
        QTest::newRow("day book: never switches") << 2 << true << "today" << false << "today";
        QTest::newRow("product history: start only") << 3 << true << "custom_date" << true << range;
    }
    void picks()
    {
        QFETCH(int, policy);
        QFETCH(bool, tapFirst);
        QFETCH(QString, periodAfterStart);
        QFETCH(bool, refreshAfterEnd);
        QFETCH(QString, keyAfterEnd);
        const Policy policies[] = {Policy::salesReport(), Policy::lossProfit(), Policy::dayBook(),
                                   Policy::productHistory()};
        PeriodFilter filter(policies[policy], at(2024, 3, 10));
        if (tapFirst)
            filter.tap(End::Start);
        QVERIFY(!filter.pick(End::Start, QDate(2024, 3, 1))); // one end alone never refreshes
        QCOMPARE(filter.selectedPeriod(), periodAfterStart);
        // Only the start has been picked, so the other end must still show its placeholder, whose
        // source depends on the policy: a fixed word or the loaded strings.
        QCOMPARE(filter.shownDate(End::Finish, QLocale::c(), S::current()),
                 policies[policy].placeholders == Policy::Placeholders::Fixed ? QStringLiteral("To") : S::current().to());
        if (tapFirst)
            filter.tap(End::Finish);
        QCOMPARE(filter.pick(End::Finish, QDate(2024, 3, 5)), refreshAfterEnd);
        const FilterModel key = filter.key();
        // Flattens the key into one text. A preset without dates joins to "today" plus two blanks,
        // which trimming removes.
        QCOMPARE(QStringList({key.duration, key.fromDate.value_or(QString()), key.toDate.value_or(QString())})
                     .join(u' ')
                     .trimmed(),
                 keyAfterEnd);
        // A picked day is stored as its midnight in local time, and it is kept even when the
        // period never became custom.
        QCOMPARE(*filter.periodStart(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    }

    // Dates picked under a preset are remembered but inactive, so the second pick returns false.
    // Choosing custom_date brings them into the key without asking for a refresh; from then on a
    // pick that leaves both ends set returns true. The transaction key must report the same dates
    // as the plain one.
    void dayBookDatesCountOnceCustomIsChosen()
    {
        PeriodFilter filter(Policy::dayBook(), at(2024, 3, 10));
        filter.pick(End::Start, QDate(2024, 3, 1));
        QVERIFY(!filter.pick(End::Finish, QDate(2024, 3, 5)));
        QVERIFY(!filter.choose(QStringLiteral("custom_date"), at(2024, 3, 10)));
        QCOMPARE(filter.key().fromDate, QStringLiteral("2024-03-01"));
        QVERIFY(filter.pick(End::Finish, QDate(2024, 3, 6)));
        QCOMPARE(filter.transactionKey().toDate, QStringLiteral("2024-03-06"));
    }

    // --- Refreshing ---------------------------------------------------------------------------

    void refreshGuardHoldsForItsPause()
    {
        // The pause ends exactly at its length: at 2999 ms the guard still holds, at 3000 ms it is
        // free. The fake clock makes this boundary exact without any real waiting.
        fakes::FakeClock clock;
        RefreshGuard guard(std::chrono::seconds(3), &clock);
        QVERIFY(guard.tryStart());
        QVERIFY(!guard.tryStart());
        clock.advance(std::chrono::milliseconds(2999));
        QVERIFY(guard.isRefreshing());
        clock.advance(std::chrono::milliseconds(1));
        QVERIFY(!guard.isRefreshing());
        QVERIFY(guard.tryStart());
        // Clearing ends the pause early, so the next start succeeds although the clock has not
        // moved.
        guard.clear();
        QVERIFY(guard.tryStart());
    }

    // Both ways of refreshing must obey the guard alike and lead to the same number of fetches.
    void refreshRunsOncePerHold_data()
    {
        QTest::addColumn<bool>("invalidate");
        QTest::newRow("refresh form") << false;
        QTest::newRow("invalidate form") << true;
    }
    void refreshRunsOncePerHold()
    {
        QFETCH(bool, invalidate);
        state::ProviderContainer container;
        fakes::FakeClock clock;
        Policy policy = Policy::lossProfit();
        if (invalidate)
            policy.refreshForm = Policy::RefreshForm::Invalidate;
        // The guard takes its pause from the policy; the steps of 299 ms and 1 ms below rely on
        // that being 300 ms.
        RefreshGuard guard(policy.hold, &clock);
        g_fetches = 0;
        const FilterModel key{QStringLiteral("today"), {}, {}};
        // The watch handle must live to the end of the test: it keeps the auto-disposed entry in
        // the container, so later fetches come from the refreshes and not from a new entry.
        auto watch = container.watch(countingFamily(key), this, [](const auto&) {});
        QVERIFY(test::waitUntil([&] { return g_fetches == 1; }));
        QVERIFY(refreshFiltered(container, guard, policy, countingFamily(key)));
        QVERIFY(!refreshFiltered(container, guard, policy, countingFamily(key)));
        // Waits for the value 2 and not merely for some value, because the result of the first
        // fetch may still be readable while the second runs.
        QVERIFY(test::waitUntil([&] { return container.read(countingFamily(key)).valueOrNull() && *container.read(countingFamily(key)).valueOrNull() == 2; }));
        clock.advance(std::chrono::milliseconds(299));
        QVERIFY(!refreshFiltered(container, guard, policy, countingFamily(key)));
        clock.advance(std::chrono::milliseconds(1));
        // This third accepted run brings the count to 3: the first load and two refreshes. A
        // refused call that had fetched anyway would have used up that number earlier.
        QVERIFY(refreshFiltered(container, guard, policy, countingFamily(key)));
        QVERIFY(test::waitUntil([&] { return g_fetches == 3; }));
    }
};

// Supplies main() with an application object and runs the slots. The class with Q_OBJECT is
// declared in this source file, so the generated moc code has to be included after it.
QTEST_MAIN(TestPeriod)
#include "test_period.moc"
