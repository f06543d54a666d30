/*
 * Pins how products, stock batches, save forms and product settings pass between JSON, the model
 * types and form fields. Many tests are tables: a _data slot lists bodies or models with the text
 * expected, and the slot of the same name turns its result, or the message of the JsonError
 * thrown, into text and compares. Two ways of reading a product list are held against each other:
 * decodeAllProducts drops the elements it can't read, while ProductListResponse fails on the first
 * bad one. The settings tests follow the flags from the fetched answer through the switches to the
 * fields sent back. No state is shared between tests, so they can run in any order or alone.
 */
#include "product_describe.h"

#include "core/json/json.h"
#include "core/json/json_error.h"
#include "core/json/json_view.h"
#include "core/l10n/s.h"
#include "products/logic/create_product_model.h"
#include "products/logic/product.h"
#include "products/logic/product_list_decoding.h"
#include "products/logic/product_list_response.h"
#include "products/logic/product_setting_switches.h"
#include "products/logic/product_settings.h"
#include "products/logic/stock_data_model.h"

#include <QFile>
#include <QTest>

using namespace orvella;
using namespace orvella::products;

// Lets these types be stored in a QVariant, which is how QTest::addColumn and QFETCH carry a row's
// values. The macro has to stand outside any namespace and ahead of the first addColumn of the
// type, or the tables below don't compile.
Q_DECLARE_METATYPE(orvella::products::StockDataModel)
Q_DECLARE_METATYPE(orvella::products::CreateProductModel)

namespace {

// Runs check over the body as each parser reads it: the readers are written once over the view,
// and the tree parser and the fast parser of big lists must give the same records.
template <class F> void throughBothParsers(const QByteArray& body, F check)
{
    // The parsed tree stays in a named local while check runs, so the view handed over has
    // something to look at. A failing QVERIFY2 inside check returns from check alone, so the
    // second parser is still tried after the first has failed, and the name passed along tells the
    // two apart in the log.
    const Json tree = parseJson(body);
    check(JsonView(tree), QStringLiteral("tree"));
    const JsonDocument document = JsonDocument::parse(body);
    check(document.root(), QStringLiteral("fast"));
}

// Gives one text for both outcomes, so a single expected column can hold either the product's
// fields or "unreadable: " and the exact error. Exceptions other than JsonError are let through
// and fail the test.
QString readProduct(JsonView json)
{
    try {
        return product_describe::product(Product::fromJson(json));
    } catch (const JsonError& e) {
        return QStringLiteral("unreadable: ") + e.message();
    }
}

// A product without a name shows as "-", so one that was kept by mistake is visible in the joined
// text: two products, the second nameless, give "A,-". An empty list gives an empty text.
QString names(const QList<Product>& products)
{
    QStringList out;
    for (const Product& p : products)
        out.append(p.productName.value_or(QStringLiteral("-")));
    return out.join(u',');
}

// One "name=value" line per field in the order of the form, so comparing the text checks order and
// absence as well as values. An empty value would still show as "name=".
QString fields(const FormFields& form)
{
    QStringList out;
    for (const auto& [name, value] : form)
        out.append(name + u'=' + value);
    return out.join(u'\n');
}

} // namespace

// Qt Test finds the private slots by name and runs each one once per row of the slot with the same
// name plus "_data"; a slot without such a partner runs once. A renamed test needs its _data slot
// renamed too, or QFETCH finds no data.
class TestProductRecords final : public QObject {
    Q_OBJECT

private slots:
    void productReadsLeniently_data();
    void productReadsLeniently();
    void productListShapes_data();
    void productListShapes();
    void longListKeepsOrderAndDropsUnreadable();
    void stockListAnswerIsStrict_data();
    void stockListAnswerIsStrict();
    void stockRowWriter_data();
    void stockRowWriter();
    void comboComponentWriterKeepsNulls();
    void saveFields_data();
    void saveFields();
    void settingsRead_data();
    void settingsRead();
    void settingsWriteInOrder();
    void offeredProductTypes_data();
    void offeredProductTypes();
    void switchTableRowsAndLabels();
    void switchesStartFromFlags_data();
    void switchesStartFromFlags();
    void switchesSaveModel();
    void devServerFixtureReads();
};

