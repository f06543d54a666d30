/*
 * Checks the report logic without any screen: the rankings of customers, suppliers and products,
 * the expiry of stock batches, the combo list, and the tables printed for them. A case starts as a
 * JSON array, becomes a list of parties or products through fromJson, goes through a ranking or
 * filter function, and is compared by names, days, texts or printed cells. The expiry cases pass
 * in one fixed moment, so their results do not depend on the day of the run. The cases share no
 * changing state; the English texts have to be loaded before them.
 */
#include "core/json/json.h"
#include "core/l10n/s.h"
#include "reports/logic/combo_report.h"
#include "reports/logic/expiry_report.h"
#include "reports/logic/party_rankings.h"
#include "reports/logic/product_rankings.h"

#include <QTest>

using namespace orvella;
using namespace orvella::reports;
using parties::Party;
using products::Product;

namespace {

// Goes through Party::fromJson instead of setting fields, so a case can leave a key out or pad a
// type with blanks. The order of the array is kept, which the tie case relies on.
QList<Party> partyList(const char* json)
{
    QList<Party> list;
    const Json array = parseJson(json);
    for (const Json& element : array)
        list.append(Party::fromJson(element));
    return list;
}

QList<Product> productList(const char* json)
{
    QList<Product> list;
    const Json array = parseJson(json);
    for (const Json& element : array)
        list.append(Product::fromJson(element));
    return list;
}

// A party without a name still adds an empty entry, so it shows up as a difference instead of
// vanishing.
QStringList names(const QList<Party>& parties)
{
    QStringList out;
    for (const Party& party : parties)
        out << party.name.value_or(QString());
    return out;
}

QStringList names(const QList<Product>& products)
{
    QStringList out;
    for (const Product& product : products)
        out << product.productName.value_or(QString());
    return out;
}

// Nine in the morning, not midnight, matters because a date without a time is read as the start of
// its day. A batch dated 2025-06-15 is already nine hours past, one dated 2025-06-16 is fifteen
// hours ahead; another hour or day here changes the expected values below.
const QDateTime kNow(QDate(2025, 6, 15), QTime(9, 0));

} // namespace

