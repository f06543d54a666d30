/*
 * Tests the stock rules without a screen: how batch dates are read, counted in whole days and
 * matched to expiry windows, when a product is low, and which rows and value the stock lists give.
 * A slot with a "_data" partner runs once for each row that partner adds. Products are written as
 * JSON, so number strings and absent fields are tested along with the rules. The current time is
 * passed in as a fixed instant, which keeps the day counts the same whenever the tests run.
 */
#include "stock_samples.h"

#include "products/stock/logic/expiry_date.h"
#include "products/stock/logic/product_search.h"
#include "products/stock/logic/stock_list_view.h"
#include "products/stock/logic/stock_rules.h"

#include <QTest>

using namespace orvella;
using namespace orvella::products;
using stock_samples::product;

// QTest stores column values through QMetaType, and the tone is a column type below. The macro has
// to stand outside the namespaces, hence the full name.
Q_DECLARE_METATYPE(orvella::products::QuantityTone)

namespace {

// The hour matters for dates without a time, which are read as the start of their day: today's
// lies 15 hours back and counts as 0 days, yesterday's lies 39 hours back and counts as -1.
const QDateTime kNow(QDate(2025, 3, 10), QTime(15, 0));

QString expiryJson(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

class TestStockRules final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void batchDatesRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("instant"); // ISO in UTC (the tests run with TZ=UTC), or empty

        QTest::newRow("date only is the day's start") << "2025-03-01"
                                                      << "2025-03-01T00:00:00.000Z";
        QTest::newRow("compact date") << "20250301"
                                      << "2025-03-01T00:00:00.000Z";
        QTest::newRow("blank and time") << "2025-03-01 10:30:15"
                                        << "2025-03-01T10:30:15.000Z";
        QTest::newRow("T and minutes") << "2025-03-01T10:30"
                                       << "2025-03-01T10:30:00.000Z";
        // The fraction is cut to milliseconds, not rounded: .2507 s is 250.7 ms, which rounding
        // would turn into 251.
        QTest::newRow("fraction") << "2025-03-01 10:30:15.2507"
                                  << "2025-03-01T10:30:15.250Z";
        QTest::newRow("zone Z") << "2025-03-01T10:30:00Z"
                                << "2025-03-01T10:30:00.000Z";
        // The offset is taken off to reach UTC: 10:30 at +05:30 is 05:00, and 10:30 at -02 is
        // 12:30.
        QTest::newRow("zone offset") << "2025-03-01T10:30:00+05:30"
                                     << "2025-03-01T05:00:00.000Z";
        QTest::newRow("zone hours only") << "2025-03-01T10:30:00-02"
                                         << "2025-03-01T12:30:00.000Z";
        // Refused, not rolled over: 30 February must not become 2 March, nor hour 24 the start of
        // the next day.
        QTest::newRow("impossible day") << "2025-02-30"
                                        << "";
        QTest::newRow("hour 24") << "2025-03-01 24:00:00"
                                 << "";
        QTest::newRow("day first") << "01-03-2025"
                                   << "";
        QTest::newRow("words") << "next week"
                               << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void batchDatesRead()
    {
        QFETCH(QString, text);
        QFETCH(QString, instant);
        const auto read = readBatchDate(text);
        // A refused text gives no value and becomes a null QString, which QCOMPARE treats as equal
        // to the empty text of the refused rows.
        QCOMPARE(read ? read->toUTC().toString(Qt::ISODateWithMs) : QString(), instant);
    }

    void wholeDaysCutTowardZero_data()
    {
        QTest::addColumn<qint64>("offsetMinutes");
        QTest::addColumn<qint64>("days");
        // The remainder is dropped toward zero: 12 hours gone is -0.5 day and counts as 0, and 25
        // hours gone is -1.04 and counts as -1. Rounding down would give -1 and -2, so a batch
        // would count as expired a day too soon.
        QTest::newRow("12 h gone") << qint64(-12 * 60) << qint64(0);
        QTest::newRow("23 h gone") << qint64(-23 * 60) << qint64(0);
        QTest::newRow("25 h gone") << qint64(-25 * 60) << qint64(-1);
        QTest::newRow("in 7 days 23 h") << qint64((7 * 24 + 23) * 60) << qint64(7);
        QTest::newRow("in 8 days") << qint64(8 * 24 * 60) << qint64(8);
    }
    void wholeDaysCutTowardZero()
    {
        QFETCH(qint64, offsetMinutes);
        QFETCH(qint64, days);
        QCOMPARE(daysToExpiry(kNow.addSecs(offsetMinutes * 60), kNow), days);
    }

    // Low stock, the quantity pill and the "Low Stock" filter agree.
    void lowStockAndPills_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("low");
        QTest::addColumn<QuantityTone>("tone");

        // A combo is not judged by its own quantity: 0 is below the alert of 5, yet it is neither
        // low nor red.
        QTest::newRow("combo, alert 5, stock 0") << QByteArray(
            R"({"productName":"Box","product_type":"combo","alert_qty":5,"stocks_sum_product_stock":0})")
                                                 << false << QuantityTone::Green;
        QTest::newRow("alert 3, stock 3") << QByteArray(
            R"({"productName":"Tea","product_type":"single","alert_qty":3,"stocks_sum_product_stock":3})")
                                          << true << QuantityTone::Amber;
        QTest::newRow("alert 3, stock 0")
            << QByteArray(R"({"productName":"Tea","alert_qty":3,"stocks_sum_product_stock":0})") << true
            << QuantityTone::Red;
        // Numbers may come as strings, and the fraction counts: 3.5 is above 3, while cutting it
        // to 3 would make the product low.
        QTest::newRow("alert 3, stock 3.5")
            << QByteArray(R"({"productName":"Tea","alert_qty":"3","stocks_sum_product_stock":"3.5"})")
            << false << QuantityTone::Green;
        // A missing alert works like 0, so stock 0 is low and stock 1 is not. The next row treats
        // a missing stock as 0 too.
        QTest::newRow("no alert, stock 0")
            << QByteArray(R"({"productName":"Tea","stocks_sum_product_stock":0})") << true
            << QuantityTone::Red;
        QTest::newRow("no alert, no stock")
            << QByteArray(R"({"productName":"Tea"})") << true << QuantityTone::Red;
        QTest::newRow("no alert, stock 1")
            << QByteArray(R"({"productName":"Tea","stocks_sum_product_stock":1})") << false
            << QuantityTone::Green;
        QTest::newRow("negative stock")
            << QByteArray(R"({"productName":"Tea","alert_qty":2,"stocks_sum_product_stock":-4})") << true
            << QuantityTone::Red;
    }
    void lowStockAndPills()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, low);
        QFETCH(QuantityTone, tone);
        const Product p = product(json);
        QCOMPARE(isLowStock(p), low);
        QCOMPARE(quantityTone(p), tone);
        // With a single product in the index, the number of rows is a yes or no: 1 when it is low,
        // 0 when it is not.
        const ProductSearchIndex index({ p });
        StockListQuery query;
        query.filter = stock_choice::kLowStock;
        QCOMPARE(buildStockList(index, query, 0).rows.size(), std::size_t(low ? 1 : 0));
        // The low-stock screen lists the same products.
        QCOMPARE(buildLowStockList(index, {}).rows.size(), std::size_t(low ? 1 : 0));
    }

    void expiryWindows_data()
    {
        QTest::addColumn<QStringList>("expiries"); // batch expiry dates, as stored
        QTest::addColumn<QStringList>("windows"); // the windows that list the product

        const QStringList all { "7 Days", "15 Days", "30 Days", "60 Days" };
        QTest::newRow("in 55 days") << QStringList { expiryJson(kNow.addDays(55)) }
                                    << QStringList { "60 Days" };
        QTest::newRow("in 10 days") << QStringList { expiryJson(kNow.addDays(10)) }
                                    << QStringList { "15 Days", "30 Days", "60 Days" };
        // Midnight today is 15 hours before kNow, which is 0 whole days, so the batch is still in
        // the four day windows and not in "Expired". The row "expired 12 h ago" follows the same
        // rule.
        QTest::newRow("today, date only") << QStringList { "2025-03-10" } << all;
        QTest::newRow("yesterday, date only") << QStringList { "2025-03-09" } << QStringList { "Expired" };
        QTest::newRow("expired 12 h ago") << QStringList { expiryJson(kNow.addSecs(-12 * 3600)) } << all;
        QTest::newRow("expired 25 h ago")
            << QStringList { expiryJson(kNow.addSecs(-25 * 3600)) } << QStringList { "Expired" };
        // One matching batch is enough, so a product can be in the day windows through one batch
        // and in "Expired" through another.
        QTest::newRow("one soon, one a week gone")
            << QStringList { expiryJson(kNow.addDays(3)), expiryJson(kNow.addDays(-7)) }
            << QStringList { "7 Days", "15 Days", "30 Days", "60 Days", "Expired" };
        QTest::newRow("unreadable date is passed over")
            << QStringList { "soon", expiryJson(kNow.addDays(20)) } << QStringList { "30 Days", "60 Days" };
        QTest::newRow("no batches") << QStringList {} << QStringList {};
    }
    void expiryWindows()
    {
        QFETCH(QStringList, expiries);
        QFETCH(QStringList, windows);
        QByteArray stocks;
        // The comma goes in only once an entry is there, so a product without batches still gets a
        // valid, empty array.
        for (const QString& e : expiries)
            stocks
                += (stocks.isEmpty() ? "" : ",") + QByteArray(R"({"expire_date":")") + e.toLatin1() + "\"}";
        const Product p = product(R"({"productName":"Milk","stocks":[)" + stocks + "]}");
        QStringList passed;
        for (const QString& window : stock_choice::expiryWindows()) {
            if (isInExpiryWindow(p, window, kNow))
                passed << window;
        }
        QCOMPARE(passed, windows);
        // An unknown window matches nothing, whereas an unknown filter in buildStockList() lists
        // everything.
        QVERIFY(!isInExpiryWindow(p, QStringLiteral("90 Days"), kNow));
    }

    // The red "Expired" line compares the instant itself: a batch 12 hours past already shows it.
    void firstExpiredBatchComparesTheInstant()
    {
        // The search goes in list order, not by date: id 3 expired long before id 2 but stands
        // after it, so id 2 is the answer. Id 1 is still in the future.
        const Product p = product(R"({"stocks":[{"id":1,"expire_date":"2025-04-01"},{"id":2,"expire_date":")"
            + expiryJson(kNow.addSecs(-12 * 3600)).toLatin1()
            + R"("},{"id":3,"expire_date":"2025-01-05"}]})");
        const Stock* expired = firstExpiredBatch(p, kNow);
        QVERIFY(expired);
        QCOMPARE(*expired->id, 2);
        QCOMPARE(batchDateText(QStringLiteral("2025-03-05")),
            std::optional<QString>(QStringLiteral("05 Mar 2025")));
        QCOMPARE(batchDateText(QStringLiteral("someday")), std::nullopt);
        QVERIFY(!firstExpiredBatch(product(R"({"stocks":[{"expire_date":"soon"}]})"), kNow));
    }

    // The server's total is used when the filter is "All" and the search text is empty; in the
    // other rows the value is summed over the products shown.
    void stockValueFollowsSearchAndFilter_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<double>("value");

        // Server total 999; Tea 2 x 10 (last batch), Milk 3 x 4 (own price), Box combo 1 x 50.
        QTest::newRow("no search, All: server total")
            << ""
            << "All" << QStringList { "Tea", "Milk", "Box" } << 999.0;
        // Blanks are trimmed for matching, but the text itself is not empty, so the value is
        // summed: 20 + 12 + 50 = 82.
        QTest::newRow("blanks only: every product, summed")
            << "   "
            << "All" << QStringList { "Tea", "Milk", "Box" } << 82.0;
        QTest::newRow("code match, any case") << "abc"
                                              << "All" << QStringList { "Tea" } << 20.0;
        QTest::newRow("name, trimmed") << "  MILK "
                                       << "All" << QStringList { "Milk" } << 12.0;
        QTest::newRow("low stock, no search") << ""
                                              << "Low Stock" << QStringList { "Milk" } << 12.0;
        QTest::newRow("unknown filter lists all, summed")
            << ""
            << "Other" << QStringList { "Tea", "Milk", "Box" } << 82.0;
        QTest::newRow("no match") << "zzz"
                                  << "All" << QStringList {} << 0.0;
    }
    void stockValueFollowsSearchAndFilter()
    {
        QFETCH(QString, search);
        QFETCH(QString, filter);
        QFETCH(QStringList, shown);
        QFETCH(double, value);
        // Tea has three prices, so a wrong pick shows in the value: 2 x 7 gives 14 and 2 x 99
        // gives 198, where the last batch gives 20.
        const QList<Product> source = stock_samples::products({
            R"({"productName":"Tea","productCode":"XABC1","alert_qty":1,"stocks_sum_product_stock":2,
                "productPurchasePrice":99,"stocks":[{"productPurchasePrice":7},{"productPurchasePrice":10}]})",
            R"({"productName":"Milk","alert_qty":5,"stocks_sum_product_stock":3,"productPurchasePrice":4})",
            R"({"productName":"Box","product_type":"combo","stocks_sum_product_stock":1,
                "stocks":[{"productPurchasePrice":50}]})",
        });
        const ProductSearchIndex index(source);
        StockListQuery query;
        query.searchText = search;
        query.filter = filter;
        query.now = kNow;
        const StockListView view = buildStockList(index, query, 999);
        QCOMPARE(stock_samples::names(source, view.rows), shown);
        QCOMPARE(view.stockValue, value);
    }

    void lowStockListsAndValues()
    {
        const QList<Product> source = stock_samples::products({
            R"({"productName":"Green tea","alert_qty":5,"stocks_sum_product_stock":2,"stocks":[{"productPurchasePrice":10}]})",
            R"({"productName":"Leaves","productCode":"tea-01","stocks_sum_product_stock":3,"productPurchasePrice":4,
                "alert_qty":5})",
            R"({"productName":"Coffee","alert_qty":5,"stocks_sum_product_stock":5})",
            R"({"productName":"Sugar","alert_qty":5,"stocks_sum_product_stock":6})",
            R"({"productName":"Tea box","product_type":"combo","stocks_sum_product_stock":0})",
        });
        const ProductSearchIndex index(source);
        const StockListView all = buildLowStockList(index, {});
        QCOMPARE(stock_samples::names(source, all.rows), (QStringList { "Green tea", "Leaves", "Coffee" }));
        // "Green tea" matches by name and "Leaves" by code. "Tea box" holds the word too but is a
        // combo, so it is not low. The value is 2 x 10 + 3 x 4 = 32.
        const StockListView tea = buildLowStockList(index, QStringLiteral("  TEA "));
        QCOMPARE(stock_samples::names(source, tea.rows), (QStringList { "Green tea", "Leaves" }));
        QCOMPARE(tea.stockValue, 32.0);
    }

    // The product list's search keeps blanks; the stock screens trim them.
    void searchQueries()
    {
        const QList<Product> source = stock_samples::products({ R"({"productName":"Green tea"})",
            R"({"productName":"Black","productCode":"TEA-9"})", R"({"productCode":"tea"})", R"({})" });
        const ProductSearchIndex index(source);
        // Results are positions in the source list. Position 1 is found by its code, position 2
        // has no name at all, and position 3 has nothing to match, so just the empty query returns
        // it.
        QCOMPARE(index.search(ProductSearchIndex::listQuery(QStringLiteral("TEA"))),
            (std::vector<int> { 0, 1, 2 }));
        QCOMPARE(index.search(ProductSearchIndex::listQuery(QStringLiteral("tea "))), (std::vector<int> {}));
        QCOMPARE(index.search(ProductSearchIndex::stockQuery(QStringLiteral("tea "))),
            (std::vector<int> { 0, 1, 2 }));
        QCOMPARE(index.search(QString()), (std::vector<int> { 0, 1, 2, 3 }));
    }

    void sourceFallsBackToTheAnswer()
    {
        const QList<Product> answer = stock_samples::products({ R"({"productName":"From answer"})" });
        // Compares addresses, not contents: stockSource() returns a reference to one of the lists
        // it is given, so that list must outlive the use of the result. An empty first list gives
        // way to the answer.
        QCOMPARE(&stockSource({}, answer), &answer);
        const QList<Product> listed = stock_samples::products({ R"({"productName":"Listed"})" });
        QCOMPARE(&stockSource(listed, answer), &listed);
    }
};

// These rules need no window system, so a QCoreApplication is enough. The .moc include is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestStockRules)
#include "test_stock_rules.moc"