// Expected texts list a product's present fields and leave absent ones out, so a value that was
// refused shows up as a gap. The rows cover three levels of damage: a field becomes absent, a
// nested batch or component is dropped, or the whole product is unreadable.
void TestProductRecords::productReadsLeniently_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");

    // An id reads from the text "12" but not from 12.0, "12.0", "abc" or true, so four of the five
    // ids are gone from the result. Prices keep the kind of number they came as: the text "99.90"
    // gives 99.9, 1500 stays whole and 1500.0 keeps its decimal.
    QTest::newRow("ids as text, a real id absent, prices as text")
        << QByteArray(R"({"id":"12","rack_id":12.0,"shelf_id":"12.0","category_id":"abc","model_id":true,)"
                      R"("productSalePrice":"99.90","alert_qty":"","productPurchasePrice":1500,)"
                      R"("productDealerPrice":1500.0,"vat_amount":"7"})")
        << "id=12 productDealerPrice=1500.0 productPurchasePrice=1500 productSalePrice=99.9 vat_amount=7";
    QTest::newRow("any value reads as text")
        << QByteArray(R"({"productName":1234,"productCode":12.5,"vat_type":true,"productManufacturer":null})")
        << "productName=1234 productCode=12.5 vat_type=true";
    QTest::newRow("a fractional stock total stays a decimal")
        << QByteArray(R"({"stocks_sum_product_stock":"12.5","stocks":[{"productStock":"0.25"}]})")
        << "stocks_sum_product_stock=12.5 stocks=[{productStock=0.25}]";
    // A wrong kind of value where an object is expected costs that field alone: unit, brand,
    // category and the warranty vanish while vat and product_model next to them are read. The list
    // cases further down are harsher.
    QTest::newRow("nested objects of another kind are absent")
        << QByteArray(R"({"unit":"Pcs","brand":[1],"category":5,"vat":{"id":"3","name":"Vat","rate":"7.5"},)"
                      R"("product_model":{"id":2,"name":"M1"},"warranty_guarantee_info":"1 year"})")
        << "vat(3,Vat@7.5) product_model(2,M1)";
    // Unit, brand and category each name themselves under a different key (unitName, brandName,
    // categoryName). The brand has no id here and shows "-" in its place rather than being
    // dropped.
    QTest::newRow("references and warranty read their own keys")
        << QByteArray(R"({"unit":{"id":1,"unitName":"Pcs","business_id":9},"brand":{"brandName":"Acme"},)"
                      R"("category":{"id":"4","categoryName":"Food"},)"
                      R"("warranty_guarantee_info":{"warranty_duration":6,"warranty_unit":"Months"}})")
        << "warranty(wd=6,wu=Months) unit(1,Pcs) brand(-,Acme) category(4,Food)";
    // The number 3 and the text "7" both end as texts, and the null is skipped instead of becoming
    // an empty id.
    QTest::newRow("variation ids become texts")
        << QByteArray(R"({"variation_ids":[3,"7",null]})") << "variation_ids=[3|7]";
    QTest::newRow("variation ids that are not a list make the product unreadable")
        << QByteArray(R"({"variation_ids":"3,7"})")
        << "unreadable: Member \"variation_ids\" of Product: expected a list, got a text";
    // Elements that are no objects are skipped without harm to their neighbours: 5 leaves no trace
    // and batch 41 is read in full.
    QTest::newRow("a batch list holding a number keeps the batch object")
        << QByteArray(R"({"stocks":[5,{"id":"41","batch_no":"B1","productStock":3}]})")
        << "stocks=[{id=41 batch_no=B1 productStock=3}]";
    QTest::newRow("stocks that are a text make the product unreadable")
        << QByteArray(R"({"stocks":"none"})") << "unreadable: Member \"stocks\" of Product: expected a list, got a text";
    // The error is caught at the level of the batch: the warehouse name 5 makes batch 1
    // unreadable, batch 2 remains and so does the product's own id.
    QTest::newRow("a batch with a malformed warehouse is dropped, the product stays")
        << QByteArray(R"({"id":1,"stocks":[{"id":1,"warehouse":{"name":5}},{"id":2,"warehouse":{"name":"Main"}}]})")
        << "id=1 stocks=[{id=2 warehouse=Main}]";
    // "Red" turns into {} instead of being removed, so the list keeps its length and the positions
    // of its elements.
    QTest::newRow("a batch's variation data keeps objects and empties the rest")
        << QByteArray(R"({"stocks":[{"variation_data":[{"Size":"XL"},"Red"],"variant_name":"XL"}]})")
        << R"(stocks=[{variation_data=[{"Size":"XL"},{}] variant_name=XL}])";
    // An empty list is left after the only batch is dropped, shown as "stocks=[]". That differs
    // from a null list, which is absent and not shown at all.
    QTest::newRow("a batch whose variation data is not a list is dropped")
        << QByteArray(R"({"stocks":[{"id":1,"variation_data":{"Size":"XL"}}]})") << "stocks=[]";
    QTest::newRow("a batch carries its own product")
        << QByteArray(R"({"combo_products":[{"stock_id":"9","quantity":"2","purchase_price":10.5,)"
                      R"("stock":{"id":9,"product":{"productName":"Soap"}}}]})")
        << "combo_products=[{stock_id=9 purchase_price=10.5 quantity=2 stock={id=9 product=Soap}}]";
    QTest::newRow("a component whose stock is a number keeps its other fields")
        << QByteArray(R"({"combo_products":[{"id":1,"stock_id":9,"quantity":1,"stock":7}]})")
        << "combo_products=[{id=1 stock_id=9 quantity=1}]";
    // The failure comes from inside the batch and takes the component around it along, unlike a
    // stock that is a plain number, where just the stock is lost.
    QTest::newRow("a component with a malformed batch is dropped")
        << QByteArray(R"({"combo_products":[{"id":1,"stock":{"variation_data":"x"}},{"id":2}]})")
        << "combo_products=[{id=2}]";
    // Rack data is read strictly, and its error isn't contained: the id "3" as a text fails the
    // product. The product's own rack_id does accept a text, as the next row shows.
    QTest::newRow("a rack whose id is a text makes the product unreadable")
        << QByteArray(R"({"id":1,"rack":{"id":"3","name":"R1"}})")
        << "unreadable: Member \"id\" of RackData: expected a number, got a text";
    QTest::newRow("rack and shelf read as the catalogue reads them")
        << QByteArray(R"({"rack":{"id":3,"name":"R1","shelves":[{"id":1,"name":"S1"}]},"shelf":{"id":1,"name":"S1"},"rack_id":"3"})")
        << "rack_id=3 rack=R1 shelf=S1";
    // The last key is one a batch has, not a product: productStock at the top level is ignored
    // like any unknown key, so nothing at all is expected.
    QTest::newRow("nulls and unknown keys are passed over")
        << QByteArray(R"({"id":null,"productName":null,"stocks":null,"business_id":1,"meta":{"a":1},"productStock":9})")
        << "";
}

