/*
 * Runs the product providers and repositories against a fake HTTP server and checks what was sent,
 * what came back and what the user was shown. A typical test scripts one answer per method and
 * path on the fixture's server, awaits a provider future or a repository call, then compares the
 * result, the recorded request and the ordered list of overlay or page events. Table-driven tests
 * keep their answers and expectations in the matching _data slot, while outcome(), names() and
 * parts() turn lists, errors and multipart bodies into short comparable texts. A fixture is built
 * inside the test body, so server scripts, session counters and cached provider values start fresh
 * for each row. Answers have to be scripted before the call that triggers the request.
 */
#include "support/client_session_fixture.h"
#include "support/request_barrier.h"

#include "catalogue/logic/catalogue_providers.h"
#include "core/crud/error_text.h"
#include "core/net/api_error.h"
#include "products/logic/product_list_refresh.h"
#include "products/logic/product_providers.h"
#include "products/logic/product_repo.h"
#include "products/logic/product_setting_repo.h"
#include "products/logic/product_settings_save.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace orvella;
using namespace orvella::products;
using test::FakeResponse;

// Test tables store these two types as columns, and QTest::addColumn and QFETCH move them through
// Qt's metatype system. The macro specialises a global template, so it has to stand outside any
// namespace and name the types in full.
Q_DECLARE_METATYPE(orvella::test::FakeResponse)
Q_DECLARE_METATYPE(orvella::products::StockBatchUpdate)

namespace {

QString api(const QString& path)
{
    return ClientSessionFixture::api(path);
}

// Folds both endings of a task into one text, so a table row can expect either a value or a
// failure in the same column. Callers name T explicitly: a lambda or a plain function such as
// names does not let the compiler deduce T through std::function, but it converts once T is fixed.
template <typename T> QString outcome(QCoro::Task<T> task, std::function<QString(const T&)> summary)
{
    try {
        return summary(awaitTask(std::move(task)));
    } catch (const std::exception& e) {
        // A provider that throws "Failed to fetch Products (403)" is compared as "error:Failed to
        // fetch Products (403)". An exception not derived from std::exception is not turned into
        // text and leaves this function.
        return QStringLiteral("error:") + QString::fromUtf8(e.what());
    }
}

// Joins the names in list order, so a comparison also covers order and count. A product without a
// name shows as "-" instead of vanishing: A, none, C gives "A,-,C".
QString names(const QList<Product>& products)
{
    QStringList out;
    for (const Product& p : products)
        out.append(p.productName.value_or(QStringLiteral("-")));
    return out.join(u',');
}

// The multipart parts of a request as name=value lines, a file part as name<filename.
QString parts(const test::RecordedRequest& request)
{
    QStringList out;
    // The separator tells the kinds apart: a text part reads "_method=put", a file part
    // "productPicture<tea.png". File contents are not included, so a test that cares about the
    // bytes has to look at the part's body itself.
    for (const auto& part : request.parts)
        out.append(QString::fromUtf8(part.name) + (part.hasFilename ? u'<' + QString::fromUtf8(part.filename) : u'=' + part.text()));
    return out.join(u'\n');
}

// The smallest product the save tests need, with awkward inputs on purpose. The empty alertQty and
// the sale price "null" are expected to be left out of the request, and the profit "Infinity" is
// expected to go out as "0"; saveSendsItsPartsInOrder() checks all three, so changing a value here
// changes its expected text too.
CreateProductModel singleProduct()
{
    CreateProductModel model;
    model.name = "Green Tea";
    model.code = "100042";
    model.alertQty = "";
    model.productType = "single";
    StockDataModel row;
    row.batchNo = "100042-1";
    row.productStock = "10";
    row.profitPercent = "Infinity";
    row.productSalePrice = "null";
    model.stocks = { row };
    return model;
}

} // namespace

// Qt Test finds the tests through the private slots and runs them in the order declared. A slot
// with a partner named the same plus _data is called once per row of that partner's table; the
// partner itself is not run as a test.
class TestProductRepo final : public QObject {
    Q_OBJECT

private slots:
    void allProducts_data();
    void allProducts();
    void productProviderKeepsItsValueWhileReloading();
    void bothListsReadOneAnswer_data();
    void bothListsReadOneAnswer();
    void stockList_data();
    void stockList();
    void details_data();
    void details();
    void detailsAreKeptPerId();
    void save_data();
    void save();
    void saveSendsItsPartsInOrder();
    void saveReportsAnUnreadablePicture();
    void generateProductCode_data();
    void generateProductCode();
    void settingsFetch_data();
    void settingsFetch();
    void settingsSave_data();
    void settingsSave();
    void settingsSaveSendsEveryFieldInOrder();
    void deleteProduct_data();
    void deleteProduct();
    void deleteProductWithoutPermissionSendsNothing();
    void addStock_data();
    void addStock();
    void addStockSendsTexts();
    void deleteStock_data();
    void deleteStock();
    void updateVariation_data();
    void updateVariation();
    void stockWritesSignOutOnceOn401();
    void refreshRunsOnceWithinItsGuard();
};

void TestProductRepo::allProducts_data()
{
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<QString>("expected");

    // Reading the product list is lenient per entry: 7 is not an object and B has a text where its
    // stocks belong, so both are dropped and the list still loads as "A,C".
    QTest::newRow("the products under data")
        << FakeResponse::json(R"({"data":[{"productName":"A"},7,{"productName":"B","stocks":"x"},{"productName":"C"}]})")
        << "A,C";
    QTest::newRow("a bare list") << FakeResponse::json(R"([{"productName":"A"}])") << "A";
    QTest::newRow("another status") << FakeResponse::json(403, R"({"message":"no"})")
                                    << "error:Failed to fetch Products (403)";
    // The status decides before the body is read, so an HTML page with 503 reports the status and
    // not a JSON error.
    QTest::newRow("a maintenance page") << FakeResponse::html(503, "<html><body>down</body></html>")
                                        << "error:Failed to fetch Products (503)";
    // Leniency stops at the entries. When "data" itself has the wrong type there is no list to
    // salvage, and the whole read fails.
    QTest::newRow("data that is not a list")
        << FakeResponse::json(R"({"data":"none"})")
        << "error:Member \"data\" of product list: expected an array, got a text";
}

