/*
 * Checks how staff users, their permission matrix and the business's branches are decoded, edited,
 * sent and refreshed, mostly against a fake HTTP server. Tests with a data table run once per row:
 * the _data slot fills the rows and the slot of the same name fetches them. The pure tests feed
 * JSON text straight to the decoders, while the request tests register an answer, run a repo call
 * to its end, and then compare the result, the recorded feedback events and the request that
 * reached the server. Fixtures are built inside the test function, so providers and requests do
 * not carry over from row to row.
 */
#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/json/json_error.h"
#include "core/session/business_information_model.h"
#include "core/session/permission_template.h"
#include "core/state/provider_container.h"
#include "core/l10n/s.h"
#include "support/request_barrier.h"
#include "support/client_session_fixture.h"
#include "support/fake_response.h"
#include "support/signed_in_fixture.h"
#include "users/logic/branch_list_model.h"
#include "users/logic/branch_list_provider.h"
#include "users/logic/branch_repo.h"
#include "users/logic/user_role_matrix.h"
#include "users/logic/staff_user_record.h"
#include "users/logic/user_role_provider.h"
#include "users/logic/user_role_repo.h"

#include <QtTest>

using namespace orvella;
using namespace orvella::users;
using orvella::test::FakeResponse;

namespace pt = orvella::permission_template;

namespace {

// Flattens ordered name and value pairs into one text, so that a single comparison covers names,
// values and order. Nothing is percent-encoded: a value of "1 Road" shows up with its space, and
// expected strings must be written that way.
QString joined(const QList<QPair<QString, QString>>& fields)
{
    QStringList out;
    for (const auto& [name, value] : fields)
        out << name + u'=' + value;
    return out.join(u'&');
}

// Keeps the order of the parts in the request, because staffWrites compares names by position and
// not just by presence.
QStringList partNames(const test::RecordedRequest& request)
{
    QStringList out;
    for (const auto& part : request.parts)
        out << QString::fromUtf8(part.name);
    return out;
}

QString partText(const test::RecordedRequest& request, const char* name)
{
    const auto* part = request.part(name);
    return part ? part->text() : QStringLiteral("<none>");
}

// Decodes the users inside a "data" list one by one. An exception from a single user leaves the
// function, so one bad record fails the whole list and no partial result comes back.
QList<StaffUser> decodeUsers(const QByteArray& body)
{
    // Held in a named variable because the loop walks through part of it; the document has to live
    // until the loop ends.
    const Json json = parseJson(body);
    QList<StaffUser> out;
    for (const Json& user : json.at("data"))
        out.append(StaffUser::fromJson(user));
    return out;
}

// Three branches from fullest to barest, shared by the decoding, text, search, write and refresh
// tests. Their order counts, since branchTexts takes them by index: the first has both balances as
// reals, the second lacks e-mail and balances, and the third has a null name and a blank address.
// A change here shifts the expected counts, ids and texts in those tests.
const QByteArray kBranches = R"({"message":"ok","data":[
  {"id":1,"business_id":4,"name":"Main Street","phone":"5551000","email":"main@x.io","address":"12 Main St",
   "description":"Flagship","status":1,"is_main":1,"branchOpeningBalance":2500.0,"branchRemainingBalance":120.5,
   "deleted_at":null,"created_at":"2024-01-01","updated_at":"2024-01-02"},
  {"id":2,"name":"Harbour","phone":"","address":"Dock Road 4"},
  {"id":3,"name":null,"address":"  "}
]})";

} // namespace

// Qt Test finds the tests through the private slots, so a new test must be a slot, and its table
// must carry the same name plus _data. A failed QCOMPARE or QVERIFY returns from the current
// function, which is why size checks come before the indexing that relies on them.
class TestUsersModels : public QObject {
    Q_OBJECT

private slots:
    // Qt runs this once before the first test. The expected labels and notices below are English,
    // so the texts have to be loaded before a label or message is compared.
    void initTestCase() { S::load(QStringLiteral("en")); }

    // Samples of the permission template, with the serial counted from 1. Actions are joined by
    // commas in the order the row lists them, so a reordered action list fails as surely as a
    // missing one.
    void templateRows_data()
    {
        QTest::addColumn<int>("serial");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QString>("label");
        QTest::newRow("first") << 1 << "dashboard"
                               << "read"
                               << "Dashboard";
        QTest::newRow("four actions") << 2 << "sales"
                                      << "read,create,update,delete"
                                      << "Sales";
        QTest::newRow("two actions") << 3 << "inventory"
                                     << "read,create"
                                     << "Inventory";
        QTest::newRow("price without update") << 4 << "sale-returns"
                                              << "read,create,price"
                                              << "Sale return";
        QTest::newRow("all five") << 7 << "products"
                                  << "read,create,update,delete,price"
                                  << "Products";
        // The label ends in a colon and a space, and both belong to the expected text; trimming
        // the label would fail this row.
        QTest::newRow("stock keeps its colon") << 15 << "stocks"
                                               << "read,price"
                                               << "Stock: ";
        QTest::newRow("shared label") << 16 << "expired-products"
                                      << "read"
                                      << "Expired Products";
        QTest::newRow("vat") << 22 << "vats"
                             << "read,create,update,delete"
                             << "VAT";
        QTest::newRow("singular department") << 27 << "department"
                                             << "read,create,update,delete"
                                             << "Department";
        QTest::newRow("shelfs") << 42 << "shelfs"
                                << "read,create,update,delete"
                                << "Shelves";
        QTest::newRow("settings") << 43 << "manage-settings"
                                  << "read,update"
                                  << "Manage Settings";
        QTest::newRow("report") << 45 << "sale-reports"
                                << "read"
                                << "Sales Report";
        // The label is compared letter by letter with the loaded text, so this spelling and the
        // one in the texts have to change together.
        QTest::newRow("spelling kept") << 52 << "loss-profits-details"
                                       << "read"
                                       << "Prfot & Loss Details Report";
        QTest::newRow("party profit key") << 66 << "parity-wise-profit"
                                          << "read"
                                          << "Party wise profit";
        // The serial 75 equals the row count checked in templateRows, which ties this row to the
        // end of the table. Appending a row to the template means changing the count there and
        // this sample as well.
        QTest::newRow("last") << 75 << "product-sale-history"
                              << "read"
                              << "Product Sale History";
    }