void TestProductRecords::productReadsLeniently()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    // The parser's name goes in front of the actual text, because the row title alone wouldn't say
    // which of the two readings went wrong.
    throughBothParsers(json, [&](JsonView root, const QString& parser) {
        QVERIFY2(readProduct(root) == expected, qPrintable(parser + QStringLiteral(": ") + readProduct(root)));
    });
}

// The expected text is a comma list of names, or "error: " with an exact message, or plain "error"
// where any JsonError will do. Answers without a usable list, such as a number, a null or an
// object lacking data, count as no products and not as a failure.
void TestProductRecords::productListShapes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    QTest::newRow("data list") << QByteArray(R"({"message":"ok","data":[{"productName":"A"},{"productName":"B"}]})")
                               << "A,B";
    QTest::newRow("empty data") << QByteArray(R"({"data":[]})") << "";
    QTest::newRow("bare list") << QByteArray(R"([{"productName":"A"}])") << "A";
    QTest::newRow("empty list") << QByteArray("[]") << "";
    QTest::newRow("object without data") << QByteArray(R"({"message":"none"})") << "";
    QTest::newRow("data null") << QByteArray(R"({"data":null})") << "";
    QTest::newRow("a number") << QByteArray("5") << "";
    QTest::newRow("a text") << QByteArray(R"("products")") << "";
    // Had the four other elements been kept as empty products, the result would hold a "-" for
    // each; "A" alone proves they are gone.
    QTest::newRow("non-objects are left out, not kept as empty products")
        << QByteArray(R"({"data":[7,{"productName":"A"},"x",null,[]]})") << "A";
    QTest::newRow("an unreadable product is left out")
        << QByteArray(R"([{"productName":"A","stocks":"x"},{"productName":"B"}])") << "B";
    // A text or number that does not parse costs its own product only.
    QTest::newRow("a lone surrogate in one name")
        << QByteArray(R"({"data":[{"productName":"A"},{"productName":"Bad \ud83d name"},{"productName":"C"}]})") << "A,C";
    // 1e400 is above the largest double, about 1.8e308, so the number can't be stored. The product
    // holding it is lost, name included, and its neighbour is kept.
    QTest::newRow("a price beyond a double")
        << QByteArray(R"({"data":[{"productName":"A","productSalePrice":1e400},{"productName":"B","productSalePrice":12}]})")
        << "B";
    // The bad text alone would cost one product, but here the closing brackets are missing too,
    // and a broken outer structure may not pass as a shorter list.
    QTest::newRow("a list cut short still fails") << QByteArray(R"({"data":[{"productName":"A"},{"productName":"B\ud800"})")
                                                  << "error";
    // Under "data" a null or a missing key means an empty list, whereas an object is an error; a
    // single product isn't taken as a list of one.
    QTest::newRow("data that is an object fails")
        << QByteArray(R"({"data":{"productName":"A"}})")
        << "error: Member \"data\" of product list: expected an array, got an object";
    QTest::newRow("not JSON fails") << QByteArray("<html><body>Bad gateway</body></html>") << "error";
}

void TestProductRecords::productListShapes()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QString got;
    try {
        // Takes the raw bytes and not a view, since decodeAllProducts does its own parsing. That
        // is why this test doesn't go through throughBothParsers.
        got = names(decodeAllProducts(body));
    } catch (const JsonError& e) {
        // Plain "error" in the table accepts any message, which keeps the wording of syntax errors
        // out of the test. A row that expects names but gets an error still fails, and shows the
        // message.
        got = expected == QLatin1String("error") ? QStringLiteral("error") : QStringLiteral("error: ") + e.message();
    }
    QCOMPARE(got, expected);
}

void TestProductRecords::longListKeepsOrderAndDropsUnreadable()
{
    // Long enough to be read by several threads: the result must be that of a plain loop.
    Json list = Json::array();
    QStringList expected;
    // Ten indexes are multiples of 997 (0 to 8973) and four more are multiples of 1999 (1999 to
    // 7996), with no overlap, so 14 elements are dropped and 8986 names expected. The bad ones are
    // spread out so that a result joined from pieces would show a gap or a swap.
    for (int i = 0; i < 9000; ++i) {
        if (i % 997 == 0) {
            list.push_back(Json { { "productName", "bad" }, { "stocks", "x" } });
        } else if (i % 1999 == 0) {
            list.push_back(i);
        } else {
            const std::string name = "P" + std::to_string(i);
            // The batch gets the same id as its product, so a batch that ended up with the wrong
            // product can be noticed.
            list.push_back(Json { { "id", i }, { "productName", name }, { "stocks", Json::array({ Json { { "id", i } } }) } });
            expected.append(QString::fromStdString(name));
        }
    }
    const QByteArray body = toJsonBytes(Json { { "data", list } });
    const QList<Product> products = decodeAllProducts(body);
    QCOMPARE(names(products), expected.join(u','));
    // 8999 is a multiple of neither number, so the last element is a kept one. Its batch id shows
    // that nested data, and not just the names, belongs to the right product.
    QCOMPARE(products.last().stocks->first().id, std::optional<qint64>(8999));

    // The total is valid here, so the exception can only come from the elements: the same list
    // that was read with gaps above must fail as a whole when read strictly.
    const QByteArray strictBody = toJsonBytes(Json { { "total_stock_value", 1 }, { "data", list } });
    QVERIFY_THROWS_EXCEPTION(JsonError, decodeProductListResponse(strictBody));
}