void TestProductRepo::allProducts()
{
    QFETCH(FakeResponse, answer);
    QFETCH(QString, expected);
    ClientSessionFixture f;
    f.server.on("GET", api("/products"), answer);
    // The result is folded into a text before the header checks, so those checks also run for the
    // rows that fail: the token and the Accept header go out whatever the answer is.
    const QString got = outcome<QList<Product>>(f.container.future(productProvider), names);
    QCOMPARE(got, expected);
    QCOMPARE(f.server.lastRequest().header("Authorization"), QByteArray("Bearer tok"));
    QCOMPARE(f.server.lastRequest().header("Accept"), QByteArray("application/json"));
}

// Follows one watcher through a first load, a slow reload and a failed reload. The value has to
// stay readable throughout, so that a screen can go on showing the old list.
void TestProductRepo::productProviderKeepsItsValueWhileReloading()
{
    ClientSessionFixture f;
    f.server.on("GET", api("/products"), FakeResponse::json(R"({"data":[{"productName":"A"}]})"));
    QObject screen;
    QList<state::AsyncValue<QList<Product>>> seen;
    // The callback appends the states it is told about, so the later waits look at seen.last() and
    // do not ask the container.
    auto watch = f.container.watch(productProvider, &screen,
        [&seen](const state::AsyncValue<QList<Product>>& value) { seen.append(value); });
    QVERIFY(test::waitUntil([&] { return !seen.isEmpty() && seen.last().hasData(); }));

    // The delay keeps the reload open long enough for the refreshing state to be observed. With an
    // immediate answer, B could arrive between two looks and the wait for isRefreshing() would
    // miss its moment.
    f.server.on("GET", api("/products"), FakeResponse::json(R"({"data":[{"productName":"B"}]})").withDelay(100));
    f.container.invalidate(productProvider);
    QVERIFY(test::waitUntil([&] { return seen.last().isRefreshing(); }));
    // While refreshing, value() still gives the list from before, here A.
    QCOMPARE(names(*seen.last().value()), QStringLiteral("A"));
    // This wait ends with the new answer because hasData() is not true during the refresh. If it
    // were, the wait would end at once and the next line would find A.
    QVERIFY(test::waitUntil([&] { return seen.last().hasData(); }));
    QCOMPARE(names(*seen.last().value()), QStringLiteral("B"));

    // A failed reload keeps the list it had.
    f.server.on("GET", api("/products"), FakeResponse::json(500, R"({})"));
    f.container.refresh(productProvider);
    QVERIFY(test::waitUntil([&] { return seen.last().hasError(); }));
    QCOMPARE(seen.last().errorMessage(), QStringLiteral("Failed to fetch Products (500)"));
    // An error state can carry a value too: hasError() is true and value() is still B, the last
    // list that loaded.
    QCOMPARE(names(*seen.last().value()), QStringLiteral("B"));
}

// Each row gives one body and two expectations, since the two lists judge the same answer
// differently: the product list drops an entry it cannot read, while the stock list fails as a
// whole. "error:*" accepts any error text.
void TestProductRepo::bothListsReadOneAnswer_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("products");
    QTest::addColumn<QString>("stockList");
    QTest::newRow("every product reads")
        << QByteArray(R"({"total_stock_value":1520,"data":[{"productName":"A"},{"productName":"B"}]})") << "A,B"
        << "1520:A,B";
    // The second product has a number as its rack name. The product list goes on with A, but the
    // stock list fails, because its total of 1520 would no longer match the products shown.
    QTest::newRow("one product does not read")
        << QByteArray(R"({"total_stock_value":1520,"data":[{"productName":"A"},{"rack":{"name":1}}]})") << "A"
        << "error:Member \"name\" of RackData: expected a text, got an integer";
    QTest::newRow("no stock value") << QByteArray(R"({"data":[{"productName":"A"}]})") << "A"
                                    << "error:Member \"total_stock_value\" of ProductListResponse: expected a number, got null";
    // A bare array is enough for the product list. The stock list also needs the total, which only
    // an object can hold.
    QTest::newRow("a bare list") << QByteArray(R"([{"productName":"A"}])") << "A"
                                 << "error:ProductListResponse: expected an object, got an array";
    // The wording of a JSON parser error is not pinned here, only that both lists report one.
    QTest::newRow("not JSON") << QByteArray("ok") << "error:*" << "error:*";
}

// The product list and the stock list watched (and refreshed) together send one request, and
// read one decoding of it: the same records where both read them. An answer with the same
// bytes is not decoded again: the lists keep their very records.
void TestProductRepo::bothListsReadOneAnswer()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, products);
    QFETCH(QString, stockList);
    ClientSessionFixture f;
    f.server.on("GET", api("/products"), FakeResponse::json(body));
    const auto stockSummary = [](const ProductListResponse& r) {
        return QString::number(r.totalStockValue) + u':' + names(r.data);
    };
    const auto check = [](const QString& got, const QString& expected) {
        if (expected == QStringLiteral("error:*"))
            return got.startsWith(QStringLiteral("error:"));
        return got == expected;
    };
    // Round 0 is the first load and round 1 a refresh of both providers with the same bytes. The
    // request count must be round + 1, so 1 and then 2; two lists fetching on their own would give
    // 2 and 4.
    for (int round = 0; round < 2; ++round) {
        // Taken before the refresh, so that round 1 can compare the records held earlier with
        // those held afterwards.
        const auto before = f.container.read(productProvider).value();
        if (round > 0) {
            f.container.refresh(productProvider);
            f.container.refresh(productListProvider);
        }
        // Both futures are taken before either is awaited, so the two reads overlap. Awaiting the
        // first before asking for the second would no longer test that reads made together share a
        // request.
        auto listTask = f.container.future(productProvider);
        auto stockTask = f.container.future(productListProvider);
        const QString gotProducts = outcome<QList<Product>>(std::move(listTask), names);
        const QString gotStock = outcome<ProductListResponse>(std::move(stockTask), stockSummary);
        QVERIFY2(check(gotProducts, products), qPrintable(gotProducts));
        QVERIFY2(check(gotStock, stockList), qPrintable(gotStock));
        QCOMPARE(f.server.requestsTo("GET", api("/products")).size(), round + 1);

        const auto list = f.container.read(productProvider);
        const auto stock = f.container.read(productListProvider);
        // Equal constData() pointers mean that both lists share one buffer, which equal contents
        // would not prove. constData() is used because it never detaches a QList. Rows where
        // either side failed have nothing to compare.
        if (list.hasData() && stock.hasData())
            QCOMPARE(stock.value()->data.constData(), list.value()->constData());
        // An empty list may have no buffer at all, so its pointer would say nothing about sharing;
        // such a list is skipped.
        if (round > 0 && before && list.hasData() && !before->isEmpty())
            QCOMPARE(list.value()->constData(), before->constData());
    }

    // Other bytes are another answer, decoded anew.
    if (f.container.read(productProvider).hasData()) {
        // The copy keeps the old buffer alive during the refresh. Without it the buffer could be
        // freed and the new list placed at the same address, and the pointer comparison below
        // would fail by chance.
        const QList<Product> old = *f.container.read(productProvider).value();
        f.server.on("GET", api("/products"), FakeResponse::json(R"({"data":[{"productName":"C"}]})"));
        f.container.refresh(productProvider);
        QCOMPARE(outcome<QList<Product>>(f.container.future(productProvider), names), QStringLiteral("C"));
        QVERIFY(f.container.read(productProvider).value()->constData() != old.constData());
    }
}