    // Looks a row up by position and then by key, and expects both ways to reach the same row.
    void templateRows()
    {
        QFETCH(int, serial);
        QFETCH(QString, module);
        QFETCH(QString, actions);
        QFETCH(QString, label);
        const auto rows = pt::rows();
        // Must come before the indexing: with exactly 75 rows, serials 1 to 75 map to indexes 0 to
        // 74.
        QCOMPARE(int(rows.size()), 75);
        const pt::Row& row = rows[std::size_t(serial - 1)];
        QCOMPARE(row.moduleKey(), module);
        QCOMPARE(row.actionKeys().join(u','), actions);
        QCOMPARE(pt::label(row), label);
        // Compares addresses, not contents. find must return a pointer into the same table that
        // rows() exposes, so a lookup that handed out a copy would fail even with equal fields.
        QCOMPARE(pt::find(module), &row);
    }

    // Walks the whole template instead of samples, so a new row is checked without adding a test
    // row.
    void templateKeysAreUniqueAndReportsReadOnly()
    {
        QSet<QString> keys;
        for (const pt::Row& row : pt::rows()) {
            // The test for a repeat comes before the insert; the other way round, each key would
            // already be in the set and the check would fail on the first row. The key is printed
            // as the failure message.
            QVERIFY2(!keys.contains(row.moduleKey()), qPrintable(row.moduleKey()));
            keys.insert(row.moduleKey());
            // Reports are recognised by their key: the word "report" anywhere in it, two fixed
            // keys, or the prefix "top-5". A key such as loss-profits-details has none of these
            // marks, so its read-only action is checked by its own row in templateRows_data.
            const bool report = row.moduleKey().contains(QLatin1String("report"))
                || row.moduleKey() == u"cashflow" || row.moduleKey() == u"balance-sheet"
                || row.moduleKey().startsWith(u"top-5");
            if (report)
                QVERIFY2(
                    row.actionKeys() == QStringList { QStringLiteral("read") }, qPrintable(row.moduleKey()));
        }
        // No row grants the branch rights: only full access passes them.
        QVERIFY(!pt::find(QStringLiteral("branches")));
    }

