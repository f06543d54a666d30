/*
 * Runs the catalogue's list providers, write repositories and search filters against a fake server
 * or plain in-memory records. A list row names a kind; fetches() turns it into a provider read,
 * and outcome() reduces the result or the error to one line of text. A write row names a
 * repository call, and the single request it sends and the feedback it records are compared with
 * the row. Each network test run builds its own ClientSessionFixture and registers the answers
 * before making the call. The smaller tests cover missing permissions, a dead connection, targeted
 * refresh and the status rule.
 */
#include "support/client_session_fixture.h"

#include "core/crud/error_text.h"
#include "core/crud/request_body.h"
#include "catalogue/logic/common/status_rule.h"
#include "core/crud/write_report.h"
#include "catalogue/logic/brands_repo.h"
#include "catalogue/logic/catalogue_filters.h"
#include "catalogue/logic/catalogue_providers.h"
#include "catalogue/logic/category_repo.h"
#include "catalogue/logic/product_models_repo.h"
#include "catalogue/logic/rack_repo.h"
#include "catalogue/logic/shelf_repo.h"
#include "catalogue/logic/units_repo.h"
#include "catalogue/logic/variation_repo.h"
#include "core/net/api_error.h"

#include <QCoroTask>
#include <QtTest>

#include <functional>
#include <map>

using namespace orvella;
using namespace orvella::catalogue;
using test::FakeResponse;

namespace {

// Waits for the provider and gives either the summary of its value or "error:" plus the message,
// so that good and bad rows can share one expected column. The summary runs inside the try block,
// so an exception thrown by it is reported the same way.
template <typename P, typename Summary>
QString outcome(state::ProviderContainer& container, const P& provider, Summary summary)
{
    try {
        return summary(awaitTask(container.future(provider)));
    } catch (const ApiError& e) {
        // An ApiError's message is taken as it stands, while other exceptions go through
        // crud::errorText, the wording the rest of the code uses for them.
        return QStringLiteral("error:") + e.message();
    } catch (const std::exception& e) {
        return QStringLiteral("error:") + crud::errorText(e);
    }
}

// Gives the count, a colon and the names in order, for example "2:Box,Bottle". An absent list
// gives "absent" and an empty one "0:", so the two cases cannot be confused.
template <typename T, typename Name> QString names(const std::optional<QList<T>>& list, Name name)
{
    if (!list)
        return QStringLiteral("absent");
    QStringList out;
    for (const T& r : *list)
        out.append(name(r));
    return QString::number(list->size()) + u':' + out.join(u',');
}

// Waits for a provider's pending load without caring how it ends. In the write tests the refresh
// receives the same default answer as the write, which need not be a valid list, so errors are
// swallowed.
template <typename P> void settle(state::ProviderContainer& container, const P& provider)
{
    // Asking for the future of a provider that was never read would start a new fetch, so such a
    // provider is left alone.
    if (!container.contains(provider))
        return;
    try {
        awaitTask(container.future(provider));
    } catch (...) {
    }
}

using Fetch = std::function<QString(ClientSessionFixture&)>;

// Maps a kind to the code that reads its provider. The key is also the last part of the request
// path in lists(), which is why it must be spelled as the server spells it, as with "shelfs".
const std::map<QString, Fetch>& fetches()
{
    static const std::map<QString, Fetch> table {
        { "categories",
            [](ClientSessionFixture& f) {
                return outcome(f.container, categoryProvider, [](const QList<CategoryModel>& l) {
                    // This provider gives a plain list, so it is wrapped in an optional to fit
                    // names(). It can never print "absent"; missing data must show up as an error
                    // instead.
                    return names(std::optional(l),
                        [](const CategoryModel& r) { return r.categoryName.value_or("-"); });
                });
            } },
        { "brands",
            [](ClientSessionFixture& f) {
                return outcome(f.container, brandsProvider, [](const QList<Brand>& l) {
                    return names(std::optional(l), [](const Brand& r) { return r.brandName.value_or("-"); });
                });
            } },
        { "units",
            [](ClientSessionFixture& f) {
                return outcome(f.container, unitsProvider, [](const QList<Unit>& l) {
                    return names(std::optional(l), [](const Unit& r) { return r.unitName.value_or("-"); });
                });
            } },
        { "product-models",
            [](ClientSessionFixture& f) {
                return outcome(
                    f.container, fetchModelListProvider, [](const product_models::ProductModelsModel& m) {
                        // The model keeps its data as an optional list and passes it on unwrapped,
                        // so an answer without data can be told from an empty one.
                        return names(
                            m.data, [](const product_models::Data& r) { return r.name.value_or("-"); });
                    });
            } },
        { "racks",
            [](ClientSessionFixture& f) {
                return outcome(f.container, rackListProvider, [](const RackListModel& m) {
                    return names(m.data, [](const RackData& r) {
                        // The status is printed as JSON text, which keeps its kind visible: the
                        // text Active comes out in quotes and the number 1 without them.
                        const QString status
                            = r.status ? toQString(toJsonText(*r.status)) : QStringLiteral("none");
                        // Prints name/status/shelf count. A missing shelf list reads "no-shelves",
                        // while an empty one would read 0.
                        return r.name.value_or("-") + u'/' + status + u'/'
                            + (r.shelves ? QString::number(r.shelves->size()) : QStringLiteral("no-shelves"));
                    });
                });
            } },
        { "shelfs",
            [](ClientSessionFixture& f) {
                return outcome(f.container, shelfListProvider, [](const ShelfListModel& m) {
                    return names(m.data, [](const ShelfData& r) { return r.name.value_or("-"); });
                });
            } },
        { "variations",
            [](ClientSessionFixture& f) {
                return outcome(f.container, variationListProvider, [](const VariationListModel& m) {
                    return names(m.data, [](const VariationData& r) {
                        // Values are joined with a bar because names() already uses the comma
                        // between records.
                        return r.name.value_or("-") + u'='
                            + (r.values ? r.values->join(u'|') : QStringLiteral("no-values"));
                    });
                });
            } },
        { "warehouses",
            [](ClientSessionFixture& f) {
                return outcome(f.container, fetchWarehouseListProvider, [](const WarehouseListModel& m) {
                    return names(m.data, [](const WarehouseData& r) { return r.name.value_or("-"); });
                });
            } },
    };
    return table;
}

} // namespace

