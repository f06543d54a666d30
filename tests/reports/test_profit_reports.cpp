/*
 * Decodes small JSON lists into products and parties, runs them through the profit report
 * functions and compares filtered rows, totals and PDF table specs with literal values. Filter
 * results are reduced to names first, so a failed comparison prints readable text. Each slot
 * ending in _data feeds the slot of the same name through QFETCH, so the column names must agree
 * in both. The expected values fix how amounts sent as text, null or left out are counted, and
 * which side of the report a negative amount lands on.
 */
#include "core/json/json.h"
#include "reports/logic/party_wise_profit.h"
#include "reports/logic/product_wise_profit.h"

#include <QTest>

using namespace orvella;
using namespace orvella::reports;
using parties::Party;
using products::Product;

namespace {

// Works for a type with a static fromJson that takes one array element. The order of the array is
// kept, which matters because filterProductWise answers with positions in this list.
template<typename T>
QList<T> listOf(const QByteArray& json)
{
    QList<T> list;
    const Json array = parseJson(json);
    for (const Json& element : array)
        list.append(T::fromJson(element));
    return list;
}

QStringList productNames(const QList<Product>& products, const std::vector<qsizetype>& shown)
{
    QStringList out;
    for (qsizetype i : shown)
        out << products.at(i).productName.value_or(QStringLiteral("<none>"));
    return out;
}

// Takes the parties themselves, since filterPartyWise returns a shorter list and not positions.
QStringList partyNames(const QList<Party>& parties)
{
    QStringList out;
    for (const Party& party : parties)
        out << party.name.value_or(QStringLiteral("<none>"));
    return out;
}

// Profit 30 (Tabs), loss 12.5 sent as text (Bulbs), 0 for null, absent and a text that is no
// number, and a product without name or code.
const QByteArray kProducts = R"([
  {"productName":"Tabs","productCode":"T-9","total_profit_loss":30},
  {"productName":"Bulbs","productCode":"ab-01","total_profit_loss":"-12.5"},
  {"productName":"Tea bag","productCode":"X","total_profit_loss":null},
  {"productName":"Salt","total_profit_loss":"many"},
  {"total_profit_loss":-7},
  {"productName":"Oil","productCode":"OIL 2","total_profit_loss":1234.5}])";

} // namespace

