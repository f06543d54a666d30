/*
 * Checks the logic behind the form for adding and editing a product: price calculation, date
 * texts, filling the form from a stored product, assembling the save, variant rows and combo
 * lines. Small helpers build products from JSON and build variations and combo lines from plain
 * values, and others flatten result rows into string lists, so that one comparison covers the
 * content and order of a whole table. Tests with many cases keep them in a table that QTest feeds
 * to the slot row by row. The test class has no data members: what the tests share is a constant
 * list of three variations, and each test builds its own state from scratch.
 */
#include "catalogue/logic/variation_data.h"
#include "core/json/json.h"
#include "core/json/json_view.h"
#include "products/logic/add_product_dates.h"
#include "products/logic/add_product_prices.h"
#include "products/logic/add_product_state.h"
#include "products/logic/combo_lines.h"
#include "products/logic/create_product_model.h"
#include "products/logic/product.h"
#include "products/logic/variant_rows.h"

#include <QTest>

using namespace orvella;
using namespace orvella::products;

// QTest keeps the cells of a data table as QVariant, so an enum used as a column type must be
// known to the meta-type system. The macro has to stand outside the namespaces and ahead of the
// first addColumn or QFETCH with that type.
Q_DECLARE_METATYPE(orvella::products::PriceSource)
Q_DECLARE_METATYPE(orvella::products::ComboSource)

namespace {

Product productFrom(const char* json)
{
    // Held in a named local so that the tree outlives the view through which fromJson reads it.
    const Json tree = parseJson(json);
    return Product::fromJson(JsonView(tree));
}

// The name is read as Latin-1, so a UTF-8 literal with letters beyond ASCII would come out
// garbled.
catalogue::VariationData variation(int id, const char* name, QStringList values)
{
    catalogue::VariationData v;
    v.id = JsonNumber::integer(id);
    v.name = QString::fromLatin1(name);
    v.values = std::move(values);
    return v;
}

// The tests pass these ids, 1 to 3, to selectVariations and selectValues, and the names come back
// as keys of the variation data, as in {"Colour":"Red"}. Changing a name or an id therefore
// changes expected texts further down.
const QList<catalogue::VariationData> kVariations { variation(1, "Colour", { "Red", "Blue", "Green" }),
    variation(2, "Size", { "S", "M", "L" }), variation(3, "Material", { "Cotton", "Silk" }) };

// A row without a name shows as "-", so it still takes its place in the list and a comparison also
// catches a wrong row count.
QStringList names(const QList<StockDataModel>& rows)
{
    QStringList out;
    for (const StockDataModel& row : rows)
        out.append(row.variantName.value_or(QStringLiteral("-")));
    return out;
}

QStringList batches(const QList<StockDataModel>& rows)
{
    QStringList out;
    for (const StockDataModel& row : rows)
        out.append(row.batchNo ? *row.batchNo : QStringLiteral("<none>"));
    return out;
}

// Gives the row's variation data as JSON text, so that a comparison covers the order of the
// entries as well as their content. An absent list and an empty one come out the same.
QString variationDataOf(const StockDataModel& row)
{
    Json list = Json::array();
    for (const Json& entry : row.variationData.value_or(QList<Json>()))
        list.push_back(entry);
    return toQString(list.dump());
}

// Builds a line for a single product named after its batch, so batch 11 belongs to "P11". Without
// an own price the line is expected to fall back on the batch's purchase price; with one, the own
// price goes first.
ComboItem comboLine(qint64 stockId, double batchPrice, qint64 quantity, std::optional<double> own = std::nullopt)
{
    ComboItem item;
    item.product.productName = QStringLiteral("P%1").arg(stockId);
    item.product.productType = QStringLiteral("single");
    item.stock.id = stockId;
    item.stock.productPurchasePrice = JsonNumber::real(batchPrice);
    item.quantity = quantity;
    item.ownPurchasePrice = own;
    return item;
}

} // namespace