// Expected is "total:names", or the bare error message. A missing key is reported in the same
// words as a null one, hence "got null" in the rows that leave the key out.
void TestProductRecords::stockListAnswerIsStrict_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    QTest::newRow("an integer total reads as a real")
        << QByteArray(R"({"total_stock_value":0,"data":[{"productName":"A"}]})") << "0:A";
    QTest::newRow("a real total") << QByteArray(R"({"total_stock_value":1250.75,"data":[]})") << "1250.75:";
    QTest::newRow("no total fails") << QByteArray(R"({"data":[]})")
                                    << "Member \"total_stock_value\" of ProductListResponse: expected a number, got null";
    QTest::newRow("a total as text fails")
        << QByteArray(R"({"total_stock_value":"5","data":[]})")
        << "Member \"total_stock_value\" of ProductListResponse: expected a number, got a text";
    QTest::newRow("no data fails") << QByteArray(R"({"total_stock_value":1})")
                                   << "Member \"data\" of ProductListResponse: expected an array, got null";
    // The same 3 would be skipped by decodeAllProducts. Here it fails the answer, and the message
    // names Product because that is the type that refuses the element.
    QTest::newRow("one element that is not an object fails")
        << QByteArray(R"({"total_stock_value":1,"data":[{"productName":"A"},3]})")
        << "Product: expected an object, got an integer";
    QTest::newRow("one unreadable product fails")
        << QByteArray(R"({"total_stock_value":1,"data":[{"productName":"A"},{"stocks":"x"}]})")
        << "Member \"stocks\" of Product: expected a list, got a text";
    QTest::newRow("a list is not the answer")
        << QByteArray(R"([])") << "ProductListResponse: expected an object, got an array";
}

void TestProductRecords::stockListAnswerIsStrict()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    throughBothParsers(body, [&](JsonView root, const QString& parser) {
        QString got;
        try {
            const ProductListResponse answer = ProductListResponse::fromJson(root);
            // QString::number writes a double with six significant digits by default. 1250.75 just
            // fits; a row with a longer total would show a rounded value.
            got = QString::number(answer.totalStockValue) + u':' + names(answer.data);
        } catch (const JsonError& e) {
            got = e.message();
        }
        QVERIFY2(got == expected, qPrintable(parser + QStringLiteral(": ") + got));
    });
}

// Expected is the exact JSON text, so the order of the keys and the quoting of numbers as texts
// are part of what is checked.
void TestProductRecords::stockRowWriter_data()
{
    QTest::addColumn<StockDataModel>("row");
    QTest::addColumn<QString>("expected");

    // Sets every field but serialNumbers, and the expected text has no serial_numbers key: an
    // unset value is left out, not written as null.
    StockDataModel full;
    full.stockId = "41";
    full.batchNo = "P-1";
    full.warehouseId = "2";
    full.productStock = "10";
    full.exclusivePrice = "100.00";
    full.inclusivePrice = "105.00";
    full.profitPercent = "20.00";
    full.productSalePrice = "126.00";
    full.productWholeSalePrice = "120.00";
    full.productDealerPrice = "118.00";
    full.mfgDate = "2025-01-31 00:00:00.000";
    full.expireDate = "2026-01-31 00:00:00.000";
    full.variantName = "XL";
    full.variationData = QList<Json> { Json { { "Size", "XL" } } };
    QTest::newRow("every key in order")
        << full
        << R"({"stock_id":"41","batch_no":"P-1","warehouse_id":"2","productStock":"10","exclusive_price":"100.00",)"
           R"("inclusive_price":"105.00","profit_percent":"20.00","productSalePrice":"126.00",)"
           R"("productWholeSalePrice":"120.00","productDealerPrice":"118.00","mfg_date":"2025-01-31 00:00:00.000",)"
           R"("expire_date":"2026-01-31 00:00:00.000","variant_name":"XL","variation_data":[{"Size":"XL"}]})";

    // Tells the kinds of emptiness apart: an empty text, the text "null" and empty serial numbers
    // are left out, but an empty variation list is written as []. "Infinity" becomes "0" and is
    // not left out, so the margin is still sent.
    StockDataModel sparse;
    sparse.batchNo = "";
    sparse.productStock = "5";
    sparse.profitPercent = "Infinity";
    sparse.productSalePrice = "null";
    sparse.serialNumbers = Json("");
    sparse.variationData = QList<Json> {};
    QTest::newRow("add mode: no stock id; empty, null texts left out; an infinite margin is 0")
        << sparse << R"({"productStock":"5","profit_percent":"0","variation_data":[]})";

    StockDataModel negative;
    negative.profitPercent = "-Infinity";
    negative.serialNumbers = Json::array({ "S1" });
    QTest::newRow("a negative infinite margin is 0 too; serial numbers kept when given")
        << negative << R"({"profit_percent":"0","serial_numbers":["S1"]})";
}

void TestProductRecords::stockRowWriter()
{
    QFETCH(StockDataModel, row);
    QFETCH(QString, expected);
    // toJson keeps insertion order in its text form, so this comparison would also catch a key
    // that moved.
    QCOMPARE(toQString(toJsonText(row.toJson())), expected);
}