void TestProductRepo::stockList_data()
{
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("total and products")
        << FakeResponse::json(R"({"total_stock_value":1520,"data":[{"productName":"A"},{"productName":"B"}]})")
        << "1520:A,B";
    // The same body loads as "A" in the product list; read through productListProvider it has to
    // fail, since this reading does not drop entries.
    QTest::newRow("one bad member fails the answer")
        << FakeResponse::json(R"({"total_stock_value":1520,"data":[{"productName":"A"},{"rack":{"name":1}}]})")
        << "error:Member \"name\" of RackData: expected a text, got an integer";
    // The text differs from the product list's by one letter: "products" here, "Products" there.
    // Each provider words its own failure although they share the request.
    QTest::newRow("another status")
        << FakeResponse::json(500, R"({"message":"x"})") << "error:Failed to fetch products (500)";
}

void TestProductRepo::stockList()
{
    QFETCH(FakeResponse, answer);
    QFETCH(QString, expected);
    ClientSessionFixture f;
    f.server.on("GET", api("/products"), answer);
    const QString got = outcome<ProductListResponse>(f.container.future(productListProvider),
        [](const ProductListResponse& r) { return QString::number(r.totalStockValue) + u':' + names(r.data); });
    QCOMPARE(got, expected);
}

// The overlay column holds the exact order of events, because one failed fetch is reported in two
// steps: first the server's message, then the exception that carries it on.
void TestProductRepo::details_data()
{
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("overlay");

    QTest::newRow("the product under data")
        << FakeResponse::json(R"({"data":{"id":12,"productName":"Tea"}})") << "12:Tea" << QStringList { "dismiss" };
    // The message is shown as it came, then thrown as an exception, which the outer step shows
    // again with "Error: Exception: " in front. Both steps dismiss first, which gives four events.
    QTest::newRow("not found with a message")
        << FakeResponse::json(404, R"({"message":"Product not found"})") << "error:Error: Exception: Product not found"
        << QStringList { "dismiss", "toast-error:Product not found", "dismiss",
               "toast-error:Error: Exception: Product not found" };
    QTest::newRow("a refusal without a message")
        << FakeResponse::json(500, R"({})") << "error:Error: Exception: Failed to fetch details"
        << QStringList { "dismiss", "toast-error:Failed to fetch details", "dismiss",
               "toast-error:Error: Exception: Failed to fetch details" };
    // The answer arrives with a good status, so there is no refusal to show and the first dismiss
    // has no toast after it. Reading the body then throws, and only the outer step reports it:
    // three events, not four.
    QTest::newRow("data that is not an object")
        << FakeResponse::json(R"({"data":[]})")
        << "error:Error: Member \"data\" of product details: expected an object, got an array"
        << QStringList { "dismiss", "dismiss", "toast-error:Error: Member \"data\" of product details: expected an object, got an array" };
}

void TestProductRepo::details()
{
    QFETCH(FakeResponse, answer);
    QFETCH(QString, expected);
    QFETCH(QStringList, overlay);
    ClientSessionFixture f;
    f.server.on("GET", api("/products/12"), answer);
    // A missing id shows as -1 and a missing name as "-", so an incomplete product gives a
    // readable mismatch.
    const QString got = outcome<Product>(f.container.future(fetchProductDetails(QStringLiteral("12"))),
        [](const Product& p) { return QString::number(p.id.value_or(-1)) + u':' + p.productName.value_or("-"); });
    QCOMPARE(got, expected);
    QCOMPARE(f.overlay->events, overlay);
}

// The provider is a family keyed by product id: each id has its own cached value and its own
// refresh.
void TestProductRepo::detailsAreKeptPerId()
{
    ClientSessionFixture f;
    f.server.on("GET", api("/products/12"), FakeResponse::json(R"({"data":{"productName":"Tea"}})"));
    f.server.on("GET", api("/products/13"), FakeResponse::json(R"({"data":{"productName":"Rice"}})"));
    QCOMPARE(awaitTask(f.container.future(fetchProductDetails(QStringLiteral("12")))).productName, QStringLiteral("Tea"));
    QCOMPARE(awaitTask(f.container.future(fetchProductDetails(QStringLiteral("13")))).productName, QStringLiteral("Rice"));
    // Read again with no screen watching: still held, not fetched again.
    QCOMPARE(awaitTask(f.container.future(fetchProductDetails(QStringLiteral("12")))).productName, QStringLiteral("Tea"));
    QCOMPARE(f.server.requestsTo("GET", api("/products/12")).size(), 1);
    f.container.refresh(fetchProductDetails(QStringLiteral("12")));
    // Awaiting the value makes sure the refresh has been answered before the requests are counted.
    // Product 12 then stands at 2 and product 13 still at 1.
    awaitTask(f.container.future(fetchProductDetails(QStringLiteral("12"))));
    QCOMPARE(f.server.requestsTo("GET", api("/products/12")).size(), 2);
    QCOMPARE(f.server.requestsTo("GET", api("/products/13")).size(), 1);
}

