/*
 * Checks the rules and requests behind the balance sheet without opening a widget. JSON written in
 * the tests is parsed into a BalanceSheetModel whose rows carry the name and amount worked out
 * while reading, and that model then feeds the search, the sum, the average and the PDF spec. The
 * last tests go through reportRepo() to a fake server and look at the query that was sent or at
 * the text of the ApiError. A slot with a _data partner runs once for each row of its table.
 */
#include "core/documents/format/number_format.h"
#include "core/json/json.h"
#include "core/net/api_error.h"
#include "core/report/report_document.h"
#include "reports/logic/balance_sheet.h"
#include "reports/logic/report_repo.h"
#include "support/await_task.h"
#include "support/signed_in_fixture.h"

#include <QTest>

using namespace orvella;
using namespace orvella::reports;
using orvella::test::FakeResponse;

namespace {

// Whatever parseJson() or fromJson() throws passes straight through, which refusesWrongKinds()
// depends on.
BalanceSheetModel model(const QByteArray& json)
{
    return BalanceSheetModel::fromJson(parseJson(json));
}

AssetData asset(const QByteArray& json)
{
    return AssetData::fromJson(parseJson(json));
}

// Two products, a bank account with a name and one without meta, and a row of another source.
const QByteArray kSheet = R"({"total_asset":1000,"asset_datas":[
  {"id":1,"source":"product","product_type":"single","productName":"Basmati Rice",
   "stocks":[{"productPurchasePrice":10,"productStock":5}]},
  {"id":2,"source":"bank","balance":1200.5,"meta":{"bank_name":"City Savings"}},
  {"id":3,"source":"bank","balance":300},
  {"id":4,"source":"cash","balance":99}]})";

} // namespace