class TestProfitReports final : public QObject
{
    Q_OBJECT

private slots:
    void productWiseSearchAndTotals_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<double>("profit");
        QTest::addColumn<double>("loss");
        QTest::addColumn<double>("net");
        // Profit is 30 + 1234.5 = 1264.5 and loss is 12.5 + 7 = 19.5, which leaves a net of 1245.
        // The null and the "many" amounts add nothing to either side, but their products are still
        // listed and counted.
        QTest::newRow("empty search lists all, even the nameless")
            << QString() << QStringList{"Tabs", "Bulbs", "Tea bag", "Salt", "<none>", "Oil"} << 1264.5 << 19.5 << 1245.0;
        // "Tabs" is found by its name and "Bulbs" by its code ab-01, so one search covers both
        // fields.
        QTest::newRow("name or code, any case") << QStringLiteral("AB") << QStringList{"Tabs", "Bulbs"} << 30.0 << 12.5
                                                << 17.5;
        QTest::newRow("a trailing blank is kept") << QStringLiteral("tea ") << QStringList{"Tea bag"} << 0.0 << 0.0
                                                  << 0.0;
        QTest::newRow("blank inside a code") << QStringLiteral("l 2") << QStringList{"Oil"} << 1234.5 << 0.0 << 1234.5;
        // A trimmed search would find "Tabs" here. The empty result also checks that totals over
        // no rows are zero.
        QTest::newRow("leading blank is not trimmed") << QStringLiteral(" tabs") << QStringList{} << 0.0 << 0.0 << 0.0;
    }
    void productWiseSearchAndTotals()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, names);
        const QList<Product> products = listOf<Product>(kProducts);
        const std::vector<qsizetype> shown = filterProductWise(products, search);
        QCOMPARE(productNames(products, shown), names);
        // Totals are taken over the shown positions, so they follow the search: "AB" gives 30 -
        // 12.5 = 17.5 and leaves Oil's 1234.5 out.
        const ProductWiseTotals totals = productWiseTotals(products, shown);
        QFETCH(double, profit);
        QCOMPARE(totals.profit, profit);
        QFETCH(double, loss);
        QFETCH(double, net);
        QCOMPARE(totals.loss, loss);
        QCOMPARE(totals.net, net);
        QCOMPARE(totals.count, qsizetype(names.size()));
    }

    void productWisePdfListsTheWholeList()
    {
        // The spec is built from the list alone, with no search text, so all six products become
        // rows.
        const ReportPdfSpec spec = productWisePdfSpec(listOf<Product>(kProducts));
        QCOMPARE(spec.title, QStringLiteral("Product Wise Loss & Profit"));
        QCOMPARE(spec.periodLine, PeriodLine::None);
        QCOMPARE(spec.rows.size(), std::size_t(6));
        // The text "-12.5" is read as a number and printed without its sign in the loss column.
        // The side that does not apply prints 0.
        QCOMPARE(spec.rows.at(1), (QStringList{"2", "Bulbs", "ab-01", "0", "12.50"}));
        QCOMPARE(spec.rows.at(3), (QStringList{"4", "Salt", "n/a", "0", "0"}));
        // A whole amount prints without decimals, 7 here, while a fractional one gets two, as in
        // 12.50 above.
        QCOMPARE(spec.rows.at(4), (QStringList{"5", "n/a", "n/a", "0", "7"}));
        QCOMPARE(spec.rows.at(5), (QStringList{"6", "Oil", "OIL 2", "1234.50", "0"}));
        QStringList totals;
        for (const ReportTotalCell& cell : spec.totals)
            totals << cell.text;
        // The blank cells hold the places of the name and code columns, so the sums stay under
        // profit and loss.
        QCOMPARE(totals, (QStringList{"Total", "", "", "1264.50", "19.50"}));
    }

    // The type column holds raw JSON, quotes included, because customerTypes pastes it into a
    // document as it stands. That is how the last row can send a real null.
    void customerTypes_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("listed");
        QTest::newRow("Customer") << QByteArray(R"("Customer")") << true;
        QTest::newRow("DEALER") << QByteArray(R"("DEALER")") << true;
        QTest::newRow("wholesaler") << QByteArray(R"("wholesaler")") << true;
        QTest::newRow("Retailer") << QByteArray(R"("Retailer")") << true;
        QTest::newRow("Supplier") << QByteArray(R"("Supplier")") << false;
        QTest::newRow("blanks are not removed") << QByteArray(R"(" Retailer")") << false;
        QTest::newRow("other") << QByteArray(R"("Walk-in")") << false;
        QTest::newRow("no type") << QByteArray("null") << false;
    }
    void customerTypes()
    {
        QFETCH(QByteArray, type);
        QFETCH(bool, listed);
        const QList<Party> parties = listOf<Party>("[{\"name\":\"P\",\"type\":" + type + "}]");
        QCOMPARE(isPartyWiseCustomer(parties.first()), listed);
        // With an empty search the type is the one thing that can remove the party, so the filter
        // must agree with isPartyWiseCustomer.
        QCOMPARE(filterPartyWise(parties, QString()).size(), listed ? 1 : 0);
    }

    // The search text is lower-cased but the stored phone is not. "EXT" becomes "ext" and is found
    // in Cara's "55 ext 2 AB", while "ab" misses the capital "AB" in that same phone.
    void partySearch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty") << QString() << QStringList{"Anna", "Bob", "Cara"};
        QTest::newRow("name any case") << QStringLiteral("ANN") << QStringList{"Anna"};
        QTest::newRow("part of a phone") << QStringLiteral("771") << QStringList{"Bob"};
        QTest::newRow("letters lower-cased before the phone") << QStringLiteral("EXT") << QStringList{"Cara"};
        QTest::newRow("phone as stored: no lower-casing of it") << QStringLiteral("ab") << QStringList{};
        QTest::newRow("not trimmed") << QStringLiteral("bob ") << QStringList{};
        QTest::newRow("suppliers never") << QStringLiteral("Sam") << QStringList{};
    }
    void partySearch()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, names);
        const QList<Party> parties = listOf<Party>(R"([
          {"name":"Anna","type":"customer","phone":"0100"},
          {"name":"Bob","type":"Dealer","phone":"017712"},
          {"name":"Sam","type":"Supplier","phone":"0177"},
          {"name":"Cara","type":"retailer","phone":"55 ext 2 AB"}])");
        QCOMPARE(partyNames(filterPartyWise(parties, search)), names);
    }

    void partyPdfPrintsLossesAsTheCardsDo()
    {
        const QList<Party> parties = listOf<Party>(R"([
          {"name":"Anna","type":"customer","total_sale_amount":500,"total_sale_profit":60,"total_sale_loss":-40},
          {"name":"Bob","type":"dealer","total_sale_amount":120.5,"total_sale_profit":-5,"total_sale_loss":40},
          {"type":"retailer"}])");
        const ReportPdfSpec spec = partyWisePdfSpec(parties);
        QCOMPARE(spec.title, QStringLiteral("Party Wise Loss & Profit"));
        QCOMPARE(spec.periodLine, PeriodLine::None);
        QCOMPARE(spec.rows.size(), std::size_t(3));
        // The loss arrives as -40 and is shown as 40.
        QCOMPARE(spec.rows.at(0), (QStringList{"1", "Anna", "500", "60", "40"}));
        // The profit keeps its sign as received; only the loss is shown without one.
        QCOMPARE(spec.rows.at(1), (QStringList{"2", "Bob", "120.50", "-5", "40"}));
        QCOMPARE(spec.rows.at(2), (QStringList{"3", "n/a", "0", "0", "0"}));
        QStringList totals;
        for (const ReportTotalCell& cell : spec.totals)
            totals << cell.text;
        // Sales are 500 + 120.5, profit is 60 - 5 = 55, and loss is 40 + 40 = 80. Adding the
        // losses with their signs would cancel them to 0.
        QCOMPARE(totals, (QStringList{"Total", "", "620.50", "55", "80"}));
        QCOMPARE(partyWiseTotals(parties).loss, 80.0);
    }

    void saleLinesSearch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<QStringList>>("sales");
        // Sale 2 has a line without a product and sale 3 has no details at all. An empty search
        // keeps both, whereas a search text drops a sale once none of its lines match.
        QTest::newRow("empty keeps every sale and line")
            << QString() << QList<QStringList>{{"Green Tea", "Sugar"}, {"<none>"}, {}};
        QTest::newRow("matching lines only, any case") << QStringLiteral("TEA") << QList<QStringList>{{"Green Tea"}};
        QTest::newRow("a line without product never matches") << QStringLiteral("s")
                                                                << QList<QStringList>{{"Sugar"}};
        QTest::newRow("no match") << QStringLiteral("milk") << QList<QStringList>{};
    }
    void saleLinesSearch()
    {
        QFETCH(QString, search);
        QFETCH(QList<QStringList>, sales);
        const QList<Party> parties = listOf<Party>(R"([{"name":"Anna","type":"customer","sales":[
          {"id":1,"details":[{"product":{"productName":"Green Tea"},"lossProfit":5},
                             {"product":{"productName":"Sugar"},"lossProfit":-2}]},
          {"id":2,"details":[{"quantities":1}]},
          {"id":3}]}])");
        QList<QStringList> got;
        // The dereference relies on the sales key being present in the literal above.
        for (const sales::SalesTransactionModel& sale : filterPartySales(*parties.first().sales, search)) {
            QStringList lines;
            // A sale without details becomes an empty list, so it still adds an entry to the
            // result.
            for (const sales::SalesDetails& line : sale.salesDetails.value_or(QList<sales::SalesDetails>()))
                lines << (line.product && line.product->productName ? *line.product->productName : QStringLiteral("<none>"));
            got << lines;
        }
        QCOMPARE(got, sales);
    }

    void profitParts_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<double>("profit");
        QTest::addColumn<double>("loss");
        QTest::newRow("profit") << QByteArray("40") << 40.0 << 0.0;
        QTest::newRow("loss") << QByteArray("-25.5") << 0.0 << 25.5;
        QTest::newRow("zero") << QByteArray("0") << 0.0 << 0.0;
        // The empty byte array stands for no number at all; profitParts turns it into nullopt
        // instead of parsing it.
        QTest::newRow("absent") << QByteArray() << 0.0 << 0.0;
    }
    void profitParts()
    {
        QFETCH(QByteArray, value);
        QFETCH(double, profit);
        QFETCH(double, loss);
        const std::optional<JsonNumber> number
            = value.isEmpty() ? std::nullopt : JsonNumber::parse(QString::fromLatin1(value));
        // The namespace must be spelled out, because this slot has the same name and would hide
        // the function.
        const ProfitParts parts = reports::profitParts(number);
        QCOMPARE(parts.profit, profit);
        QCOMPARE(parts.loss, loss);
    }
};

// The moc output is included after the class because a Q_OBJECT class defined in a source file
// needs it in the same translation unit.
QTEST_APPLESS_MAIN(TestProfitReports)
#include "test_profit_reports.moc"
