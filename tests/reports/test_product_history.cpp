/*
 * Covers the product sale and purchase history from the JSON answer to the screen lines, the PDF
 * contents and the requests. The first tests parse JSON and compare the derived prices,
 * quantities, totals and texts, while the later ones call the repository and the providers against
 * a fake signed-in server. Both kinds of history share one model, and a ProductHistoryKind picks
 * the price, the wording and the columns. Number formats differ between outputs, so many
 * expectations hold the same value in grouped and plain form.
 */
#include "core/json/json.h"
#include "core/net/api_error.h"
#include "core/report/report_document.h"
#include "core/state/watch_handle.h"
#include "reports/logic/product_history_model.h"
#include "reports/logic/product_history_report.h"
#include "reports/logic/report_providers.h"
#include "reports/logic/report_repo.h"
#include "support/await_task.h"
#include "support/signed_in_fixture.h"

#include <QTest>

using namespace orvella;
using namespace orvella::reports;
using orvella::test::FakeResponse;

namespace {

// Three products: a combo, a single with two stocks and one without id or stocks.
const QByteArray kList = R"({"total_purchase_qty":40,"total_sale_qty":9,"data":[
  {"id":7,"productName":"Gift Box","product_type":" Combo ","productSalePrice":12.5,
   "combo_products":[{"purchase_price":3,"stock":{"productStock":4}},{"purchase_price":2.25,"stock":null},{}],
   "sale_details":[{"quantities":2},{"quantities":3},{}],"stocks":[{"productSalePrice":99}]},
  {"id":8,"productName":"Tea","product_type":"single","stocks":[{"productSalePrice":1250,"productPurchasePrice":900.5,
   "productStock":1250},{"productStock":5}],"purchase_details":[{"quantities":20}],"sale_details":[{"quantities":1250}]},
  {"productName":null,"purchase_details":null}]})";

// Parses and converts in one step, so an exception from either ends up in the calling test.
ProductHistoryListModel list(const QByteArray& json)
{
    return ProductHistoryListModel::fromJson(parseJson(json));
}

ProductHistoryItemModel item(const QByteArray& json)
{
    return ProductHistoryItemModel::fromJson(parseJson(json));
}

const QByteArray kDetails = R"({"total_quantities":1250,"total_sale_price":1562.5,"total_purchase_price":null,
  "data":{"productName":"Tea","sale_details":[
    {"id":1,"sale":{"invoiceNumber":"S-1","saleDate":"2025-03-05T10:00:00.000000Z"},"quantities":1250,"price":1250,
     "productPurchasePrice":900.5},
    {"id":2,"sale":null,"purchase":{"invoiceNumber":"P-9","purchaseDate":"2025-03-06"},"quantities":null},
    {"id":3}],
   "purchase_details":[{"id":99}]}})";

ProductHistoryDetailsModel details(const QByteArray& json)
{
    return ProductHistoryDetailsModel::fromJson(parseJson(json));
}

// Has no dates; the key word alone describes the period.
const FilterModel kToday { QStringLiteral("today"), {}, {} };

} // namespace