void TestProductRepo::save_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QStringList>("overlay");

    // There are two success texts without a server message. A JSON answer lacking one gives
    // "Created successfully!", and an answer that cannot be read as JSON gives "Product created!".
    // Neither turns a 200 or 201 into a failure, since the product is already stored.
    QTest::newRow("created, 201 without a message")
        << false << FakeResponse::json(201, R"({"data":{}})") << true
        << QStringList { "busy:Creating Product...", "dismiss", "toast-ok:Created successfully!" };
    QTest::newRow("created, the server's message")
        << false << FakeResponse::json(200, R"({"message":"Product saved"})") << true
        << QStringList { "busy:Creating Product...", "dismiss", "toast-ok:Product saved" };
    QTest::newRow("created, an answer that is not JSON")
        << false << FakeResponse::text(201, "OK") << true
        << QStringList { "busy:Creating Product...", "dismiss", "toast-ok:Product created!" };
    QTest::newRow("updated, no message")
        << true << FakeResponse::json(200, R"({"message":null})") << true
        << QStringList { "busy:Updating Product...", "dismiss", "toast-ok:Updated successfully!" };
    // A message that is a number cannot be shown as text. The save still counts as done, and the
    // notice is the other fallback, "Product updated!", not the one for a null message.
    QTest::newRow("updated, a message that is not a text")
        << true << FakeResponse::json(200, R"({"message":1})") << true
        << QStringList { "busy:Updating Product...", "dismiss", "toast-ok:Product updated!" };
    QTest::newRow("refused with a message")
        << false << FakeResponse::json(422, R"({"message":"The product name has already been taken."})") << false
        << QStringList { "busy:Creating Product...", "dismiss", "toast-error:The product name has already been taken." };
    QTest::newRow("refused without one")
        << true << FakeResponse::json(422, R"({"errors":{}})") << false
        << QStringList { "busy:Updating Product...", "dismiss", "toast-error:Failed to process product" };
    // Without readable JSON the status is the only detail left to show, so 422 appears in the
    // text.
    QTest::newRow("refused with an answer that is not JSON")
        << false << FakeResponse::html(422, "<html>Unprocessable</html>") << false
        << QStringList { "busy:Creating Product...", "dismiss", "toast-error:Failed with status: 422" };
}

void TestProductRepo::save()
{
    QFETCH(bool, update);
    QFETCH(FakeResponse, answer);
    QFETCH(bool, expected);
    QFETCH(QStringList, overlay);
    ClientSessionFixture f;
    // An update is a POST as well, to the product's own path. Scripting PUT here would leave the
    // request without its answer.
    f.server.on("POST", api(update ? "/products/12" : "/products"), answer);
    ProductRepo repo(f.session, f.overlay.get());
    CreateProductModel model = singleProduct();
    if (update)
        model.productId = "12";
    // Only the chosen branch of the conditional runs, so exactly one of the two saves is sent.
    const bool saved = awaitTask(update ? repo.updateProduct(model) : repo.createProduct(model));
    QCOMPARE(saved, expected);
    QCOMPARE(f.overlay->events, overlay);
}

void TestProductRepo::saveSendsItsPartsInOrder()
{
    ClientSessionFixture f;
    // The directory is deleted with its contents when this object goes out of scope, so it has to
    // live until the upload has been awaited.
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("tea.png"));
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("PNGDATA");
    // Closing flushes the buffered bytes. Without it the upload could read the picture while it is
    // still empty.
    file.close();

    f.server.on("POST", api("/products/12"), FakeResponse::json(R"({"message":"ok"})"));
    ProductRepo repo(f.session, f.overlay.get());
    CreateProductModel model = singleProduct();
    model.productId = "12";
    model.picture = picture;
    model.vatType = "exclusive";
    model.warrantyDuration = "6";
    model.warrantyUnit = "Months";
    QVERIFY(awaitTask(repo.updateProduct(model)));

    const test::RecordedRequest sent = f.server.lastRequest();
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.path, api("/products/12"));
    QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok"));
    QVERIFY(sent.header("Content-Type").startsWith("multipart/form-data; boundary="));
    // The whole list is compared as one text, so order, omissions and extra parts all count. The
    // method override comes first and the picture last. From singleProduct(), the empty alert
    // quantity and the sale price "null" have no entry, and the profit "Infinity" has become "0".
    // The stocks and the warranty travel as JSON texts inside ordinary parts.
    QCOMPARE(parts(sent),
        QStringLiteral("_method=put\nproductName=Green Tea\nproductCode=100042\nproduct_type=single\nvat_type=exclusive\n"
                       R"(stocks=[{"batch_no":"100042-1","productStock":"10","profit_percent":"0"}])"
                       "\n"
                       R"(warranty_guarantee_info={"warranty_duration":"6","warranty_unit":"Months"})"
                       "\nproductPicture<tea.png"));
    // parts() shows only the file name, so the uploaded bytes are checked separately.
    QCOMPARE(sent.part("productPicture")->body, QByteArray("PNGDATA"));
}

// The picture is opened before anything is sent, so a bad path ends in a failed save with no
// request at all. The busy notice is still dismissed before the error is shown.
void TestProductRepo::saveReportsAnUnreadablePicture()
{
    ClientSessionFixture f;
    ProductRepo repo(f.session, f.overlay.get());
    CreateProductModel model = singleProduct();
    model.picture = QStringLiteral("/no/such/folder/tea.png");
    QVERIFY(!awaitTask(repo.createProduct(model)));
    QCOMPARE(f.server.requestCount(), 0);
    QCOMPARE(f.overlay->events.size(), 3);
    QCOMPARE(f.overlay->events.at(1), QStringLiteral("dismiss"));
    // Only the prefix is fixed; the remainder describes the file failure and is not pinned.
    QVERIFY2(f.overlay->events.at(2).startsWith(QLatin1String("toast-error:Network Error: Exception: ")),
        qPrintable(f.overlay->events.at(2)));
}