// Qt Test runs the private slots, and a slot whose name ends in _data supplies the rows for the
// slot it is named after. The rows stream their values in the order of the addColumn calls, and
// the types must match those in QFETCH.
class TestCatalogueRecords final : public QObject {
    Q_OBJECT

private slots:
    // The expected column holds the text made by outcome(), and the overlay column holds the exact
    // events shown to the user during the read. Most kinds leave the overlay alone; warehouses and
    // product models do not.
    void lists_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("overlay");

        const QStringList none;
        // An id may be written as 1 or 2.0, and a status of null is as good as none.
        QTest::newRow("categories in order, ids of either number kind")
            << "categories" << 200
            << QByteArray(
                   R"({"data":[{"id":1,"categoryName":"Box"},{"id":2.0,"categoryName":"Bottle","status":null}]})")
            << "2:Box,Bottle" << none;
        QTest::newRow("categories: empty data is an empty list")
            << "categories" << 200 << QByteArray(R"({"data":[]})") << "0:" << none;
        // A missing data member is an error here and is reported as null. Racks treat the same
        // answer as an absent list.
        QTest::newRow("categories: no data fails")
            << "categories" << 200 << QByteArray(R"({"message":"ok"})")
            << "error:Member \"data\" of list answer: expected an array, got null" << none;
        QTest::newRow("categories: an id sent as text fails the list")
            << "categories" << 200 << QByteArray(R"({"data":[{"id":"1","categoryName":"Box"}]})")
            << "error:Member \"id\" of CategoryModel: expected a number, got a text" << none;
        // The body would also fail for want of data. Getting the status text instead shows that
        // the status is looked at first.
        QTest::newRow("categories: status other than 200")
            << "categories" << 500 << QByteArray(R"({})") << "error:Failed to fetch categories: 500" << none;
        QTest::newRow("brands: wrong kind of name")
            << "brands" << 200 << QByteArray(R"({"data":[{"brandName":5}]})")
            << "error:Member \"brandName\" of Brand: expected a text, got an integer" << none;
        // The server's own message is not used for a failed brand list; only the status is
        // reported.
        QTest::newRow("brands: 404") << "brands" << 404 << QByteArray(R"({"message":"x"})")
                                     << "error:Failed to fetch brands: 404" << none;
        QTest::newRow("units") << "units" << 200 << QByteArray(R"({"data":[{"id":3,"unitName":"Kg"}]})")
                               << "1:Kg" << none;
        QTest::newRow("units: an element that is no object")
            << "units" << 200 << QByteArray(R"({"data":[3]})")
            << "error:Unit: expected an object, got an integer" << none;
        QTest::newRow("racks without data keep the list absent")
            << "racks" << 200 << QByteArray(R"({"message":"ok"})") << "absent" << none;
        // Shelves that are null or an object are tolerated and leave no list, giving "no-shelves"
        // for R1 and R2. R3 has no status and one shelf, which gives "R3/none/1".
        QTest::newRow("racks: shelves null or an object leave no shelf list; status kept as sent")
            << "racks" << 200
            << QByteArray(
                   R"({"data":[{"name":"R1","status":"Active","shelves":null},{"name":"R2","status":1,"shelves":{}},)"
                   R"({"name":"R3","shelves":[{"id":1,"name":"A1"}]}]})")
            << "3:R1/\"Active\"/no-shelves,R2/1/no-shelves,R3/none/1" << none;
        // The tolerance ends once shelves is an array: each element must then be an object, and
        // one bad element fails the whole rack list.
        QTest::newRow("racks: a shelf that is a number fails the list")
            << "racks" << 200 << QByteArray(R"({"data":[{"name":"R1","shelves":[4]}]})")
            << "error:Shelf: expected an object, got an integer" << none;
        // The message is checked even though the data next to it is readable.
        QTest::newRow("racks: a message that is a number fails")
            << "racks" << 200 << QByteArray(R"({"message":5,"data":[]})")
            << "error:Member \"message\" of RackListModel: expected a text, got an integer" << none;
        QTest::newRow("racks: status") << "racks" << 503 << QByteArray(R"({})")
                                       << "error:Failed to fetch rack list. Status: 503" << none;
        QTest::newRow("shelves") << "shelfs" << 200
                                 << QByteArray(
                                        R"({"message":"ok","data":[{"id":1,"name":"S1","status":"1"}]})")
                                 << "1:S1" << none;
        QTest::newRow("variations: values absent, or texts")
            << "variations" << 200
            << QByteArray(R"({"data":[{"name":"Size","values":["S","M"]},{"name":"Colour"}]})")
            << "2:Size=S|M,Colour=no-values" << none;
        // One number among the texts is enough to fail the list, and the error names the member
        // rather than the position.
        QTest::newRow("variations: a value that is a number fails")
            << "variations" << 200 << QByteArray(R"({"data":[{"name":"Size","values":["S",4]}]})")
            << "error:Member \"values\" of VariationData: expected a list of texts, got an integer" << none;
        QTest::newRow("variations: a message that is a number fails")
            << "variations" << 200 << QByteArray(R"({"message":1})")
            << "error:Member \"message\" of VariationListModel: expected a text, got an integer" << none;
        // Even a successful warehouse read sends one dismiss to the overlay.
        QTest::newRow("warehouses")
            << "warehouses" << 200
            << QByteArray(R"({"message":"ok","data":[{"id":1,"name":"Main","total_value":10.5}]})")
            << "1:Main" << QStringList { "dismiss" };
        // The failure is reported twice. The server's message is shown first, then the error is
        // wrapped as "Error: Exception: No warehouse" and shown again, each time after a dismiss.
        // The wrapped text is also what the provider fails with.
        QTest::newRow("warehouses: 404 shows the message, then Error: Exception:")
            << "warehouses" << 404 << QByteArray(R"({"message":"No warehouse"})")
            << "error:Error: Exception: No warehouse"
            << QStringList { "dismiss", "toast-error:No warehouse", "dismiss",
                   "toast-error:Error: Exception: No warehouse" };
        // A page that is not JSON has no message to show, so the fixed text takes its place and
        // then goes through the same two steps as the warehouse error.
        QTest::newRow("models: an HTML error page shows the fixed text")
            << "product-models" << 502 << QByteArray("<!DOCTYPE html><html>down</html>")
            << "error:Error: Exception: Failed to fetch models"
            << QStringList { "dismiss", "toast-error:Failed to fetch models", "dismiss",
                   "toast-error:Error: Exception: Failed to fetch models" };
        // The status is 200, so the first step shows no toast of its own. The reading error
        // appears once, after two dismisses, and without the "Exception:" part.
        QTest::newRow("models: a member of the wrong kind")
            << "product-models" << 200 << QByteArray(R"({"data":[{"id":1,"name":["x"]}]})")
            << "error:Error: Member \"name\" of Data: expected a text, got an array"
            << QStringList { "dismiss", "dismiss",
                   "toast-error:Error: Member \"name\" of Data: expected a text, got an array" };
    }

    void lists()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        QFETCH(QStringList, overlay);

        ClientSessionFixture f;
        // The first byte of the body decides how it is served, so a row needs no column for the
        // content type.
        const auto response
            = body.startsWith('<') ? FakeResponse::html(status, body) : FakeResponse::json(status, body);
        f.server.on("GET", ClientSessionFixture::api(u'/' + kind), response);
        // A kind that is missing from the table makes at() throw, which fails the row instead of
        // skipping it.
        QCOMPARE(fetches().at(kind)(f), expected);
        QCOMPARE(f.overlay->events, overlay);
        // One request only, in the error rows as well: a failed read is not retried within the
        // test.
        QCOMPARE(f.server.requestCount(), 1);
        const auto request = f.server.lastRequest();
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok"));
        QVERIFY(request.rawQuery.isEmpty());
    }

    // Writing follows the model's own key order, not that of the input: name comes before id in
    // the source and after it in the result. The id stays 5.0 instead of turning into 5, and
    // members that were absent are written as null.
    void writerKeepsOrderAndNulls()
    {
        const auto model = product_models::ProductModelsModel::fromJson(
            parseJson(R"({"message":"ok","data":[{"name":"X","id":5.0}]})"));
        QCOMPARE(toQString(toJsonText(model.toJson())),
            QStringLiteral(R"({"message":"ok","data":[{"id":5.0,"name":"X","business_id":null,"status":null,)"
                           R"("created_at":null,"updated_at":null}]})"));
        // An unset data list is left out altogether, while an unset message is written as null.
        ShelfListModel shelves;
        QCOMPARE(toQString(toJsonText(shelves.toJson())), QStringLiteral(R"({"message":null})"));
    }

    // Writes: what the server receives and what the user is told.
    void writes_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        // Written as method, path and body with a space between them. Form and JSON bodies appear
        // as sent, and multipart fields are joined with a bar. A DELETE has no body, so its text
        // ends in a space.
        QTest::addColumn<QString>("request");
        QTest::addColumn<QStringList>("told");

        // The name is chosen for its plus signs, spaces, ampersand and equals sign, which have a
        // meaning in a form body. They must arrive as %2B, %20, %26 and %3D, or the server would
        // read a different name or an extra field.
        QTest::newRow("category create answered 201 succeeds")
            << "category-create" << 201 << QByteArray(R"({"message":"Saved"})")
            << "POST /api/v1/categories categoryName=C%2B%2B%20%26%20Co%3D1"
            << QStringList { "snack:Added successful!", "close" };
        QTest::newRow("category update puts _method first")
            << "category-update" << 200 << QByteArray(R"({"message":"ok"})")
            << "POST /api/v1/categories/7 _method=put&categoryName=C%2B%2B%20%26%20Co%3D1"
            << QStringList { "snack:Added successful!", "close" };
        // An update counts as done only with 200, whereas a create also accepts 201. The failure
        // uses the wording for creation, and the form is not closed.
        QTest::newRow("category update answered 201 fails")
            << "category-update" << 201 << QByteArray(R"({"message":"odd"})")
            << "POST /api/v1/categories/7 _method=put&categoryName=C%2B%2B%20%26%20Co%3D1"
            << QStringList { "snack-error:Category creation failed: odd" };
        QTest::newRow("category create refused by the server")
            << "category-create" << 422 << QByteArray(R"({"message":"Taken"})")
            << "POST /api/v1/categories categoryName=C%2B%2B%20%26%20Co%3D1"
            << QStringList { "snack-error:Category creation failed: Taken" };
        // The status decides: a category created with 200 is created whatever the body holds.
        QTest::newRow("category create answered with a page that is not JSON")
            << "category-create" << 200 << QByteArray("oops")
            << "POST /api/v1/categories categoryName=C%2B%2B%20%26%20Co%3D1"
            << QStringList { "snack:Added successful!", "close" };
        // The brand is edited without an id, which puts 0 in the path. The order of the two fields
        // is the reverse of the category update.
        QTest::newRow("brand update sends the name before _method")
            << "brand-update" << 200 << QByteArray(R"({})")
            << "POST /api/v1/brands/0 brandName=C%2B%2B%20%26%20Co%3D1&_method=put"
            << QStringList { "snack:update successful!", "close" };
        QTest::newRow("unit create") << "unit-create" << 200 << QByteArray(R"({})")
                                     << "POST /api/v1/units unitName=C%2B%2B%20%26%20Co%3D1"
                                     << QStringList { "snack:Added successful!", "close" };
        // Deleting shows the notice but sends no close, since no form is open.
        QTest::newRow("category delete shows the server's message")
            << "category-delete" << 200 << QByteArray(R"({"message":"Gone"})")
            << "DELETE /api/v1/categories/7 " << QStringList { "snack:Gone" };
        // A refused brand delete shows fixed text and ignores the server's message.
        QTest::newRow("brand delete refused")
            << "brand-delete" << 500 << QByteArray(R"({"message":"x"})") << "DELETE /api/v1/brands/0 "
            << QStringList { "snack-error:Failed to delete brand." };
        // Shelves are sent as JSON, so the name needs no escaping. The busy notice is dismissed
        // before the result is shown, and close comes last.
        QTest::newRow("shelf create: JSON, server message on 201")
            << "shelf-create" << 201 << QByteArray(R"({"message":"Shelf saved"})")
            << R"(POST /api/v1/shelfs {"name":"C++ & Co=1","status":"1"})"
            << QStringList { "busy:Creating Shelf...", "dismiss", "snack:Shelf saved", "close" };
        QTest::newRow("shelf update answered 201 fails")
            << "shelf-update" << 201 << QByteArray(R"({"message":"odd"})")
            << R"(POST /api/v1/shelfs/4 {"_method":"put","name":"C++ & Co=1","status":"0"})"
            << QStringList { "busy:Updating Shelf...", "dismiss", "snack-error:Update failed: odd" };
        // When the answer holds no message, "Unknown error" fills its place.
        QTest::newRow("shelf delete without message")
            << "shelf-delete" << 404 << QByteArray(R"({})") << "DELETE /api/v1/shelfs/4 "
            << QStringList { "busy:Deleting...", "dismiss", "snack-error:Deletion failed: Unknown error" };
        // The values travel as one text with commas, although the list answer delivers them as an
        // array. The spaces around the name are sent unchanged.
        QTest::newRow("variation create joins values with a comma")
            << "variation-create" << 200 << QByteArray(R"({})")
            << R"(POST /api/v1/variations {"name":" Size ","values":"S,M,L","status":"1"})"
            << QStringList { "busy:Creating Variation...", "dismiss", "snack:Variation created successfully",
                   "close" };
        QTest::newRow("variation update")
            << "variation-update" << 200 << QByteArray(R"({"message":"Updated"})")
            << R"(POST /api/v1/variations/12 {"_method":"put","name":" Size ","values":"S,M,L","status":"0"})"
            << QStringList { "busy:Updating Variation...", "dismiss", "snack:Updated", "close" };
        // Each shelf id becomes a field numbered by its position: 3 and 0 give shelf_id[0]=3 and
        // shelf_id[1]=0. An id of 0 is sent like any other.
        QTest::newRow("rack create: multipart with numbered shelf fields")
            << "rack-create" << 201 << QByteArray(R"({})")
            << "POST /api/v1/racks name= C++ & Co |status=1|shelf_id[0]=3|shelf_id[1]=0"
            << QStringList { "busy:Creating Rack...", "dismiss", "snack:Rack created successfully", "close" };
        QTest::newRow("rack update: _method first")
            << "rack-update" << 200 << QByteArray(R"({"message":"Done"})")
            << "POST /api/v1/racks/9 _method=put|name= C++ & Co |status=0|shelf_id[0]=3|shelf_id[1]=0"
            << QStringList { "busy:Updating Rack...", "dismiss", "snack:Done", "close" };
        QTest::newRow("rack delete") << "rack-delete" << 200 << QByteArray(R"({})")
                                     << "DELETE /api/v1/racks/9 "
                                     << QStringList { "busy:Deleting...", "dismiss",
                                            "snack:Rack deleted successfully" };
        // Success is silent here: no notice and no close follow the dismiss, so the caller learns
        // of it only from the result.
        QTest::newRow("model create answered 201 succeeds quietly")
            << "model-create" << 201 << QByteArray(R"({})") << "POST /api/v1/product-models name=M1|status=1"
            << QStringList { "busy:Creating Models...", "dismiss" };
        // Model updates put _method last, unlike rack updates. Errors are shown as a toast instead
        // of a snack.
        QTest::newRow("model update refused")
            << "model-update" << 500 << QByteArray(R"({})")
            << "POST /api/v1/product-models/5 name=M1|status=0|_method=put"
            << QStringList { "busy:Updating Model...", "dismiss", "toast-error:Failed to update" };
        QTest::newRow("model delete with the server's message")
            << "model-delete" << 403 << QByteArray(R"({"message":"Locked"})")
            << "DELETE /api/v1/product-models/5 "
            << QStringList { "busy:Processing", "dismiss", "toast-error:Locked" };
    }

    // Runs the one write named by the row, then compares the request the server received and the
    // complete list of feedback events.
    void writes()
    {
        QFETCH(QString, write);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, request);
        QFETCH(QStringList, told);

        ClientSessionFixture f;
        // The default answer serves whatever path is asked for, so one line covers the write and
        // any refresh that follows it. Bodies that do not start with a brace are served as plain
        // text.
        f.server.setDefaultResponse(
            answer.startsWith('{') ? FakeResponse::json(status, answer) : FakeResponse::text(status, answer));
        auto feedback = std::make_shared<RecordingFeedback>();
        const QString name = QStringLiteral("C++ & Co=1");
        const std::optional<JsonNumber> seven = JsonNumber::integer(7);
        auto& c = f.container;
        // This repository gets a plain pointer to the feedback and does not own it. It is declared
        // after the shared pointer, so it is destroyed first.
        ProductModelsRepo models(f.session, feedback.get());
        // Holds functions rather than started tasks, so only the write picked by the row is run.
        // They capture local variables by reference and must be called before this slot returns.
        const std::map<QString, std::function<QCoro::Task<void>()>> writes {
            { "category-create", [&]() { return CategoryRepo(f.session).addCategory(feedback, name, c); } },
            { "category-update",
                [&]() { return CategoryRepo(f.session).editCategory(feedback, seven, name, c); } },
            { "category-delete",
                [&]() -> QCoro::Task<void> {
                    // Awaiting inside the lambda drops whatever the delete gives back, so the call
                    // fits the map's single function type.
                    co_await CategoryRepo(f.session).deleteCategory(seven, feedback);
                } },
            { "brand-update",
                [&]() { return BrandsRepo(f.session).editBrand(feedback, std::nullopt, name, c); } },
            { "brand-delete",
                [&]() -> QCoro::Task<void> {
                    co_await BrandsRepo(f.session).deleteBrand(std::nullopt, feedback);
                } },
            { "unit-create", [&]() { return UnitsRepo(f.session).addUnit(feedback, name, c); } },
            { "shelf-create", [&]() { return ShelfRepo(f.session).createShelf(feedback, name, c, "1"); } },
            { "shelf-update", [&]() { return ShelfRepo(f.session).updateShelf(feedback, 4, name, c, "0"); } },
            { "shelf-delete",
                [&]() -> QCoro::Task<void> { co_await ShelfRepo(f.session).deleteShelf(feedback, 4, c); } },
            { "variation-create",
                [&]() {
                    return VariationRepo(f.session).createVariation(feedback, c, " Size ", "1", "S,M,L");
                } },
            { "variation-update",
                [&]() {
                    return VariationRepo(f.session).updateVariation(feedback, 12, " Size ", c, "0", "S,M,L");
                } },
            { "rack-create",
                [&]() {
                    return RackRepo(f.session).createRack(feedback, " C++ & Co ", c, { 3, 0 }, "1");
                } },
            { "rack-update",
                [&]() {
                    return RackRepo(f.session).updateRack(feedback, 9, " C++ & Co ", c, { 3, 0 }, "0");
                } },
            { "rack-delete",
                [&]() -> QCoro::Task<void> { co_await RackRepo(f.session).deleteRack(feedback, 9, c); } },
            { "model-create", [&]() -> QCoro::Task<void> { co_await models.addProductModel("M1", "1"); } },
            { "model-update",
                [&]() -> QCoro::Task<void> { co_await models.editProductModel("5", "M1", "0"); } },
            { "model-delete", [&]() -> QCoro::Task<void> { co_await models.deleteProductModel("5"); } },
        };
        awaitTask(writes.at(write)());
        // A refresh after a success reads the list again; let it finish before the server goes.
        settle(f.container, categoryProvider);
        settle(f.container, brandsProvider);
        settle(f.container, unitsProvider);

        // A refresh may have added GET requests, so the writes are picked out by method before
        // they are counted.
        QList<test::RecordedRequest> sentWrites;
        for (const auto& r : f.server.requests()) {
            if (r.method != "GET")
                sentWrites.append(r);
        }
        // Exactly one write must have gone out; a repeated one could create the record twice.
        QCOMPARE(sentWrites.size(), 1);
        const auto sent = sentWrites.first();
        QString body = sent.bodyText();
        // A multipart body contains a boundary that is of no interest here, so it is rebuilt from
        // its parts as name=value, in the order they were sent.
        if (!sent.parts.isEmpty()) {
            QStringList parts;
            for (const auto& part : sent.parts)
                parts.append(QString::fromUtf8(part.name) + u'=' + part.text());
            body = parts.join(u'|');
        }
        QCOMPARE(QString::fromLatin1(sent.method) + u' ' + sent.path + u' ' + body, request);
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok"));
        // The whole list is compared, so an extra event or a changed order fails the row too.
        QCOMPARE(feedback->events, told);
    }

    // Both rack writes must stop at the permission check. The user is told why, and the server
    // sees no request at all.
    void refusedRackWritesSendNothing()
    {
        ClientSessionFixture f;
        // Full access is switched off first so that the permission list is what counts. The single
        // entry held here lets neither the create nor the delete through.
        f.session.fullAccess = false;
        f.session.permissions = { "racks.create" };
        auto feedback = std::make_shared<RecordingFeedback>();
        awaitTask(RackRepo(f.session).createRack(feedback, "R", f.container, { 1 }, "1"));
        const bool deleted = awaitTask(RackRepo(f.session).deleteRack(feedback, 1, f.container));
        QVERIFY(!deleted);
        QCOMPARE(f.server.requestCount(), 0);
        QCOMPARE(feedback->notices(),
            (QStringList { "snack-error:Permission denied to create rack.",
                "snack-error:Permission denied to delete rack." }));
    }

    // When no answer comes at all, the user must see one error and the form must stay open.
    void transportFailureIsReportedAndKeepsTheForm()
    {
        ClientSessionFixture f;
        // Points the API at a local port where no server is expected to listen, so the connection
        // itself fails and no status code exists.
        APIConfig::overrideDomain(QStringLiteral("http://127.0.0.1:1/"));
        auto feedback = std::make_shared<RecordingFeedback>();
        awaitTask(CategoryRepo(f.session).addCategory(feedback, "Box", f.container));
        QCOMPARE(feedback->events.size(), 1);
        // Only the start of the text is compared, because the rest describes the network error and
        // can differ between systems.
        QVERIFY2(feedback->events.first().startsWith("snack-error:An error occurred: Exception: "),
            qPrintable(feedback->events.first()));
        QVERIFY(!feedback->events.contains("close"));
    }

    // A successful create must reload the list it changed and leave the others as they are.
    void successRefreshesOnlyItsOwnProvider()
    {
        ClientSessionFixture f;
        f.server.on("GET", ClientSessionFixture::api("/categories"), FakeResponse::json(R"({"data":[]})"));
        f.server.on("GET", ClientSessionFixture::api("/brands"), FakeResponse::json(R"({"data":[]})"));
        // Both lists are loaded beforehand. A provider that was never read would have nothing to
        // refresh, and the check on brands would prove little.
        awaitTask(f.container.future(categoryProvider));
        awaitTask(f.container.future(brandsProvider));
        f.server.on("POST", ClientSessionFixture::api("/categories"), FakeResponse::json(R"({})"));
        // Registering the same path again replaces the earlier answer, so the reload can be told
        // from the first load by its one record.
        f.server.on("GET", ClientSessionFixture::api("/categories"),
            FakeResponse::json(R"({"data":[{"id":1,"categoryName":"New"}]})"));
        // Forgets the requests of the first loads but keeps the registered answers, so the counts
        // below cover only what the create causes.
        f.server.clear();
        awaitTask(
            CategoryRepo(f.session).addCategory(std::make_shared<RecordingFeedback>(), "New", f.container));
        // This await gets the reloaded list. Together with the count below it shows that the
        // refresh and this read share a single request.
        const auto list = awaitTask(f.container.future(categoryProvider));
        QCOMPARE(list.size(), 1);
        QCOMPARE(f.server.requestsTo("GET", ClientSessionFixture::api("/categories")).size(), 1);
        QCOMPARE(f.server.requestsTo("GET", ClientSessionFixture::api("/brands")).size(), 0);
    }

    // The number 1, also written as 1.0, and the texts "1" and "Active" count as active. The
    // comparison respects case, so "active" does not pass, and neither does the boolean true. A
    // missing status is inactive.
    void rackStatusRule()
    {
        for (const char* active : { "1", "\"1\"", "\"Active\"", "1.0" })
            QVERIFY2(isActiveStatus(parseJson(active)), active);
        for (const char* inactive : { "0", "\"0\"", "\"Inactive\"", "\"active\"", "true" })
            QVERIFY2(!isActiveStatus(parseJson(inactive)), inactive);
        QVERIFY(!isActiveStatus(std::nullopt));
    }

    // The filters work on records in memory and need neither a server nor a session.
    void searches()
    {
        // Builds a rack from plain texts. A null name stays unset, whereas the shelf list is
        // always set, even when empty, so the empty case below tests an empty list and not an
        // absent one.
        auto rack = [](const char* name, QList<const char*> shelves) {
            RackData r;
            if (name)
                r.name = QString::fromUtf8(name);
            QList<Shelf> list;
            for (const char* s : shelves)
                list.append(Shelf { std::nullopt, QString::fromUtf8(s) });
            r.shelves = list;
            return r;
        };
        const QList<RackData> racks { rack("Front", { "A1", "A2", "A3", "A4", "A5" }),
            rack("Back", { "Cold" }) };
        // The rack search also looks at shelf names and ignores case: "cold" finds the rack Back
        // through its shelf Cold.
        QCOMPARE(filters::racks(racks, "cold").size(), 1);
        // The summary names the first two shelves and counts the rest. With five shelves that
        // leaves 5 - 2 = 3, hence "+3"; with exactly two there is no suffix, and with none there
        // is no summary.
        QCOMPARE(filters::shelfSummary(racks[0]), std::optional<QString>("A1, A2 +3"));
        QCOMPARE(filters::shelfSummary(rack("x", { "A1", "A2" })), std::optional<QString>("A1, A2"));
        QCOMPARE(filters::shelfSummary(rack("x", {})), std::nullopt);

        QList<CategoryModel> categories;
        // The values are assigned by position, so the name has to stay the second member of
        // CategoryModel.
        for (const char* n : { "Box", "Bottle", "Can" })
            categories.append(CategoryModel { std::nullopt, QString::fromUtf8(n), {}, {}, {}, {} });
        // Box and Bottle contain "bo" when case is ignored; Can does not.
        QCOMPARE(filters::categories(categories, "bo").size(), 2);
        QCOMPARE(filters::categories(categories, " box").size(), 0); // not trimmed

        VariationData colour;
        colour.name = "Colour";
        colour.values = QStringList { "Red", "Blue" };
        // Unlike the category search, this one trims the text. The match comes from the value Red,
        // not from the variation's name.
        QCOMPARE(filters::variations({ colour }, "  RED ").size(), 1);
        // The text "d, b" spans two values, so it can match only if they are searched as one
        // joined text: "Red, Blue" contains it once case is ignored.
        QCOMPARE(filters::variations({ colour }, "d, b").size(), 1);
        // Text made only of spaces is empty after trimming and keeps every variation.
        QCOMPARE(filters::variations({ colour }, "   ").size(), 1);
    }
};

// The network calls need an event loop but no display, so the GUI-less main is used. The moc
// include has to follow the class, since Q_OBJECT appears in this .cpp file.
QTEST_GUILESS_MAIN(TestCatalogueRecords)
#include "test_catalogue_records.moc"