// A combo component follows the opposite rule to a stock row: the three keys are written whatever
// they hold, the unset quantity as null and the empty price as "". Sharing one writer between the
// two types would break one of them.
void TestProductRecords::comboComponentWriterKeepsNulls()
{
    ComboProductModel component;
    component.stockId = "9";
    component.purchasePrice = "";
    QCOMPARE(toQString(toJsonText(component.toJson())), QStringLiteral(R"({"stock_id":"9","quantity":null,"purchase_price":""})"));
}

// Each row gives a model, whether it is an update, and the form as "name=value" lines. Models are
// filled with values that must not be sent as well as those that must, so the expected text also
// proves what is left out.
void TestProductRecords::saveFields_data()
{
    QTest::addColumn<CreateProductModel>("model");
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("expected");

    // brandId, alertQty and productDiscount are set to "" or "null" and so yield no field. The
    // warranty has a duration but no unit, for which "days" is filled in.
    CreateProductModel single;
    single.name = "Green Tea";
    single.categoryId = "4";
    single.brandId = "";
    single.code = "100042";
    single.alertQty = "null";
    single.unitId = "1";
    single.vatId = "2";
    single.vatType = "exclusive";
    single.vatAmount = "5";
    single.productType = "single";
    single.productManufacturer = "0902";
    single.productDiscount = "";
    StockDataModel row;
    row.batchNo = "100042-1";
    row.productStock = "10";
    // Passes through the stock row's own writer, so the form holds "0" here as well.
    row.profitPercent = "Infinity";
    single.stocks = { row };
    single.warrantyDuration = "6";
    QTest::newRow("single create: present fields only, stocks as compact JSON, warranty unit days")
        << single << false
        << "productName=Green Tea\ncategory_id=4\nunit_id=1\nproductCode=100042\nproduct_type=single\n"
           "vat_type=exclusive\nvat_id=2\nvat_amount=5\nproductManufacturer=0902\n"
           R"(stocks=[{"batch_no":"100042-1","productStock":"10","profit_percent":"0"}])"
           "\n"
           R"(warranty_guarantee_info={"warranty_duration":"6","warranty_unit":"days"})";

    // "Variant" with a capital is still treated as the variant type, since variation_ids is sent,
    // while product_type goes out as spelled. The combo values are set on purpose and must not
    // appear for this type.
    CreateProductModel variant;
    variant.productId = "12";
    variant.name = "Shirt";
    variant.productType = "Variant";
    variant.variationIds = QStringList { "3", "7" };
    StockDataModel v1;
    v1.stockId = "41";
    v1.variantName = "S";
    // Has no stock id, so its JSON carries no stock_id key, next to v1 which has one; one update
    // can mix both.
    StockDataModel v2;
    v2.variantName = "M";
    variant.stocks = { v1, v2 };
    variant.guaranteeDuration = "1";
    variant.guaranteeUnit = "Years";
    variant.comboProducts = QList<ComboProductModel> { ComboProductModel {} };
    variant.comboProfitPercent = "10";
    QTest::newRow("variant update: _method first, ids, no combo parts")
        << variant << true
        << "_method=put\nproductName=Shirt\nproduct_type=Variant\n"
           R"(stocks=[{"stock_id":"41","variant_name":"S"},{"variant_name":"M"}])"
           "\n"
           R"(variation_ids=["3","7"])"
           "\n"
           R"(warranty_guarantee_info={"guarantee_duration":"1","guarantee_unit":"Years"})";

    // An empty list of ids sends no variation_ids field rather than "[]".
    CreateProductModel variantNoIds;
    variantNoIds.productType = "variant";
    variantNoIds.variationIds = QStringList {};
    QTest::newRow("variant without ids chosen sends none") << variantNoIds << false << "product_type=variant";

    // variationIds is filled but belongs to another type, so it isn't sent. The two durations are
    // empty texts, which leaves the warranty with nothing to say and drops that field too.
    CreateProductModel combo;
    combo.productType = "combo";
    ComboProductModel part;
    part.stockId = "9";
    part.quantity = "2";
    part.purchasePrice = "10.5";
    combo.comboProducts = QList<ComboProductModel> { part };
    combo.comboProfitPercent = "25.00";
    combo.comboSalePrice = "26.25";
    combo.variationIds = QStringList { "3" };
    combo.warrantyDuration = "";
    combo.guaranteeDuration = "";
    QTest::newRow("combo: components, then margin and sale price; no stocks, no warranty")
        << combo << false
        << "product_type=combo\n"
           R"(combo_products=[{"stock_id":"9","quantity":"2","purchase_price":"10.5"}])"
           "\nprofit_percent=25.00\nproductSalePrice=26.25";

    // Margin and sale price are set, yet they go out together with the components or not at all:
    // an empty component list suppresses the three of them.
    CreateProductModel emptyCombo;
    emptyCombo.productType = "combo";
    emptyCombo.comboProducts = QList<ComboProductModel> {};
    emptyCombo.comboProfitPercent = "25.00";
    emptyCombo.comboSalePrice = "26.25";
    QTest::newRow("combo without components sends no combo parts") << emptyCombo << false << "product_type=combo";
}

void TestProductRecords::saveFields()
{
    QFETCH(CreateProductModel, model);
    QFETCH(bool, update);
    QFETCH(QString, expected);
    QCOMPARE(fields(productFormFields(model, update)), expected);
}