// Fetching a code never reports an error in these rows. A refusal, a missing "data" and an
// unreadable body all end as an empty optional, without the cause.
void TestProductRepo::generateProductCode_data()
{
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a text") << FakeResponse::json(R"({"data":"P-0042"})") << "P-0042";
    QTest::newRow("a number as its plain text") << FakeResponse::json(R"({"data":100042})") << "100042";
    QTest::newRow("no data") << FakeResponse::json(R"({"message":"ok"})") << "<none>";
    // The body holds a usable code, but the status 404 rules it out.
    QTest::newRow("another status") << FakeResponse::json(404, R"({"data":"P-1"})") << "<none>";
    QTest::newRow("not JSON") << FakeResponse::html(200, "<html></html>") << "<none>";
}

void TestProductRepo::generateProductCode()
{
    QFETCH(FakeResponse, answer);
    QFETCH(QString, expected);
    ClientSessionFixture f;
    f.server.on("GET", api("/product/generate-code"), answer);
    ProductRepo repo(f.session, f.overlay.get());
    QCOMPARE(awaitTask(repo.generateProductCode()).value_or(QStringLiteral("<none>")), expected);
}

void TestProductRepo::settingsFetch_data()
{
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("overlay");
    // The answer names one flag only. show_rack still reads "1", because a flag that is absent can
    // have a default of its own.
    QTest::newRow("flags") << FakeResponse::json(R"({"data":{"modules":{"show_product_code":"1"}}})") << "code=1 rack=1"
                           << QStringList { "dismiss" };
    // Flags are texts such as "1". The number 1 is not converted, and one such flag fails the
    // whole settings answer.
    QTest::newRow("a flag sent as a number")
        << FakeResponse::json(R"({"data":{"modules":{"show_product_code":1}}})")
        << "error:Error: Member \"show_product_code\" of Modules: expected a text, got an integer"
        << QStringList { "dismiss", "dismiss", "toast-error:Error: Member \"show_product_code\" of Modules: expected a text, got an integer" };
    QTest::newRow("a refusal with a message")
        << FakeResponse::json(403, R"({"message":"Forbidden"})") << "error:Error: Exception: Forbidden"
        << QStringList { "dismiss", "toast-error:Forbidden", "dismiss", "toast-error:Error: Exception: Forbidden" };
    // The toast and the exception have separate fallback texts, so without a server message the
    // two notices differ in wording. Both are pinned as they are.
    QTest::newRow("a refusal without one: two fallbacks")
        << FakeResponse::json(500, R"({"message":null})") << "error:Error: Exception: Failed to fetch Setting"
        << QStringList { "dismiss", "toast-error:Failed to Setting", "dismiss",
               "toast-error:Error: Exception: Failed to fetch Setting" };
}

void TestProductRepo::settingsFetch()
{
    QFETCH(FakeResponse, answer);
    QFETCH(QString, expected);
    QFETCH(QStringList, overlay);
    ClientSessionFixture f;
    f.server.on("GET", api("/product-settings"), answer);
    const QString got = outcome<GetProductSettingModel>(f.container.future(fetchSettingProvider),
        [](const GetProductSettingModel& s) {
            return QStringLiteral("code=") + s.flag("show_product_code").value_or("-") + QStringLiteral(" rack=")
                + s.flag("show_rack").value_or("-");
        });
    QCOMPARE(got, expected);
    QCOMPARE(f.overlay->events, overlay);
}

void TestProductRepo::settingsSave_data()
{
    // kindOn is the state given to "Show Combo" before saving. fetches counts the GET requests
    // over the whole test, including the one that loads the settings first. The leading "dismiss"
    // in each overlay list belongs to that first load.
    QTest::addColumn<bool>("kindOn");
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("overlay");
    QTest::addColumn<int>("fetches");

    using R = settings::SettingsSaveResult;
    // The last "dismiss" comes from reading the settings again after the save, which is also why
    // two fetches are expected.
    QTest::newRow("saved: the settings are read again")
        << true << FakeResponse::json(R"({"message":"ok"})") << int(R::Saved)
        << QStringList { "dismiss", "busy:Updating", "dismiss", "toast-ok:Update Successfully", "dismiss" } << 2;
    // A failed save shows two errors: the repository's reason, then the general "Please Try
    // Again!" from the save step. Nothing is read again, so fetches stays at 1.
    QTest::newRow("refused with a message")
        << true << FakeResponse::json(422, R"({"message":"Invalid"})") << int(R::Failed)
        << QStringList { "dismiss", "busy:Updating", "dismiss", "toast-error:Invalid", "toast-error:Please Try Again!" } << 1;
    QTest::newRow("refused without one")
        << true << FakeResponse::json(500, R"({})") << int(R::Failed)
        << QStringList { "dismiss", "busy:Updating", "dismiss", "toast-error:Failed to update", "toast-error:Please Try Again!" }
        << 1;
    QTest::newRow("an answer that is not JSON")
        << true << FakeResponse::html(502, "<html>bad gateway</html>") << int(R::Failed)
        << QStringList { "dismiss", "busy:Updating", "dismiss",
               "toast-error:Error: The server sent an HTML page where JSON was expected", "toast-error:Please Try Again!" }
        << 1;
    // The check happens before the request, so the scripted answer is never used and no busy
    // notice appears.
    QTest::newRow("no product kind on: nothing is sent")
        << false << FakeResponse::json(R"({})") << int(R::NoProductType)
        << QStringList { "dismiss", "toast-error:Please enable at least one: Single, Variant or Combo" } << 1;
}

void TestProductRepo::settingsSave()
{
    QFETCH(bool, kindOn);
    QFETCH(FakeResponse, answer);
    QFETCH(int, result);
    QFETCH(QStringList, overlay);
    QFETCH(int, fetches);
    ClientSessionFixture f;
    // With empty modules the switches fall back to their defaults, where combo is the only product
    // kind turned on. Turning it off therefore leaves no kind at all, which is the case the last
    // row needs.
    f.server.on("GET", api("/product-settings"), FakeResponse::json(R"({"data":{"modules":{}}})"));
    f.server.on("POST", api("/product-settings"), answer);
    const GetProductSettingModel fetched = awaitTask(f.container.future(fetchSettingProvider));
    auto switches = settings::ProductSettingSwitches::fromModules(fetched.modules());
    switches.setOn(u"Show Combo", kindOn);
    const auto saved = awaitTask(settings::saveProductSettings(f.container, switches, fetched.modules()));
    QCOMPARE(int(saved), result);
    // The second GET may reach the server after the save has returned, so the count is waited for.
    // In rows expecting one fetch the condition is already true.
    QVERIFY(test::waitUntil([&] { return f.server.requestsTo("GET", api("/product-settings")).size() == fetches; }));
    // The closing "dismiss" is recorded only when the second read has finished, later than its
    // request arrives; a plain comparison here could run too early.
    QTRY_COMPARE(f.overlay->events, overlay);
    QCOMPARE(f.server.requestsTo("POST", api("/product-settings")).size(), kindOn ? 1 : 0);
}