class TestProductHistory final : public QObject {
    Q_OBJECT

private slots:
    // The first three expected columns are optional because "not given" and zero are different
    // results here; the sold quantity is always a number.
    void readsProducts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<double>>("sale");
        QTest::addColumn<std::optional<double>>("purchase");
        QTest::addColumn<std::optional<qint64>>("remaining");
        QTest::addColumn<qint64>("sold");
        using D = std::optional<double>;
        using I = std::optional<qint64>;
        // A combo takes its sale price from the product itself and its cost from the components: 3
        // + 2.25 + nothing = 5.25. The remaining 4 comes from the one component with a stock, and
        // 2 + 3 + nothing gives 5 sold. The product's own stocks, with 99 and 50, must not be
        // used, and " Combo " is recognised despite its spaces and capital.
        QTest::newRow("combo from its components")
            << QByteArray(R"({"product_type":" Combo ","productSalePrice":12.5,
            "combo_products":[{"purchase_price":3,"stock":{"productStock":4}},{"purchase_price":2.25},{}],
            "stocks":[{"productSalePrice":99,"productStock":50}],"sale_details":[{"quantities":2},{"quantities":3},{}]})")
            << D(12.5) << D(5.25) << I(4) << qint64(5);
        // A combo without any data reads as zero in every field, not as absent.
        QTest::newRow("combo without components or price")
            << QByteArray(R"({"product_type":"COMBO"})") << D(0) << D(0) << I(0) << qint64(0);
        // The second stock is left out, so 3 remain and not 103.
        QTest::newRow("first stock only")
            << QByteArray(R"({"stocks":[{"productSalePrice":10,"productPurchasePrice":7,
            "productStock":3},{"productStock":100}]})")
            << D(10) << D(7) << I(3) << qint64(0);
        // An empty list gives zeros, while the null list in the next case leaves the three values
        // unset.
        QTest::newRow("empty stocks") << QByteArray(R"({"stocks":[]})") << D(0) << D(0) << I(0) << qint64(0);
        QTest::newRow("no stocks") << QByteArray(R"({"stocks":null,"sale_details":null})") << D() << D()
                                   << I() << qint64(0);
    }
    void readsProducts()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<double>, sale);
        QFETCH(std::optional<double>, purchase);
        QFETCH(std::optional<qint64>, remaining);
        QFETCH(qint64, sold);
        const ProductHistoryItemModel product = item(json);
        // Optionals are compared as a whole, so an unset value does not pass for a zero.
        QCOMPARE(product.salePrice, sale);
        QCOMPARE(product.purchasePrice, purchase);
        QCOMPARE(product.remainingQuantity, remaining);
        QCOMPARE(product.saleQuantity, sold);
    }

    void refusesWrongKinds_data()
    {
        // The flag says which parser gets the body, since the list and the details have different
        // rules about what must be present.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("detailsAnswer");
        QTest::newRow("quantity as text")
            << QByteArray(R"({"data":[{"sale_details":[{"quantities":"2"}]}]})") << false;
        // Quantities have to be whole numbers in the JSON itself; 9.0 is refused although its
        // value is whole.
        QTest::newRow("quantity as real") << QByteArray(R"({"total_sale_qty":9.0})") << false;
        QTest::newRow("price as text")
            << QByteArray(R"({"data":[{"stocks":[{"productSalePrice":"5"}]}]})") << false;
        QTest::newRow("row not an object") << QByteArray(R"({"data":[5]})") << false;
        QTest::newRow("not an object") << QByteArray(R"([])") << false;
        // The details need a "data" object, absent or null is an error. The list is more lenient:
        // listTotals reads "{}" as an empty list.
        QTest::newRow("details without data") << QByteArray(R"({"total_quantities":1})") << true;
        QTest::newRow("details data null") << QByteArray(R"({"data":null})") << true;
        // Dates are read while parsing, so a bad one fails here and not later when a line is
        // shown.
        QTest::newRow("bad date") << QByteArray(R"({"data":{"sale_details":[{"sale":{"saleDate":"soon"}}]}})")
                                  << true;
        QTest::newRow("total as text") << QByteArray(R"({"data":{},"total_sale_price":"5"})") << true;
    }
    void refusesWrongKinds()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, detailsAnswer);
        // Only std::exception is expected, because the cases fail in different ways and the exact
        // type is not part of the rule.
        if (detailsAnswer)
            QVERIFY_THROWS_EXCEPTION(std::exception, details(body));
        else
            QVERIFY_THROWS_EXCEPTION(std::exception, list(body));
    }

    void listTotals()
    {
        const ProductHistoryListModel products = list(kList);
        // The third product has neither id nor name but still counts as a row.
        QCOMPARE(products.items.size(), 3);
        // The server's quantity totals stand although the rows add up to 20 and 1255.
        QCOMPARE(productHistoryListTotals(products), (QStringList { "40", "9", "1254" }));
        // Each price is multiplied by the quantity sold: 12.5 * 5 + 1250 * 1250 = 1562562.5. The
        // product without stocks adds nothing.
        QCOMPARE(products.totalSalePrice(), 12.5 * 5 + 1250.0 * 1250);
        // The cost is multiplied by the purchased quantity. The combo has no purchases, so its
        // 5.25 does not count and 900.5 * 20 = 18010 remains.
        QCOMPARE(products.totalPurchasePrice(), 900.5 * 20);
        // An empty answer gives zeros for the server's totals as well as for the remaining
        // quantity, which is summed from the rows: 4 + 1250 + 0 = 1254 above.
        QCOMPARE(productHistoryListTotals(list("{}")), (QStringList { "0", "0", "0" }));
    }

    void listLines_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("opens");
        // Sale and purchase lines write the same quantity differently, "1250" here and "1,250" in
        // the next case. The price is not grouped in either.
        QTest::newRow("sale, plain digits")
            << 0 << 1 << QStringList { "Tea", "Price: $1250", "20", "1250", "1250" } << true;
        QTest::newRow("purchase, grouped sold and remaining")
            << 1 << 1 << QStringList { "Tea", "Cost: $900.50", "20", "1,250", "1,250" } << true;
        QTest::newRow("combo") << 0 << 0 << QStringList { "Gift Box", "Price: $12.50", "0", "5", "4" }
                               << true;
        // Without an id there is no product to ask details for, so the line must not open. Its
        // missing price and quantities read as zero.
        QTest::newRow("no id, no name: not opened")
            << 1 << 2 << QStringList { "N/A", "Cost: $0", "0", "0", "0" } << false;
    }
    void listLines()
    {
        QFETCH(int, kind);
        QFETCH(int, row);
        QFETCH(QStringList, texts);
        QFETCH(bool, opens);
        // The table stores the kind as a number, so 0 has to stay Sale and 1 Purchase in the
        // enumeration for these cases to mean what their names say.
        const auto k = ProductHistoryKind(kind);
        // The caller passes the price label and the currency sign, and the function puts them
        // together with the amount, as in "Price: $1250".
        const ProductHistoryListLine line = productHistoryListLine(
            list(kList).items.at(row), k, k == ProductHistoryKind::Sale ? "Price" : "Cost", "$");
        QCOMPARE((QStringList { line.name, line.price, line.purchased, line.sold, line.remaining }), texts);
        QCOMPARE(line.opens, opens);
    }

    void detailsLines()
    {
        const ProductHistoryDetailsModel history = details(kDetails);
        QCOMPARE(history.productName, QStringLiteral("Tea"));
        QCOMPARE(history.items.size(), 3); // "sale_details" before "purchase_details"
        // The time and zone in the sent date are dropped from the text, and whole amounts are
        // shown without decimals, as in "$1250".
        const ProductHistoryDetailsLine first = productHistoryDetailsLine(history.items.at(0), "$");
        QCOMPARE((QStringList { first.invoice, first.date, first.quantity, first.cost, first.sale }),
            (QStringList { "S-1", "05 Mar 2025", "1250", "$900.50", "$1250" }));
        // No sale: the purchase's invoice and date.
        const ProductHistoryDetailsLine second = productHistoryDetailsLine(history.items.at(1), "$");
        // A null quantity and missing prices become zeros, so the line stays complete.
        QCOMPARE((QStringList { second.invoice, second.date, second.quantity, second.cost, second.sale }),
            (QStringList { "P-9", "06 Mar 2025", "0", "$0", "$0" }));
        const ProductHistoryDetailsLine third = productHistoryDetailsLine(history.items.at(2), "$");
        // With neither a sale nor a purchase the invoice reads "N/A" but the date stays empty. The
        // PDF differs and writes "N/A" for the date too.
        QCOMPARE(third.invoice, QStringLiteral("N/A"));
        QCOMPARE(third.date, QString());
        // The sale totals are quantity, cost and sale price; the purchase totals stop after the
        // cost. The null cost total of the answer is shown as "$0".
        QCOMPARE(productHistoryDetailsTotals(history, ProductHistoryKind::Sale, "$"),
            (QStringList { "1250", "$0", "$1562.50" }));
        QCOMPARE(productHistoryDetailsTotals(history, ProductHistoryKind::Purchase, "$"),
            (QStringList { "1250", "$0" }));
        // Without "sale_details" the purchase lines are read.
        QCOMPARE(details(R"({"data":{"purchase_details":[{"id":5},{"id":6}]}})").items.size(), 2);
        // An empty "data" object is valid and simply gives no lines.
        QVERIFY(details(R"({"data":{}})").items.isEmpty());
    }

    void listDocuments()
    {
        const ProductHistoryListModel products = list(kList);
        // No dates are passed; the spec is only marked to use the dates of the screen.
        const ReportPdfSpec sale
            = productHistoryListPdfSpec(products, ProductHistoryKind::Sale, std::nullopt, std::nullopt);
        QCOMPARE(sale.title, QStringLiteral("Product Sale History"));
        QCOMPARE(sale.periodLine, PeriodLine::ScreenDates);
        // The title is matched exactly, including its two spaces.
        QCOMPARE(sale.columns.at(3).title, QStringLiteral("Purchase  Qty"));
        // Prices grouped (the grouped form drops trailing zeros), quantities plain.
        QCOMPARE(sale.rows.at(1), (QStringList { "2", "Tea", "1,250", "20", "1250", "1250" }));
        // The combo's purchased quantity is 0 because it has no purchase details.
        QCOMPARE(sale.rows.at(0), (QStringList { "1", "Gift Box", "12.5", "0", "5", "4" }));
        // The product without stocks has unset prices, which the document writes as "0".
        QCOMPARE(sale.rows.at(2), (QStringList { "3", "N/A", "0", "0", "0", "0" }));
        QStringList totals;
        for (const ReportTotalCell& cell : sale.totals)
            totals << cell.text;
        // The price cell holds the sum of price times sold quantity, 62.5 + 1,562,500, and not a
        // sum of the price column. The 40 and 9 come from the server and the 1254 from the rows.
        QCOMPARE(totals, (QStringList { "", "Total", "1,562,562.5", "40", "9", "1254" }));

        const ReportPdfSpec purchase
            = productHistoryListPdfSpec(products, ProductHistoryKind::Purchase, std::nullopt, std::nullopt);
        QCOMPARE(purchase.title, QStringLiteral("Product Purchase History"));
        QCOMPARE(purchase.columns.at(2).title, QStringLiteral("Cost Price"));
        QCOMPARE(purchase.columns.at(3).flex, 4.0);
        // Same product as in the sale document, but the third column now holds the cost 900.5 in
        // place of the sale price.
        QCOMPARE(purchase.rows.at(1), (QStringList { "2", "Tea", "900.5", "20", "1250", "1250" }));
        // Price times purchased quantity: 900.5 * 20 = 18,010.
        QCOMPARE(purchase.totals.at(2).text, QStringLiteral("18,010"));
        // There has to be one totals cell per column, even where it is empty, or the totals would
        // stand under the wrong columns.
        QCOMPARE(purchase.totals.size(), purchase.columns.size());
    }

    void detailsDocuments()
    {
        const ProductHistoryDetailsModel history = details(kDetails);
        const ReportPdfSpec sale
            = productHistoryDetailsPdfSpec(history, ProductHistoryKind::Sale, std::nullopt, std::nullopt);
        // The details document is titled with the product's name; the last check of this test
        // covers the "N/A" used when there is none.
        QCOMPARE(sale.title, QStringLiteral("Tea"));
        // Quantity and price are both 1250 in the data, but only the price is grouped.
        QCOMPARE(sale.rows.at(0), (QStringList { "1", "S-1", "05-03-2025", "1250", "900.5", "1,250" }));
        QCOMPARE(sale.rows.at(2), (QStringList { "3", "N/A", "N/A", "0", "0", "0" }));
        // Taken from the answer's total_sale_price of 1562.5, not worked out from the lines.
        QCOMPARE(sale.totals.at(5).text, QStringLiteral("1,562.5"));
        const ReportPdfSpec purchase
            = productHistoryDetailsPdfSpec(history, ProductHistoryKind::Purchase, std::nullopt, std::nullopt);
        // The purchase layout has the fixed word "Purchase" as its fourth cell, followed by
        // quantity and cost. The quantity therefore sits one column further right than in the sale
        // layout, and the totals below have to follow.
        QCOMPARE(purchase.rows.at(1), (QStringList { "2", "P-9", "06-03-2025", "Purchase", "0", "0" }));
        QStringList totals;
        for (const ReportTotalCell& cell : purchase.totals)
            totals << cell.text;
        // The quantity total is the server's 1250, and its null cost total becomes "0".
        QCOMPARE(totals, (QStringList { "", "Total", "", "", "1250", "0" }));
        QCOMPARE(productHistoryDetailsPdfSpec(
                     details(R"({"data":{}})"), ProductHistoryKind::Purchase, std::nullopt, std::nullopt)
                     .title,
            QStringLiteral("N/A"));
    }

    void asksForThePeriod_data()
    {
        // The number picks the repository call in the test below: 0 for the list, 1 for sale
        // details, 2 for purchase details. The two details calls put the product id at the end of
        // the path.
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("path");
        QTest::newRow("list") << 0 << "/api/v1/reports/product-sale-history";
        QTest::newRow("sale details") << 1 << "/api/v1/reports/product-sale-history/42";
        QTest::newRow("purchase details") << 2 << "/api/v1/reports/product-purchase-history/42";
    }
    void asksForThePeriod()
    {
        QFETCH(int, request);
        QFETCH(QString, path);
        test::SignedInFixture f;
        // The list accepts an empty object, but the details would throw without "data", so each
        // gets the smallest answer it can read.
        f.server.on(
            "GET", path, FakeResponse::json(request == 0 ? QByteArray("{}") : QByteArray(R"({"data":{}})")));
        // The second period has a start but no end. The dates go out only as a pair, so its query
        // must hold nothing but the duration.
        const QList<FilterModel> periods { { QStringLiteral("custom_date"), QStringLiteral("2025-03-01"),
                                               QStringLiteral("2025-03-31") },
            { QStringLiteral("custom_date"), QStringLiteral("2025-03-01"), {} },
            { QStringLiteral("last_thirty_days"), {}, {} } };
        // Each call is awaited before the next, so the recorded requests have the order of the
        // periods.
        for (const FilterModel& period : periods) {
            if (request == 0)
                awaitTask(reportRepo().getProductSaleHistoryReport(f.sessionContext, period));
            else if (request == 1)
                awaitTask(reportRepo().getProductSaleHistoryReportDetails(f.sessionContext, period, 42));
            else
                awaitTask(reportRepo().getProductPurchaseHistoryReportDetails(f.sessionContext, period, 42));
        }
        const auto requests = f.server.requestsTo("GET", path);
        QCOMPARE(requests.size(), 3);
        // The query is compared as raw text, which also fixes the names and the order of the
        // parameters.
        QCOMPARE(
            requests[0].rawQuery, QByteArray("duration=custom_date&from_date=2025-03-01&to_date=2025-03-31"));
        QCOMPARE(requests[1].rawQuery, QByteArray("duration=custom_date"));
        QCOMPARE(requests[2].rawQuery, QByteArray("duration=last_thirty_days"));
    }

    void failures_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // A refused request is wrapped twice: the inner text gives the status and the raw body,
        // the outer one says which report was being fetched.
        QTest::newRow("list refused")
            << 0 << "/api/v1/reports/product-sale-history" << 500 << QByteArray(R"({"message":"boom"})")
            << R"(Error fetching product sale history: Exception: Failed to fetch product sale history: 500 - {"message":"boom"})";
        QTest::newRow("sale details refused")
            << 1 << "/api/v1/reports/product-sale-history/42" << 500 << QByteArray(R"({"message":"boom"})")
            << R"(Error fetching product sale history details: Exception: Failed to fetch product sale history details: 500 - {"message":"boom"})";
        QTest::newRow("purchase details refused")
            << 2 << "/api/v1/reports/product-purchase-history/42" << 500
            << QByteArray(R"({"message":"boom"})")
            << R"(Error fetching product purchase history details: Exception: Failed to fetch product purchase history details: 500 - {"message":"boom"})";
        // A successful status is not enough: the body cannot be read, and that error gets the same
        // outer text. Only the beginning is given here, since the rest comes from the parser.
        QTest::newRow("details without data")
            << 2 << "/api/v1/reports/product-purchase-history/42" << 200 << QByteArray("{}")
            << "Error fetching product purchase history details: ";
        // "data" has to be an array for the list, so an object is refused.
        QTest::newRow("list of a wrong kind")
            << 0 << "/api/v1/reports/product-sale-history" << 200 << QByteArray(R"({"data":{}})")
            << "Error fetching product sale history: ";
    }
    void failures()
    {
        QFETCH(int, request);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        test::SignedInFixture f;
        // The body goes out as given, which matters because the expected message quotes it.
        f.server.on("GET", path, FakeResponse::text(status, body, "application/json"));
        try {
            if (request == 0)
                awaitTask(reportRepo().getProductSaleHistoryReport(f.sessionContext, kToday));
            else if (request == 1)
                awaitTask(reportRepo().getProductSaleHistoryReportDetails(f.sessionContext, kToday, 42));
            else
                awaitTask(reportRepo().getProductPurchaseHistoryReportDetails(f.sessionContext, kToday, 42));
            QFAIL("no error");
        } catch (const ApiError& error) {
            // The comparison covers the beginning only, which lets the complete messages and the
            // shortened ones share one check.
            QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
        }
    }

    // The details families are keyed by the period and the product: equal keys share one
    // request, another product or period asks again.
    void detailsKeys()
    {
        test::SignedInFixture f;
        QVERIFY(f.signedIn());
        f.server.on(
            "GET", "/api/v1/reports/product-purchase-history/7", FakeResponse::json(R"({"data":{}})"));
        f.server.on(
            "GET", "/api/v1/reports/product-purchase-history/8", FakeResponse::json(R"({"data":{}})"));
        const FilterModel month { QStringLiteral("current_month"), {}, {} };
        QObject owner;
        // Four keys, of which the first two are equal. That leaves three different ones and so
        // three requests: today for 7, today for 8 and the month for 7.
        const QList<ProductHistoryKey> keys { { kToday, 7 }, { kToday, 7 }, { kToday, 8 }, { month, 7 } };
        // Holds the watches until the test ends. It is declared after the fixture and the owner,
        // so it is destroyed before both.
        std::vector<state::WatchHandle> watches;
        for (const ProductHistoryKey& key : keys)
            watches.push_back(
                f.container.watch(filteredProductPurchaseHistoryReportDetailsProvider(key), &owner, [] {}));
        // The key is built anew for reading, so it finds the watched entry by its values and not
        // by identity.
        QVERIFY(test::waitUntil([&] {
            return f.container.read(filteredProductPurchaseHistoryReportDetailsProvider({ month, 7 }))
                .hasValue();
        }));
        QVERIFY(test::waitUntil([&] {
            return f.container.read(filteredProductPurchaseHistoryReportDetailsProvider({ kToday, 8 }))
                .hasValue();
        }));
        const auto seven
            = f.server.requestsTo("GET", QStringLiteral("/api/v1/reports/product-purchase-history/7"));
        // Product 7 was watched three times but requested twice, because the two equal keys share
        // one result.
        QCOMPARE(seven.size(), 2);
        // The requests follow the order in which the keys were first watched.
        QCOMPARE(
            seven[0].rawQuery + "|" + seven[1].rawQuery, QByteArray("duration=today|duration=current_month"));
        QCOMPARE(
            f.server.requestsTo("GET", QStringLiteral("/api/v1/reports/product-purchase-history/8")).size(),
            1);
        // The purchase provider must stay on its own path and leave the sale history of the same
        // product alone.
        QVERIFY(
            f.server.requestsTo("GET", QStringLiteral("/api/v1/reports/product-sale-history/7")).isEmpty());
    }
};

// The moc output included below carries the meta-object through which Qt Test finds the slots by
// name.
QTEST_MAIN(TestProductHistory)
#include "test_product_history.moc"