// "notZero=all" means that no flag reads as "0"; otherwise the flags that do are listed with a
// leading minus. The two questions aren't opposites: an unset flag is neither "1" nor "0".
void TestProductRecords::settingsRead_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    // Shown as: the flags that are on ("1"), then those not "0", then the error if any.
    QTest::newRow("empty modules: the defaults apply")
        << QByteArray(R"({"message":"ok","data":{"modules":{}}})")
        << "one=show_vat_id,show_vat_type,show_product_type_combo,show_rack,show_shelf,show_guarantee,show_warranty "
           "notZero=all";
    // Defaults belong to the modules object. Without that object nothing is on, where an empty one
    // turns seven flags on.
    QTest::newRow("no modules: no flag at all, the defaults do not apply")
        << QByteArray(R"({"data":{"created_at":"2025-01-01"}})") << "one= notZero=all";
    QTest::newRow("no data") << QByteArray(R"({"message":"ok"})") << "one= notZero=all";
    // show_vat_id is "" and show_product_code "true": neither counts as "1", and neither counts as
    // "0". show_warranty is null and takes its default, as does show_vat_type, which is missing.
    QTest::newRow("texts kept as sent: an empty vat id is not 0, true is not 1")
        << QByteArray(R"({"data":{"modules":{"show_vat_id":"","show_product_code":"true","show_rack":"0",)"
                      R"("show_product_manufacturer":"0","show_batch_no":"1","show_warranty":null}}})")
        << "one=show_vat_type,show_batch_no,show_product_type_combo,show_shelf,show_guarantee,show_warranty "
           "notZero=-show_product_manufacturer,-show_rack";
    QTest::newRow("a flag sent as a number fails the whole answer")
        << QByteArray(R"({"data":{"modules":{"show_product_code":1}}})")
        << "Member \"show_product_code\" of Modules: expected a text, got an integer";
    QTest::newRow("a message that is not a text fails")
        << QByteArray(R"({"message":5})") << "Member \"message\" of GetProductSettingModel: expected a text, got an integer";
    QTest::newRow("data that is not an object fails")
        << QByteArray(R"({"data":[]})") << "Member \"data\" of GetProductSettingModel: expected an object, got an array";
    QTest::newRow("modules that are not an object fail")
        << QByteArray(R"({"data":{"modules":"1"}})") << "Member \"modules\" of Data: expected an object, got a text";
    QTest::newRow("a date of another kind fails")
        << QByteArray(R"({"data":{"updated_at":1}})") << "Member \"updated_at\" of Data: expected a text, got an integer";
}

void TestProductRecords::settingsRead()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    // This order decides the order of both lists in the result, so the expected texts must follow
    // it and not the order of the keys in the body.
    static const char* const flags[] = { "show_product_name", "show_product_code", "show_product_stock",
        "show_product_manufacturer", "show_vat_id", "show_vat_type", "show_batch_no", "show_product_type_single",
        "show_product_type_variant", "show_product_type_combo", "show_rack", "show_shelf", "show_guarantee",
        "show_warranty" };
    throughBothParsers(body, [&](JsonView root, const QString& parser) {
        QString got;
        try {
            const GetProductSettingModel settings = GetProductSettingModel::fromJson(root);
            QStringList one;
            QStringList zero;
            for (const char* flag : flags) {
                if (settings.isOne(flag))
                    one.append(QString::fromLatin1(flag));
                if (!settings.isNotZero(flag))
                    zero.append(u'-' + QString::fromLatin1(flag));
            }
            got = QStringLiteral("one=") + one.join(u',') + QStringLiteral(" notZero=") + (zero.isEmpty() ? QStringLiteral("all") : zero.join(u','));
        } catch (const JsonError& e) {
            // Replaces the whole text, so a row with an error expects the message alone, without
            // the "one=" part.
            got = e.message();
        }
        QVERIFY2(got == expected, qPrintable(parser + QStringLiteral(": ") + got));
    });
}

// Two flags go in and 40 keys come out: the writer gives each known key its fixed place and fills
// in what wasn't fetched.
void TestProductRecords::settingsWriteInOrder()
{
    const Json body = parseJson(R"({"message":"ok","data":{"modules":{"show_product_code":"1","variant_name":"v"},"updated_at":"x"}})");
    const GetProductSettingModel settings = GetProductSettingModel::fromJson(body);
    const Json written = settings.toJson();
    QStringList keys;
    for (const auto& [key, value] : written["data"]["modules"].items())
        keys.append(QString::fromStdString(key));
    QCOMPARE(keys.size(), 40);
    // variant_name lies between two flags, so the order is neither alphabetical nor that of the
    // body.
    QCOMPARE(keys.mid(0, 3), (QStringList { "show_product_name", "variant_name", "show_product_code" }));
    QCOMPARE(keys.indexOf("show_warehouse"), keys.indexOf("show_vat_id") + 1);
    QCOMPARE(keys.last(), QStringLiteral("show_warranty"));
    // show_rack wasn't in the body but has a default, so it is written as "1". show_product_stock
    // has none and is written as null, which keeps the two cases apart when the text is read
    // again.
    QCOMPARE(toQString(toJsonText(written["data"]["modules"]["show_rack"])), QStringLiteral(R"("1")"));
    QCOMPARE(toQString(toJsonText(written["data"]["modules"]["show_product_stock"])), QStringLiteral("null"));
    QCOMPARE(toQString(toJsonText(written["data"]["created_at"])), QStringLiteral("null"));
    // Written back and read again, nothing changes.
    QCOMPARE(GetProductSettingModel::fromJson(written), settings);
}

