/*
 * Checks the logic behind the home and dashboard screens: decoding of server answers, request keys
 * and caching, chart geometry, shares and figure texts, layout breakpoints and the recent activity
 * rows. Many tests call plain functions with literal input. Those that need providers build their
 * own HomeFixture, with a fake server and a container, so no cached figure passes from one test to
 * another. What the tests do share is the process: the English texts loaded at the start and the
 * default locale, which a test must put back if it changes it.
 */
#include "core/json/json_error.h"
#include "core/platform/fakes/fake_clock.h"
#include "core/session/branch_check.h"
#include "core/session/business_information_model.h"
#include "home/logic/chart_data.h"
#include "home/logic/dashboard_period.h"
#include "home/logic/grid_items.h"
#include "home/logic/home_layout.h"
#include "home/logic/home_providers.h"
#include "home/logic/home_texts.h"
#include "home/logic/period_figures.h"
#include "home/logic/recent_activity.h"
#include "home_fixture.h"
#include "core/l10n/s.h"

#include <QTest>
#include <QTimeZone>

using namespace orvella;
using namespace orvella::home;
using orvella::test::FakeResponse;

namespace {

// Decoding errors pass straight through, which the exception checks on malformed figures rely on.
DashboardOverviewModel model(const char* json)
{
    return DashboardOverviewModel::fromJson(parseJson(json));
}

// Takes the same way as the screen's data: JSON to model, model to chart points.
QList<ChartData> points(const char* json)
{
    return chart::getData(model(json));
}

} // namespace