void TestProductRepo::settingsSaveSendsEveryFieldInOrder()
{
    ClientSessionFixture f;
    // The 401 serves two purposes: it gives the request an answer, and it lets the test check how
    // this save treats an expired session.
    f.server.on("POST", api("/product-settings"), FakeResponse::json(401, R"({"message":"Unauthenticated."})"));
    const GetProductSettingModel fetched = GetProductSettingModel::fromJson(parseJson(
        R"({"data":{"modules":{"show_product_type_single":"1","default_mfg_date":"1","mfg_date_type":"months"}}})"));
    auto switches = settings::ProductSettingSwitches::fromModules(fetched.modules());
    switches.setOn(u"Warranty", false);
    ProductSettingRepo repo(f.session, f.overlay.get());
    QVERIFY(!awaitTask(repo.updateProductSetting(switches.toUpdateModel(fetched.modules()))));
    // The settings save does not sign out on a 401: it reports it like any refusal.
    QCOMPARE(f.session.unauthorizedCount, 0);
    QCOMPARE(f.overlay->events.last(), QStringLiteral("toast-error:Unauthenticated."));

    const test::RecordedRequest sent = f.server.lastRequest();
    QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok"));
    QCOMPARE(sent.header("Accept"), QByteArray("application/json"));
    // The update sends the full set of fields, not only those the server named. Three values come
    // from the fetched modules: the single type, default_mfg_date and "months". show_warranty=0
    // comes from the switch turned off above. The others are defaults, and not all of them are 0:
    // the name, manufacturer, VAT, combo, rack, shelf and guarantee fields go out as 1.
    QCOMPARE(parts(sent),
        QStringLiteral("show_product_name=1\nshow_product_code=0\nshow_product_stock=0\nshow_product_sale_price=0\n"
                       "show_product_dealer_price=0\nshow_product_wholesale_price=0\nshow_product_unit=0\n"
                       "show_product_brand=0\nshow_product_category=0\nshow_product_manufacturer=1\n"
                       "show_product_image=0\nshow_expire_date=0\nshow_alert_qty=0\nshow_vat_id=1\nshow_vat_type=1\n"
                       "show_exclusive_price=0\nshow_inclusive_price=0\nshow_profit_percent=0\nshow_batch_no=0\n"
                       "show_mfg_date=0\nshow_model_no=0\nshow_product_type_single=1\nshow_product_type_variant=0\n"
                       "show_action=0\ndefault_expired_date=0\ndefault_mfg_date=1\nexpire_date_type=0\n"
                       "mfg_date_type=months\nshow_product_type_combo=1\nshow_warehouse=0\nshow_rack=1\nshow_shelf=1\n"
                       "show_guarantee=1\nshow_warranty=0"));
}

void TestProductRepo::deleteProduct_data()
{
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QStringList>("feedback");

    QTest::newRow("deleted") << FakeResponse::json(R"({"message":"Deleted"})") << true
                             << QStringList { "dismiss", "snack:Product deleted successfully" };
    // "error" is the first place to look for the reason, and one leading "Exception: " is cut from
    // it. The doubled prefix shows that only the first goes: "Exception: Exception: product has
    // sales" becomes "Exception: product has sales".
    QTest::newRow("the refusal's error, its first Exception removed")
        << FakeResponse::json(422, R"({"error":"Exception: Exception: product has sales"})") << false
        << QStringList { "dismiss", "snack-error:Exception: product has sales" };
    QTest::newRow("no error: the message")
        << FakeResponse::json(409, R"({"message":"Product is used in a combo"})") << false
        << QStringList { "dismiss", "snack-error:Product is used in a combo" };
    QTest::newRow("neither: a fixed text") << FakeResponse::json(500, R"({})") << false
                                           << QStringList { "dismiss", "snack-error:Failed to delete product" };
    // A page that is not JSON offers neither field, so the reading error itself is shown in place
    // of the fixed text.
    QTest::newRow("an HTML page")
        << FakeResponse::html(500, "<html><body>Server Error</body></html>") << false
        << QStringList { "dismiss", "snack-error:Error: The server sent an HTML page where JSON was expected" };
}

void TestProductRepo::deleteProduct()
{
    QFETCH(FakeResponse, answer);
    QFETCH(bool, expected);
    QFETCH(QStringList, feedback);
    ClientSessionFixture f;
    f.server.on("DELETE", api("/products/12"), answer);
    f.server.on("GET", api("/products"), FakeResponse::json(R"({"data":[{"productName":"A"}]})"));
    // Loading the list first puts the provider in use and the GET count at 1, so a reload after
    // the deletion is visible as a 2.
    awaitTask(f.container.future(productProvider));
    auto page = std::make_shared<RecordingFeedback>();
    ProductRepo repo(f.session, f.overlay.get());
    QCOMPARE(awaitTask(repo.deleteProduct(page, QStringLiteral("12"), f.container)), expected);
    // Deletion reports to the page handed to it, so the expectations are read from the page's
    // events and not from the overlay.
    QCOMPARE(page->events, feedback);
    // Only a deletion reads the product list again.
    QVERIFY(test::waitUntil([&] { return f.server.requestsTo("GET", api("/products")).size() == (expected ? 2 : 1); }));
    // When no reload is expected, the wait above is met immediately with 1 and proves little. The
    // count is therefore compared again once requests already under way have had the chance to
    // arrive.
    QVERIFY(test::sentRequestsArrived(f.server));
    QCOMPARE(f.server.requestsTo("GET", api("/products")).size(), expected ? 2 : 1);
}