class TestBalanceSheet final : public QObject
{
    Q_OBJECT

private slots:
    // Values go to the columns by position and must have the column's type. A bare string literal
    // is stored as a QString, which is why the JSON, meant for a QByteArray column, is wrapped by
    // hand.
    void valuation_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name"); // "<none>": no name
        QTest::addColumn<double>("amount");
        // Only the first stock is valued: 10 * 5 = 50. The second would add 84, and its quantity
        // given as text is not refused either.
        QTest::newRow("first stock only, source and type trimmed and folded")
            << QByteArray(R"({"source":"Product","product_type":" Single ","productName":"Rice","stocks":[
                 {"productPurchasePrice":10,"productStock":5},{"productPurchasePrice":12,"productStock":"7"}]})")
            << "Rice" << 50.0;
        QTest::newRow("variation") << QByteArray(R"({"source":"product","product_type":"VARIATION","productName":"Tee",
                                        "stocks":[{"productPurchasePrice":2.5,"productStock":4}]})")
                                   << "Tee" << 10.0;
        // A missing price counts as 0, so 4 pieces come to 0. Without a productName the name stays
        // unset, unlike a bank row, which gets a fallback name.
        QTest::newRow("stock without price") << QByteArray(R"({"source":"product","product_type":"single",
                                                  "stocks":[{"productStock":4}]})")
                                             << "<none>" << 0.0;
        QTest::newRow("single without stocks") << QByteArray(R"({"source":"product","product_type":"single","productName":"Tea"})")
                                               << "Tea" << 0.0;
        QTest::newRow("empty stocks") << QByteArray(R"({"source":"product","product_type":"single","stocks":[]})")
                                      << "<none>" << 0.0;
        // An object in place of the list is treated like no stocks and is not refused. Inside the
        // list the first stock is read strictly, see refusesWrongKinds_data().
        QTest::newRow("stocks not a list") << QByteArray(R"({"source":"product","product_type":"single","stocks":{"a":1}})")
                                           << "<none>" << 0.0;
        // The first part gives 2 * 3 = 6. The 7 and the null are passed over, and the part with a
        // quantity but no price adds 0.
        QTest::newRow("combo: objects only, a bare number skipped")
            << QByteArray(R"({"source":"product","product_type":"combo","productName":"Gift box","combo_products":[
                 {"purchase_price":2,"quantity":3},7,{"quantity":4},null]})")
            << "Gift box" << 6.0;
        QTest::newRow("combo parts not a list") << QByteArray(R"({"source":"product","product_type":"combo","combo_products":5})")
                                                << "<none>" << 0.0;
        // An unlisted product type keeps its name but is worth 0, though its stock would give 10 *
        // 5 = 50.
        QTest::newRow("other product type") << QByteArray(R"({"source":"product","product_type":"service","productName":"Fix",
                                                 "stocks":[{"productPurchasePrice":10,"productStock":5}]})")
                                            << "Fix" << 0.0;
        QTest::newRow("no product type") << QByteArray(R"({"source":"product","stocks":[{"productPurchasePrice":1,"productStock":1}]})")
                                         << "<none>" << 0.0;
        QTest::newRow("bank with a name") << QByteArray(R"({"source":"bank","balance":1200.5,"meta":{"bank_name":"City Savings"}})")
                                          << "City Savings" << 1200.5;
        QTest::newRow("bank without meta") << QByteArray(R"({"source":" BANK ","balance":300})") << "Bank Account" << 300.0;
        QTest::newRow("bank meta without a name") << QByteArray(R"({"source":"bank","meta":{"bank_name":null}})")
                                                  << "Bank Account" << 0.0;
        // A cash row gets neither name nor amount, even with productName and balance both present.
        QTest::newRow("other source") << QByteArray(R"({"source":"cash","balance":99,"productName":"X"})") << "<none>" << 0.0;
        QTest::newRow("no source") << QByteArray(R"({"balance":99})") << "<none>" << 0.0;
        // A source of the wrong kind is taken as no source, while a wrong kind in id, balance or a
        // name throws.
        QTest::newRow("source as a number") << QByteArray(R"({"source":5,"balance":99})") << "<none>" << 0.0;
    }
    void valuation()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QFETCH(double, amount);
        // An unset name becomes the marker from the table, so it cannot be mistaken for an empty
        // one.
        const AssetData row = asset(json);
        QCOMPARE(row.name.value_or(QStringLiteral("<none>")), name);
        QCOMPARE(row.amount, amount);
    }

    void refusesWrongKinds_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("total as text") << QByteArray(R"({"total_asset":"1000"})");
        QTest::newRow("balance as text") << QByteArray(R"({"asset_datas":[{"source":"bank","balance":"5"}]})");
        // The missing price does not hide the wrong quantity: the row throws instead of being
        // valued at 0.
        QTest::newRow("first stock as text")
            << QByteArray(R"({"asset_datas":[{"source":"product","product_type":"single","stocks":[{"productStock":"5"}]}]})");
        QTest::newRow("first stock not an object")
            << QByteArray(R"({"asset_datas":[{"source":"product","product_type":"single","stocks":[5]}]})");
        QTest::newRow("combo price as text")
            << QByteArray(R"({"asset_datas":[{"source":"product","product_type":"combo","combo_products":[{"purchase_price":"2"}]}]})");
        // The name is checked even though the row has no product_type.
        QTest::newRow("product name as number") << QByteArray(R"({"asset_datas":[{"source":"product","productName":7}]})");
        QTest::newRow("bank name as number") << QByteArray(R"({"asset_datas":[{"source":"bank","meta":{"bank_name":7}}]})");
        QTest::newRow("id as text") << QByteArray(R"({"asset_datas":[{"id":"1"}]})");
        QTest::newRow("row not an object") << QByteArray(R"({"asset_datas":[5]})");
        QTest::newRow("rows not a list") << QByteArray(R"({"asset_datas":{"id":1}})");
        QTest::newRow("not an object") << QByteArray("[]");
    }
    void refusesWrongKinds()
    {
        QFETCH(QByteArray, body);
        // Any exception derived from std::exception passes, so the test does not tell a parser
        // error from a wrong kind.
        QVERIFY_THROWS_EXCEPTION(std::exception, model(body));
    }

    void figures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<double>("sum");
        QTest::addColumn<QString>("average");
        // 50 + 1200.5 + 300 + 0 = 1550.5, the cash row adding nothing for its balance of 99. The
        // average uses the server's total instead of this sum: 1000 / 4 = 250.
        QTest::newRow("all rows") << kSheet << "" << QList<qint64>{1, 2, 3, 4} << 1550.5 << "250";
        // The search looks at the name, not the source: two rows have the source bank, but only
        // the fallback name Bank Account contains the word.
        QTest::newRow("bank in the name") << kSheet << "bank" << QList<qint64>{3} << 300.0 << "250";
        QTest::newRow("part of a name") << kSheet << "savings" << QList<qint64>{2} << 1200.5 << "250";
        QTest::newRow("nothing found") << kSheet << "zzz" << QList<qint64>{} << 0.0 << "250";
        QTest::newRow("three rows") << QByteArray(R"({"total_asset":1000,"asset_datas":[{"id":1},{"id":2},{"id":3}]})") << ""
                                    << QList<qint64>{1, 2, 3} << 0.0 << "333.33";
        QTest::newRow("no total") << QByteArray(R"({"asset_datas":[{"id":1,"source":"bank","balance":5}]})") << ""
                                  << QList<qint64>{1} << 5.0 << "0";
        // A null list reads as no rows, and the average is then 0 instead of 900 divided by 0.
        QTest::newRow("no rows") << QByteArray(R"({"total_asset":900,"asset_datas":null})") << "" << QList<qint64>{} << 0.0
                                 << "0";
    }
    void figures()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, search);
        QFETCH(QList<qint64>, ids);
        QFETCH(double, sum);
        QFETCH(QString, average);
        const BalanceSheetModel sheet = model(body);
        const QList<AssetData> listed = balanceSheetListed(sheet, search);
        QList<qint64> got;
        // The ids are compared in sequence, so the listing must also keep the order of the answer.
        for (const AssetData& row : listed)
            got << row.id.value_or(-1);
        QCOMPARE(got, ids);
        QCOMPARE(balanceSheetSum(listed), sum);
        // The average divides the server's total by every row, whatever the search.
        QCOMPARE(formatPointNumber(balanceSheetAverage(sheet)), average);
    }

    void documentCells_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("total");
        // The total is the server's 1,000, although the rows add up to 1,550.5. The cash row has
        // no name and prints an empty cell and 0.
        QTest::newRow("names, grouping and the server's total")
            << kSheet
            << QList<QStringList>{{"Basmati Rice", "50"}, {"City Savings", "1,200.5"}, {"Bank Account", "300"}, {"", "0"}}
            << "1,000";
        // 0.125 is exact in binary, so the 0.13 shows that a half is rounded up here and not to
        // the even digit 2.
        QTest::newRow("two decimals, grouped whole")
            << QByteArray(R"({"total_asset":1234567.891,"asset_datas":[{"source":"bank","balance":0.125},
                 {"source":"bank","balance":-2500,"meta":{"bank_name":"Loan"}}]})")
            << QList<QStringList>{{"Bank Account", "0.13"}, {"Loan", "-2,500"}} << "1,234,567.89";
        QTest::newRow("no total") << QByteArray(R"({"asset_datas":[{"source":"bank","balance":7}]})")
                                  << QList<QStringList>{{"Bank Account", "7"}} << "0";
    }
    void documentCells()
    {
        QFETCH(QByteArray, body);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, total);
        const QDateTime start(QDate(2024, 1, 1), QTime(0, 0));
        const QDateTime end(QDate(2024, 1, 31), QTime(0, 0));
        const ReportPdfSpec spec = balanceSheetPdfSpec(model(body), start, end);
        QCOMPARE(spec.title, QStringLiteral("Balance Sheet"));
        QCOMPARE(reportPeriodLine(spec, end), QStringLiteral("Duration: 01-01-2024 to 31-01-2024"));
        // QCOMPARE wants one type on both sides, hence std::size_t here and the copy of spec.rows
        // into a QList below. A failed size check leaves the slot, so at() is not reached with too
        // few columns.
        QCOMPARE(spec.columns.size(), std::size_t(2));
        QCOMPARE(spec.columns.at(0).title, QStringLiteral("Assets"));
        QCOMPARE(spec.columns.at(1).title, QStringLiteral("Amout"));
        QCOMPARE(spec.columns.at(1).align, ReportAlign::Right);
        QCOMPARE(QList<QStringList>(spec.rows.begin(), spec.rows.end()), rows);
        QCOMPARE(spec.totals.size(), std::size_t(2));
        QCOMPARE(spec.totals.at(0).text, QStringLiteral("Total"));
        QCOMPARE(spec.totals.at(1).text, total);
    }

    void asksForThePeriod()
    {
        test::SignedInFixture f;
        f.server.on("GET", "/api/v1/reports/balance-sheet", FakeResponse::json("{}"));
        // Both days are sent because the duration is custom_date and the first day is given.
        awaitTask(reportRepo().getBalanceSheet(
            f.sessionContext, {QStringLiteral("custom_date"), QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31")}));
        awaitTask(reportRepo().getBalanceSheet(f.sessionContext, {QStringLiteral("today"), {}, {}}));
        // Without a first day the last day is left out as well, so custom_date goes out alone.
        awaitTask(reportRepo().getBalanceSheet(f.sessionContext, {QStringLiteral("custom_date"), {}, QStringLiteral("2024-01-31")}));
        // Days given along with a named duration are dropped.
        awaitTask(reportRepo().getBalanceSheet(f.sessionContext, {QStringLiteral("this_month"), QStringLiteral("2024-01-01"),
                                                                  QStringLiteral("2024-01-31")}));
        const auto requests = f.server.requestsTo("GET", QStringLiteral("/api/v1/reports/balance-sheet"));
        QCOMPARE(requests.size(), 4);
        QCOMPARE(requests[0].rawQuery, QByteArray("duration=custom_date&from_date=2024-01-01&to_date=2024-01-31"));
        QCOMPARE(requests[1].rawQuery, QByteArray("duration=today"));
        QCOMPARE(requests[2].rawQuery, QByteArray("duration=custom_date"));
        QCOMPARE(requests[3].rawQuery, QByteArray("duration=this_month"));
    }

    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused")
            << 500 << QByteArray(R"({"message":"boom"})")
            << R"(Error fetching balance sheet: Exception: Failed to fetch balance sheet details: 500 - {"message":"boom"})";
        // The HTML does not reach the message: a fixed JSON text takes its place behind the
        // status.
        QTest::newRow("maintenance page")
            << 502 << QByteArray("<!DOCTYPE html><html></html>")
            << R"(Error fetching balance sheet: Exception: Failed to fetch balance sheet details: 502 - {"error":"Server under maintenance. Please try again later."})";
        // With status 200 the failure comes from reading the body, so only the prefix is pinned
        // down and the rest is left open.
        QTest::newRow("total as text") << 200 << QByteArray(R"({"total_asset":"1000"})") << "Error fetching balance sheet: ";
        QTest::newRow("not JSON") << 200 << QByteArray("ok") << "Error fetching balance sheet: ";
    }
    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        test::SignedInFixture f;
        // Every body goes out as application/json, so the HTML page and the bare ok cannot be
        // recognised by their content type.
        f.server.on("GET", "/api/v1/reports/balance-sheet", FakeResponse::text(status, body, "application/json"));
        try {
            awaitTask(reportRepo().getBalanceSheet(f.sessionContext, {QStringLiteral("today"), {}, {}}));
            // Reached only when awaitTask() returns normally. Errors of another type than ApiError
            // are not caught below, so reading errors must arrive as ApiError too.
            QFAIL("no error");
        } catch (const ApiError& error) {
            QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
        }
    }
};

// A class with Q_OBJECT in a .cpp file needs its moc output included after it, or the members that
// macro declares stay undefined at link time.
QTEST_MAIN(TestBalanceSheet)
#include "test_balance_sheet.moc"