void TestProductRecords::offeredProductTypes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    // Combo has a default of "1" while single and variant have none, so a shop that has saved
    // nothing yet is offered combo.
    QTest::newRow("empty modules: combo alone") << QByteArray(R"({"data":{"modules":{}}})") << "combo";
    QTest::newRow("no modules: single alone") << QByteArray(R"({})") << "single";
    // The flags are given in reverse, which shows that the order offered is fixed and doesn't
    // depend on the body.
    QTest::newRow("all, in order")
        << QByteArray(R"({"data":{"modules":{"show_product_type_combo":"1","show_product_type_variant":"1","show_product_type_single":"1"}}})")
        << "single,variant,combo";
    // Turning combo off leaves no type, and single is the fallback, so the list is never empty in
    // these cases.
    QTest::newRow("none on: single alone")
        << QByteArray(R"({"data":{"modules":{"show_product_type_combo":"0"}}})") << "single";
}

void TestProductRecords::offeredProductTypes()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QStringList got;
    // The namespace is needed: inside this slot the bare name would find the slot itself.
    for (ProductType type : settings::offeredProductTypes(GetProductSettingModel::fromJson(parseJson(body))))
        got.append(productTypeName(type));
    QCOMPARE(got.join(u','), expected);
}

// A row's key and its label are separate things. The key is what setOn and stringFromBool look up,
// the label is what gets shown, and the row's index ties them together, so moving a row changes
// both lists below.
void TestProductRecords::switchTableRowsAndLabels()
{
    const auto& rows = settings::productSettingSwitches();
    // The cast to std::size_t matches the type of size(), as QCOMPARE wants both sides to be of
    // one type.
    QCOMPARE(rows.size(), std::size_t(29));
    QStringList keys;
    for (const auto& row : rows)
        keys.append(QString::fromLatin1(row.rowKey));
    QCOMPARE(keys,
        (QStringList { "Product Code", "Product Stock", "Sale", "Dealer", "Wholesale Price", "Unit", "Brand", "Category",
            "Manufacturer", "Image", "Show Expire Date", "Low Stock Alert", "Vat Id", "Vat Type", "Exclusive Price",
            "Inclusive Price", "Profit Percent", "Batch No", "Show Manufacture Date", "Model", "Show Single",
            "Show Combo", "Show Variant", "Show Action", "Warehouse", "Rack", "Shelf", "Guarantee", "Warranty" }));

    const S s = S::load(QStringLiteral("en"));
    QStringList labels;
    for (std::size_t i = 0; i < rows.size(); ++i)
        labels.append(settings::productSettingLabel(s, i));
    // Several labels differ from their keys: "Sale" shows as "Sale Price" and "Manufacturer" as
    // "HSN Code".
    QCOMPARE(labels,
        (QStringList { "Product Code", "Product Stock", "Sale Price", "Dealer price", "WholeSale Price", "Unit", "Brand",
            "Category", "HSN Code", "Image", "Show Expire Date", "Low Stock Alert", "Vat Id", "vatType",
            "exclusivePrice", "inclusivePrice", "Profit Percent", "Batch No.", "Manufacture Date", "Model",
            "Show Single", "Show Combo", "Show Variant", "Show Action", "Warehouse", "Rack", "Shelf", "Guarantee",
            "Warranty" }));
    // The HSN Code row reads the same in every language.
    QCOMPARE(settings::productSettingLabel(S::load(QStringLiteral("de")), 8), QStringLiteral("HSN Code"));
}

// Expected holds the keys of the rows that are on, in table order. Manufacturer, Vat Id and Vat
// Type are on unless their flag is "0"; the other rows are on just when theirs is "1".
void TestProductRecords::switchesStartFromFlags_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no modules: only HSN Code, Vat Id and Vat Type")
        << QByteArray(R"({})") << "Manufacturer,Vat Id,Vat Type";
    QTest::newRow("empty modules: the flags' defaults count")
        << QByteArray(R"({"data":{"modules":{}}})")
        << "Manufacturer,Vat Id,Vat Type,Show Combo,Rack,Shelf,Guarantee,Warranty";
    // "true" leaves Product Code off, while "yes" and "" leave Manufacturer and Vat Type on. The
    // flags with a default of "1" are set to "0" so that they don't add rows of their own.
    QTest::newRow("only 1 is on, only 0 is off for the three")
        << QByteArray(R"({"data":{"modules":{"show_product_code":"true","show_product_stock":"1","show_vat_id":"0",)"
                      R"("show_vat_type":"","show_product_manufacturer":"yes","show_rack":"0","show_shelf":"0",)"
                      R"("show_guarantee":"0","show_warranty":"0","show_product_type_combo":"0"}}})")
        << "Product Stock,Manufacturer,Vat Type";
}

void TestProductRecords::switchesStartFromFlags()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    const GetProductSettingModel fetched = GetProductSettingModel::fromJson(parseJson(body));
    // The first row has no modules, so fromModules has to cope with settings that lack them.
    const auto switches = settings::ProductSettingSwitches::fromModules(fetched.modules());
    QStringList on;
    for (std::size_t i = 0; i < settings::kProductSettingSwitchCount; ++i) {
        if (switches.isOn(i))
            on.append(QString::fromLatin1(settings::productSettingSwitches()[i].rowKey));
    }
    QCOMPARE(on.join(u','), expected);
}