// QTest finds the private slots through the meta object. A slot ending in _data is no test itself:
// it fills the table for the slot whose name it carries, which then runs once for each row.
class TestHomeLogic final : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. Expected texts such as "Last 7 Days" and "Vat & Tax" need
    // the English language to be loaded.
    void initTestCase() { S::load(QStringLiteral("en")); }

    // --- Records --------------------------------------------------------------------------

    void dashboardFiguresDecode_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("income");
        QTest::addColumn<int>("salesCount"); // -1: no series
        QTest::addColumn<int>("purchaseCount");
        QTest::newRow("income alone") << QByteArray(R"({"data":{"income":500}})") << 500.0 << -1 << -1;
        // The fallback to "income" depends on the total being there, not on its size: a total of 0
        // is a real answer and hides the 500.
        QTest::newRow("total income wins even at 0")
            << QByteArray(R"({"data":{"total_income":0,"income":500}})") << 0.0 << -1 << -1;
        // A null total counts as missing, so 7.5 is taken from "income".
        QTest::newRow("null total falls back") << QByteArray(R"({"data":{"total_income":null,"income":7.5}})") << 7.5
                                               << -1 << -1;
        // A number in place of the list gives an empty series (0), while the text two rows below
        // gives no series at all (-1).
        QTest::newRow("series as a number") << QByteArray(R"({"data":{"sales":0}})") << 0.0 << 0 << -1;
        QTest::newRow("empty series") << QByteArray(R"({"data":{"sales":[]}})") << 0.0 << 0 << -1;
        QTest::newRow("series as text") << QByteArray(R"({"data":{"sales":"none"}})") << 0.0 << -1 << -1;
        QTest::newRow("purchase key")
            << QByteArray(R"({"data":{"purchase":[{"date":"1","amount":4},{"date":"2","amount":5}]}})") << 0.0 << -1
            << 2;
        // If both spellings are sent, "purchases" is used alone: one entry, not two and not three.
        QTest::newRow("purchases wins")
            << QByteArray(R"({"data":{"purchases":[{"amount":1}],"purchase":[{"amount":4},{"amount":5}]}})")
            << 0.0 << -1 << 1;
    }
    void dashboardFiguresDecode()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, income);
        QFETCH(int, salesCount);
        QFETCH(int, purchaseCount);
        const auto m = DashboardOverviewModel::fromJson(parseJson(json));
        // A failed check leaves the slot at once, so the dereferences below are reached only with
        // data present.
        QVERIFY(m.data);
        // A missing income and an income of 0 look the same here, both 0.0; the two counts use -1
        // to keep missing and empty apart.
        QCOMPARE(m.data->totalIncome ? m.data->totalIncome->toDouble() : 0.0, income);
        QCOMPARE(m.data->sales ? int(m.data->sales->size()) : -1, salesCount);
        QCOMPARE(m.data->purchases ? int(m.data->purchases->size()) : -1, purchaseCount);
    }

    void dashboardDecodeEdges()
    {
        // Null data is a valid answer without figures. Text in place of a number is refused
        // instead, even when it reads as one, like "12.5".
        QVERIFY(!model(R"({"message":"ok","data":null})").data);
        QVERIFY_THROWS_EXCEPTION(JsonError, model(R"({"data":{"total_due":"12.5"}})"));
        QVERIFY_THROWS_EXCEPTION(JsonError, model(R"({"data":{"sales":[{"amount":"3"}]}})"));
        // Written back with the kinds they came in; stock value is not written.
        const auto m = model(R"({"message":"ok","data":{"total_due":5.0,"total_items":3,"stock_value":9,)"
                             R"("purchase":[{"date":"Mon","amount":2.5}]}})");
        const Json back = m.toJson();
        QCOMPARE(toJsonText(back["data"]["total_due"]), std::string("5.0"));
        QCOMPARE(toJsonText(back["data"]["total_items"]), std::string("3"));
        QVERIFY(!back["data"].contains("stock_value"));
        QVERIFY(!back["data"].contains("sales"));
        // The series came in as "purchase" and goes out as "purchases", the spelling that is
        // preferred on reading.
        QCOMPARE(toJsonText(back["data"]["purchases"]), std::string(R"([{"date":"Mon","amount":2.5}])"));
    }

    void summaryAndBannersDecode()
    {
        const auto summary = TodaysSummaryModel::fromJson(parseJson(R"({"data":{"sales":10,"purchase":2.5}})"));
        // A figure that was not sent stays unset rather than turning into 0, so callers can tell
        // the two apart.
        QVERIFY(summary.data && summary.data->sales && !summary.data->income);
        QCOMPARE(summary.data->purchase->toDouble(), 2.5);
        QVERIFY_THROWS_EXCEPTION(JsonError, TodaysSummaryModel::fromJson(parseJson(R"({"data":{"sales":"10"}})")));
        const auto banners = bannersFromJson(parseJson(
            R"({"data":[{"id":1,"imageUrl":"b/1.png","status":1,"created_at":"2024-01-01","updated_at":null}]})"));
        QCOMPARE(banners.size(), 1);
        QCOMPARE(*banners[0].imageUrl, QStringLiteral("b/1.png"));
        // The null date reads as unset, yet the text written back below still holds
        // "updated_at":null, so the record survives the round trip unchanged.
        QVERIFY(!banners[0].updatedAt);
        QCOMPARE(toJsonText(banners[0].toJson()),
                 std::string(R"({"id":1,"imageUrl":"b/1.png","status":1,"created_at":"2024-01-01","updated_at":null})"));
        // "data" has to be a list: a single banner as an object throws and is not taken as a list
        // of one.
        QVERIFY_THROWS_EXCEPTION(JsonError, bannersFromJson(parseJson(R"({"data":{"id":1}})")));
    }

    // --- Keys and requests ----------------------------------------------------------------

    void rangeKeys_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<QString>("key");
        // The times of day differ on purpose from midnight: only the date may reach the key, or
        // two picks of the same day would get separate entries.
        const QDateTime jan1(QDate(2024, 1, 1), QTime(15, 30));
        const QDateTime jan31(QDate(2024, 1, 31), QTime(8, 0));
        QTest::newRow("period") << "last_month" << QDateTime() << QDateTime() << "last_month";
        QTest::newRow("lower case") << "Today" << QDateTime() << QDateTime() << "today";
        // A range needs both ends. With one or both missing, the key is the period alone, without
        // any date parameter.
        QTest::newRow("custom without dates") << "custom_date" << QDateTime() << QDateTime() << "custom_date";
        QTest::newRow("custom without to") << "custom_date" << jan1 << QDateTime() << "custom_date";
        QTest::newRow("custom range") << "custom_date" << jan1 << jan31
                                      << "custom_date&from_date=2024-01-01&to_date=2024-01-31";
        // A reversed range is neither swapped nor refused; the dates go out in the order given.
        QTest::newRow("from after to") << "custom_date" << jan31 << jan1
                                       << "custom_date&from_date=2024-01-31&to_date=2024-01-01";
    }
    void rangeKeys()
    {
        QFETCH(QString, period);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(QString, key);
        // An invalid QDateTime in the table stands for "no date" and becomes nullopt, the form the
        // function takes.
        const auto opt = [](const QDateTime& d) { return d.isValid() ? std::optional<QDateTime>(d) : std::nullopt; };
        QCOMPARE(dashboardRangeKey(period, opt(from), opt(to)), key);
    }

    void requestDatesStayAsciiInEveryLocale()
    {
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        // A valid date with an invalid time becomes midnight in Qt, so both ends are usable dates.
        const QString key = dashboardRangeKey(QStringLiteral("custom_date"), QDateTime(QDate(2024, 3, 5), QTime()),
                                              QDateTime(QDate(2024, 3, 9), QTime()));
        const QString today = requestDate(QDate(2024, 11, 28));
        // The default locale belongs to the whole process. It is restored before the comparisons,
        // because a failing QCOMPARE returns at once and would leave Arabic set for the tests that
        // follow.
        QLocale::setDefault(saved);
        QCOMPARE(key, QStringLiteral("custom_date&from_date=2024-03-05&to_date=2024-03-09"));
        QCOMPARE(today, QStringLiteral("2024-11-28"));
    }

    void dashboardRequestsByKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("query");
        // The query is "duration=" followed by the key as it stands, so the date parameters inside
        // the key become parameters of the request.
        QTest::newRow("range") << "custom_date&from_date=2024-01-01&to_date=2024-01-31"
                               << "duration=custom_date&from_date=2024-01-01&to_date=2024-01-31";
        QTest::newRow("custom alone") << "custom_date" << "duration=custom_date";
        QTest::newRow("period") << "last_month" << "duration=last_month";
        QTest::newRow("default period") << "last_seven_days" << "duration=last_seven_days";
    }
    void dashboardRequestsByKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, query);
        home_test::HomeFixture f;
        // Takes the place of the all-zero answer set by the fixture; the 300 checked at the end
        // shows that the newer one was served.
        f.server.on("GET", "/api/v1/dashboard", FakeResponse::json(home_test::dashboardBody(300, 100, 0, 0)));
        const auto value = home_test::settled(f.container, dashboardInfoProvider(key));
        QVERIFY2(value.hasData(), qPrintable(value.errorMessage()));
        // Exactly one request, although settled() reads the provider several times: reading while
        // it loads, or after, must not fetch again.
        QCOMPARE(f.dashboardQueries(), QStringList{query});
        QCOMPARE(f.server.lastRequest().header("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(PeriodFigures::of(*value.value()).sales, 300.0);
    }

    void summaryAsksForTodayInAsciiDigits()
    {
        home_test::HomeFixture f;
        const QLocale saved;
        // Bengali has its own digits. The locale stays set until the provider has settled, since
        // the request is built during that time.
        QLocale::setDefault(QLocale(QLocale::Bengali, QLocale::Bangladesh));
        const auto value = home_test::settled(f.container, summaryInfoProvider);
        QLocale::setDefault(saved);
        QVERIFY(value.hasData());
        const auto requests = f.server.requestsTo("GET", QStringLiteral("/api/v1/summary"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].rawQuery, "date=" + QDate::currentDate().toString(Qt::ISODate).toLatin1());
    }

    void failuresReadAsExceptions_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        // The dashboard's message ends with the status code; the messages for the summary and the
        // banners do not carry it.
        QTest::newRow("dashboard 500") << "dashboard" << 500 << QByteArray("{}")
                                       << "Exception: Failed to fetch business data 500";
        QTest::newRow("dashboard html page") << "dashboard" << 503 << QByteArray("<!DOCTYPE html><html></html>")
                                             << "Exception: Failed to fetch business data 503";
        // Status 200 is not enough: a body that cannot be decoded also ends as an error of the
        // provider. The decoder's wording is left open, so just the prefix is given.
        QTest::newRow("dashboard figure as text")
            << "dashboard" << 200 << QByteArray(R"({"data":{"total_due":"12.5"}})") << "Exception: ";
        QTest::newRow("summary 404") << "summary" << 404 << QByteArray("{}")
                                     << "Exception: Failed to fetch business data";
        QTest::newRow("banners 500") << "banners" << 500 << QByteArray("{}") << "Exception: Failed to fetch Users";
        QTest::newRow("banners not a list") << "banners" << 200 << QByteArray(R"({"data":{}})") << "Exception: ";
    }
    void failuresReadAsExceptions()
    {
        QFETCH(QString, which);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        home_test::HomeFixture f;
        // The first character of the body decides how it is served, so the row with the HTML page
        // needs no column of its own.
        const bool html = body.startsWith('<');
        const FakeResponse answer = html ? FakeResponse::html(status, body) : FakeResponse::json(status, body);
        // The name in "which" is both the last part of the path and the choice of provider below.
        f.server.on("GET", QStringLiteral("/api/v1/") + which, answer);
        QString message;
        if (which == u"dashboard")
            message = home_test::settled(f.container, dashboardInfoProvider(QStringLiteral("today"))).errorMessage();
        else if (which == u"summary")
            message = home_test::settled(f.container, summaryInfoProvider).errorMessage();
        else
            message = home_test::settled(f.container, bannerProvider).errorMessage();
        QVERIFY2(message.startsWith(text), qPrintable(message));
        // For the rows that expect the bare prefix this is the real check: some explanation has to
        // follow "Exception: ".
        QVERIFY(message.size() > QStringLiteral("Exception: ").size());
    }

    void homeFiguresAreDroppedWithTheSession()
    {
        home_test::HomeFixture f;
        f.server.on("GET", "/api/v1/dashboard", FakeResponse::json(home_test::dashboardBody(100, 0, 0, 0)));
        f.server.on("GET", "/api/v1/summary", FakeResponse::json(R"({"data":{"sales":100}})"));
        const QString key = QStringLiteral("today");
        QCOMPARE(PeriodFigures::of(*home_test::settled(f.container, dashboardInfoProvider(key)).value()).sales, 100.0);
        QVERIFY(home_test::settled(f.container, summaryInfoProvider).hasData());
        QVERIFY(home_test::settled(f.container, bannerProvider).hasData());

        // Signing out drops all three.
        QCoro::waitFor(f.sessionContext.signOut());
        // Asks the container rather than reading: a read would create the entry again and send a
        // new request.
        QVERIFY(!f.container.contains(dashboardInfoProvider(key)));
        QVERIFY(!f.container.contains(summaryInfoProvider));
        QVERIFY(!f.container.contains(bannerProvider));

        // Another business signs in: its own figures, fetched anew.
        f.server.on("GET", "/api/v1/dashboard", FakeResponse::json(home_test::dashboardBody(999, 0, 0, 0)));
        QCoro::waitFor(f.session.saveUserData(QStringLiteral("tok-2")));
        // The key is the same as before the sign-out, so a figure left in the cache would show up
        // here as 100 instead of 999.
        const auto second = home_test::settled(f.container, dashboardInfoProvider(key));
        QCOMPARE(PeriodFigures::of(*second.value()).sales, 999.0);
        QCOMPARE(f.server.lastRequest().header("Authorization"), QByteArray("Bearer tok-2"));

        // Signing in again (no sign-out between) drops them as well.
        f.server.on("GET", "/api/v1/dashboard", FakeResponse::json(home_test::dashboardBody(7, 0, 0, 0)));
        QCoro::waitFor(f.session.saveUserData(QStringLiteral("tok-3")));
        QCOMPARE(PeriodFigures::of(*home_test::settled(f.container, dashboardInfoProvider(key)).value()).sales, 7.0);
        // One dashboard request for each of the three sign-ins: the figures were dropped each
        // time, and nothing was fetched twice in between.
        QCOMPARE(f.dashboardQueries().size(), 3);
    }

    void everyDashboardKeyIsKeptWhileUnwatched()
    {
        home_test::HomeFixture f;
        home_test::settled(f.container, dashboardInfoProvider(QStringLiteral("today")));
        home_test::settled(f.container, dashboardInfoProvider(QStringLiteral("last_month")));
        home_test::settled(f.container, dashboardInfoProvider(QStringLiteral("today")));
        // Three reads, two requests: the second read of "today" is answered from the kept entry,
        // though nobody watches it and another key was read since.
        QCOMPARE(f.dashboardQueries(), (QStringList{"duration=today", "duration=last_month"}));
        f.container.refresh(dashboardInfoProvider(QStringLiteral("last_month")));
        // The count is taken after the refresh, so this waits for one request more than the server
        // has received by then.
        QVERIFY(f.server.waitForRequests(f.server.requestCount() + 1));
        QCOMPARE(f.dashboardQueries().last(), QStringLiteral("duration=last_month"));
    }

    // --- Chart ----------------------------------------------------------------------------

    void chartAxis_data()
    {
        QTest::addColumn<double>("largest");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("reserved");
        // In each row the step is a quarter of the top. The space for the labels grows with the
        // top: 32 up to 200, 48 from 1000 to 5000, 56 from 10000 on.
        QTest::newRow("nothing") << 0.0 << 100.0 << 25.0 << 32.0;
        QTest::newRow("negative only") << -40.0 << 100.0 << 25.0 << 32.0;
        QTest::newRow("8") << 8.0 << 10.0 << 2.5 << 32.0;
        QTest::newRow("40") << 40.0 << 50.0 << 12.5 << 32.0;
        // The tops leave room above the largest amount. The rows fit a margin of 15 percent: 87 x
        // 1.15 = 100.05 no longer fits below 100, so the axis goes to 200.
        QTest::newRow("87 crosses 100") << 87.0 << 200.0 << 50.0 << 32.0;
        QTest::newRow("800") << 800.0 << 1000.0 << 250.0 << 48.0;
        QTest::newRow("1500") << 1500.0 << 2000.0 << 500.0 << 48.0;
        QTest::newRow("4000") << 4000.0 << 5000.0 << 1250.0 << 48.0;
        QTest::newRow("8000") << 8000.0 << 10000.0 << 2500.0 << 56.0;
        QTest::newRow("30000") << 30000.0 << 40000.0 << 10000.0 << 56.0;
        QTest::newRow("80000") << 80000.0 << 100000.0 << 25000.0 << 56.0;
        // 200000 x 1.15 = 230000, which is used as it is, without going up to a rounder number.
        QTest::newRow("200000") << 200000.0 << 230000.0 << 57500.0 << 56.0;
    }
    void chartAxis()
    {
        QFETCH(double, largest);
        QFETCH(double, top);
        QFETCH(double, step);
        QFETCH(double, reserved);
        // The largest amount is in the sales of the second point and half of it in the purchases
        // of the first. Looking at the first point alone, or adding the flows up, would give
        // another top.
        const QList<ChartData> data{{QStringLiteral("a"), 0, largest / 2}, {QStringLiteral("b"), largest, 0}};
        QCOMPARE(chart::maxY(data), top);
        QCOMPARE(chart::yInterval(top), step);
        QCOMPARE(chart::leftTitleReservedSize(top), reserved);
    }

    void chartPoints()
    {
        // No figures, or two empty series: no points and no scroll target.
        QVERIFY(points(R"({"data":null})").isEmpty());
        QVERIFY(points(R"({"data":{"sales":[],"purchases":0}})").isEmpty());
        QVERIFY(!chart::activeIndex({}, 9));
        // An empty chart still gets an axis up to 100, so that the step is not 0.
        QCOMPARE(chart::maxY({}), 100.0);

        // Hourly: 24 points, the amounts under their hours.
        const auto hourly = points(R"({"data":{"sales":[{"date":"9","amount":120},{"date":" 14 ","amount":80}]}})");
        // Two entries with hours as dates make a full day. The blanks around 14 are ignored and
        // the labels get two digits.
        QCOMPARE(hourly.size(), 24);
        QCOMPARE(hourly[0].label, QStringLiteral("00"));
        QCOMPARE(hourly[23].label, QStringLiteral("23"));
        QCOMPARE(hourly[9], (ChartData{QStringLiteral("09"), 120, 0}));
        QCOMPARE(hourly[14], (ChartData{QStringLiteral("14"), 80, 0}));
        QCOMPARE(chart::bottomTitle(hourly, 9), QStringLiteral("9 AM"));
        // A position between two bars belongs to the bar before it: 14.7 is cut to 14, where
        // rounding would show 3 PM.
        QCOMPARE(chart::bottomTitle(hourly, 14.7), QStringLiteral("2 PM"));
        // In an hourly chart the given hour is the scroll target, even with no amount in it: the
        // amounts here are at 9 and 14.
        QCOMPARE(chart::activeIndex(hourly, 17), std::optional<int>(17));

        // One hourly entry makes the series hourly; the day entries are dropped.
        const auto mixed = points(R"({"data":{"sales":[{"date":"Mon","amount":5},{"date":"5","amount":30}],)"
                                  R"("purchases":[{"date":"Tue","amount":9}]}})");
        QCOMPARE(mixed.size(), 24);
        // Adding up all points shows that the dropped 5 and 9 did not end up in some other hour.
        double total = 0;
        for (const ChartData& p : mixed)
            total += p.sales + p.purchase;
        QCOMPARE(total, 30.0);
        QCOMPARE(mixed[5].sales, 30.0);
        QCOMPARE(chart::bottomTitle(mixed, 5), QStringLiteral("5 AM"));

        // The later entry of an hour replaces the earlier one.
        const auto twice = points(R"({"data":{"purchases":[{"date":"8","amount":10},{"date":"08","amount":3}]}})");
        // "8" and "08" are the same hour. The result is 3, not the sum of 13.
        QCOMPARE(twice[8].purchase, 3.0);

        // Per entry: the longer series sets the count; labels from sales, else purchases.
        const auto days = points(R"({"data":{"sales":[{"date":"Mon","amount":5},{"amount":2}],)"
                                 R"("purchases":[{"date":"x","amount":1},{"date":"y"},{"date":"Wed","amount":4}]}})");
        // The second sales entry has no date, so its label stays empty and is not taken from the
        // purchase "y". The third point has no sales entry and takes "Wed". Missing amounts count
        // as 0.
        QCOMPARE(days, (QList<ChartData>{{QStringLiteral("Mon"), 5, 1}, {QString(), 2, 0}, {QStringLiteral("Wed"), 0, 4}}));
        // Outside hourly charts the hour is ignored and the last point with an amount is the
        // target.
        QCOMPARE(chart::activeIndex(days, 9), std::optional<int>(2));
        QCOMPARE(chart::bottomTitle(days, 3), QString());
        // Cutting goes towards zero, so -0.5 still belongs to the first bar; a position past the
        // last bar gives an empty title instead.
        QCOMPARE(chart::bottomTitle(days, -0.5), QStringLiteral("Mon"));
    }

    void chartBottomTitles_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::newRow("00") << "00" << "12 AM";
        QTest::newRow("09") << "09" << "9 AM";
        QTest::newRow("11") << "11" << "11 AM";
        QTest::newRow("12") << "12" << "12 PM";
        QTest::newRow("13") << "13" << "1 PM";
        QTest::newRow("23") << "23" << "11 PM";
        // 24 is read as midnight. 25 is no hour and is shown as written, like the day names and
        // dates below.
        QTest::newRow("24") << "24" << "12 AM";
        QTest::newRow("25") << "25" << "25";
        QTest::newRow("day") << "Mon" << "Mon";
        QTest::newRow("date") << "2024-01-05" << "2024-01-05";
        QTest::newRow("blanks") << " 7 " << "7 AM";
    }
    void chartBottomTitles()
    {
        QFETCH(QString, label);
        QFETCH(QString, shown);
        QCOMPARE(chart::bottomTitle({{label, 0, 0}}, 0), shown);
    }

    void chartValueLabelsAndScrolling()
    {
        // With a top of 200 the step is 50, so 0.45 of a step is 22.5. The label at 190 is just 10
        // away from the top and is left out; 150 is 50 away and stays. Values outside 0 to 200 get
        // no label.
        QVERIFY(chart::showsLeftTitle(0, 200));
        QVERIFY(chart::showsLeftTitle(150, 200));
        QVERIFY(chart::showsLeftTitle(200, 200));
        QVERIFY(!chart::showsLeftTitle(190, 200)); // closer to the top than 0.45 of a step
        QVERIFY(!chart::showsLeftTitle(250, 200));
        QVERIFY(!chart::showsLeftTitle(-50, 200));
        QCOMPARE(chart::leftTitle(57500), QStringLiteral("57.5K"));
        QCOMPARE(chart::leftTitle(25), QStringLiteral("25"));

        // Ten points with amounts in the first three, a viewport 300 wide.
        QList<ChartData> ten;
        // The labels 100 to 109 are no hours, so the points are not taken for an hourly chart and
        // the hour 0 passed below has no effect.
        for (int i = 0; i < 10; ++i)
            ten.append({QString::number(100 + i), i < 3 ? 1.0 : 0.0, 0});
        const auto index = chart::activeIndex(ten, 0);
        QCOMPARE(index, std::optional<int>(2));
        // Each bar has a slot of 55. The middle of bar 2 is at 2.5 x 55 = 137.5, less than half
        // the viewport of 150, so the chart stays at its start.
        QCOMPARE(chart::scrollOffsetFor(*index, 300, 250), 0.0);
        // The third argument is the largest offset, here 10 x 55 - 300 = 250. Bar 9 centred would
        // need 522.5 - 150 = 372.5 and is held at that end.
        QCOMPARE(chart::scrollOffsetFor(9, 300, 250), 250.0);
        // Centred would start at 152.5, a bar's middle: the offset goes back to that slot's start.
        QCOMPARE(chart::scrollOffsetFor(5, 300, 250), 2 * 55.0);
        // The current hour of 24 in a 700 wide viewport: whole slots from the axis on.
        QCOMPARE(chart::scrollOffsetFor(14, 700, 24 * 55 - 700), 8 * 55.0);
        // The last bar stays whole at the right end, even where the end is no whole slot.
        QCOMPARE(chart::scrollOffsetFor(9, 300, 250), 250.0);
        // Bar 8 centred would start at 317.5, beyond the end at 250. The last whole slot before
        // that end starts at 220, and bar 8, from 440 to 495, is fully visible from there.
        QCOMPARE(chart::scrollOffsetFor(8, 300, 250), 4 * 55.0);

        // Five points in a wide card fill it; many points scroll.
        QCOMPARE(chart::barAreaWidth(5, 800, 32), 768.0);
        // 24 x 55 = 1320 is more than the 768 left beside the axis, so the slots set the width;
        // five slots need just 275 and are stretched.
        QCOMPARE(chart::barAreaWidth(24, 800, 32), 24 * 55.0);
        // A card without width would leave -32 beside the axis; the result stops at 0.
        QCOMPARE(chart::barAreaWidth(0, 0, 32), 0.0);
    }

    // --- Figures ----------------------------------------------------------------------------

    void quickAccessSubtitles_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("other");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("subtitle");
        // The share is the value divided by the sum of both: 300 / (300 + 100) = 75.0%.
        QTest::newRow("sales share") << 300.0 << 100.0 << "today" << "75.0% of trade volume";
        QTest::newRow("purchase share") << 100.0 << 300.0 << "today" << "25.0% of trade volume";
        QTest::newRow("a third") << 1.0 << 2.0 << "today" << "33.3% of trade volume";
        QTest::newRow("nothing today") << 0.0 << 0.0 << "today" << "In Today";
        QTest::newRow("nothing this week") << 0.0 << 0.0 << "last_seven_days" << "In Last 7 Days";
        // 50 - 80 = -30: without a sum above 0 there is no meaningful share, so the name of the
        // period is shown, as for two zeros.
        QTest::newRow("negative pair") << 50.0 << -80.0 << "current_year" << "In This Year";
    }
    void quickAccessSubtitles()
    {
        QFETCH(double, value);
        QFETCH(double, other);
        QFETCH(QString, period);
        QFETCH(QString, subtitle);
        QCOMPARE(pairSubtitle(value, other, QString::fromLatin1(kTradeVolume), filterDisplayName(period)), subtitle);
    }

    void periodNames()
    {
        QCOMPARE(filterDisplayName(QStringLiteral("last_seven_days")), QStringLiteral("Last 7 Days"));
        // The subtitles say "This Month", while the dashboard's list below says "Current Month".
        // These are two sets of names, so a change to one does not reach the other.
        QCOMPARE(filterDisplayName(QStringLiteral("current_month")), QStringLiteral("This Month"));
        QCOMPARE(filterDisplayName(QStringLiteral("custom_date")), QStringLiteral("Selected Period"));
        QCOMPARE(homePeriodOptions().size(), 7);
        const auto options = dashboardPeriodOptions(S::current());
        QCOMPARE(options.size(), 8);
        // The position in the list is checked along with the key, so a new period in the middle
        // shifts the checks that follow.
        QCOMPARE(options[2].key, QStringLiteral("last_seven_days"));
        QCOMPARE(options[2].label, QStringLiteral("Last 7 Days"));
        QCOMPARE(options[4].label, QStringLiteral("Current Month"));
        QCOMPARE(options[7].key, QStringLiteral("custom_date"));
    }

    void categorySplit_data()
    {
        QTest::addColumn<QList<double>>("flows");
        QTest::addColumn<bool>("hasData");
        QTest::addColumn<int>("largest");
        QTest::addColumn<QStringList>("shares");
        QTest::newRow("sales only") << QList<double>{50, 0, 0, 0} << true << 0
                                    << QStringList{"100.0%", "0.0%", "0.0%", "0.0%"};
        // On equal shares the first in the order of the flows is the largest.
        QTest::newRow("tie goes to sales") << QList<double>{10, 10, 0, 0} << true << 0
                                           << QStringList{"50.0%", "50.0%", "0.0%", "0.0%"};
        QTest::newRow("expense largest") << QList<double>{10, 20, 30, 40} << true << 3
                                         << QStringList{"10.0%", "20.0%", "30.0%", "40.0%"};
        QTest::newRow("nothing") << QList<double>{0, 0, 0, 0} << false << 0
                                 << QStringList{"0.0%", "0.0%", "0.0%", "0.0%"};
        // -5 / -10 gives 50% and 0 / -10 gives a negative zero. The total is below 0, so there is
        // no data, whatever the shares look like.
        QTest::newRow("all negative") << QList<double>{-5, -5, 0, 0} << false << 0
                                      << QStringList{"50.0%", "50.0%", "-0.0%", "-0.0%"};
        // Shares are taken of the signed total of 50: 100 / 50 = 200% and -50 / 50 = -100%. They
        // can leave the range from 0 to 100.
        QTest::newRow("a negative flow") << QList<double>{100, -50, 0, 0} << true << 0
                                         << QStringList{"200.0%", "-100.0%", "0.0%", "0.0%"};
    }
    void categorySplit()
    {
        QFETCH(QList<double>, flows);
        QFETCH(bool, hasData);
        QFETCH(int, largest);
        QFETCH(QStringList, shares);
        const auto split = CategorySplit::of({flows[0], flows[1], flows[2], flows[3]});
        QCOMPARE(split.hasData, hasData);
        QCOMPARE(split.largest, largest);
        QStringList texts;
        for (int i = 0; i < 4; ++i) {
            texts.append(shareText(split.shares[std::size_t(i)]));
            // Every slice is drawn, none below the minimum, whatever the texts say.
            QVERIFY(split.sliceValue(i) >= CategorySplit::kMinimumSlice);
            // Shares above the minimum are drawn as they are and smaller ones are raised, so the
            // drawn values can add up to more than the whole.
            if (split.shares[std::size_t(i)] > CategorySplit::kMinimumSlice)
                QCOMPARE(split.sliceValue(i), split.shares[std::size_t(i)]);
        }
        // The sign of a zero does not matter, so it is removed on both sides. "-100.0%" does not
        // contain "-0.0%" and keeps its sign.
        QCOMPARE(texts.replaceInStrings(QStringLiteral("-0.0%"), QStringLiteral("0.0%")),
                 shares.replaceInStrings(QStringLiteral("-0.0%"), QStringLiteral("0.0%")));
        // An index of -1 selects no slice and the centre shows the largest; a valid index wins
        // over it.
        QCOMPARE(split.centreSlice(-1), largest);
        QCOMPARE(split.centreSlice(3), 3);
        QCOMPARE(sliceLabel(split.centreSlice(1)), QStringLiteral("Purchase"));
    }

    void dashboardFigureTexts()
    {
        const auto m = model(R"({"data":{"total_due":1500,"stock_value":2000000,"total_items":999,)"
                             R"("total_categories":12.6,"total_profit":0,"total_loss":-250,"total_income":1234567}})");
        // The stock value has no blank after the sign, unlike the other amounts. 12.6 categories
        // are rounded to 13, and the loss of -250 is shown without its minus.
        QCOMPARE(statTileValues(QStringLiteral("$"), m),
                 (QList<QString>{"$ 1.5K", "$2M", "999", "13", "$ 0", "$ 250"}));
        QCOMPARE(moneyText(QStringLiteral("$"), PeriodFigures::of(m).income), QStringLiteral("$1.23M"));
        // An answer without any data gives zeros in every tile, so the screen needs no case of its
        // own for it.
        QCOMPARE(statTileValues(QStringLiteral("€"), model("{}")),
                 (QList<QString>{"€ 0", "€0", "0", "0", "€ 0", "€ 0"}));
        const auto figures = PeriodFigures::of(model(R"({"data":{"sales":[{"amount":2},{"amount":3.5},{}],)"
                                                     R"("purchase":[{"amount":4}],"expense":9}})"));
        // The entry without an amount counts as 0: 2 + 3.5 = 5.5.
        QCOMPARE(figures.sales, 5.5);
        QCOMPARE(figures.purchases, 4.0);
        // No total was sent, so "expense" is used instead, just as "income" is for the income.
        QCOMPARE(figures.expense, 9.0);
        QCOMPARE(PeriodFigures::of(nullptr).sales, 0.0);
    }

    // --- Grid and layout --------------------------------------------------------------------

    void gridEntries()
    {
        const auto withBranch = getFreeIcons(true, S::current());
        const auto without = getFreeIcons(false, S::current());
        // The two lists differ by the branch entry, which stands directly before the last one, so
        // code that goes by index has to allow for both lengths.
        QCOMPARE(withBranch.size(), 18);
        QCOMPARE(without.size(), 17);
        QCOMPARE(withBranch[16].route, QStringLiteral("branch"));
        QCOMPARE(withBranch[17].route, QStringLiteral("hrm"));
        QVERIFY(std::none_of(without.begin(), without.end(), [](const GridItems& i) { return i.route == u"branch"; }));
        QCOMPARE(withBranch[0].title, QStringLiteral("Sale"));
        QCOMPARE(withBranch[0].routeName(), QStringLiteral("/Sales"));
        // The route name is the route with a slash in front. A slash inside the route stays, so
        // this one looks like two path segments.
        QCOMPARE(withBranch[10].routeName(), QStringLiteral("/Loss/Profit"));
        QCOMPARE(withBranch[14].title, QStringLiteral("Vat & Tax"));

        // Only Sale, POS sale and Purchase are branch-bound, by their fixed keys.
        const auto record = BusinessInformationModel::fromJson(parseJson(home_test::businessBody("Owner", false, 2)));
        QStringList guarded;
        // The record has two branches and a user without one, the case in which a prompt is
        // needed. Going through all entries also catches one that is guarded by mistake.
        for (const GridItems& item : withBranch) {
            if (needsBranchPrompt(record, item.actionKey))
                guarded.append(item.route);
        }
        QCOMPARE(guarded, (QStringList{"Sales", "Pos Sale", "Purchase"}));

        QVERIFY(offersBranchEntry(record));
        // A user tied to a branch is not offered the entry. A record without a user, or an empty
        // one, counts as not tied and is offered it.
        QVERIFY(!offersBranchEntry(BusinessInformationModel::fromJson(parseJson(home_test::businessBody("A", true)))));
        QVERIFY(offersBranchEntry(BusinessInformationModel::fromJson(parseJson(R"({"data":{"id":1}})"))));
        QVERIFY(offersBranchEntry(BusinessInformationModel{}));
    }

    void gridShapes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rowHeight");
        // Each breakpoint is checked on both sides: the shape changes at 600, 900, 1300 and 1700
        // themselves, not one pixel later.
        QTest::newRow("599") << 599 << 2 << 68;
        QTest::newRow("600") << 600 << 3 << 70;
        QTest::newRow("899") << 899 << 3 << 70;
        QTest::newRow("900") << 900 << 4 << 72;
        QTest::newRow("1299") << 1299 << 4 << 72;
        QTest::newRow("1300") << 1300 << 5 << 74;
        QTest::newRow("1699") << 1699 << 5 << 74;
        QTest::newRow("1700") << 1700 << 6 << 74;
    }
    void gridShapes()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, rowHeight);
        const auto shape = layout::quickActionGrid(width);
        QCOMPARE(shape.columns, columns);
        QCOMPARE(shape.rowHeight, rowHeight);
        // A grid as wide as the window keeps the window's shape.
        QCOMPARE(layout::quickActionGrid(width, width).columns, columns);
    }

    void gridShapesBesideTheSidebar()
    {
        // 1024 window, 660 of grid: 3 columns of 72 rather than 4 cramped ones.
        QCOMPARE(layout::quickActionGrid(1024, 660).columns, 3);
        // The row height follows the window, the columns the grid: a window of 1024 means 72,
        // although a window of 660 would have rows of 70.
        QCOMPARE(layout::quickActionGrid(1024, 660).rowHeight, 72);
        // A narrower grid loses columns only when they get too tight: six in 1300 are about 217
        // each and stay, while four in 660 would be 165 and become three.
        QCOMPARE(layout::quickActionGrid(1700, 1300).columns, 6);
        QCOMPARE(layout::quickActionGrid(599, 200).columns, 2);
    }

    void overviewBlockForm_data()
    {
        QTest::addColumn<int>("available");
        QTest::addColumn<bool>("wide");
        QTest::newRow("600") << 600 << false;
        // 1024 window with the sidebar open: 664 left, halves of about 150.
        QTest::newRow("1024 beside the sidebar") << 664 << false;
        QTest::newRow("1024 beside the collapsed sidebar") << 826 << false;
        // 961 and 962 pin the exact width at which the two halves may stand side by side.
        QTest::newRow("half one short") << 961 << false;
        QTest::newRow("half just enough") << 962 << true;
        QTest::newRow("1366 beside the sidebar") << 1006 << true;
        QTest::newRow("1440 window") << 1408 << true;
    }
    void overviewBlockForm()
    {
        QFETCH(int, available);
        QFETCH(bool, wide);
        QCOMPARE(layout::overviewIsWide(available), wide);
        // For a wide block the half must reach the minimum; narrow rows pass through the second
        // condition, as their halves are not shown side by side.
        QVERIFY(layout::statsHalfWidth(available) >= layout::kMinimumStatsHalf || !wide);
    }

    void dashboardShapes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("shape"); // card columns, card height, tile columns, tile height, margin
        QTest::newRow("500") << 500 << QList<int>{2, 105, 3, 105, 16};
        QTest::newRow("600") << 600 << QList<int>{4, 110, 4, 110, 16};
        QTest::newRow("700") << 700 << QList<int>{4, 110, 4, 110, 16};
        // The wide side margin has started by 801, while the columns and heights are still those
        // of 600.
        QTest::newRow("801") << 801 << QList<int>{4, 110, 4, 110, 50};
        // At 900 the cards grow to 120 and the tiles go to six columns, but the tile height stays
        // at 110.
        QTest::newRow("900") << 900 << QList<int>{4, 120, 6, 110, 50};
    }
    void dashboardShapes()
    {
        QFETCH(int, width);
        QFETCH(QList<int>, shape);
        QCOMPARE((QList<int>{layout::headlineColumns(width), layout::headlineHeight(width), layout::tileColumns(width),
                             layout::tileHeight(width), layout::dashboardSideMargin(width)}),
                 shape);
        // Here 600 still belongs to the narrow form and 601 starts the wide one, unlike the
        // headline cards, which have four columns at 600 already.
        QCOMPARE(layout::quickAccessColumns(600), 2);
        QCOMPARE(layout::quickAccessColumns(601), 4);
        QCOMPARE(layout::quickAccessAspect(1101), 2.4);
        QCOMPARE(layout::quickAccessAspect(1100), 1.9);
        QCOMPARE(layout::quickAccessAspect(600), 1.4);
    }

    // --- Recent activity --------------------------------------------------------------------

    void recentActivityRows()
    {
        using Kind = ActivityRecord::Kind;
        // The current time is passed in, so the place and the text of the row with unreadable
        // dates do not depend on the day of the run.
        const QDateTime now(QDate(2024, 6, 1), QTime(12, 0), QTimeZone::utc());
        const QList<ActivityRecord> sales{
            {Kind::Sale, QStringLiteral("Guest"), QStringLiteral("S-1"), QStringLiteral("2024-05-03"),
             QStringLiteral("2024-05-03T09:00:00.000000Z")},
            {Kind::Sale, std::nullopt, QStringLiteral("S-2"), std::nullopt, QStringLiteral("2024-05-01 08:00:00")},
            {Kind::Sale, QString(), std::nullopt, QStringLiteral("not a date"), QStringLiteral("garbage")},
        };
        const QList<ActivityRecord> purchases{
            {Kind::Purchase, std::nullopt, QStringLiteral("P-9"), QStringLiteral("2024-05-04T23:30:00+06:00"),
             QStringLiteral("2024-05-04T10:00:00Z")},
        };
        const auto rows = home::recentActivityRows(sales, purchases, now);
        // Sales and purchases are merged by creation time: the unreadable one as 1 June, then 4
        // May, 3 May and 1 May. No row is dropped for a bad date.
        QCOMPARE(rows.size(), 4);
        // Newest created first; an unreadable date counts as now.
        QCOMPARE(rows[0].subtitle, QStringLiteral("Invoice #"));
        QCOMPARE(rows[0].title, QStringLiteral("Walk-in Customer"));
        // Neither the sale date nor the creation date can be read, so the day of "now" is shown.
        QCOMPARE(rows[0].time, QStringLiteral("01/06/2024"));
        QCOMPARE(rows[1].title, QStringLiteral("Supplier"));
        QCOMPARE(rows[1].subtitle, QStringLiteral("Bill #P-9"));
        QCOMPARE(rows[1].time, QStringLiteral("04/05/2024")); // the day as written, not moved to UTC
        QCOMPARE(rows[2].title, QStringLiteral("Guest"));
        QCOMPARE(rows[2].time, QStringLiteral("03/05/2024"));
        QCOMPARE(rows[3].subtitle, QStringLiteral("Invoice #S-2"));
        QCOMPARE(rows[3].time, QStringLiteral("01/05/2024")); // no sale date: the creation date
        QVERIFY(home::recentActivityRows({}, {}, now).isEmpty());
    }

    void activityDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("parsed");
        // A text without a zone is read as UTC, not as local time, so the result is the same on
        // every machine.
        QTest::newRow("date") << "2024-05-03" << QDateTime(QDate(2024, 5, 3), QTime(0, 0), QTimeZone::utc());
        QTest::newRow("blank separated") << "2024-05-03 10:20:30"
                                         << QDateTime(QDate(2024, 5, 3), QTime(10, 20, 30), QTimeZone::utc());
        // QTime holds milliseconds, so .123456 is cut to 123.
        QTest::newRow("micro seconds") << "2024-05-03T10:20:30.123456Z"
                                       << QDateTime(QDate(2024, 5, 3), QTime(10, 20, 30, 123), QTimeZone::utc());
        // The offset is taken into account: 10:00 at +02:00 is 08:00 UTC.
        QTest::newRow("offset") << "2024-05-03T10:00:00+02:00"
                                << QDateTime(QDate(2024, 5, 3), QTime(8, 0), QTimeZone::utc());
        QTest::newRow("not a date") << "yesterday" << QDateTime();
        // Month 13 is refused and not carried over into the next year.
        QTest::newRow("bad month") << "2024-13-03" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }
    void activityDates()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, parsed);
        const auto result = parseActivityDate(text);
        // An invalid date in the table means that nothing may be parsed; the value is compared
        // only if there is one.
        QCOMPARE(result.has_value(), parsed.isValid());
        if (result)
            QCOMPARE(*result, parsed);
    }
};

// Supplies main() with the application object and runs the class. The .moc include after it is
// needed because a Q_OBJECT class defined in a .cpp file has its meta object code generated there.
QTEST_MAIN(TestHomeLogic)
#include "test_home_logic.moc"