// The permission is checked before the request is built. The refusal is shown on the page like any
// other failure, but the server sees nothing.
void TestProductRepo::deleteProductWithoutPermissionSendsNothing()
{
    ClientSessionFixture f;
    f.session.fullAccess = false;
    f.session.permissions = QStringList { "products.read" };
    auto page = std::make_shared<RecordingFeedback>();
    ProductRepo repo(f.session, f.overlay.get());
    QVERIFY(!awaitTask(repo.deleteProduct(page, QStringLiteral("12"), f.container)));
    QCOMPARE(f.server.requestCount(), 0);
    QCOMPARE(page->events, (QStringList { "dismiss", "snack-error:Permission denied" }));
    // A refused deletion must not touch the product list either; merely refreshing it would have
    // created the provider in this container.
    QVERIFY(!f.container.contains(productProvider));
}

void TestProductRepo::addStock_data()
{
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QStringList>("overlay");
    // Success is silent here: addStock() shows neither a busy notice nor a confirmation, so any
    // text for the user has to come from its caller.
    QTest::newRow("200") << FakeResponse::json(R"({"message":"Stock added"})") << true << QStringList {};
    QTest::newRow("201 is a success too: the stock was added")
        << FakeResponse::json(201, R"({"message":"Created"})") << true << QStringList {};
    QTest::newRow("refused with a message") << FakeResponse::json(422, R"({"message":"Invalid quantity"})") << false
                                            << QStringList { "toast-error:Invalid quantity" };
    QTest::newRow("refused without one")
        << FakeResponse::json(422, R"({})") << false << QStringList { "toast-error:Unknown error" };
    // A list in place of the message is not skipped in favour of "Unknown error"; the reading
    // error becomes the notice.
    QTest::newRow("a message that is not a text")
        << FakeResponse::json(422, R"({"message":["bad"]})") << false
        << QStringList { "toast-error:Error: Member \"message\" of answer: expected a text, got an array" };
}

void TestProductRepo::addStock()
{
    QFETCH(FakeResponse, answer);
    QFETCH(bool, expected);
    QFETCH(QStringList, overlay);
    ClientSessionFixture f;
    f.server.on("POST", api("/stocks"), answer);
    ProductRepo repo(f.session, f.overlay.get());
    QCOMPARE(awaitTask(repo.addStock(QStringLiteral("41"), QStringLiteral("5"))), expected);
    QCOMPARE(f.overlay->events, overlay);
}

void TestProductRepo::addStockSendsTexts()
{
    ClientSessionFixture f;
    f.server.on("POST", api("/stocks"), FakeResponse::json(R"({})"));
    ProductRepo repo(f.session, f.overlay.get());
    QVERIFY(awaitTask(repo.addStock(QStringLiteral("41"), QStringLiteral("5"))));
    const test::RecordedRequest sent = f.server.lastRequest();
    // The body is compared byte for byte. Both values are quoted texts, and stock_id comes before
    // productStock. A QJsonObject sorts its keys and would put productStock first, so building the
    // body that way would fail here.
    QCOMPARE(sent.body, QByteArray(R"({"stock_id":"41","productStock":"5"})"));
    QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(sent.header("Accept"), QByteArray("application/json"));
    QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok"));
}

void TestProductRepo::deleteStock_data()
{
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QStringList>("overlay");
    QTest::newRow("deleted") << FakeResponse::json(R"({})") << true << QStringList { "busy:Processing", "dismiss" };
    QTest::newRow("not found with a message") << FakeResponse::json(404, R"({"message":"Stock not found"})") << false
                                              << QStringList { "busy:Processing", "dismiss", "toast-error:Stock not found" };
    QTest::newRow("not found without one") << FakeResponse::json(404, R"({})") << false
                                           << QStringList { "busy:Processing", "dismiss", "toast-error:Failed to delete" };
    // Deleting is stricter than adding: 201 counts as success for addStock() but as a failure
    // here, with the fixed text.
    QTest::newRow("201 is not a deletion") << FakeResponse::json(201, R"({})") << false
                                           << QStringList { "busy:Processing", "dismiss", "toast-error:Failed to delete" };
}