// Walks one editing session: fetch, start the switches, change some, build the update and look at
// the fields sent.
void TestProductRecords::switchesSaveModel()
{
    const GetProductSettingModel fetched = GetProductSettingModel::fromJson(parseJson(
        R"({"data":{"modules":{"default_expired_date":"30","expire_date_type":"days","default_sale_price":"9.5"}}})"));
    auto switches = settings::ProductSettingSwitches::fromModules(fetched.modules());
    QCOMPARE(switches.defaultSalePrice, QStringLiteral("9.5"));
    // A null and an empty QString compare equal, so this accepts either for a price that wasn't
    // fetched.
    QCOMPARE(switches.defaultDealerPrice, QString());
    QVERIFY(switches.anyProductTypeOn()); // combo by default
    switches.setOn(u"Show Combo", false);
    QVERIFY(!switches.anyProductTypeOn());
    switches.setOn(u"Show Variant", true);
    switches.setOn(u"Batch No", true);
    // An unknown key is ignored without an error and reads back as "0" below, so a misspelt key in
    // calling code goes unnoticed.
    switches.setOn(u"No Such Row", true);
    QCOMPARE(switches.stringFromBool(u"Show Variant"), QStringLiteral("1"));
    QCOMPARE(switches.stringFromBool(u"Show Combo"), QStringLiteral("0"));
    QCOMPARE(switches.stringFromBool(u"No Such Row"), QStringLiteral("0"));

    // The fetched modules are passed in a second time because the date settings are taken from
    // them, not from the switches.
    const FormFields sent = switches.toUpdateModel(fetched.modules()).toFields();
    // The 29 switches, show_product_name, which has no switch, and four date settings make 34. The
    // default_sale_price fetched above isn't among them.
    QCOMPARE(sent.size(), 34);
    QStringList names;
    for (const auto& field : sent)
        names.append(field.first);
    QCOMPARE(names,
        (QStringList { "show_product_name", "show_product_code", "show_product_stock", "show_product_sale_price",
            "show_product_dealer_price", "show_product_wholesale_price", "show_product_unit", "show_product_brand",
            "show_product_category", "show_product_manufacturer", "show_product_image", "show_expire_date",
            "show_alert_qty", "show_vat_id", "show_vat_type", "show_exclusive_price", "show_inclusive_price",
            "show_profit_percent", "show_batch_no", "show_mfg_date", "show_model_no", "show_product_type_single",
            "show_product_type_variant", "show_action", "default_expired_date", "default_mfg_date",
            "expire_date_type", "mfg_date_type", "show_product_type_combo", "show_warehouse", "show_rack",
            "show_shelf", "show_guarantee", "show_warranty" }));
    // A field that isn't there gives "<missing>", so the comparison fails with a readable text
    // instead of matching an empty value.
    const auto value = [&sent](const QString& name) {
        for (const auto& field : sent) {
            if (field.first == name)
                return field.second;
        }
        return QStringLiteral("<missing>");
    };
    // Sent as "1" though no row of the switch table stands for it.
    QCOMPARE(value("show_product_name"), QStringLiteral("1"));
    QCOMPARE(value("show_batch_no"), QStringLiteral("1"));
    QCOMPARE(value("show_product_type_variant"), QStringLiteral("1"));
    QCOMPARE(value("show_product_type_combo"), QStringLiteral("0"));
    // Never fetched and never switched: Vat Id started on because its flag wasn't "0", and that
    // state is now sent as an explicit "1".
    QCOMPARE(value("show_vat_id"), QStringLiteral("1"));
    // The date settings go back as fetched; those not fetched stay "0".
    QCOMPARE(value("default_expired_date"), QStringLiteral("30"));
    QCOMPARE(value("expire_date_type"), QStringLiteral("days"));
    QCOMPARE(value("default_mfg_date"), QStringLiteral("0"));
    QCOMPARE(value("mfg_date_type"), QStringLiteral("0"));
    // Without fetched settings all four are "0".
    const FormFields bare = switches.toUpdateModel(nullptr).toFields();
    // Position 24, counted from zero, is default_expired_date in the list of names above, which
    // was "30" with the fetched settings. A field added ahead of it shifts the number.
    QCOMPARE(bare.at(24).second, QStringLiteral("0"));
}

void TestProductRecords::devServerFixtureReads()
{
    // The fixture the program is looked at with: every product answer must read as it would from
    // the server, strictly where the stock list reads it.
    QFile file(QStringLiteral(ORVELLA_TEST_DATA_DIR "/dev_server.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Json fixture = parseJson(file.readAll());
    // The fixture files its answers under method and path. The body is turned back into bytes
    // because both decoders take the raw answer.
    const QByteArray list = toJsonBytes(fixture["GET /api/v1/products"]["body"]);
    const QList<Product> all = decodeAllProducts(list);
    QCOMPARE(all.size(), 4);
    // Equal counts from both decoders show that the lenient one dropped nothing: the strict one
    // would have thrown on any element it couldn't read.
    QCOMPARE(decodeProductListResponse(list).data.size(), 4);
    QCOMPARE(all.at(1).totalStock(), 12.5);
    QCOMPARE(all.at(2).type(), ProductType::combo);
    const auto settings = GetProductSettingModel::fromJson(fixture["GET /api/v1/product-settings"]["body"]);
    // The variable has the same name as the namespace, which works because a name in front of "::"
    // is looked up among namespaces and types, not variables.
    QCOMPARE(settings::offeredProductTypes(settings).size(), 3);
}

// Runs with a QCoreApplication, so no display is needed. The moc file has to be included at the
// end because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProductRecords)
#include "test_product_records.moc"