// QTest runs the private slots as tests, but calls a slot ending in _data first, to fill the table
// for the slot it is named after. Renaming one of such a pair without the other leaves the test
// without its table, and QFETCH then fails.
class TestAddProductLogic final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // --- The price calculator ------------------------------------------------------------------

    void pagePriceCalculator_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("vatType");
        QTest::addColumn<PriceSource>("source");
        QTest::addColumn<QStringList>("before"); // exclusive, inclusive, margin, sale
        QTest::addColumn<QStringList>("after");
        // The tax gives 100 x 1.15 = 115.00. With the exclusive tax type the margin is applied to
        // the exclusive price: 100 x 1.20 = 120.00. The typed "100" keeps its spelling, while
        // calculated fields get two decimals.
        QTest::newRow("exclusive typed, margin 20") << 15.0 << "exclusive" << PriceSource::PurchaseEx
                                                   << QStringList { "100", "", "20", "" }
                                                   << QStringList { "100", "115.00", "20", "120.00" };
        // Same input as the row before, but the margin now starts from the price with tax: 115 x
        // 1.20 = 138.00.
        QTest::newRow("inclusive tax type prices from the inclusive") << 15.0 << "inclusive" << PriceSource::PurchaseEx
                                                                     << QStringList { "100", "", "20", "" }
                                                                     << QStringList { "100", "115.00", "20", "138.00" };
        // Works backwards from the inclusive price: 115 / 1.15 = 100.00. The sale price then
        // follows from that exclusive base, 100 x 1.20.
        QTest::newRow("inclusive typed") << 15.0 << "exclusive" << PriceSource::PurchaseInc
                                         << QStringList { "", "115", "20", "" }
                                         << QStringList { "100.00", "115", "20", "120.00" };
        // The typed sale price stays and the margin is replaced: (150 - 100) / 100 = 50 percent.
        // The capital in "Exclusive" must not matter; taken as inclusive, the base would be 115
        // and the margin about 30.43.
        QTest::newRow("sale typed moves the margin") << 15.0 << "Exclusive" << PriceSource::Mrp
                                                     << QStringList { "100", "", "20", "150" }
                                                     << QStringList { "100", "115.00", "50.00", "150" };
        // The rate and the margin are both 10, so the inclusive price and the sale price meet at
        // 55.00 by different routes, both from the base of 50.
        QTest::newRow("margin typed") << 10.0 << "exclusive" << PriceSource::ProfitMargin
                                      << QStringList { "50", "55.00", "10", "" }
                                      << QStringList { "50", "55.00", "10", "55.00" };
        // Dividing by 1 leaves 80, written with two decimals in the calculated field. The empty
        // margin counts as 0 for the sale price but is not filled in.
        QTest::newRow("rate 0 copies the inclusive price") << 0.0 << "exclusive" << PriceSource::PurchaseInc
                                                          << QStringList { "", "80", "", "" }
                                                          << QStringList { "80.00", "80", "", "80.00" };
        // An empty exclusive price counts as 0 but stays empty on screen, and the earlier sale
        // price of 99 is overwritten.
        QTest::newRow("base 0 writes 0.00 into the sale") << 15.0 << "exclusive" << PriceSource::ProfitMargin
                                                         << QStringList { "", "", "20", "99" }
                                                         << QStringList { "", "0.00", "20", "0.00" };
        // Text that is no number also counts as 0. The margin would need a division by that base,
        // so 0.00 is expected in its place, and the typed sale price survives.
        QTest::newRow("base 0 from the sale writes 0.00 into the margin")
            << 15.0 << "exclusive" << PriceSource::Mrp << QStringList { "abc", "", "20", "99" }
            << QStringList { "abc", "0.00", "0.00", "99" };
        // With no field as the source, the exclusive price leads: 100 x 1.05 = 105.00 and 100 x
        // 1.20 = 120.00. The old inclusive and sale prices, left from another rate and tax type,
        // are both replaced.
        QTest::newRow("a tax choice recomputes from the exclusive price")
            << 5.0 << "exclusive" << PriceSource::None << QStringList { "100", "115.00", "20", "138.00" }
            << QStringList { "100", "105.00", "20", "120.00" };
        // 0.125 has an exact binary form, so this is a true half. Rounding to the even digit would
        // give 0.12 instead of 0.13.
        QTest::newRow("halves round away from zero") << 0.0 << "exclusive" << PriceSource::PurchaseEx
                                                     << QStringList { "0.125", "", "0", "" }
                                                     << QStringList { "0.125", "0.13", "0", "0.13" };
    }
    void pagePriceCalculator()
    {
        QFETCH(double, rate);
        QFETCH(QString, vatType);
        QFETCH(PriceSource, source);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        // Filled by position, so the lists in the table must keep the order exclusive, inclusive,
        // margin, sale.
        PriceFields f { before[0], before[1], before[2], before[3] };
        // Works on the fields in place. The comparison below takes in all four, so a field that
        // should have been left alone is checked too.
        calculatePurchaseAndMrp(f, rate, vatType, source);
        QCOMPARE((QStringList { f.exclusivePrice, f.inclusivePrice, f.profitMargin, f.salePrice }), after);
    }

    // The edit sheet leaves the sale side alone without a base, and reads the base back rounded.
    void variantSheetCalculator_data()
    {
        // The columns match those of the page calculator, which makes the rows easy to set side by
        // side; the two differ where there is no purchase price.
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("vatType");
        QTest::addColumn<PriceSource>("source");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("exclusive, margin 20") << 15.0 << "exclusive" << PriceSource::None
                                             << QStringList { "100", "", "20", "" }
                                             << QStringList { "100", "115.00", "20", "120.00" };
        // The exclusive price is 115 / 1.15 = 100.00, while the inclusive tax type takes the
        // margin from 115: 115 x 1.20 = 138.00.
        QTest::newRow("inclusive typed, inclusive type") << 15.0 << "inclusive" << PriceSource::PurchaseInc
                                                        << QStringList { "", "115", "20", "" }
                                                        << QStringList { "100.00", "115", "20", "138.00" };
        // The margin starts out empty and is filled from the sale price: (150 - 100) / 100 = 50
        // percent.
        QTest::newRow("mrp typed") << 15.0 << "exclusive" << PriceSource::Mrp << QStringList { "100", "", "", "150" }
                                   << QStringList { "100", "115.00", "50.00", "150" };
        // The sale price of 70 stays here, where the page calculator writes 0.00 over it. The
        // inclusive price is still set to 0.00.
        QTest::newRow("no purchase price: margin typed") << 15.0 << "exclusive" << PriceSource::None
                                                        << QStringList { "", "", "20", "70" }
                                                        << QStringList { "", "0.00", "20", "70" };
        // The margin of 20 stays as well, where the page calculator would put 0.00.
        QTest::newRow("no purchase price: mrp typed") << 15.0 << "exclusive" << PriceSource::Mrp
                                                     << QStringList { "", "", "20", "70" }
                                                     << QStringList { "", "0.00", "20", "70" };
        QTest::newRow("no tax") << 0.0 << "exclusive" << PriceSource::PurchaseInc << QStringList { "", "80", "", "" }
                                << QStringList { "80.00", "80", "", "80.00" };
    }
    void variantSheetCalculator()
    {
        QFETCH(double, rate);
        QFETCH(QString, vatType);
        QFETCH(PriceSource, source);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        PriceFields f { before[0], before[1], before[2], before[3] };
        calculateVariantPrices(f, rate, vatType, source);
        QCOMPARE((QStringList { f.exclusivePrice, f.inclusivePrice, f.profitMargin, f.salePrice }), after);
    }

    // The tax amount is the inclusive price minus the exclusive one, given as text. The form of
    // the inputs carries over: "115.00" and "100.00" give "15.0", while "115" and "100" give "15".
    // An empty field counts as 0, so "12.5" against nothing stays "12.5".
    void vatAmount_data()
    {
        QTest::addColumn<QString>("inclusive");
        QTest::addColumn<QString>("exclusive");
        QTest::addColumn<QString>("sent");
        QTest::newRow("two decimals give a real") << "115.00" << "100.00" << "15.0";
        QTest::newRow("integers stay integers") << "115" << "100" << "15";
        QTest::newRow("two empty fields") << "" << "" << "0";
        QTest::newRow("one empty") << "12.5" << "" << "12.5";
    }
    void vatAmount()
    {
        QFETCH(QString, inclusive);
        QFETCH(QString, exclusive);
        QFETCH(QString, sent);
        QCOMPARE(vatAmountText(inclusive, exclusive), sent);
    }

    // --- Dates ----------------------------------------------------------------------------------

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shownEnglish");
        QTest::newRow("day") << "2024-05-17" << "5/17/2024";
        // This is the form that pickedDateText produces, so a date chosen in the form can be shown
        // again from its stored text.
        QTest::newRow("picked text") << "2025-01-31 00:00:00.000" << "1/31/2025";
        QTest::newRow("with zone") << "2024-05-17T08:00:00.000000Z" << "5/17/2024";
        QTest::newRow("not a date") << "soon" << "";
        // Fits the pattern of a date but names a day the calendar lacks. An empty text is
        // expected, not a day moved on into March.
        QTest::newRow("no such day") << "2024-02-30" << "";
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QString, shownEnglish);
        // The locale is given explicitly, so the expected text does not depend on the settings of
        // the machine that runs the tests.
        QCOMPARE(shownDate(text, QLocale(QLocale::English, QLocale::UnitedStates)), shownEnglish);
    }

    // A picked day is sent as midnight with milliseconds, whatever the locale, while yMdText
    // follows the locale and, for German, pads day and month to two digits. The last two checks
    // pin the first and last day that can be picked.
    void pickedDatesAreSentAsFullLocalText()
    {
        QCOMPARE(pickedDateText(QDate(2025, 1, 31)), QStringLiteral("2025-01-31 00:00:00.000"));
        QCOMPARE(yMdText(QDate(2024, 5, 7), QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("07.05.2024"));
        QCOMPARE(firstPickableDate(), QDate(2015, 8, 1));
        QCOMPARE(lastPickableDate(), QDate(2101, 1, 1));
    }

    // --- The edit pre-fill ----------------------------------------------------------------------

    void purchasePriceSplit_data()
    {
        // The stored price is 100 and the tax amount 5, and the tax type tells which side the 100
        // stands for. As the exclusive price it gives 100 + 5 = 105.00 for the other side, as the
        // inclusive one 100 - 5 = 95.00. The 5 is a sum of money, not a rate: taking 5 percent out
        // of 100 would give 95.24.
        QTest::addColumn<QString>("vatType");
        QTest::addColumn<QString>("exclusive");
        QTest::addColumn<QString>("inclusive");
        QTest::newRow("exclusive") << "exclusive" << "100.00" << "105.00";
        QTest::newRow("exclusive in capitals") << "EXCLUSIVE" << "100.00" << "105.00";
        QTest::newRow("inclusive") << "inclusive" << "95.00" << "100.00";
    }
    void purchasePriceSplit()
    {
        QFETCH(QString, vatType);
        QFETCH(QString, exclusive);
        QFETCH(QString, inclusive);
        // The tax type is pasted into the JSON without escaping, so the values in the table must
        // not hold quotes or backslashes.
        const QByteArray json = QByteArray("{\"id\":5,\"productName\":\"Tea\",\"vat_amount\":5,\"vat_type\":\"")
            + vatType.toUtf8() + "\",\"stocks\":[{\"id\":51,\"productPurchasePrice\":100}]}";
        const AddProductState s = AddProductState::fromProduct(productFrom(json.constData()), QLocale::c());
        QCOMPARE(s.purchaseExclusivePrice, exclusive);
        QCOMPARE(s.purchaseInclusivePrice, inclusive);
        // The letter case is ignored for the calculation, yet the state keeps the text as it was
        // stored, so "EXCLUSIVE" stays in capitals.
        QCOMPARE(s.vatType, vatType);
    }

    // Fills the form from a single product with two batches. The JSON mixes numbers and numeric
    // texts and leaves some keys out on purpose, so the test covers conversion and defaults along
    // with the plain copying.
    void singlePrefill()
    {
        const AddProductState s = AddProductState::fromProduct(productFrom(R"({
            "id":5,"productName":"Tea","productCode":"T-1","productManufacturer":"0902","alert_qty":4,
            "productPicture":"uploads/tea.png","product_type":"single","model_id":9,"category_id":2,
            "category":{"id":2,"categoryName":"Drinks"},"brand":{"id":3,"brandName":"Leaf"},
            "unit":{"unitName":"Box"},"product_model":{"id":77,"name":"M1"},
            "warranty_guarantee_info":{"warranty_duration":"12","guarantee_duration":"6","guarantee_unit":"Months"},
            "stocks":[{"id":51,"batch_no":"T-1-1","productStock":12.5,"productPurchasePrice":10,
                       "productSalePrice":14,"productWholeSalePrice":12,"productDealerPrice":"11.5",
                       "mfg_date":"2024-05-17","expire_date":"next year"},
                      {"id":52,"batch_no":"T-1-2"}]})"),
            QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(s.productType, ProductType::single);
        QCOMPARE(s.productName, QStringLiteral("Tea"));
        QCOMPARE(s.productCode, QStringLiteral("T-1"));
        // Digits in a text are kept as text; read as a number, "0902" would lose its leading zero.
        QCOMPARE(s.productManufacturer, QStringLiteral("0902"));
        QCOMPARE(s.alertQuantity, QStringLiteral("4"));
        QCOMPARE(s.currentPicture, std::optional<QString>("uploads/tea.png"));
        QCOMPARE(s.categoryName, QStringLiteral("Drinks"));
        QCOMPARE(s.categoryId, std::optional<QString>("2"));
        QCOMPARE(s.brandId, std::optional<QString>("3"));
        QCOMPARE(s.unitName, QStringLiteral("Box"));
        QCOMPARE(s.unitId, std::nullopt); // the embedded unit has no id
        QCOMPARE(s.modelName, QStringLiteral("M1"));
        QCOMPARE(s.modelId, std::optional<QString>("9")); // the product's model id, not the nested one
        // The JSON has no tax type, so this is the default. There is no tax amount either, which
        // is why the two purchase prices below are equal.
        QCOMPARE(s.vatType, QStringLiteral("exclusive"));
        QCOMPARE(s.purchaseExclusivePrice, QStringLiteral("10.00"));
        QCOMPARE(s.purchaseInclusivePrice, QStringLiteral("10.00"));
        // The margin comes from the batch's profit_percent, which is missing here. It is not
        // worked out from the prices; 10 and 14 would give 40.
        QCOMPARE(s.profitMargin, QStringLiteral("0.00"));
        // The sale price keeps the spelling of its JSON number, while the wholesale and dealer
        // prices are brought to two decimals: 12 becomes "12.00" and the text "11.5" becomes
        // "11.50".
        QCOMPARE(s.salePrice, QStringLiteral("14"));
        QCOMPARE(s.wholeSalePrice, QStringLiteral("12.00"));
        QCOMPARE(s.dealerPrice, QStringLiteral("11.50"));
        // The batch fields of a single product come from the first batch; batch 52 leaves no trace
        // in the form.
        QCOMPARE(s.batchNumber, QStringLiteral("T-1-1"));
        QCOMPARE(s.stock, QStringLiteral("12.5"));
        QCOMPARE(s.manufactureDate, std::optional<QString>("2024-05-17"));
        // The state holds two texts for a date: the stored one, which is sent back, and this one
        // for display in the given locale.
        QCOMPARE(s.manufactureDateShown, QStringLiteral("5/17/2024"));
        // A stored text that is no date is shown as it is and sent back unchanged.
        QCOMPARE(s.expireDate, std::optional<QString>("next year"));
        // shownDate gives an empty text for what is no date, so falling back to the stored text is
        // a step of its own for this field.
        QCOMPARE(s.expireDateShown, QStringLiteral("next year"));
        QCOMPARE(s.warrantyDuration, QStringLiteral("12"));
        // There is a warranty duration but no warranty_unit, so the unit falls back to "Days". The
        // guarantee brings its own unit.
        QCOMPARE(s.warrantyUnit, QStringLiteral("Days"));
        QCOMPARE(s.guaranteeUnit, QStringLiteral("Months"));
        // Two batches do not make variant rows; the product type decides that.
        QVERIFY(s.variantStocks.isEmpty());
    }

    void prefillEdges()
    {
        // No batches: exclusive 0.00, inclusive the tax amount, margin 0.00, prices and batch empty.
        AddProductState s = AddProductState::fromProduct(
            productFrom(R"({"id":1,"product_type":"odd","vat_amount":"2.5","vat_type":"inclusive","model_id":3})"),
            QLocale::c());
        // A product type that is not known is treated as single.
        QCOMPARE(s.productType, ProductType::single);
        // Without a batch the price is 0. The tax type makes that the inclusive price, so the
        // exclusive one is 0 - 2.5 = -2.50, with no lower bound at zero.
        QCOMPARE(s.purchaseExclusivePrice, QStringLiteral("-2.50"));
        QCOMPARE(s.purchaseInclusivePrice, QStringLiteral("0.00"));
        s = AddProductState::fromProduct(productFrom(R"({"id":1,"vat_amount":2.5})"), QLocale::c());
        QCOMPARE(s.purchaseExclusivePrice, QStringLiteral("0.00"));
        QCOMPARE(s.purchaseInclusivePrice, QStringLiteral("2.50"));
        QCOMPARE(s.profitMargin, QStringLiteral("0.00"));
        // With no batch these fields stay empty instead of showing a zero, unlike the purchase
        // prices and the margin above.
        QCOMPARE(s.salePrice, QString());
        QCOMPARE(s.wholeSalePrice, QString());
        QCOMPARE(s.batchNumber, QString());
        QCOMPARE(s.alertQuantity, QString());
        QCOMPARE(s.modelId, std::nullopt); // a model id without a nested model chooses nothing
        QCOMPARE(s.warrantyUnit, QStringLiteral("Days"));
        QCOMPARE(s.guaranteeUnit, QStringLiteral("Days"));
        // A profit percent that is no number gives 0.00.
        s = AddProductState::fromProduct(
            productFrom(R"({"stocks":[{"id":1,"profit_percent":"Infinity"}]})"), QLocale::c());
        QCOMPARE(s.profitMargin, QStringLiteral("0.00"));
        s = AddProductState::fromProduct(productFrom(R"({"stocks":[{"id":1,"profit_percent":26.316}]})"), QLocale::c());
        // The margin is rounded to two decimals, so 26.316 becomes 26.32.
        QCOMPARE(s.profitMargin, QStringLiteral("26.32"));
    }

    // For a variant product the batches become editable rows in their stored order. The tax amount
    // of the product is applied to each row's purchase price, and keys missing from a batch stay
    // absent in its row.
    void variantPrefill()
    {
        const AddProductState s = AddProductState::fromProduct(productFrom(R"({"id":2,"product_type":"variant",
            "vat_type":"inclusive","vat_amount":1,"variation_ids":["1"],"stocks":[
              {"id":21,"batch_no":"V-1","warehouse_id":4,"productStock":"8","productPurchasePrice":6,
               "profit_percent":10,"productSalePrice":15,"variant_name":"M","variation_data":[{"Size":"M"}]},
              {"id":22,"batch_no":"V-2","productPurchasePrice":"6.5","variant_name":"L"},
              {"id":23,"variant_name":"XL","mfg_date":"2024-01-01"}]})"),
            QLocale::c());
        QCOMPARE(s.productType, ProductType::variant);
        QCOMPARE(s.variantStocks.size(), 3);
        const StockDataModel& m = s.variantStocks.at(0);
        QCOMPARE(m.stockId, std::optional<QString>("21"));
        QCOMPARE(m.warehouseId, std::optional<QString>("4"));
        QCOMPARE(m.productStock, std::optional<QString>("8"));
        // The stored 6 includes the tax of 1, so the exclusive price is 6 - 1 = 5.00. The second
        // row starts from the text "6.5" and gives 5.50 in the same way.
        QCOMPARE(m.exclusivePrice, std::optional<QString>("5.00"));
        QCOMPARE(m.inclusivePrice, std::optional<QString>("6.00"));
        // Rows keep the percentage as it was stored; the margin field of a single product would
        // show "10.00".
        QCOMPARE(m.profitPercent, std::optional<QString>("10"));
        QCOMPARE(variationDataOf(m), QStringLiteral(R"([{"Size":"M"}])"));
        QCOMPARE(s.variantStocks.at(1).exclusivePrice, std::optional<QString>("5.50"));
        QCOMPARE(s.variantStocks.at(1).warehouseId, std::nullopt);
        QCOMPARE(s.variantStocks.at(2).mfgDate, std::optional<QString>("2024-01-01"));
        // The variant rows carry the batch numbers; the single batch field stays empty.
        QCOMPARE(s.batchNumber, QString());
    }

    // A combo takes its sale price and margin from the product itself, as it has no batches.
    // Numbers keep their JSON spelling, so 20.0 stays "20.0", and components sent as numbers or as
    // texts both end up as texts.
    void comboPrefill()
    {
        const AddProductState s = AddProductState::fromProduct(productFrom(R"({"id":3,"product_type":"combo",
            "productSalePrice":20.0,"profit_percent":10,"combo_products":[
              {"stock_id":11,"quantity":1,"purchase_price":9.5},{"stock_id":"41","quantity":"2","purchase_price":"2.25"}]})"),
            QLocale::c());
        QCOMPARE(s.comboSalePrice, QStringLiteral("20.0"));
        QCOMPARE(s.comboProfitMargin, QStringLiteral("10"));
        QCOMPARE(s.comboItems.size(), 2);
        QCOMPARE(s.comboItems.at(0).stockId, std::optional<QString>("11"));
        QCOMPARE(s.comboItems.at(0).purchasePrice, std::optional<QString>("9.5"));
        QCOMPARE(s.comboItems.at(1).quantity, std::optional<QString>("2"));
    }

    // The suggested batch number is the product code plus "-1". An empty code gives an empty batch
    // number, not a bare "-1".
    void batchFollowsTheCode()
    {
        QCOMPARE(batchNumberForCode(QStringLiteral("A100")), QStringLiteral("A100-1"));
        QCOMPARE(batchNumberForCode(QString()), QString());
    }

    // --- The save assembly ----------------------------------------------------------------------

    void saveRefusals_data()
    {
        // The enums travel through the table as int, so they need no meta-type declaration like
        // the ones at the top.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("refusal");
        QTest::newRow("empty name") << int(ProductType::single) << "" << int(SaveRefusal::EmptyName);
        QTest::newRow("blank name") << int(ProductType::single) << "   " << int(SaveRefusal::EmptyName);
        // Blanks around a name are no reason to refuse it, while a name made up of blanks is
        // refused.
        QTest::newRow("single") << int(ProductType::single) << " Tea " << int(SaveRefusal::None);
        QTest::newRow("variant without rows") << int(ProductType::variant) << "Tee" << int(SaveRefusal::NoVariants);
        QTest::newRow("combo without items") << int(ProductType::combo) << "Box" << int(SaveRefusal::NoComboItems);
        // This case lacks both a name and components, and so fixes the order of the checks: the
        // name is tested first.
        QTest::newRow("blank combo name") << int(ProductType::combo) << "\t" << int(SaveRefusal::EmptyName);
    }
    void saveRefusals()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(int, refusal);
        AddProductState s;
        s.productType = ProductType(kind);
        s.productName = name;
        QCOMPARE(int(assembleProduct(s, std::nullopt, std::nullopt).refusal), refusal);
    }

    // Assembles the same form twice. Without an edited product it is an addition, with no product
    // or batch id; with one, the ids are taken over and the save becomes an update.
    void singleSave()
    {
        AddProductState s;
        s.productName = QStringLiteral("Tea");
        s.productCode = QStringLiteral("T-1");
        s.batchNumber = QStringLiteral("T-1-1");
        s.categoryId = QStringLiteral("2");
        s.vatId = QStringLiteral("1");
        s.warehouseId = QStringLiteral("4");
        s.purchaseExclusivePrice = QStringLiteral("100.00");
        s.purchaseInclusivePrice = QStringLiteral("115.00");
        s.expireDate = QStringLiteral("2025-01-31 00:00:00.000");
        s.warrantyDuration = QStringLiteral("12");
        const ProductSaveAssembly added = assembleProduct(s, std::nullopt, QStringLiteral("/tmp/tea.png"));
        QCOMPARE(added.refusal, SaveRefusal::None);
        const CreateProductModel& m = added.model;
        QVERIFY(!m.isUpdate());
        QCOMPARE(m.productType, QStringLiteral("single"));
        // Follows the rule of vatAmountText: 115.00 - 100.00 with decimals in the inputs gives
        // "15.0", not "15".
        QCOMPARE(m.vatAmount, std::optional<QString>("15.0"));
        QCOMPARE(m.picture, std::optional<QString>("/tmp/tea.png"));
        QCOMPARE(m.stocks.size(), 1);
        QCOMPARE(m.stocks.at(0).stockId, std::nullopt);
        // The warehouse is chosen once on the form and is written to the batch that goes out.
        QCOMPARE(m.stocks.at(0).warehouseId, std::optional<QString>("4"));
        QCOMPARE(m.stocks.at(0).expireDate, std::optional<QString>("2025-01-31 00:00:00.000"));
        QCOMPARE(m.stocks.at(0).mfgDate, std::nullopt);
        // Absent, not empty: a single product sends neither variation ids nor components.
        QCOMPARE(m.variationIds, std::nullopt);
        QCOMPARE(m.comboProducts, std::nullopt);

        const Product edited = productFrom(R"({"id":5,"stocks":[{"id":51},{"id":52}]})");
        const ProductSaveAssembly updated = assembleProduct(s, edited, std::nullopt);
        QCOMPARE(updated.model.productId, std::optional<QString>("5"));
        // The edited product has two batches and the first one is updated, the same batch from
        // which the form was filled.
        QCOMPARE(updated.model.stocks.at(0).stockId, std::optional<QString>("51"));
    }

    void variantAndComboSave()
    {
        AddProductState s;
        s.productName = QStringLiteral("Shirt");
        s.productType = ProductType::variant;
        s.variantStocks = { StockDataModel {}, StockDataModel {} };
        s.selectedVariationIds = { "1", "2" };
        ProductSaveAssembly a = assembleProduct(s, std::nullopt, std::nullopt);
        QCOMPARE(a.model.stocks.size(), 2);
        QCOMPARE(a.model.variationIds, std::optional<QStringList>({ "1", "2" }));
        // The purchase price fields were never filled, and two empty texts give "0".
        QCOMPARE(a.model.vatAmount, std::optional<QString>("0"));

        // The state is reused with its variant rows and variation ids still in place. The checks
        // below make sure that these leftovers do not get into the combo that is saved.
        s.productType = ProductType::combo;
        // The three values are the batch id, the quantity and the purchase price, in that order.
        s.comboItems = { ComboProductModel { "11", "2", "10.0" } };
        s.comboProfitMargin = QStringLiteral("20");
        s.comboSalePrice = QStringLiteral("24.00");
        a = assembleProduct(s, std::nullopt, std::nullopt);
        QCOMPARE(a.refusal, SaveRefusal::None);
        QVERIFY(a.model.stocks.isEmpty());
        QCOMPARE(a.model.variationIds, std::nullopt);
        QCOMPARE(a.model.comboProducts->size(), 1);
        QCOMPARE(a.model.comboProfitPercent, std::optional<QString>("20"));
        QCOMPARE(a.model.comboSalePrice, std::optional<QString>("24.00"));
    }

    // --- Variant rows -------------------------------------------------------------------------

    void variantRowsFollowThePickOrder_data()
    {
        QTest::addColumn<QList<qint64>>("order");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("firstData");
        // The variation picked last changes fastest, so "Red" is paired with S and M before "Blue"
        // begins. The pick order also decides how the name is put together and how the entries in
        // the variation data are ordered.
        QTest::newRow("colour then size") << QList<qint64> { 1, 2 }
                                          << QStringList { "Red - S", "Red - M", "Blue - S", "Blue - M" }
                                          << R"([{"Colour":"Red"},{"Size":"S"}])";
        QTest::newRow("size then colour") << QList<qint64> { 2, 1 }
                                          << QStringList { "S - Red", "S - Blue", "M - Red", "M - Blue" }
                                          << R"([{"Size":"S"},{"Colour":"Red"}])";
    }
    void variantRowsFollowThePickOrder()
    {
        QFETCH(QList<qint64>, order);
        QFETCH(QStringList, rows);
        QFETCH(QString, firstData);
        VariantRows v({}, std::nullopt);
        // The return value tells whether the picks of an edited product were restored. A new
        // product has none, so false is expected.
        QVERIFY(!v.setVariations(kVariations));
        const QString code = QStringLiteral("P100");
        // The variations are picked one after the other, the way a user would tick them, so the
        // list grows from one id to two.
        v.selectVariations({ order.first() }, code);
        v.selectVariations(order, code);
        v.selectValues(1, { "Red", "Blue" }, code);
        v.selectValues(2, { "S", "M" }, code);
        QCOMPARE(names(v.stocks()), rows);
        // Numbers run from 1 in row order, so the same four batch numbers are expected whichever
        // variation comes first.
        QCOMPARE(batches(v.stocks()), (QStringList { "P100-1", "P100-2", "P100-3", "P100-4" }));
        QCOMPARE(variationDataOf(v.stocks().first()), firstData);
        const StockDataModel& row = v.stocks().first();
        // A generated row starts with "0" in its stock and exclusive price, while the wholesale
        // price stays absent until someone enters it.
        QCOMPARE(row.productStock, std::optional<QString>("0"));
        QCOMPARE(row.exclusivePrice, std::optional<QString>("0"));
        QCOMPARE(row.productWholeSalePrice, std::nullopt);
        QCOMPARE(v.selectedVariationIdTexts(), (QStringList { QString::number(order[0]), QString::number(order[1]) }));

        // Picking the other order drops the rows named the other way.
        QList<qint64> reversed { order[1], order[0] };
        v.selectVariations(reversed, code);
        // The picked values stay with their variations, so swapping the order gives 2 x 2 = 4 rows
        // at once, without choosing the values again.
        QCOMPARE(v.stocks().size(), 4);
        QVERIFY(names(v.stocks()) != rows);
    }

    // Rows are generated anew when the picks change, and a row whose name turns up again keeps
    // what was entered. This test follows the edited "Red - M" through two such changes.
    void variantRowsKeepEditedRows()
    {
        VariantRows v({}, std::nullopt);
        v.setVariations(kVariations);
        v.selectVariations({ 1, 2 }, "P");
        v.selectValues(1, { "Red" }, "P");
        v.selectValues(2, { "S", "M" }, "P");
        // This is a copy, so the changes reach the rows only through replaceRow.
        StockDataModel edited = v.stocks().at(1); // Red - M
        edited.productStock = QStringLiteral("25");
        edited.productSalePrice = QStringLiteral("120");
        v.replaceRow(1, edited);
        QVERIFY(v.addSubVariation(1));
        QCOMPARE(names(v.stocks()), (QStringList { "Red - S", "Red - M", "Red - M (Sub 1)" }));
        // Another value: the edited row keeps its data but is numbered anew; sub-variants go.
        v.selectValues(1, { "Blue", "Red" }, "P");
        // The order follows the picked values, Blue before Red, not the order in the variation
        // list. "Red - M" thereby moves from the second place to the fourth.
        QCOMPARE(names(v.stocks()), (QStringList { "Blue - S", "Blue - M", "Red - S", "Red - M" }));
        QCOMPARE(v.stocks().at(3).productStock, std::optional<QString>("25"));
        QCOMPARE(v.stocks().at(3).productSalePrice, std::optional<QString>("120"));
        // The row had "P-2" before and is renumbered after its new position.
        QCOMPARE(v.stocks().at(3).batchNo, std::optional<QString>("P-4"));
        // Without a code new rows get an empty batch number and kept rows keep theirs.
        v.selectValues(2, { "S", "M", "L" }, QString());
        // Two rows for size L have been added, so "Red - M" is now the fifth row. With no code to
        // build on, it keeps "P-4" and is not renumbered by position.
        QCOMPARE(v.stocks().at(4).batchNo, std::optional<QString>("P-4")); // Red - M
        QCOMPARE(v.stocks().at(5).batchNo, std::optional<QString>(""));
    }

    void variantRowsEdges()
    {
        VariantRows v({}, std::nullopt);
        v.setVariations(kVariations);
        v.selectVariations({ 2 }, "X");
        // These values are not in the list given for Size. They are taken as they are, without a
        // check against it.
        v.selectValues(2, { "Small", "Large" }, "X");
        QCOMPARE(names(v.stocks()), (QStringList { "Small", "Large" }));
        // A picked variation with no value is left out of the combinations.
        v.selectVariations({ 2, 3 }, "X");
        QCOMPARE(names(v.stocks()), (QStringList { "Small", "Large" }));
        v.selectValues(2, {}, "X");
        QVERIFY(v.stocks().isEmpty());
        // Clearing the values removes the entry, so the result is absent and not an empty list.
        QCOMPARE(v.selectedValues(2), std::nullopt);
        v.selectValues(3, { "Silk" }, "X");
        QCOMPARE(names(v.stocks()), (QStringList { "Silk" }));
        // Unpicking every variation empties the rows.
        v.selectVariations({}, "X");
        QVERIFY(v.stocks().isEmpty());
        // The values go together with the variation; picking it again would start without them.
        QCOMPARE(v.selectedValues(3), std::nullopt);
    }

    // Covers a sub-variant's life: it is added behind its parent, takes over the parent's
    // variation data, and gets a batch number built from the parent's. Deleting and renaming are
    // checked through the batch numbers, because they tell which rows belong together.
    void subVariants()
    {
        VariantRows v({}, std::nullopt);
        v.setVariations(kVariations);
        v.selectVariations({ 1, 2 }, "P100");
        v.selectValues(1, { "Red" }, "P100");
        v.selectValues(2, { "S", "M" }, "P100");
        QVERIFY(v.addSubVariation(0));
        QVERIFY(v.addSubVariation(0));
        // The second sub-variant goes behind the first, not straight behind the parent, and both
        // stay ahead of "Red - M".
        QCOMPARE(names(v.stocks()), (QStringList { "Red - S", "Red - S (Sub 1)", "Red - S (Sub 2)", "Red - M" }));
        // A sub-variant's batch number is the parent's plus a counter: "P100-1" leads to
        // "P100-1-1" and "P100-1-2". The next main row keeps "P100-2".
        QCOMPARE(batches(v.stocks()), (QStringList { "P100-1", "P100-1-1", "P100-1-2", "P100-2" }));
        QVERIFY(VariantRows::isSubVariant(v.stocks().at(1)));
        // The stock starts at zero instead of being copied, while the variation data is the same
        // as the parent's.
        QCOMPARE(v.stocks().at(1).productStock, std::optional<QString>("0"));
        QCOMPARE(variationDataOf(v.stocks().at(1)), variationDataOf(v.stocks().at(0)));
        // Deleting a sub-variant removes only it.
        v.removeVariation(1);
        // The remaining sub-variant keeps its number 2; the gap is not closed.
        QCOMPARE(batches(v.stocks()), (QStringList { "P100-1", "P100-1-2", "P100-2" }));
        // A sub-variant renamed to a batch without a dash takes "<batch>-..." along.
        StockDataModel renamed = v.stocks().at(1);
        renamed.batchNo = QStringLiteral("B7");
        v.replaceRow(1, renamed);
        QVERIFY(v.addSubVariation(1)); // B7-1
        QVERIFY(v.addSubVariation(1)); // B7-2
        QCOMPARE(batches(v.stocks()), (QStringList { "P100-1", "B7", "B7-1", "B7-2", "P100-2" }));
        // Row 1 is "B7", and the rows "B7-1" and "B7-2" go with it, leaving the two main rows.
        v.removeVariation(1);
        QCOMPARE(batches(v.stocks()), (QStringList { "P100-1", "P100-2" }));

        // No batch number: refused, nothing changes.
        StockDataModel bare;
        bare.variantName = QStringLiteral("Red");
        VariantRows none({ bare, StockDataModel {} }, std::nullopt);
        // The parent's batch number is the stem of the new one, so an absent number means there is
        // nothing to build on. The second row lacks a name as well.
        QVERIFY(!none.addSubVariation(0));
        QVERIFY(!none.addSubVariation(1));
        QCOMPARE(none.stocks().size(), 2);
        // A value holding "Sub" counts as a sub-variant row; a row without a name does not.
        StockDataModel subtle;
        subtle.batchNo = QString();
        subtle.variantName = QStringLiteral("Subtle");
        QVERIFY(VariantRows::isSubVariant(subtle));
        // The row has a batch number but no name, which shows that the name is what counts.
        QVERIFY(!VariantRows::isSubVariant(StockDataModel { .batchNo = QStringLiteral("A") }));
    }

    // Two variations with up to 30 values each could give 900 rows. The test steps up to the limit
    // from below and then beyond it, and checks that the refused step changes nothing.
    void tooManyCombinationsAreRefused()
    {
        QList<catalogue::VariationData> big;
        QStringList many;
        for (int i = 0; i < 30; ++i)
            many.append(QString::number(i));
        big << variation(1, "A", many) << variation(2, "B", many);
        VariantRows v({}, std::nullopt);
        v.setVariations(big);
        v.selectVariations({ 1, 2 }, "P");
        // The second variation has no values yet and is left out, so the count is 30 and not 30 x
        // 0.
        QVERIFY(!v.selectValues(1, many, "P").refused);
        QCOMPARE(v.stocks().size(), 30);
        QVERIFY(!v.selectValues(2, many.mid(0, 16), "P").refused); // 480 rows
        QCOMPARE(v.stocks().size(), 480);
        const VariantRows::Outcome refused = v.selectValues(2, many.mid(0, 17), "P"); // 510
        QVERIFY(refused.refused);
        // The count is expected as the limit plus one, not written as 30 x 17 = 510. Together the
        // last two calls place the limit between 480 and 509.
        QCOMPARE(refused.combinations, kMaxVariantRows + 1);
        QCOMPARE(v.stocks().size(), 480);
        // The picks must stay in step with the rows: had the 17 values been stored, they would no
        // longer match the 480 rows still shown.
        QCOMPARE(v.selectedValues(2)->size(), 16);
    }

    void editedPicksAreRestoredOnce()
    {
        // Variation ids 3 and x: only 3 is picked; the values come from the rows, by name.
        StockDataModel row;
        row.variantName = QStringLiteral("Silk - red");
        row.batchNo = QStringLiteral("E-1");
        // The keys differ from "Material" and "Colour" in letter case and must still match. The
        // third key fits no variation and is passed over.
        row.variationData = QList<Json> { parseJson(R"({"material":"Silk"})"), parseJson(R"({"COLOUR":"red"})"),
            parseJson(R"({"Unknown":"x"})") };
        // The second argument holds the saved variation ids as texts; "x" is no number and drops
        // out.
        VariantRows v({ row }, QStringList { "3", "x" });
        QVERIFY(v.setVariations(kVariations));
        QCOMPARE(v.selectedVariationIds(), (QList<qint64> { 3 }));
        QCOMPARE(v.selectedValues(3), std::optional<QStringList>(QStringList { "Silk" }));
        // Values are collected even for a variation that is not among the picked ids, and in the
        // spelling of the row: "red", not the "Red" of the list.
        QCOMPARE(v.selectedValues(1), std::optional<QStringList>(QStringList { "red" }));
        QCOMPARE(names(v.stocks()), (QStringList { "Silk - red" })); // rows are not generated again
        QVERIFY(!v.setVariations(kVariations)); // once
        // A new product has nothing to restore until it has rows.
        VariantRows fresh({}, std::nullopt);
        QVERIFY(!fresh.setVariations(kVariations));
        // Without rows the restoring step does not count as done, so it remains possible for a
        // later call.
        QVERIFY(!fresh.editDataInitialized());
    }

    void cartesianProduct()
    {
        // The product of no lists is one empty combination, not none. With no variation picked,
        // the variant rows must nevertheless end up empty.
        QCOMPARE(cartesian({}), (QList<QStringList> { {} }));
        QCOMPARE(cartesian({ { "a", "b" }, { "1", "2" } }),
            (QList<QStringList> { { "a", "1" }, { "a", "2" }, { "b", "1" }, { "b", "2" } }));
    }

    // --- Combo lines ---------------------------------------------------------------------------

    void comboTotals_data()
    {
        QTest::addColumn<ComboSource>("source");
        QTest::addColumn<QStringList>("before"); // net, margin, sale
        QTest::addColumn<QStringList>("after");
        // The lines add up to 2 x 10.0 + 1 x 5.5 = 25.50, and the margin gives 25.50 x 1.20 =
        // 30.60.
        QTest::newRow("margin 20") << ComboSource::Margin << QStringList { "", "20", "" }
                                   << QStringList { "25.50", "20", "30.60" };
        // The typed sale price leads: (51 - 25.50) / 25.50 = 100 percent. It keeps its spelling
        // "51".
        QTest::newRow("sale 51 moves the margin") << ComboSource::Sale << QStringList { "25.50", "20", "51" }
                                                  << QStringList { "25.50", "100.00", "51" };
        // After a change to the lines the margin leads, so the sale price is written again: 25.50
        // x 2 = 51.00, now with two decimals.
        QTest::newRow("lines reprice from the margin") << ComboSource::ItemRemoved
                                                       << QStringList { "25.50", "100.00", "51" }
                                                       << QStringList { "25.50", "100.00", "51.00" };
        // The first calculation also starts from the margin: 25.50 x 1.10 = 28.05 replaces the
        // stored 99.
        QTest::newRow("init overwrites a stored sale price") << ComboSource::Init << QStringList { "", "10", "99" }
                                                             << QStringList { "25.50", "10", "28.05" };
    }
    void comboTotals()
    {
        QFETCH(ComboSource, source);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        const QList<ComboItem> items { comboLine(11, 10.0, 2), comboLine(12, 5.5, 1) };
        // Filled by position: net total, margin, sale.
        ComboFields f { before[0], before[1], before[2] };
        calculateComboValues(f, items, source);
        QCOMPARE((QStringList { f.netTotal, f.margin, f.sale }), after);
    }

    // With no lines the net total is 0, and a margin cannot be derived from a sale price. The
    // typed margin therefore stays and the sale field remains empty. When the margin is the
    // source, the sale price is calculated and becomes 0.00.
    void comboWithoutLines()
    {
        ComboFields f { "10.00", "20", "" };
        calculateComboValues(f, {}, ComboSource::Sale);
        QCOMPARE((QStringList { f.netTotal, f.margin, f.sale }), (QStringList { "0.00", "20", "" }));
        calculateComboValues(f, {}, ComboSource::Margin);
        QCOMPARE(f.sale, QStringLiteral("0.00"));
    }

    void comboLinesAndTheirReport()
    {
        QList<ComboItem> items { comboLine(11, 10.0, 2) };
        // The same batch added again replaces its line.
        mergeComboItem(items, comboLine(11, 10.0, 5, 9.0), std::nullopt);
        QCOMPARE(items.size(), 1);
        // The quantity is 5, not 2 + 5 = 7: the new line takes the place of the old one.
        QCOMPARE(items.at(0).quantity, 5);
        mergeComboItem(items, comboLine(12, 4.0, 1), std::nullopt);
        // The last argument is the index of the line being edited, or empty when adding. Batch 13
        // therefore replaces the line at index 0 although the batch differs, and its quantity of 0
        // is kept.
        mergeComboItem(items, comboLine(13, 3.0, 0), 0);
        QCOMPARE(items.size(), 2);
        QCOMPARE(*items.at(0).stock.id, 13);
        QCOMPARE(items.at(0).quantity, 0);
        // The first line has no own price and reports the batch's, the second reports its own 12.5
        // instead of the batch's 5.0.
        const QList<ComboProductModel> sent = comboModels({ comboLine(11, 20.0, 2), comboLine(12, 5.0, 1, 12.5) });
        QCOMPARE(sent.at(0).purchasePrice, std::optional<QString>("20.0")); // the batch's price
        QCOMPARE(sent.at(1).purchasePrice, std::optional<QString>("12.5"));
        QCOMPARE(sent.at(0).quantity, std::optional<QString>("2"));
        QCOMPARE(sent.at(0).stockId, std::optional<QString>("11"));
    }

    void comboComponentsFromTheProductList()
    {
        // Batch 11 occurs in two products, and the first one in the list is expected to win.
        const QList<Product> products { productFrom(R"({"id":1,"productName":"Empty"})"),
            productFrom(R"({"id":2,"productName":"Tea","stocks":[{"id":10},{"id":11,"productPurchasePrice":4}]})"),
            productFrom(R"({"id":3,"productName":"Also 11","stocks":[{"id":11}]})") };
        // The saved components name batches by id, so product and batch have to be looked up in
        // the list. The second one finds no match, and the third has a quantity that is no number.
        const QList<ComboItem> items = comboItemsFromComponents(
            { ComboProductModel { "11", "3", "" }, ComboProductModel { "12", "1", "1" },
                ComboProductModel { "10", "x", "20.5" } },
            products);
        QCOMPARE(items.size(), 2); // batch 12 is in no product
        QCOMPARE(items.at(0).product.productName, std::optional<QString>("Tea"));
        QCOMPARE(items.at(0).quantity, 3);
        // An empty price text means no own price, so purchasePrice falls back to the 4 of the
        // batch.
        QCOMPARE(items.at(0).ownPurchasePrice, std::nullopt);
        QCOMPARE(items.at(0).purchasePrice(), 4.0);
        // The quantity "x" cannot be read and becomes 1.
        QCOMPARE(items.at(1).quantity, 1);
        QCOMPARE(items.at(1).ownPurchasePrice, std::optional<double>(20.5));
    }

    void comboSearch_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("entries");
        // The codes stand for a heading, a variant and a single product, with indexes into the
        // candidates. The query matches the product's name, so all of its variants are listed
        // below the heading.
        QTest::newRow("abc") << "abc" << "H0 V0.0 V0.1";
        // Blanks around the query and letter case do not matter. One variant matches by its own
        // name and brings its product's heading along.
        QTest::newRow("blue") << " BLUE " << "H0 V0.1";
        // "Box tea" would match too, but a combo is no candidate for another combo. With it gone,
        // "Green Tea" moves up to index 1.
        QTest::newRow("tea") << "tea" << "S1";
        QTest::newRow("everything") << "" << "H0 V0.0 V0.1 S1";
        QTest::newRow("nothing") << "zzz" << "";
    }
    void comboSearch()
    {
        QFETCH(QString, query);
        QFETCH(QString, entries);
        const QList<Product> candidates = comboCandidates({ productFrom(R"({"productName":"ABC","product_type":"variant",
            "stocks":[{"id":1,"variant_name":"Red"},{"id":2,"variant_name":"Blue"}]})"),
            productFrom(R"({"productName":"Box tea","product_type":"combo"})"),
            productFrom(R"({"productName":"Green Tea"})") });
        QCOMPARE(candidates.size(), 2);
        QStringList out;
        for (const ComboSearchEntry& e : comboSearchEntries(candidates, query)) {
            switch (e.kind) {
            case ComboSearchEntry::Kind::Heading: out << QStringLiteral("H%1").arg(e.product); break;
            case ComboSearchEntry::Kind::Variant: out << QStringLiteral("V%1.%2").arg(e.product).arg(e.stock); break;
            case ComboSearchEntry::Kind::Single: out << QStringLiteral("S%1").arg(e.product); break;
            }
        }
        QCOMPARE(out.join(u' '), entries);
    }

    // The same variant reads differently in two places: with a dash in the choice list and in
    // brackets as the title of a line. A product without a variant shows its name alone, and a
    // unit without a name is shown as "Pcs".
    void comboTexts()
    {
        const Product shirt = productFrom(R"({"productName":"Shirt","product_type":"variant",
            "stocks":[{"id":1,"variant_name":"Red - M"}]})");
        QCOMPARE(comboChoiceText(shirt, &*shirt.firstStock()), QStringLiteral("Shirt - Red - M"));
        QCOMPARE(comboChoiceText(productFrom(R"({"productName":"Tea","product_type":"single"})"), nullptr),
            QStringLiteral("Tea"));
        QCOMPARE(comboUnitText(productFrom(R"({"unit":{"id":1}})")), QStringLiteral("Pcs"));
        QCOMPARE(comboUnitText(productFrom(R"({"unit":{"unitName":"Box"}})")), QStringLiteral("Box"));
        ComboItem line;
        line.product = shirt;
        line.stock = *shirt.firstStock();
        QCOMPARE(comboItemTitle(line), QStringLiteral("Shirt (Red - M)"));
        QCOMPARE(comboQuantity(QStringLiteral("3")), 3);
        // A typed 0 is a valid quantity and stays 0. An empty text or one that is no whole number,
        // such as "2.5", gives 1.
        QCOMPARE(comboQuantity(QStringLiteral("0")), 0);
        QCOMPARE(comboQuantity(QStringLiteral("")), 1);
        QCOMPARE(comboQuantity(QStringLiteral("2.5")), 1);
    }
};

// Sets up a core application without a GUI, so the tests run where there is no display. The
// include that follows is needed because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestAddProductLogic)
#include "test_add_product_logic.moc"