void TestProductRepo::deleteStock()
{
    QFETCH(FakeResponse, answer);
    QFETCH(bool, expected);
    QFETCH(QStringList, overlay);
    ClientSessionFixture f;
    f.server.on("DELETE", api("/stocks/41"), answer);
    ProductRepo repo(f.session, f.overlay.get());
    QCOMPARE(awaitTask(repo.deleteStock(QStringLiteral("41"))), expected);
    QCOMPARE(f.overlay->events, overlay);
    // The DELETE declares a JSON content type, and this is checked on refused rows as well, since
    // the headers do not depend on the answer.
    QCOMPARE(f.server.lastRequest().header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(f.server.lastRequest().header("Authorization"), QByteArray("Bearer tok"));
}

void TestProductRepo::updateVariation_data()
{
    QTest::addColumn<StockBatchUpdate>("line");
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QString>("notice");

    // One line that covers each way a field can be written. The integer 12 goes out as "12", and
    // the real 100.0 keeps its decimal as "100.0". The integer 0 is a real price and is sent. The
    // empty wholesale price and the expiry date "null" count as no value and get no part.
    StockBatchUpdate full;
    full.batchNo = QStringLiteral("B-7");
    full.quantities = JsonNumber::integer(12);
    full.productPurchasePrice = JsonNumber::real(100.0);
    full.profitPercent = QStringLiteral("20");
    full.productSalePrice = JsonNumber::real(120.5);
    full.productWholeSalePrice = QStringLiteral("");
    full.productDealerPrice = JsonNumber::integer(0);
    full.mfgDate = QStringLiteral("2025-01-31");
    full.expireDate = QStringLiteral("null");
    QTest::newRow("plain number texts, zero kept, empty and null left out")
        << full << FakeResponse::json(R"({"message":"Stock updated"})")
        << "_method=put\nbatch_no=B-7\nproductStock=12\nproductPurchasePrice=100.0\nprofit_percent=20\n"
           "productSalePrice=120.5\nproductDealerPrice=0\nmfg_date=2025-01-31"
        << true << "toast-ok:Stock updated";

    // With only a quantity set, the unset optional fields produce no parts: the request is the
    // method override and productStock=3.
    StockBatchUpdate bare;
    bare.quantities = JsonNumber::integer(3);
    // An empty body with status 200 is still a success, and the notice falls back to the fixed
    // text.
    QTest::newRow("no batch number, no dates; an empty answer")
        << bare << FakeResponse::empty(200) << "_method=put\nproductStock=3" << true
        << "toast-ok:Product update successfully!";
    QTest::newRow("refused with a message") << bare << FakeResponse::json(422, R"({"message":"Invalid"})")
                                            << "_method=put\nproductStock=3" << false << "toast-error:Invalid";
    QTest::newRow("refused without one") << bare << FakeResponse::json(422, R"({})") << "_method=put\nproductStock=3"
                                         << false << "toast-error:Failed to update product";
    // When the refusal cannot be read as JSON, the notice carries the status, unlike the row
    // before it where a readable answer merely lacks a message.
    QTest::newRow("refused, not JSON") << bare << FakeResponse::html(422, "<html></html>") << "_method=put\nproductStock=3"
                                       << false << "toast-error:Failed to update product. Status: 422";
}

void TestProductRepo::updateVariation()
{
    QFETCH(StockBatchUpdate, line);
    QFETCH(FakeResponse, answer);
    QFETCH(QString, sent);
    QFETCH(bool, expected);
    QFETCH(QString, notice);
    ClientSessionFixture f;
    // The update goes out as a POST to the stock's own path, and the part _method=put at the head
    // of each expected text marks it as an update.
    f.server.on("POST", api("/stocks/41"), answer);
    ProductRepo repo(f.session, f.overlay.get());
    QCOMPARE(awaitTask(repo.updateVariation(line, QStringLiteral("41"))), expected);
    QCOMPARE(parts(f.server.lastRequest()), sent);
    QCOMPARE(f.overlay->events, (QStringList { "busy:Updating Product...", "dismiss", notice }));
}

// Runs four writes against one session, each answered with 401. The counter is cumulative, so 1,
// 2, 3 and 4 show that each write signals the expired session exactly once, and the refusal is
// still reported to the user. ProductSettingRepo behaves differently, as
// settingsSaveSendsEveryFieldInOrder() shows.
void TestProductRepo::stockWritesSignOutOnceOn401()
{
    ClientSessionFixture f;
    const FakeResponse expired = FakeResponse::json(401, R"({"message":"Unauthenticated."})");
    f.server.on("POST", api("/stocks"), expired);
    f.server.on("DELETE", api("/stocks/41"), expired);
    f.server.on("POST", api("/stocks/41"), expired);
    f.server.on("DELETE", api("/products/12"), expired);
    ProductRepo repo(f.session, f.overlay.get());

    QVERIFY(!awaitTask(repo.addStock(QStringLiteral("41"), QStringLiteral("1"))));
    QCOMPARE(f.session.unauthorizedCount, 1);
    QCOMPARE(f.overlay->events.last(), QStringLiteral("toast-error:Unauthenticated."));
    QVERIFY(!awaitTask(repo.deleteStock(QStringLiteral("41"))));
    QCOMPARE(f.session.unauthorizedCount, 2);
    StockBatchUpdate line;
    line.quantities = JsonNumber::integer(1);
    QVERIFY(!awaitTask(repo.updateVariation(line, QStringLiteral("41"))));
    QCOMPARE(f.session.unauthorizedCount, 3);
    auto page = std::make_shared<RecordingFeedback>();
    QVERIFY(!awaitTask(repo.deleteProduct(page, QStringLiteral("12"), f.container)));
    QCOMPARE(f.session.unauthorizedCount, 4);
    // The deletion reports on its page, so the 401 text appears there as a snack and not as an
    // overlay toast.
    QCOMPARE(page->events.last(), QStringLiteral("snack-error:Unauthenticated."));
}

void TestProductRepo::refreshRunsOnceWithinItsGuard()
{
    ClientSessionFixture f;
    f.server.on("GET", api("/products"), FakeResponse::json(R"({"data":[]})"));
    f.server.on("GET", api("/categories"), FakeResponse::json(R"({"data":[]})"));
    f.server.on("GET", api("/product-settings"), FakeResponse::json(R"({"data":{}})"));
    // Declared after the fixture, so it is destroyed before the container whose providers are
    // watched on its behalf.
    QObject screen;
    auto products = f.container.watch(productProvider, &screen, [] {});
    auto categories = f.container.watch(catalogue::categoryProvider, &screen, [] {});
    auto settings = f.container.watch(fetchSettingProvider, &screen, [] {});
    // The three watchers cause one request each. Waiting for them gives a known starting count, so
    // the refresh can be measured as exactly three more.
    QVERIFY(f.server.waitForRequests(3));

    auto* refresh = new ProductListRefresh(f.container, &screen);
    // The spy has to be connected before the first refresh, or it would miss the change to
    // refreshing.
    QSignalSpy changes(refresh, &ProductListRefresh::refreshingChanged);
    QVERIFY(refresh->refreshData());
    QVERIFY(refresh->isRefreshing());
    // A second call during a running refresh is turned down and sends nothing. The total must
    // therefore be 3 + 3 = 6; a second pass would have made it 9.
    QVERIFY(!refresh->refreshData());
    QVERIFY(f.server.waitForRequests(6));
    QVERIFY(test::sentRequestsArrived(f.server));
    QCOMPARE(f.server.requestCount(), 6);
    QCOMPARE(f.server.requestsTo("GET", api("/categories")).size(), 2);
    // The flag clears by itself, without another call. The bounded wait allows for that and still
    // fails if it never happens.
    QTRY_VERIFY_WITH_TIMEOUT(!refresh->isRefreshing(), test::kWaitBoundMs);
    // One signal for the start and one for the end; the call that was turned down adds none.
    QCOMPARE(changes.size(), 2);
    // Once the guard has ended, a refresh is accepted again and brings the total from 6 to 9.
    QVERIFY(refresh->refreshData());
    QVERIFY(f.server.waitForRequests(9));
}

// The guiless main provides an event loop without a GUI, which is enough for network replies and
// timers. The class with Q_OBJECT is defined in a .cpp file, so the generated .moc has to be
// included after it, or its meta-object code would be missing at link time.
QTEST_GUILESS_MAIN(TestProductRepo)
#include "test_product_repo.moc"