// Qt Test runs the private slots, and a slot with a _data partner once for each row added there.
// QFETCH finds a column by name and type, so both must match within the pair.
class TestStockPartyReports final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { S::load(QStringLiteral("en")); }

    void customerRankings_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("expected");
        // One positive amount switches the whole ranking to amounts: B has 500, so A with nine
        // sales and C without an amount drop out instead of following B.
        QTest::newRow("amount key wins over counts")
            << QByteArray(R"([{"name":"A","type":"Retailer","total_sale_amount":0,"sales_count":9},
                              {"name":"B","type":"Dealer","total_sale_amount":500,"sales_count":2},
                              {"name":"C","type":"Wholesaler","sales_count":7}])")
            << QStringList{QStringLiteral("B")};
        QTest::newRow("count key when no amount")
            << QByteArray(R"([{"name":"A","type":"Retailer","total_sale_amount":0,"sales_count":9},
                              {"name":"B","type":"Dealer","total_sale_amount":0,"sales_count":2},
                              {"name":"C","type":"Wholesaler","sales_count":7}])")
            << QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")};
        // S and N have more sales than R, so they would lead the list if a supplier or a missing
        // type got through.
        QTest::newRow("blanks and capitals; suppliers and untyped never")
            << QByteArray(R"([{"name":"R","type":" Retailer ","sales_count":1},
                              {"name":"S","type":"supplier","sales_count":5},
                              {"name":"N","sales_count":5}])")
            << QStringList{QStringLiteral("R")};
        // The counts in list order are 1, 4, 3, 4, 7, 2, 6. Ranked they read 7, 6, 4, 4, 3, and
        // the 2 and the 1 fall off. Parties 2 and 4 tie, so the sort has to keep equals in place.
        QTest::newRow("seven candidates cut to five, ties keep list order")
            << QByteArray(R"([{"name":"1","type":"customer","sales_count":1},{"name":"2","type":"customer","sales_count":4},
                              {"name":"3","type":"customer","sales_count":3},{"name":"4","type":"customer","sales_count":4},
                              {"name":"5","type":"customer","sales_count":7},{"name":"6","type":"customer","sales_count":2},
                              {"name":"7","type":"customer","sales_count":6}])")
            << QStringList{QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("4"),
                           QStringLiteral("3")};
        QTest::newRow("only suppliers") << QByteArray(R"([{"name":"S","type":"Supplier","purchases_count":3}])")
                                        << QStringList{};
    }
    void customerRankings()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, expected);
        const QList<Party> list = partyList(json.constData());
        QCOMPARE(names(getTopFiveCustomers(list)), expected);
    }

    // Takes one ranking on into its document. Amounts go before counts here too: Lead's 900 beats
    // Busy's 100.5 in spite of 1 purchase against 40. Zero has nothing to rank by, and Cust stays
    // out although its numbers are the highest.
    void supplierRankingFeedsCardsAndDocument()
    {
        const QList<Party> list = partyList(R"([
            {"name":"Lead","type":" supplier","purchases_count":1,"total_purchase_amount":900},
            {"name":"Zero","type":"Supplier","purchases_count":0},
            {"name":"Busy","type":"Supplier","purchases_count":40,"total_purchase_amount":100.5,"phone":"017"},
            {"name":"Cust","type":"Retailer","purchases_count":99,"total_purchase_amount":9999}])");
        const QList<Party> ranked = getTopFiveSuppliers(list);
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE(names(ranked), (QStringList{QStringLiteral("Lead"), QStringLiteral("Busy")}));
        const ReportPdfSpec spec = topFiveSupplierPdfSpec(ranked);
        QCOMPARE(spec.title, QStringLiteral("Top 5 Supplier"));
        QCOMPARE(spec.rows.size(), std::size_t(2));
        QCOMPARE(spec.rows.at(1), (QStringList{QStringLiteral("Busy"), QStringLiteral("017"), QStringLiteral("n/a"),
                                               QStringLiteral("40"), QStringLiteral("100.50")}));
        QVERIFY(spec.totals.empty());
    }

    void customerDocumentRows()
    {
        const QList<Party> ranked = getTopFiveCustomers(
            partyList(R"([{"name":"Amount only","type":"customer","total_sale_amount":1250,"email":"a@b.c"}])"));
        const ReportPdfSpec spec = topFiveCustomerPdfSpec(ranked);
        // This table has no amount cell, although the amount ranked the customer. The missing
        // sales count prints as 0, the missing phone as n/a.
        QCOMPARE(spec.rows.at(0), (QStringList{QStringLiteral("Amount only"), QStringLiteral("n/a"),
                                               QStringLiteral("a@b.c"), QStringLiteral("0")}));
    }

    void topProducts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("expected");
        // Five of the seven products have sold something, so none and q0 are not needed. The
        // quantity 3 comes as text and still ranks, and q40a stays ahead of q40b by list order.
        QTest::newRow("absent and zero left out when five sold")
            << QByteArray(R"([{"productName":"q12","sale_details_sum_quantities":12},{"productName":"none"},
                              {"productName":"q40a","sale_details_sum_quantities":40},{"productName":"q3","sale_details_sum_quantities":"3"},
                              {"productName":"q40b","sale_details_sum_quantities":40},{"productName":"q0","sale_details_sum_quantities":0},
                              {"productName":"q7","sale_details_sum_quantities":7}])")
            << QStringList{QStringLiteral("q40a"), QStringLiteral("q40b"), QStringLiteral("q12"), QStringLiteral("q7"),
                           QStringLiteral("q3")};
        // With fewer than five sold, unsold products are listed too, unlike the parties, where one
        // with nothing to rank by is left out.
        QTest::newRow("unsold fill a short list")
            << QByteArray(R"([{"productName":"a"},{"productName":"b"},{"productName":"c"}])")
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        // Opposite to the party rankings: 5 units with an amount of 10 go before 1 unit with 9000.
        QTest::newRow("units rank over amount")
            << QByteArray(R"([{"productName":"rich","sale_details_sum_quantities":1,"total_sale_amount":9000},
                              {"productName":"many","sale_details_sum_quantities":5,"total_sale_amount":10}])")
            << QStringList{QStringLiteral("many"), QStringLiteral("rich")};
        QTest::newRow("empty") << QByteArray("[]") << QStringList{};
    }
    void topProducts()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, expected);
        QCOMPARE(names(topFiveProducts(productList(json.constData()))), expected);
    }

    void topProductDocumentNumbers()
    {
        const QList<Product> ranked = topFiveProducts(productList(
            R"([{"productName":"A","productCode":"P1","sale_details_sum_quantities":4,"total_sale_amount":1250},
                {"productName":"B","sale_details_sum_quantities":2}])"));
        const ReportPdfSpec spec = topFiveProductPdfSpec(ranked);
        QCOMPARE(spec.rows.at(0), (QStringList{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("P1"),
                                               QStringLiteral("4"), QStringLiteral("1250")}));
        // Missing numbers leave their cells empty; the total ignores them.
        QCOMPARE(spec.rows.at(1), (QStringList{QStringLiteral("2"), QStringLiteral("B"), QString(), QStringLiteral("2"),
                                               QString()}));
        QCOMPARE(spec.totals.back().text, QStringLiteral("1250.00"));
    }

    // Days are cut towards zero: 2025-06-24 is 8 days and 15 hours after kNow and gives 8,
    // 2025-06-14 is 33 hours before it and gives -1. So there is a day 0 on both sides of now, and
    // the text has to tell them apart.
    void expiryTexts_data()
    {
        QTest::addColumn<QString>("expire");
        QTest::addColumn<qint64>("days");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("band"); // the one day band it falls in, or "Expired"/"none"
        QTest::addColumn<QString>("colour");
        // Text and colour go by the moment and already say expired, while the band goes by whole
        // days and still counts day 0 under 7 days.
        QTest::newRow("this morning") << "2025-06-15" << qint64(0) << "Expired 0 days ago" << "7 days" << "red";
        QTest::newRow("yesterday") << "2025-06-14" << qint64(-1) << "Expired 1 days ago" << "Expired" << "red";
        QTest::newRow("today") << "2025-06-16" << qint64(0) << "Expires today" << "7 days" << "orange";
        QTest::newRow("tomorrow") << "2025-06-17" << qint64(1) << "Expires tomorrow" << "7 days" << "orange";
        QTest::newRow("8 days") << "2025-06-24" << qint64(8) << "Expires in 8 days" << "15 days" << "amber";
        QTest::newRow("15 days") << "2025-07-01" << qint64(15) << "Expires in 15 days" << "15 days" << "amber";
        QTest::newRow("16 days") << "2025-07-02" << qint64(16) << "Expires in 16 days" << "30 days" << "amber";
        QTest::newRow("30 days") << "2025-07-16" << qint64(30) << "Expires in 30 days" << "30 days" << "amber";
        QTest::newRow("31 days") << "2025-07-17" << qint64(31) << "Expires in 31 days" << "none" << "green";
        QTest::newRow("with a time") << "2025-06-25 12:00:00" << qint64(10) << "Expires in 10 days" << "15 days"
                                     << "amber";
    }
    void expiryTexts()
    {
        QFETCH(QString, expire);
        QFETCH(qint64, days);
        QFETCH(QString, text);
        QFETCH(QString, band);
        QFETCH(QString, colour);
        const std::optional<QDateTime> expiry = readExpiry(expire);
        // Has to stand before the dereferences below: a date that cannot be read ends the case
        // here.
        QVERIFY(expiry);
        QCOMPARE(expiryDaysLeft(*expiry, kNow), days);
        QCOMPARE(expiryStatusText(*expiry, kNow), text);
        const QHash<QString, QColor> colours{{QStringLiteral("red"), QColor(0xE5, 0x39, 0x35)},
                                             {QStringLiteral("orange"), QColor(0xFB, 0x8C, 0x00)},
                                             {QStringLiteral("amber"), QColor(0xFF, 0xB3, 0x00)},
                                             {QStringLiteral("green"), QColor(0x43, 0xA0, 0x47)}};
        // value() gives an invalid QColor for a name not in the table, so a mistyped colour in a
        // row fails instead of passing.
        QCOMPARE(expiryStatusColor(*expiry, kNow), colours.value(colour));
        QStringList passed;
        // Collects the bands that take the date. Comparing the whole list shows that no second
        // band takes it as well, so neighbouring bands cannot overlap at day 8 or day 16.
        for (ExpiryStatus status : {ExpiryStatus::Expired, ExpiryStatus::SevenDays, ExpiryStatus::FifteenDays,
                                    ExpiryStatus::ThirtyDays}) {
            ExpiryFilter filter;
            filter.status = status;
            if (expiryPasses(filter, *expiry, kNow))
                passed << expiryStatusValue(status);
        }
        QCOMPARE(passed, band == QLatin1String("none") ? QStringList{} : QStringList{band});
        QVERIFY(expiryPasses(ExpiryFilter{}, *expiry, kNow));
    }

    // The ends are moments, not days: To is 2025-06-10 at 00:00, so a batch dated that day passes
    // and one expiring at noon of the same day does not.
    void customRangeIncludesBothEndsExactly()
    {
        ExpiryFilter filter;
        filter.status = ExpiryStatus::Custom;
        filter.from = QDate(2025, 6, 1).startOfDay();
        filter.to = QDate(2025, 6, 10).startOfDay();
        QVERIFY(expiryPasses(filter, *readExpiry(QStringLiteral("2025-06-10")), kNow));
        QVERIFY(expiryPasses(filter, *readExpiry(QStringLiteral("2025-06-01")), kNow));
        QVERIFY(!expiryPasses(filter, *readExpiry(QStringLiteral("2025-06-10 12:00:00")), kNow));
        QVERIFY(!readExpiry(QStringLiteral("soon")));
    }

    void expiryRowsValueAndDocument()
    {
        // Milk's batches cover one case each: B1 has its own prices, B2 takes the product's, B3
        // lies beyond the band, B4 and B5 have no readable date, B6 has no stock and so adds
        // nothing to the value. Bread's batch has expired, which puts it outside the seven days.
        const QList<Product> list = productList(R"([
            {"productName":"Milk","productCode":"M1","productPurchasePrice":10,"productSalePrice":12,"stocks":[
                {"batch_no":"B1","productStock":3,"productPurchasePrice":8,"productSalePrice":11,"expire_date":"2025-06-20"},
                {"batch_no":"B2","productStock":2,"expire_date":"2025-06-18"},
                {"batch_no":"B3","productStock":5,"expire_date":"2026-01-01"},
                {"batch_no":"B4","productStock":5,"expire_date":"bad"},
                {"batch_no":"B5","productStock":5,"expire_date":"2025-02-30"},
                {"batch_no":"B6","expire_date":" 2025-06-19 "}]},
            {"productName":"Bread","stocks":[{"batch_no":"X","productPurchasePrice":4,"expire_date":"2025-06-10"}]}])");
        ExpiryFilter filter;
        filter.status = ExpiryStatus::SevenDays;
        const std::vector<ExpiryRow> rows = filterExpiry(list, filter, kNow);
        // A padded date still reads; a day that does not exist does not.
        QCOMPARE(rows.size(), std::size_t(3));
        // A row holds the batch's position, so it has to be read against the list it was filtered
        // from. Rows follow that list, not the dates: B6 is third although it expires before B1.
        QCOMPARE(list.at(0).stocks->at(rows.at(2).batch).batchNo, QStringLiteral("B6"));
        // 3 x 8 (its own price) + 2 x 10 (the product's price).
        QCOMPARE(expiryStockValue(list, rows), 44.0);
        // Taken over the whole list, not the kept rows: this is Bread's batch, which the filter
        // left out.
        QCOMPARE(*earliestExpiry(list), QDate(2025, 6, 10).startOfDay());

        // Every kept batch is printed; totals over the printed rows' own prices.
        const ReportPdfSpec spec = expiryPdfSpec(list, rows, earliestExpiry(list), kNow);
        QCOMPARE(spec.rows.size(), std::size_t(3));
        QCOMPARE(spec.rows.at(0), (QStringList{QStringLiteral("1"), QStringLiteral("Milk"), QStringLiteral("M1"),
                                               QStringLiteral("3"), QStringLiteral("2025-06-20"), QStringLiteral("8"),
                                               QStringLiteral("11")}));
        // B2 has no price of its own, so its cell is empty and the total stays 8.00, even though
        // the stock value counted it at the product's 10.
        QCOMPARE(spec.rows.at(1).at(5), QString());
        QCOMPARE(spec.totals.at(5).text, QStringLiteral("8.00"));
        QCOMPARE(spec.totals.at(6).text, QStringLiteral("11.00"));
        QCOMPARE(*reportPeriodLine(spec, kNow), QStringLiteral("Duration: 10-06-2025 to 15-06-2025"));

        filter.status = ExpiryStatus::All;
        // B4 and B5 make no row under All either, which leaves B1, B2, B3, B6 and X.
        QCOMPARE(filterExpiry(list, filter, kNow).size(), std::size_t(5));
        filter.search = QStringLiteral("b3");
        QCOMPARE(filterExpiry(list, filter, kNow).size(), std::size_t(1));
        filter.search = QStringLiteral("bread");
        QCOMPARE(filterExpiry(list, filter, kNow).size(), std::size_t(1));
    }

    void comboFilter_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty lists every exact combo") << QString() << QStringList{"Gift box", "Breakfast"};
        QTest::newRow("by code, any case") << QStringLiteral("gb-") << QStringList{"Gift box"};
        QTest::newRow("not trimmed") << QStringLiteral(" box") << QStringList{"Gift box"};
        // This row tells an untrimmed search from a trimmed one, which would find Gift box; the
        // row before gives the same answer either way.
        QTest::newRow("leading blank misses") << QStringLiteral(" gift") << QStringList{};
    }
    void comboFilter()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        const QList<Product> list = productList(R"([
            {"productName":"Gift box","productCode":"GB-1","product_type":"combo","productSalePrice":120,"combo_products":[{},{}]},
            {"productName":"Loud box","product_type":"COMBO"},
            {"productName":"Single box","product_type":"single"},
            {"productName":"Breakfast","product_type":"combo","productSalePrice":30.5}])");
        QStringList shown;
        for (qsizetype i : filterCombos(list, search))
            shown << list.at(i).productName.value_or(QString());
        QCOMPARE(shown, expected);
        // The document is checked in the case that lists both combos. Gift box's two components
        // print as 2, a combo without that list gets an empty cell, and the total is 120 + 30.5.
        if (search.isEmpty()) {
            QList<Product> combos;
            for (qsizetype i : filterCombos(list, search))
                combos.append(list.at(i));
            const ReportPdfSpec spec = comboPdfSpec(combos);
            QCOMPARE(spec.rows.at(0), (QStringList{"1", "Gift box", "GB-1", "2", QString(), "120"}));
            QCOMPARE(spec.rows.at(1), (QStringList{"2", "Breakfast", QString(), QString(), QString(), "30.5"}));
            QCOMPARE(spec.totals.back().text, QStringLiteral("150.50"));
        }
    }
};

// A QCoreApplication is enough for lists, dates and QColor values; a widget in these tests would
// need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestStockPartyReports)
#include "test_stock_party_reports.moc"