    // Rows give one user object and either the matrix it should decode to or a failure. For a
    // failing row the matrix column stays empty and is not compared.
    void staffUserDecoding_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QString>("matrix"); // module:action=value, modules with "|"
        QTest::addColumn<bool>("fails");
        // Numbers and strings end up as the same kind of text: the number 1 becomes "1" and the
        // string "0" stays "0".
        QTest::newRow("number 1 reads as text")
            << QByteArray(R"({"id":3,"visibility":{"sales":{"read":1,"create":"0"}}})")
            << "sales:read=1,create=0" << false;
        QTest::newRow("no matrix") << QByteArray(R"({"id":3,"name":"Ann"})") << "" << false;
        QTest::newRow("matrix not an object") << QByteArray(R"({"id":3,"visibility":[]})") << "" << false;
        // A module whose value is not an object is kept with no actions, giving "sales:" with
        // nothing after the colon, and the module after it still decodes.
        QTest::newRow("module not an object")
            << QByteArray(R"({"id":3,"visibility":{"sales":"1","dues":{"read":"1"}}})")
            << "sales:|dues:read=1" << false;
        // The counterpart of the failing rows below: the same keys with values of the right kind,
        // which shows that those rows fail because of the kind of value and not because the key is
        // present.
        QTest::newRow("every checked key")
            << QByteArray(R"({"id":3,"branch_id":2,"business_id":1,"active_branch_id":2,
            "phone":"1","image":"a.png","lang":"en","is_verified":1,"branch":{"id":2,"name":"B"}})")
            << "" << false;
        QTest::newRow("branch id as text") << QByteArray(R"({"id":3,"branch_id":"2"})") << "" << true;
        // A whole number written as 2.0 is refused too. The decoder looks at how the number is
        // written, not at whether its value is integral.
        QTest::newRow("branch id as a real") << QByteArray(R"({"id":3,"branch_id":2.0})") << "" << true;
        QTest::newRow("dropped key of the wrong kind")
            << QByteArray(R"({"id":3,"active_branch_id":"2"})") << "" << true;
        QTest::newRow("phone as a number") << QByteArray(R"({"id":3,"phone":5551})") << "" << true;
        QTest::newRow("branch not an object") << QByteArray(R"({"id":3,"branch":"B"})") << "" << true;
        QTest::newRow("name as a number") << QByteArray(R"({"id":3,"name":7})") << "" << true;
    }

    // Turns the decoded matrix back into the compact text of the table. Order is part of the
    // comparison: "sales:|dues:read=1" expects sales first, as in the JSON, so sorting modules by
    // name would break it.
    void staffUserDecoding()
    {
        QFETCH(QByteArray, user);
        QFETCH(QString, matrix);
        QFETCH(bool, fails);
        const QByteArray body = "{\"data\":[" + user + "]}";
        // A failing row ends here, since there is no decoded user to compare. The body is decoded
        // inside the macro so that it can catch the JsonError.
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(JsonError, decodeUsers(body));
            return;
        }
        const QList<StaffUser> users = decodeUsers(body);
        QCOMPARE(users.size(), 1);
        QStringList modules;
        for (const PermissionModule& module : users.first().visibility) {
            QStringList actions;
            for (const auto& [action, value] : module.actions)
                actions << action + u'=' + value;
            modules << module.module + u':' + actions.join(u',');
        }
        QCOMPARE(modules.join(u'|'), matrix);
    }

    // The signed-in user's rights come from the same matrix shape: the number 1 grants.
    void rightsFromMatrices_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<bool>("fullAccess");
        QTest::addColumn<QStringList>("rights");
        QTest::newRow("number 1") << QByteArray(R"({"visibility":{"roles":{"read":1,"create":0}}})") << false
                                  << QStringList { "roles.read" };
        // Rights are written as module, dot, action, in the order of the matrix. The text "1"
        // grants like the number 1 does.
        QTest::newRow("text 1") << QByteArray(R"({"visibility":{"roles":{"read":"1","delete":"1"}}})")
                                << false << QStringList { "roles.read", "roles.delete" };
        // JSON true is not one of the granting values. The matrix is still present, so the user
        // ends up with no rights rather than full access.
        QTest::newRow("true is not granted")
            << QByteArray(R"({"visibility":{"roles":{"read":true}}})") << false << QStringList {};
        // Without a matrix the user has full access while the list of rights stays empty, so code
        // that asks for a right has to look at hasFullAccess as well as the list.
        QTest::newRow("absent matrix") << QByteArray(R"({"id":1})") << true << QStringList {};
    }

    // Goes through User, the signed-in account, not through StaffUser as the decoding test above
    // does; the two types have to agree on what a matrix means.
    void rightsFromMatrices()
    {
        QFETCH(QByteArray, user);
        QFETCH(bool, fullAccess);
        QFETCH(QStringList, rights);
        const User signedIn = User::fromJson(parseJson(user));
        QCOMPARE(signedIn.hasFullAccess, fullAccess);
        QCOMPARE(signedIn.getAllPermissions(), rights);
    }

    // Three answers in turn for the same path: a normal list, a body without "data", and a server
    // error. The first two call the repo directly, the third goes through the provider to see the
    // error as a screen would.
    void usersListOverTheServer()
    {
        ClientSessionFixture f;
        f.server.on("GET", f.api("/users"),
            FakeResponse::json(R"({"data":[{"id":5,"name":"Ann","role":"cashier","branch_id":2}]})"));
        const auto users = awaitTask(UserRoleRepo().fetchAllUsers(f.session));
        QCOMPARE(users.size(), 1);
        QCOMPARE(users.first().branchId, std::optional<qint64>(2));
        QCOMPARE(users.first().idText(), QStringLiteral("5"));

        // Registering the path again puts a new answer in place of the earlier one. A 200 without
        // "data" counts as an empty list, not as an error.
        f.server.on("GET", f.api("/users"), FakeResponse::json(R"({"message":"none"})"));
        QVERIFY(awaitTask(UserRoleRepo().fetchAllUsers(f.session)).isEmpty());

        f.server.on("GET", f.api("/users"), FakeResponse::json(500, R"({"message":"boom"})"));
        (void)f.container.read(userRoleProvider);
        // The read above starts the fetch, so the error arrives later and has to be waited for.
        // The message must carry the status code, here 500.
        QVERIFY(test::waitUntil([&] { return f.container.read(userRoleProvider).hasError(); }));
        QVERIFY(f.container.read(userRoleProvider)
                    .errorMessage()
                    .contains(QLatin1String("Failed to fetch users: 500")));
    }

    // The staff list is session data: the next account never sees it.
    void usersListIsDroppedAtSignOut()
    {
        ClientSessionFixture f;
        f.server.on("GET", f.api("/users"), FakeResponse::json(R"({"data":[{"id":5,"name":"Ann"}]})"));
        (void)f.container.read(userRoleProvider);
        // Waits for loaded data first, so that what is dropped afterwards is a filled list and not
        // one still loading.
        QVERIFY(test::waitUntil([&] { return f.container.read(userRoleProvider).hasData(); }));
        f.container.invalidateSession();
        // Checked with no wait in between: the entry must be gone as soon as invalidateSession
        // returns.
        QVERIFY(!f.container.contains(userRoleProvider));
    }

    // Rows play a series of edits on a matrix and state what would be sent. An untouched new
    // matrix sends the whole template, whereas a touched one sends just the modules it holds.
    void matrixToSend_data()
    {
        QTest::addColumn<QByteArray>("user"); // empty: a new user
        QTest::addColumn<QStringList>("steps"); // "tick m a", "untick m a", "all", "none"
        QTest::addColumn<int>("fieldCount");
        QTest::addColumn<QString>("starts"); // the first matrix fields, joined
        QTest::addColumn<QString>("checks"); // fields that must be present, joined

        // Adds up the actions of the template's rows, which is the number of fields when the whole
        // matrix is sent. Counting here keeps the expected numbers right when a row gains or loses
        // an action.
        int templateFields = 0;
        for (const pt::Row& row : pt::rows())
            templateFields += int(row.actionKeys().size());

        QTest::newRow("untouched new user") << QByteArray() << QStringList {} << templateFields
                                            << "visibility[dashboard][read]=0&visibility[sales][read]=0"
                                            << "visibility[stocks][price]=0";
        // One tick sends the touched module with its four actions, the other three as 0, and
        // leaves out the rest of the template: 4 fields.
        QTest::newRow("one tick") << QByteArray() << QStringList { "tick sales 0" } << 4
                                  << "visibility[sales][read]=1&visibility[sales][create]=0&"
                                     "visibility[sales][update]=0&visibility[sales][delete]=0"
                                  << "";
        // Modules go out in the order first touched, not in template order. stocks stays in after
        // its tick is taken back, so the count is 2 fields for stocks plus 1 for dues, 3 in all.
        QTest::newRow("two modules in the order touched")
            << QByteArray() << QStringList { "tick stocks 4", "tick dues 0", "untick stocks 4" } << 3
            << "visibility[stocks][read]=0&visibility[stocks][price]=0&visibility[dues][read]=1"
            << "";
        // "all" fills the matrix with the full template, so the later untick changes one value and
        // the field count stays that of the template.
        QTest::newRow("select all then untick")
            << QByteArray() << QStringList { "all", "untick sales 0" } << templateFields
            << "visibility[dashboard][read]=1&visibility[sales][read]=0&visibility[sales][create]=1"
            << "visibility[product-sale-history][read]=1";
        QTest::newRow("select none") << QByteArray() << QStringList { "all", "none" } << templateFields
                                     << "visibility[dashboard][read]=0"
                                     << "visibility[products][price]=0";
        // Editing starts from what the user already has: 1 field for custom-module, 2 for sales
        // and 1 for dues make 4. sales keeps the two actions it came with and is not filled up to
        // the template's four.
        QTest::newRow("edit keeps an unknown module") << QByteArray(
            R"({"id":9,"visibility":{"custom-module":{"read":"1"},"sales":{"read":"0","create":"1"}}})")
                                                      << QStringList { "tick sales 0", "tick dues 0" } << 4
                                                      << "visibility[custom-module][read]=1&visibility[sales]"
                                                         "[read]=1&visibility[sales][create]=1&"
                                                         "visibility[dues][read]=1"
                                                      << "";
        // "all" rebuilds the matrix from the template, so a module unknown to it is lost. The
        // field count shows this: one extra field would make the comparison fail.
        QTest::newRow("select all drops it")
            << QByteArray(R"({"id":9,"visibility":{"custom-module":{"read":"1"}}})") << QStringList { "all" }
            << templateFields << "visibility[dashboard][read]=1"
            << "";
        // The tick is ignored and the matrix still counts as untouched, so the full template goes
        // out with zeros instead of a single branches field.
        QTest::newRow("a module the template lacks cannot be ticked")
            << QByteArray() << QStringList { "tick branches 0" } << templateFields
            << "visibility[dashboard][read]=0"
            << "";
    }

    // Replays the steps on a fresh matrix and compares the form fields by count, by beginning and
    // by one field that must occur somewhere.
    void matrixToSend()
    {
        QFETCH(QByteArray, user);
        QFETCH(QStringList, steps);
        QFETCH(int, fieldCount);
        QFETCH(QString, starts);
        QFETCH(QString, checks);
        // Left empty for a new user; a table row with a JSON user fills it, and the matrix then
        // starts from that user's rights.
        std::optional<StaffUser> edited;
        if (!user.isEmpty())
            edited = StaffUser::fromJson(parseJson(user));
        UserRoleMatrix matrix(edited);
        for (const QString& step : steps) {
            const QStringList parts = step.split(u' ');
            // The one-word steps are handled first because they have no second or third part;
            // at(1) on "all" would be out of range. "tick sales 0" splits into the verb, the
            // module and the action index.
            if (parts.first() == u"all" || parts.first() == u"none")
                matrix.toggleAllPermissions(parts.first() == u"all");
            else
                matrix.togglePermission(parts.at(1), parts.at(2).toInt(), parts.first() == u"tick");
        }
        const auto fields = matrix.toSend().formFields();
        QCOMPARE(fields.size(), fieldCount);
        // A prefix check is enough to fix the order, since the fields are joined in sending order.
        // On failure the message is cut to 300 characters, as a full matrix is long.
        QVERIFY2(joined(fields).startsWith(starts), qPrintable(joined(fields).left(300)));
        if (!checks.isEmpty())
            QVERIFY(joined(fields).contains(checks));
        // What a row shows follows the edits.
        if (steps.contains(QStringLiteral("tick sales 0")))
            QVERIFY(matrix.row(QStringLiteral("sales")).isGranted(0));
    }

    // The notice column holds the beginning of the expected notice, so rows ending in "Error: "
    // leave the rest of the error text open. Create accepts 200 and 201; update accepts 200 and
    // refuses 201.
    void staffWrites_data()
    {
        QTest::addColumn<bool>("create");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("notice");
        QTest::newRow("create 200") << true << 200 << QByteArray(R"({"message":"ok"})") << true
                                    << "snack:Added successful!";
        QTest::newRow("create 201") << true << 201 << QByteArray(R"({"message":"made"})") << true
                                    << "snack:Added successful!";
        // The status alone decides a success: an empty body, or for the update below plain text,
        // is no obstacle. The body matters once a refusal has to be explained.
        QTest::newRow("create 200 empty body")
            << true << 200 << QByteArray() << true << "snack:Added successful!";
        QTest::newRow("create refused") << true << 422 << QByteArray(R"({"message":"Email taken"})") << false
                                        << "snack-error:User  creation failed: Email taken";
        QTest::newRow("create refused without message")
            << true << 422 << QByteArray(R"({"errors":{}})") << false
            << "snack-error:User  creation failed: Unknown error";
        // A refusal that cannot be parsed takes another path than one lacking a message: it
        // reports "Error: " plus details instead of "User  creation failed: Unknown error".
        QTest::newRow("create refused, not JSON")
            << true << 500 << QByteArray("<html>down</html>") << false << "snack-error:Error: ";
        QTest::newRow("update 200 not JSON")
            << false << 200 << QByteArray("done") << true << "snack:Update successful!";
        QTest::newRow("update 201 is not an update") << false << 201 << QByteArray(R"({"message":"?"})")
                                                     << false << "snack-error:User update failed: ?";
    }

    // Runs one create or update and checks both sides: what the user is told and what was sent. An
    // update goes to the path of user 7, a create to the list path.
    void staffWrites()
    {
        QFETCH(bool, create);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, success);
        QFETCH(QString, notice);
        ClientSessionFixture f;
        // A success reads the list again, so that GET needs an answer. Create posts to the same
        // path, and the server tells the two apart by method.
        f.server.on("GET", f.api("/users"), FakeResponse::json(R"({"data":[]})"));
        const QString path = create ? f.api("/users") : f.api("/users/7");
        // A body that begins with '<' is served as an HTML page, the others as text, so the
        // content type matches the body the row describes.
        f.server.on("POST", path,
            answer.startsWith('<') ? FakeResponse::html(status, answer) : FakeResponse::text(status, answer));
        // Filled by position: branch id, e-mail, name, password, matrix. This differs from the
        // order of the parts in the request, so take care when adding a field. The password is
        // empty and the matrix untouched.
        UserRoleFields fields { QStringLiteral("2"), QStringLiteral("ann@x.io"), QStringLiteral("Ann"),
            QString(), UserRoleMatrix().toSend() };
        auto feedback = std::make_shared<RecordingFeedback>();
        const bool done = create
            ? awaitTask(UserRoleRepo().addUser(feedback, f.container, fields))
            : awaitTask(UserRoleRepo().updateUser(feedback, f.container, QStringLiteral("7"), fields));
        QCOMPARE(done, success);
        QCOMPARE(feedback->notices().size(), 1);
        QVERIFY2(feedback->notices().first().startsWith(notice), qPrintable(feedback->notices().first()));
        // Only a success closes the form and reads the list again.
        QCOMPARE(feedback->events.contains(QStringLiteral("close")), success);
        // Busy is shown before anything else and with no text, unlike the deletes, which expect
        // "busy:Processing".
        QCOMPARE(feedback->events.first(), QStringLiteral("busy:"));

        // Picks the POST by method and path and not as the last request, because the reload after
        // a success may already have arrived behind it.
        const auto request = f.server.requestsTo("POST", path).first();
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data"));
        const QStringList names = partNames(request);
        // Part order is fixed and differs between the two: a create has the password third, an
        // update puts _method there and the password last.
        const QStringList head = create ? QStringList { "name", "email", "password", "branch_id" }
                                        : QStringList { "name", "email", "_method", "branch_id", "password" };
        QCOMPARE(names.mid(0, head.size()), head);
        // The matrix follows directly after the plain fields. Being untouched it sends the whole
        // template, whose first field is dashboard read.
        QCOMPARE(names.at(head.size()), QStringLiteral("visibility[dashboard][read]"));
        if (!create) {
            // The update travels as a POST; the _method part is what marks it as a put.
            QCOMPARE(partText(request, "_method"), QStringLiteral("put"));
            QCOMPARE(partText(request, "password"), QString()); // sent even when empty
        }
    }

    // An empty toast column means that no notice may appear at all, which holds for the successful
    // row; the others give the beginning of the notice.
    void staffDelete_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("toast");
        QTest::newRow("deleted") << 200 << QByteArray("") << true << "";
        QTest::newRow("refused with message")
            << 404 << QByteArray(R"({"message":"No such user"})") << false << "toast-error:No such user";
        QTest::newRow("refused without message")
            << 403 << QByteArray(R"({"ok":false})") << false << "toast-error:Failed to delete";
        QTest::newRow("not JSON") << 500 << QByteArray("oops") << false << "toast-error:Error: ";
    }

    // Deletes user 7 and checks the result, the busy state around the call, the notice and the
    // headers.
    void staffDelete()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, deleted);
        QFETCH(QString, toast);
        ClientSessionFixture f;
        f.server.on("DELETE", f.api("/users/7"), FakeResponse::text(status, answer));
        auto feedback = std::make_shared<RecordingFeedback>();
        QCOMPARE(awaitTask(UserRoleRepo().deleteUser(feedback, f.container, QStringLiteral("7"))), deleted);
        QCOMPARE(feedback->events.first(), QStringLiteral("busy:Processing"));
        // The busy state must be taken down exactly once, after a refusal or an unreadable answer
        // just as after a success; otherwise the user would be left waiting.
        QCOMPARE(feedback->events.count(QStringLiteral("dismiss")), 1);
        if (toast.isEmpty())
            QVERIFY(feedback->notices().isEmpty());
        else
            QVERIFY2(
                feedback->notices().value(0).startsWith(toast), qPrintable(feedback->notices().value(0)));
        // The token is the session's, with the three headers.
        const auto request = f.server.lastRequest();
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    }

    // listPresent separates a list that is missing or null from one that is there but empty,
    // although both have a count of 0. In failing rows these two columns are fillers, because the
    // test returns before using them.
    void branchDecoding_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("listPresent");
        QTest::addColumn<int>("count");
        QTest::newRow("three") << kBranches << false << true << 3;
        QTest::newRow("no data") << QByteArray(R"({"message":"x"})") << false << false << 0;
        QTest::newRow("null data") << QByteArray(R"({"data":null})") << false << false << 0;
        QTest::newRow("empty") << QByteArray(R"({"data":[]})") << false << true << 0;
        QTest::newRow("id as text") << QByteArray(R"({"data":[{"id":"1"}]})") << true << false << 0;
        QTest::newRow("balance as text")
            << QByteArray(R"({"data":[{"id":1,"branchOpeningBalance":"5"}]})") << true << false << 0;
        QTest::newRow("name as a number")
            << QByteArray(R"({"data":[{"id":1,"name":5}]})") << true << false << 0;
        QTest::newRow("data an object") << QByteArray(R"({"data":{"id":1}})") << true << false << 0;
    }

    void branchDecoding()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, fails);
        QFETCH(bool, listPresent);
        QFETCH(int, count);
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(JsonError, BranchListModel::fromJson(parseJson(body)));
            return;
        }
        // The model keeps the difference between no list and an empty one in data, while
        // branches() gives an empty list for both, so callers can loop without checking.
        const BranchListModel model = BranchListModel::fromJson(parseJson(body));
        QCOMPARE(model.data.has_value(), listPresent);
        QCOMPARE(model.branches().size(), count);
    }

    // Follows the branches of kBranches out of the model again: as display text, as JSON and as
    // the fields of an edit form.
    void branchTexts()
    {
        const BranchListModel model = BranchListModel::fromJson(parseJson(kBranches));
        const BranchData& main = model.branches().at(0);
        // The text keeps the ".0" of the JSON real; shortening it to 2500 would change what an
        // undo sends back.
        QCOMPARE(main.openingBalanceText(), QStringLiteral("2500.0"));
        QCOMPARE(main.idText(), QStringLiteral("1"));
        // Ids are matched by value here, so the real 1.0 matches the integer id 1, even though
        // staff decoding refuses a real as an id. An absent id matches no branch.
        QVERIFY(main.isBranch(JsonNumber::real(1.0)));
        QVERIFY(!main.isBranch(std::nullopt));
        // The way back keeps the 14 keys in order, absent values as null, reals as reals.
        const std::string json = toJsonText(model.branches().at(1).toJson());
        QCOMPARE(QString::fromStdString(json),
            QStringLiteral(R"({"id":2,"business_id":null,"name":"Harbour","phone":"","email":null,)"
                           R"("address":"Dock Road 4","description":null,"status":null,"is_main":null,)"
                           R"("branchOpeningBalance":null,"branchRemainingBalance":null,"deleted_at":null,)"
                           R"("created_at":null,"updated_at":null})"));
        QVERIFY(toJsonText(main.toJson()).find("\"branchOpeningBalance\":2500.0") != std::string::npos);
        // Undo sends what the branch had, "0" for a missing balance.
        QCOMPARE(BranchFields::of(main).branchOpeningBalance, QStringLiteral("2500.0"));
        // Harbour has neither balance nor e-mail: the missing balance becomes "0" but the missing
        // e-mail becomes empty text, so the two kinds of field have different defaults.
        const BranchFields harbour = BranchFields::of(model.branches().at(1));
        QCOMPARE(harbour.branchOpeningBalance, QStringLiteral("0"));
        QCOMPARE(harbour.email, QString());
        QCOMPARE(harbour.name, QStringLiteral("Harbour"));
    }

    // Expected ids are given in list order. The queries are in lower case while the data has
    // capitals, so "harb" finds Harbour only if the data is lowered before comparing. "dock road"
    // occurs in an address alone, and "5551" is part of the phone 5551000.
    void branchSearch_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("ids");
        // An empty query lets the whole list through, including branch 3, whose null name and
        // blank address would give a search text nothing to match.
        QTest::newRow("everything") << "" << QStringList { "1", "2", "3" };
        QTest::newRow("name") << "harb" << QStringList { "2" };
        QTest::newRow("address") << "main st" << QStringList { "1" };
        QTest::newRow("phone") << "5551" << QStringList { "1" };
        // The e-mail and the description are not searched: both texts exist in branch 1, yet the
        // result is empty.
        QTest::newRow("not the e-mail") << "main@x" << QStringList {};
        QTest::newRow("not the description") << "flagship" << QStringList {};
        QTest::newRow("lower-cased data") << "dock road" << QStringList { "2" };
        QTest::newRow("nothing") << "zzz" << QStringList {};
    }

    void branchSearch()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, ids);
        QStringList found;
        for (const BranchData& branch :
            filterBranches(BranchListModel::fromJson(parseJson(kBranches)).branches(), query))
            found << branch.idText();
        QCOMPARE(found, ids);
    }

    // Shows a failed fetch as the user would read it, then the end of the provider once nobody
    // watches it. The text is fixed and leaves out the status, unlike the one for the staff list.
    void branchListOverTheServer()
    {
        ClientSessionFixture f;
        f.server.on("GET", f.api("/branches"), FakeResponse::json(500, R"({"message":"down"})"));
        {
            // The watch keeps the provider alive while its error is read. It ends with the
            // enclosing block, and that is what lets the provider be dropped afterwards.
            auto watch = f.container.watch(branchListProvider, nullptr, [] {});
            QVERIFY(test::waitUntil([&] { return f.container.read(branchListProvider).hasError(); }));
            QCOMPARE(crud::errorText(f.container.read(branchListProvider).exception()),
                QStringLiteral("Exception: Failed to fetch Branch List"));
        }
        // Watched by nobody: dropped.
        QVERIFY(test::waitUntil([&] { return !f.container.contains(branchListProvider); }));
    }

    // Unlike in staffWrites, the notice must match in full. An HTML page counts as a refusal
    // without a message here and gives "Failed: Unknown error".
    void branchWrites_data()
    {
        QTest::addColumn<QString>("kind"); // create, update
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("notice");
        QTest::newRow("create 200") << "create" << 200 << QByteArray(R"({"message":"ok"})") << true
                                    << "snack:Branch created successfully!";
        QTest::newRow("create 201") << "create" << 201 << QByteArray(R"({"message":"Created"})") << true
                                    << "snack:Branch created successfully!";
        QTest::newRow("create 200 empty")
            << "create" << 200 << QByteArray() << true << "snack:Branch created successfully!";
        QTest::newRow("create refused") << "create" << 422 << QByteArray(R"({"message":"Name taken"})")
                                        << false << "snack-error:Failed: Name taken";
        QTest::newRow("create refused without message")
            << "create" << 422 << QByteArray(R"({})") << false << "snack-error:Failed: Unknown error";
        QTest::newRow("create HTML page") << "create" << 500 << QByteArray("<!DOCTYPE html><html></html>")
                                          << false << "snack-error:Failed: Unknown error";
        QTest::newRow("update 200 not JSON")
            << "update" << 200 << QByteArray("<html>") << true << "snack:Branch updated successfully!";
        QTest::newRow("update refused")
            << "update" << 404 << QByteArray(R"({"message":"Gone"})") << false << "snack-error:Failed: Gone";
    }

    // Saves a branch while its list is on screen, then checks the notice, whether the list was
    // read again, and the exact body sent.
    void branchWrites()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, success);
        QFETCH(QString, notice);
        ClientSessionFixture f;
        f.server.on("GET", f.api("/branches"), FakeResponse::json(kBranches));
        // The list is watched so that it is in use when the write succeeds; the refresh then shows
        // up as a second GET.
        auto watch = f.container.watch(branchListProvider, nullptr, [] {});
        // The first GET has to arrive before the write, or the later counts of 2 after a success
        // and 1 after a failure would not be reliable.
        QVERIFY(f.server.waitForRequests(1));
        const bool create = kind == u"create";
        const QString path = create ? f.api("/branches") : f.api("/branches/2");
        f.server.on("POST", path, FakeResponse::text(status, answer));
        // By position: name, phone, e-mail, address, opening balance, description. The e-mail and
        // description are empty and must still be sent, as the expected bodies below show.
        const BranchFields fields { QStringLiteral("North"), QStringLiteral("555"), QString(),
            QStringLiteral("1 Road"), QStringLiteral("100"), QString() };
        auto feedback = std::make_shared<RecordingFeedback>();
        const bool done = create
            ? awaitTask(BranchRepo().createBranch(feedback, f.container, fields))
            : awaitTask(BranchRepo().updateBranch(feedback, f.container, QStringLiteral("2"), fields));
        QCOMPARE(done, success);
        QCOMPARE(feedback->notices(), QStringList { notice });
        QCOMPARE(feedback->events.contains(QStringLiteral("close")), success);
        // A success reads the list again; a failure leaves it.
        if (success) {
            QVERIFY(
                test::waitUntil([&] { return f.server.requestsTo("GET", f.api("/branches")).size() == 2; }));
        } else {
            // Showing that no reload happened needs a wait as well: requests already sent must
            // arrive first, or a late GET would be missed and the count of 1 would prove nothing.
            QVERIFY(test::sentRequestsArrived(f.server));
            QCOMPARE(f.server.requestsTo("GET", f.api("/branches")).size(), 1);
        }

        const auto request = f.server.requestsTo("POST", path).first();
        if (create) {
            // A create is sent as JSON, with the opening balance as the string "100" and not as a
            // number. The key order is part of the comparison because the body is compared as
            // text.
            QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
            QCOMPARE(request.bodyText(),
                QStringLiteral(R"({"name":"North","phone":"555","email":"","address":"1 Road",)"
                               R"("branchOpeningBalance":"100","description":""})"));
        } else {
            // An update sends the same six fields in the same order, but form-encoded and with
            // _method=put at the end. The recorded fields are already decoded, hence the plain
            // space in "1 Road".
            QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
            QCOMPARE(joined(request.formFields),
                QStringLiteral("name=North&phone=555&email=&address=1 "
                               "Road&branchOpeningBalance=100&description=&_method=put"));
        }
    }

    // signedOut is the number of times the session is told that it is no longer authorised: 1 for
    // the 401 row and 0 for the others. An empty toast again means no notice.
    void branchChanges_data()
    {
        QTest::addColumn<QString>("kind"); // switch, exit, delete
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("signedOut");
        QTest::newRow("switch 200, body not read")
            << "switch" << 200 << QByteArray("not json") << true << "" << 0;
        QTest::newRow("exit 200") << "exit" << 200 << QByteArray(R"({"message":"bye"})") << true << "" << 0;
        QTest::newRow("switch refused without message")
            << "switch" << 403 << QByteArray(R"({"x":1})") << false << "toast-error:Failed to switch" << 0;
        QTest::newRow("exit refused without message")
            << "exit" << 403 << QByteArray(R"({"x":1})") << false << "toast-error:Failed to exit" << 0;
        QTest::newRow("switch refused with message")
            << "switch" << 422 << QByteArray(R"({"message":"Closed"})") << false << "toast-error:Closed" << 0;
        // An HTML error page is turned into the maintenance message, whereas the plain text "bad
        // gateway" below is reported as "Error: " with details.
        QTest::newRow("switch HTML page reads as maintenance")
            << "switch" << 500 << QByteArray("<!DOCTYPE html><html>err</html>") << false
            << "toast-error:Server under maintenance. Please try again later." << 0;
        // A 401 does two things: it shows the server's message like another refusal would, and it
        // ends the session.
        QTest::newRow("switch 401 ends the session")
            << "switch" << 401 << QByteArray(R"({"message":"Unauthenticated."})") << false
            << "toast-error:Unauthenticated." << 1;
        QTest::newRow("exit not JSON")
            << "exit" << 502 << QByteArray("bad gateway") << false << "toast-error:Error: " << 0;
        QTest::newRow("delete 200") << "delete" << 200 << QByteArray() << true << "" << 0;
        QTest::newRow("delete 404") << "delete" << 404 << QByteArray(R"({"message":"Not here"})") << false
                                    << "toast-error:Not here" << 0;
        QTest::newRow("delete without message")
            << "delete" << 409 << QByteArray(R"({})") << false << "toast-error:Failed to delete" << 0;
    }

    // One body for three kinds of change, since they share the busy, dismiss and notice behaviour;
    // path, method and repo call are chosen by kind.
    void branchChanges()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, done);
        QFETCH(QString, toast);
        QFETCH(int, signedOut);
        ClientSessionFixture f;
        const QString path = kind == u"switch" ? f.api("/switch-branch/4")
            : kind == u"exit"                  ? f.api("/exit-branch/4")
                                               : f.api("/branches/4");
        // Switching and leaving a branch are GET requests although they change state on the
        // server; delete alone uses its own method.
        const QByteArray method = kind == u"delete" ? "DELETE" : "GET";
        f.server.on(method, path,
            answer.startsWith('<') ? FakeResponse::html(status, answer) : FakeResponse::text(status, answer));
        auto feedback = std::make_shared<RecordingFeedback>();
        const QString id = QStringLiteral("4");
        const BranchRepo repo;
        // The last case calls deleteUser, which on this repo deletes a branch: its request goes to
        // /branches/4.
        const bool result = kind == u"switch" ? awaitTask(repo.switchBranch(feedback, f.container, id))
            : kind == u"exit"                 ? awaitTask(repo.exitBranch(feedback, f.container, id))
                                              : awaitTask(repo.deleteUser(feedback, f.container, id));
        QCOMPARE(result, done);
        QCOMPARE(feedback->events.first(), QStringLiteral("busy:Processing"));
        // One dismiss per call whatever the outcome, including the 401 that ends the session.
        QCOMPARE(feedback->events.count(QStringLiteral("dismiss")), 1);
        if (toast.isEmpty())
            QVERIFY(feedback->notices().isEmpty());
        else
            QVERIFY2(
                feedback->notices().value(0).startsWith(toast), qPrintable(feedback->notices().value(0)));
        QCOMPARE(f.session.unauthorizedCount, signedOut);
        const auto request = f.server.lastRequest();
        QCOMPARE(request.method, method);
        if (kind != u"delete") {
            // Exactly the three headers of a branch change, besides the transport's own.
            QCOMPARE(request.header("Accept"), QByteArray("application/json"));
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok"));
            QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        }
    }

    // The dev server's staff and branches read as the program reads them.
    void devFixtureReads()
    {
        // The directory macro has to expand to a string literal, because it is joined with the
        // rest of the path at compile time. The build must define it.
        QFile file(QStringLiteral(ORVELLA_TEST_DATA_DIR "/dev_server.d/36-branches.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Json fixture = parseJson(file.readAll());
        QList<StaffUser> users;
        // The fixture is keyed by method and path in one string, with the answer under "body".
        // Going through the program's own decoders means a value of the wrong kind in the file
        // fails this test.
        for (const Json& user : fixture.at("GET /api/v1/users").at("body").at("data"))
            users.append(StaffUser::fromJson(user));
        // These counts belong to the data file: two users, four modules for the first, three
        // branches. Changing the file means changing them here.
        QCOMPARE(users.size(), 2);
        QCOMPARE(users.first().visibility.size(), 4);
        const BranchListModel branches = BranchListModel::fromJson(fixture.at("GET /api/v1/branches").at("body"));
        QCOMPARE(branches.branches().size(), 3);
        for (const BranchData& branch : branches.branches()) {
            // A branch listed by the dev server must also have an answer for switching to it, so
            // adding a branch to the file needs a matching switch entry. The key is a local
            // variable because its characters are used in the failure message.
            const std::string key = "GET /api/v1/switch-branch/" + branch.idText().toStdString();
            QVERIFY2(fixture.contains(key), key.c_str());
        }
    }

    // A branch change drops the lists of branch data and reads the record and branches again.
    void branchChangeRefreshes()
    {
        test::SignedInFixture f;
        // Counts how often the stock provider is built, which makes a rebuild visible as a number.
        int listed = 0;
        // Stands in for a list of branch data: its scope is Branch, and that is what the refresh
        // goes by. KeepAlive means it would not go away merely for lack of a watcher.
        const state::FutureProvider<int> stock { [&listed](
                                                     state::Ref&) -> QCoro::Task<int> { co_return ++listed; },
            state::Lifetime::KeepAlive, state::Scope::Branch };
        // The contrast to stock: it is declared without the Branch scope, so the refresh has to
        // leave it in place.
        const state::FutureProvider<int> settings { [](state::Ref&) -> QCoro::Task<int> { co_return 1; } };
        f.server.on("GET", "/api/v1/branches", FakeResponse::json(kBranches));
        // Watching builds stock for the first time, so listed is 1 before the refresh.
        auto watch = f.container.watch(stock, nullptr, [] {});
        (void)f.container.read(settings);
        refreshAfterBranchChange(f.container);
        // Goes from 1 to 2: the watched list was dropped and built once more, and this has
        // happened by the time refreshAfterBranchChange returns.
        QCOMPARE(listed, 2);
        QVERIFY(f.container.contains(settings));
        // The two reads travel over the network, so they are awaited before counting. One must be
        // the business record and the other the branches, each asked for once.
        QVERIFY(f.server.waitForRequests(2));
        QCOMPARE(f.server.requestsTo("GET", "/api/v1/business").size(), 1);
        QCOMPARE(f.server.requestsTo("GET", "/api/v1/branches").size(), 1);
    }
};

// Provides a main with a core application and no GUI, which is enough for events and network. The
// moc include after it is needed because a class with Q_OBJECT is defined in this .cpp; without it
// the meta-object code would be missing at link time.
QTEST_GUILESS_MAIN(TestUsersModels)
#include "test_users_models.moc"
