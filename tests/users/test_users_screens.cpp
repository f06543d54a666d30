/*
 * Runs the staff and branch screens as a user would, against a fake server, and checks what they
 * send and show. A test builds a Screen, which registers default answers and shows a window with a
 * "home" page. It then pushes the widget under test, finds its parts by object name, and clicks or
 * types. Results are read from three places: the requests the server recorded, the snack bar or
 * toast texts, and the page or dialog now on top. Replies arrive through the event loop, so checks
 * on them go through waitUntil, and an answer that differs from the defaults must be registered
 * before the action that asks for it.
 */
#include "core/crud/client_session_provider.h"
#include "core/navigation/navigator.h"
#include "core/session/business_info_provider.h"
#include "core/session/ui/branch_prompt.h"
#include "core/state/provider_container.h"
#include "core/widgets/key_value_row.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/pos_modern_text_field.h"
#include "products/logic/product_providers.h"
#include "support/request_barrier.h"
#include "support/recording_feedback.h"
#include "support/screen_window_fixture.h"
#include "support/wait.h"
#include "users/logic/branch_list_provider.h"
#include "users/logic/user_role_provider.h"
#include "users/ui/add_and_edit_branch.h"
#include "users/ui/add_user_role_screen.h"
#include "users/ui/branch_card.h"
#include "users/ui/branch_list_screen.h"
#include "users/ui/branch_list_widget.h"
#include "users/ui/branch_screen.h"
#include "users/ui/permission_grid.h"
#include "users/ui/user_role_screen.h"
#include "users/ui/users_screens.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace orvella;
using namespace orvella::users;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;

namespace {

// Has neither a "visibility" map nor an active branch. The rows that use it expect full rights,
// for example the add, edit and delete buttons in the staff list, and a user who is in no branch.
const QByteArray kOwner = R"({"id":1,"name":"Owner"})";

// The order and the gaps matter. Branch 1 has every field, branch 2 has an empty phone and no
// e-mail, and branch 3 has no name and an empty address. Tests use card positions, so
// cards().at(1) is the branch with id 2.
const QByteArray kBranches = R"({"message":"ok","data":[
  {"id":1,"name":"Main Street","phone":"5551000","email":"main@x.io","address":"12 Main St","description":"Flagship",
   "branchOpeningBalance":2500.0},
  {"id":2,"name":"Harbour","phone":"","address":"Dock Road 4"},
  {"id":3,"address":""}
]})";

// Ann comes first, so the first delete button in the list belongs to user 7. Her "custom-module"
// is a module the edit test expects to survive a save. Bo has no role, branch or visibility, which
// covers the missing fields.
const QByteArray kUsers = R"({"data":[
  {"id":7,"name":"Ann Cashier","email":"ann@x.io","role":"cashier","branch_id":2,
   "visibility":{"custom-module":{"read":"1"},"sales":{"read":"0","create":"1"}}},
  {"id":8,"name":"Bo","email":"bo@x.io"}
]})";

// A staff user with only these rights (module -> actions granted).
QByteArray staff(const QByteArray& visibility, const QByteArray& extras = {})
{
    // The extras are pasted right after the name, so a non-empty value must begin with a comma, as
    // in ,"active_branch_id":2. Without it the answer is not valid JSON.
    return R"({"id":9,"name":"Staff")" + extras + R"(,"visibility":)" + visibility + "}";
}

void click(QWidget* widget)
{
    // A missing widget is recorded as a failure and ends this helper before the pointer is used.
    // QVERIFY returns from the helper alone, so the calling test carries on with its next line.
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// One window, server and provider container per test row, so nothing a row changes reaches the
// next one. overlayPort owns the recorder for toasts and busy messages, while the provider is
// handed its raw pointer.
struct Screen : orvella::test::ScreenWindowFixture {
    std::shared_ptr<RecordingFeedback> overlayPort = std::make_shared<RecordingFeedback>();

    explicit Screen(const QByteArray& user = kOwner, const QByteArray& businessExtras = {})
        : ScreenWindowFixture(false)
    {
        // The token, the providers and the default answers are in place before a page is pushed or
        // the window shown, so the first reads already find them. The "home" page stays at the
        // bottom of the stack; when pageName() is "home" again, the page pushed above it has
        // closed.
        storeToken(QStringLiteral("tok"));
        container.read(crud::clientSessionProvider).setState(&sessionContext);
        container.read(crud::loadingOverlayPortProvider).setState(overlayPort.get());
        answerBusiness(user, businessExtras);
        server.on("GET", "/api/v1/branches", FakeResponse::json(kBranches));
        server.on("GET", "/api/v1/users", FakeResponse::json(kUsers));
        nav->push(orvella::test::standInPage(QStringLiteral("home")));
        show();
    }

    // Can be called again in the middle of a test to change what the next read of the business
    // returns. The extras go before "user", so a non-empty value must end with a comma, the
    // opposite of the extras of staff().
    void answerBusiness(const QByteArray& user, const QByteArray& extras = {})
    {
        server.on("GET", "/api/v1/business",
            FakeResponse::json(
                R"({"message":"ok","data":{"companyName":"Kiosk",)" + extras + R"("user":)" + user + "}}"));
    }

    template <class Page> Page* push(Page* page)
    {
        nav->push(page);
        return page;
    }

    // Toasts carry a prefix, "toast-ok:" or "toast-error:", before their text. They are separate
    // from the snack bar, whose text comes from snackText(), so a test has to look in the right
    // one.
    QStringList toasts() const { return overlayPort->notices(); }
    // With dialogs stacked on each other this gives the uppermost one, and null once none is open.
    // Ask again after each step instead of keeping the pointer, as a dialog may have closed
    // meanwhile.
    OverlayDialog* dialog() { return OverlayDialog::topmost(&window); }

    // Confirms (or cancels) the open question dialog named name.
    bool answer(const QString& name, bool yes)
    {
        if (!waitUntil([&] { return dialog() != nullptr; }))
            return false;
        // The button's object name is built from the question's name: "branchDelete" with yes set
        // gives "branchDeleteConfirm", and without it "branchDeleteCancel". A wrong name returns
        // false and clicks nothing.
        auto* button = dialog()->findChild<QPushButton*>(
            name + (yes ? QStringLiteral("Confirm") : QStringLiteral("Cancel")));
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        // Success means that no dialog at all is left. This helper therefore does not fit a
        // question that stays open after a refusal, or one lying above a sheet; those tests click
        // the button themselves.
        return waitUntil([&] { return dialog() == nullptr; });
    }
};

// The staff form, opened and loaded.
AddUserRoleScreen* openForm(Screen& f, std::optional<StaffUser> user = std::nullopt)
{
    // The user is moved into the form; nullopt opens it for a new user, a value opens it for
    // editing that user.
    auto* form = f.push(new AddUserRoleScreen(f.container, std::move(user)));
    waitUntil([&] {
        return form->findChild<QStackedWidget*>("addUserRoleArea")->currentIndex() == 2
            && !form->findChild<QLabel*>("userBranchError")->parentWidget()->isHidden();
    });
    // The branch selector is filled from this provider, so the form counts as ready once the list
    // is there and the queued events have run. The results of both waits are ignored: if a
    // condition does not come true, the wait ends and the caller's own checks decide.
    waitUntil([&] { return f.container.read(branchListProvider).hasData(); });
    orvella::test::drainEvents();
    return form;
}

void type(QWidget* root, const char* name, const QString& text)
{
    auto* field = root->findChild<PosModernTextField*>(QString::fromLatin1(name));
    QVERIFY(field);
    // An edit form opens with text already in its fields, so the field is emptied before the keys
    // are sent. Passing an empty text therefore blanks the field, which the validation rows use to
    // remove Ann's e-mail.
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), text);
}

QString fieldError(QWidget* root, const char* name)
{
    // An empty string means that the field shows no message; the validation rows use it for fields
    // that must pass.
    return root->findChild<PosModernTextField*>(QString::fromLatin1(name))->errorText();
}

QStringList matrixFields(const test::RecordedRequest& request)
{
    // Turns each permission part into text such as "visibility[sales][read]=1" and keeps the order
    // in which the parts were sent. Callers can thus check the number, the values and the order
    // with one list.
    QStringList out;
    for (const auto& part : request.parts) {
        if (part.name.startsWith("visibility["))
            out << QString::fromUtf8(part.name) + u'=' + part.text();
    }
    return out;
}

QString partText(const test::RecordedRequest& request, const char* name)
{
    const auto* part = request.part(name);
    return part ? part->text() : QStringLiteral("<none>");
}

StaffUser ann()
{
    // The same record as the first entry of kUsers, so the edit form sends to /api/v1/users/7 and
    // its branch 2 is "Harbour" in kBranches. Keep the two in step.
    return StaffUser::fromJson(parseJson(
        R"({"id":7,"name":"Ann Cashier","email":"ann@x.io","role":"cashier","branch_id":2,
            "visibility":{"custom-module":{"read":"1"},"sales":{"read":"0","create":"1"}}})"));
}

int templateFieldCount()
{
    // The expected size is taken from a blank matrix instead of a fixed number, so adding a module
    // to the template does not break the rows that expect the full set.
    return int(UserRoleMatrix().toSend().formFields().size());
}

QStringList cardNames(BranchListWidget* list)
{
    QStringList out;
    for (BranchCard* card : list->cards())
        out << card->findChild<QLabel*>("branchCardName")->text();
    return out;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table first,
// and the slot of the same name then runs once per row, reading its columns with QFETCH.
class TestUsersScreens : public QObject {
    Q_OBJECT

private slots:
    void staffFormBodies_data()
    {
        // The clicks are object names, pressed in the given order. The count is the number of
        // permission fields sent, and starts is the beginning of those fields joined with commas,
        // so a row spells out just the part that matters to it.
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("starts");
        QTest::addColumn<bool>("selectAllTicked");
        const int all = templateFieldCount();
        // With nothing touched the whole template is sent, each field with 0.
        QTest::newRow("untouched") << false << QStringList {} << all
                                   << "visibility[dashboard][read]=0,visibility[sales][read]=0" << false;
        // A single tick narrows the request to the ticked module: the four sales actions, with
        // read at 1 and the other three written out as 0.
        QTest::newRow("one tick") << false << QStringList { "perm_sales_read" } << 4
                                  << "visibility[sales][read]=1,visibility[sales][create]=0,"
                                     "visibility[sales][update]=0,visibility[sales][delete]=0"
                                  << false;
        // Unticking one box after select all still sends the full set, with that one field at 0.
        // The select-all box itself stays ticked.
        QTest::newRow("select all, then untick")
            << false << QStringList { "selectAllBox", "perm_sales_read" } << all
            << "visibility[dashboard][read]=1,visibility[sales][read]=0,"
               "visibility[sales][create]=1"
            << true;
        // The label works like the box: the first click turns everything on and the second turns
        // it off again, so the request equals that of an untouched form.
        QTest::newRow("the text flips select all")
            << false << QStringList { "selectAllText", "selectAllText" } << all
            << "visibility[dashboard][read]=0" << false;
        // Ann starts with custom-module read 1, sales read 0 and sales create 1. The clicks turn
        // sales read to 1 and add dues read, which makes 1 + 2 + 1 = 4 fields. The module missing
        // from the template must be sent back, or saving would drop that right.
        QTest::newRow("edit keeps an unknown module")
            << true << QStringList { "perm_sales_read", "perm_dues_read" } << 4
            << "visibility[custom-module][read]=1,visibility[sales][read]=1,visibility[sales][create]=1,"
               "visibility[dues][read]=1"
            << false;
    }

    void staffFormBodies()
    {
        QFETCH(bool, edit);
        QFETCH(QStringList, clicks);
        QFETCH(int, count);
        QFETCH(QString, starts);
        QFETCH(bool, selectAllTicked);
        Screen f;
        // An edit is also sent as a POST, to the user's own path; the "_method" part checked
        // further down is what marks it as a put.
        f.server.on(edit ? "POST" : "POST", edit ? "/api/v1/users/7" : "/api/v1/users",
            FakeResponse::json(R"({"message":"ok"})"));
        AddUserRoleScreen* form = openForm(f, edit ? std::optional(ann()) : std::nullopt);
        if (!edit) {
            type(form, "userNameField", QStringLiteral("Zed"));
            type(form, "userEmailField", QStringLiteral("zed@x.io"));
            type(form, "userPasswordField", QStringLiteral("secret"));
        }
        // The order counts, since each click toggles: "selectAllBox" followed by "perm_sales_read"
        // leaves sales read off, while the reverse order would leave it on.
        for (const QString& name : clicks)
            click(form->findChild<QWidget*>(name));
        QCOMPARE(form->findChild<QCheckBox*>("selectAllBox")->isChecked(), selectAllTicked);
        click(form->findChild<QPushButton*>("userRoleSaveButton"));
        const QString path = edit ? QStringLiteral("/api/v1/users/7") : QStringLiteral("/api/v1/users");
        QVERIFY(waitUntil([&] { return !f.server.requestsTo("POST", path).isEmpty(); }));
        const auto request = f.server.requestsTo("POST", path).first();
        const QStringList fields = matrixFields(request);
        QCOMPARE(fields.size(), count);
        // Just the beginning is compared, as the full set is long. On failure the first 300
        // characters are printed.
        QVERIFY2(fields.join(u',').startsWith(starts), qPrintable(fields.join(u',').left(300)));
        if (edit) {
            QCOMPARE(partText(request, "name"), QStringLiteral("Ann Cashier"));
            QCOMPARE(partText(request, "_method"), QStringLiteral("put"));
            QCOMPARE(partText(request, "password"), QString()); // left empty: sent empty
            // Pins the place as well as the presence: "_method" is the third part of the form.
            QCOMPARE(request.parts.at(2).name, QByteArray("_method"));
        } else {
            QCOMPARE(partText(request, "password"), QStringLiteral("secret"));
            QCOMPARE(partText(request, "branch_id"), QString());
        }
        // A success closes the form and reads the staff list again.
        QVERIFY(waitUntil([&] { return f.pageName() == u"home"; }));
        // Read after the form has closed, so the message must outlive the page that caused it. The
        // wording is compared letter by letter.
        QCOMPARE(
            f.snackText(), edit ? QStringLiteral("Update successful!") : QStringLiteral("Added successful!"));
    }

    void staffFormValidation_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("errors"); // name, e-mail, password
        // All three messages appear after one click, so the form checks each field instead of
        // stopping at the first bad one.
        QTest::newRow("all empty") << false << ""
                                   << ""
                                   << ""
                                   << QStringList { "Name cannot be empty", "Email can't be empty",
                                          "Password can't be empty" };
        // An address without @ is refused, and a password of four characters is long enough.
        QTest::newRow("no @") << false << "Zed"
                              << "zed.x.io"
                              << "abcd" << QStringList { "", "Please enter a valid email", "" };
        // "zed@" passes, so an @ with nothing behind it satisfies the e-mail check. Three
        // characters are too few for a password, which together with the row above puts the limit
        // at four.
        QTest::newRow("short password") << false << "Zed"
                                        << "zed@"
                                        << "abc" << QStringList { "", "", "Please enter a bigger password" };
        // The e-mail is left empty on purpose: the save is stopped by that field, so the shared
        // checks for no request and an open form hold here too, while the empty password must show
        // no message.
        QTest::newRow("edit without password is fine")
            << true << "Ann"
            << ""
            << "" << QStringList { "", "Email can't be empty", "" };
    }

    void staffFormValidation()
    {
        QFETCH(bool, edit);
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QStringList, errors);
        Screen f;
        AddUserRoleScreen* form = openForm(f, edit ? std::optional(ann()) : std::nullopt);
        type(form, "userNameField", name);
        type(form, "userEmailField", email);
        type(form, "userPasswordField", password);
        click(form->findChild<QPushButton*>("userRoleSaveButton"));
        orvella::test::drainEvents();
        QCOMPARE((QStringList { fieldError(form, "userNameField"), fieldError(form, "userEmailField"),
                     fieldError(form, "userPasswordField") }),
            errors);
        QVERIFY(f.server.requestsTo("POST", edit ? "/api/v1/users/7" : "/api/v1/users").isEmpty());
        QCOMPARE(f.nav->currentPage(), form);
    }

    // A refused or failed save keeps the form and what was typed; the save button is busy
    // until the answer, so a double click sends one user.
    void staffFormKeepsItsInputOnFailure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("snack");
        // The server's own message is appended to the form's text. The two spaces after "User" are
        // part of the expected string.
        QTest::newRow("refused") << 422 << QByteArray(R"({"message":"The email has already been taken."})")
                                 << "User  creation failed: The email has already been taken.";
        // A body that is not JSON must still end in a message and a usable form. The rest of the
        // text is left open by comparing the beginning alone.
        QTest::newRow("no JSON") << 500 << QByteArray("<html>boom</html>") << "Error: ";
    }

    void staffFormKeepsItsInputOnFailure()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, snack);
        Screen f;
        // The answer is held back for 150 ms so that the save is still running when the second
        // click comes.
        f.server.on("POST", "/api/v1/users", FakeResponse::text(status, answer).withDelay(150));
        AddUserRoleScreen* form = openForm(f);
        type(form, "userNameField", QStringLiteral("Zed"));
        type(form, "userEmailField", QStringLiteral("zed@x.io"));
        type(form, "userPasswordField", QStringLiteral("secret"));
        auto* save = form->findChild<QPushButton*>("userRoleSaveButton");
        click(save);
        QVERIFY(!save->isEnabled());
        // This click meets a disabled button and must have no effect; the request count below
        // proves it.
        click(save);
        // The button coming back is the sign that the failed save is over, so the message and the
        // fields can be checked from here on.
        QVERIFY(waitUntil([&] { return save->isEnabled(); }));
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/users").size(), 1);
        QVERIFY2(f.snackText().startsWith(snack), qPrintable(f.snackText()));
        QCOMPARE(f.nav->currentPage(), form);
        QCOMPARE(form->findChild<PosModernTextField*>("userNameField")->text(), QStringLiteral("Zed"));
    }

    void staffFormBranchSelector_data()
    {
        QTest::addColumn<QByteArray>("user"); // the signed-in user
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("chosen"); // the selector's text
        QTest::addColumn<QString>("sent");
        // With no branch chosen the selector shows its "Branch List" entry, and an empty id is
        // sent.
        QTest::newRow("owner in no branch, new user") << kOwner << false << true << "Branch List"
                                                      << "";
        // Ann's branch_id 2 selects "Harbour", and the same id goes back to the server.
        QTest::newRow("edit preselects the user's branch") << kOwner << true << true << "Harbour"
                                                           << "2";
        // When the signed-in user is in a branch the selector is hidden, so the chosen column is
        // not compared. The id is sent empty even though Ann's record holds branch 2.
        QTest::newRow("in a branch: no selector")
            << QByteArray(R"({"id":1,"active_branch_id":1,"active_branch":{"id":1,"name":"Main Street"}})")
            << true << false << ""
            << "";
    }

    void staffFormBranchSelector()
    {
        QFETCH(QByteArray, user);
        QFETCH(bool, edit);
        QFETCH(bool, shown);
        QFETCH(QString, chosen);
        QFETCH(QString, sent);
        Screen f(user);
        f.server.on(
            "POST", edit ? "/api/v1/users/7" : "/api/v1/users", FakeResponse::json(R"({"message":"ok"})"));
        AddUserRoleScreen* form = openForm(f, edit ? std::optional(ann()) : std::nullopt);
        auto* selector = form->findChild<QComboBox*>("userBranchSelector");
        // The block two levels above the selector is what gets hidden. isHidden() reports an
        // explicit hide, whatever the state of the widgets around it.
        QCOMPARE(!selector->parentWidget()->parentWidget()->isHidden(), shown);
        if (shown) {
            QCOMPARE(selector->currentText(), chosen);
            // Three branches plus the "Branch List" entry make four. Index 3 is the branch without
            // a name, listed as "Unnamed" so that it can still be chosen.
            QCOMPARE(selector->count(), 4);
            QCOMPARE(selector->itemText(3), QStringLiteral("Unnamed"));
        }
        if (!edit) {
            type(form, "userNameField", QStringLiteral("Zed"));
            type(form, "userEmailField", QStringLiteral("zed@x.io"));
            type(form, "userPasswordField", QStringLiteral("secret"));
        }
        click(form->findChild<QPushButton*>("userRoleSaveButton"));
        const QString path = edit ? QStringLiteral("/api/v1/users/7") : QStringLiteral("/api/v1/users");
        QVERIFY(waitUntil([&] { return !f.server.requestsTo("POST", path).isEmpty(); }));
        QCOMPARE(partText(f.server.requestsTo("POST", path).first(), "branch_id"), sent);
        QVERIFY(waitUntil([&] { return f.pageName() == u"home"; }));
    }

    void staffGridKeys()
    {
        Screen f;
        AddUserRoleScreen* form = openForm(f);
        auto* grid = form->findChild<PermissionGrid*>("permissionGrid");
        QCOMPARE(grid->rowCount(), 75);
        // cell() returns null where a module has no box for an action. The columns run read 0,
        // create 1, update 2, delete 3, followed by column 4, which stocks does have.
        QVERIFY(!grid->cell(QStringLiteral("stocks"), 1)); // no Create box for stock
        QVERIFY(grid->cell(QStringLiteral("stocks"), 4));
        QCheckBox* salesRead = grid->cell(QStringLiteral("sales"), 0);
        salesRead->setFocus();
        // The arrow keys walk the grid from here: Right goes from sales read to sales create, and
        // Down keeps the column and lands on inventory create.
        QTest::keyClick(salesRead, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), grid->cell(QStringLiteral("sales"), 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // inventory has Create
        QCOMPARE(QApplication::focusWidget(), grid->cell(QStringLiteral("inventory"), 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // Looks at the form's matrix and not at the box, so the tick must have reached the data
        // that a save would send.
        QVERIFY(form->matrix().row(QStringLiteral("inventory")).isGranted(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // sale-returns Create
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); // skips Update, Delete
        // sale-returns has no box in columns 2 and 3, so Right jumps from column 1 straight to 4
        // instead of stopping at a gap.
        QCOMPARE(QApplication::focusWidget(), grid->cell(QStringLiteral("sale-returns"), 4));
        f.shot(QStringLiteral("staff_form"));
    }

    void staffListRights_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<int>("page"); // 1 failed, 2 denied, 4 grid
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("remove");
        QTest::newRow("owner") << kOwner << 4 << true << true << true;
        // The string "0" must count as refused; treating any non-empty text as a right would show
        // the add button here.
        QTest::newRow("read only") << staff(R"({"roles":{"read":"1","create":"0"}})") << 4 << false << false
                                   << false;
        // The flags are numbers here and strings in the other rows; both forms have to be
        // understood.
        QTest::newRow("read and delete")
            << staff(R"({"roles":{"read":1,"delete":1}})") << 4 << false << false << true;
        // Reading and creating are separate rights: the list is replaced by the denied page, but
        // the add button stays.
        QTest::newRow("no read") << staff(R"({"roles":{"create":"1"}})") << 2 << true << false << false;
    }

    void staffListRights()
    {
        QFETCH(QByteArray, user);
        QFETCH(int, page);
        QFETCH(bool, add);
        QFETCH(bool, edit);
        QFETCH(bool, remove);
        Screen f(user);
        auto* list = f.push(new UserRoleScreen(f.container));
        auto* area = list->findChild<QStackedWidget*>("userRoleArea");
        QVERIFY(waitUntil([&] { return area->currentIndex() == page; }));
        QCOMPARE(list->findChild<QPushButton*>("addUserRoleButton")->isVisible(), add);
        // Without the right, the edit and delete buttons are not created at all, hence the null
        // checks. The add button does exist in each case and is merely hidden.
        QCOMPARE(list->findChild<QToolButton*>("userRoleEdit") != nullptr, edit);
        QCOMPARE(list->findChild<QToolButton*>("userRoleDelete") != nullptr, remove);
        if (page == 4) {
            const auto roles = list->findChildren<QLabel*>("userRoleRole");
            QCOMPARE(roles.size(), 2);
            QCOMPARE(roles.at(1)->text(), QStringLiteral("Role: ")); // a user without a role
            if (add)
                f.shot(QStringLiteral("staff_list"));
        }
    }

    void staffListRefreshAndDelete()
    {
        Screen f;
        auto* list = f.push(new UserRoleScreen(f.container));
        QVERIFY(waitUntil([&] { return list->findChild<QToolButton*>("userRoleDelete") != nullptr; }));
        // Two pulls within a second read the list once.
        const qsizetype before = f.server.requestsTo("GET", "/api/v1/users").size();
        list->refreshData();
        list->refreshData();
        QVERIFY(waitUntil([&] { return f.server.requestsTo("GET", "/api/v1/users").size() == before + 1; }));
        // The wait above ends at the first new request, so a second one could still be on its way.
        // Letting sent requests arrive first makes the exact count below meaningful.
        QVERIFY(orvella::test::sentRequestsArrived(f.server));
        QCOMPARE(f.server.requestsTo("GET", "/api/v1/users").size(), before + 1);

        // A refused delete keeps the dialog open with the server's message; a tap outside does
        // nothing.
        f.server.on("DELETE", "/api/v1/users/7", FakeResponse::json(403, R"({"message":"Not yours"})"));
        click(list->findChildren<QToolButton*>("userRoleDelete").first());
        QVERIFY(waitUntil([&] { return f.dialog() != nullptr; }));
        // The dialog widget reaches beyond its panel, so a point 5 pixels from its corner is the
        // area outside the question.
        QTest::mouseClick(f.dialog(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(f.dialog());
        // Clicked directly, since answer() waits for the dialog to go away and this one has to
        // stay open after the refusal.
        click(f.dialog()->findChild<QPushButton*>("userRoleDeleteConfirm"));
        QVERIFY(waitUntil([&] { return !f.toasts().isEmpty(); }));
        QCOMPARE(f.toasts().last(), QStringLiteral("toast-error:Not yours"));
        QVERIFY(f.dialog());
        // Then it goes through: the dialog closes and the list is read again.
        f.server.on("DELETE", "/api/v1/users/7", FakeResponse::json(R"({"message":"Deleted"})"));
        // Counted before the click, so that the one extra read can come from nothing but the
        // finished delete.
        const qsizetype reads = f.server.requestsTo("GET", "/api/v1/users").size();
        click(f.dialog()->findChild<QPushButton*>("userRoleDeleteConfirm"));
        QVERIFY(waitUntil([&] { return f.dialog() == nullptr; }));
        QCOMPARE(f.snackText(), QStringLiteral("Deleted successfully!"));
        QVERIFY(waitUntil([&] { return f.server.requestsTo("GET", "/api/v1/users").size() == reads + 1; }));
    }

    void branchSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        // Blanks at both ends and the case are ignored: "  HARB " is searched as "harb".
        QTest::newRow("blanks and capitals") << "  HARB " << QStringList { "Harbour" };
        QTest::newRow("address") << "main st" << QStringList { "Main Street" };
        QTest::newRow("phone") << "5551" << QStringList { "Main Street" };
        // "main@" occurs just in branch 1's e-mail, so no card may remain and the empty notice has
        // to appear.
        QTest::newRow("e-mail is not searched") << "main@" << QStringList {};
    }

    void branchSearch()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        Screen f;
        auto* screen = f.push(new BranchListScreen(f.container));
        QVERIFY(waitUntil([&] { return screen->list()->cards().size() == 3; }));
        // The field must take the focus by itself, since a user is expected to type at once.
        QVERIFY(waitUntil([&] { return screen->searchField()->hasFocus(); })); // focused on open
        QTest::keyClicks(screen->searchField(), typed);
        // The stored search text is the trimmed, lower-case form, while the field keeps what was
        // typed.
        QCOMPARE(screen->searchText(), typed.trimmed().toLower());
        QCOMPARE(cardNames(screen->list()), names);
        QCOMPARE(screen->findChild<QWidget*>("branchListEmpty")->isHidden(), !names.isEmpty());
        // The cross clears the field and the search.
        auto* clear = screen->findChild<QToolButton*>("branchSearchClear");
        QVERIFY(clear->isVisible());
        click(clear);
        QCOMPARE(screen->searchField()->text(), QString());
        QCOMPARE(screen->searchText(), QString());
        QCOMPARE(screen->list()->cards().size(), 3);
        QVERIFY(!clear->isVisible());
    }

    void branchCards_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<int>("page"); // 2 denied, 3 content
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<int>("current"); // index of the current card, -1 none
        // The active branch has id 2, which is the second entry in kBranches and so card index 1.
        QTest::newRow("owner in branch 2")
            << QByteArray(R"({"id":1,"active_branch_id":2,"active_branch":{"id":2,"name":"Harbour"}})") << 3
            << QStringList { "view", "edit", "delete" } << 1;
        QTest::newRow("owner in none") << kOwner << 3 << QStringList { "view", "edit", "delete" } << -1;
        QTest::newRow("staff without the branch rights")
            << staff(R"({"sales":{"read":"1"}})") << 2 << QStringList {} << -1;
    }

    void branchCards()
    {
        QFETCH(QByteArray, user);
        QFETCH(int, page);
        QFETCH(QStringList, menu);
        QFETCH(int, current);
        Screen f(user);
        auto* screen = f.push(new BranchListScreen(f.container));
        auto* area = screen->findChild<QStackedWidget*>("branchListArea");
        QVERIFY(waitUntil([&] { return area->currentIndex() == page; }));
        // The denied page has no cards to check, so the menu and current columns of that row are
        // not used.
        if (page != 3)
            return;
        const QList<BranchCard*> cards = screen->list()->cards();
        QCOMPARE(cards.size(), 3);
        for (int i = 0; i < cards.size(); ++i) {
            QCOMPARE(cards.at(i)->isCurrent(), i == current);
            // The badge exists on the current card alone; on the others it is not created, so its
            // mere presence is checked.
            QCOMPARE(cards.at(i)->findChild<QLabel*>("branchCardCurrent") != nullptr, i == current);
            QCOMPARE(cards.at(i)->menuEntries(), menu);
        }
        // Card 2 is branch 3, whose name is missing and whose address is empty; both need a text
        // in their place.
        QCOMPARE(cards.at(2)->findChild<QLabel*>("branchCardName")->text(), QStringLiteral("n/a"));
        QCOMPARE(cards.at(2)->findChild<QLabel*>("branchCardAddress")->text(),
            QStringLiteral("No address provided"));
        QVERIFY(!cards.at(1)->findChild<QLabel*>("branchCardPhone")); // an empty phone shows no line
        QCOMPARE(cards.at(0)->findChild<QLabel*>("branchCardPhone")->text(), QStringLiteral("5551000"));
        if (current >= 0)
            f.shot(QStringLiteral("branch_list_current"));
    }

    void branchTapAsksToSwitchOrExit_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("toast");
        // The user is in branch 2. Card 0 is branch 1, so tapping it offers a switch; card 1 is
        // the branch the user is in, so the same tap offers to leave it. The id at the end of each
        // path is that of the tapped card.
        QTest::newRow("another branch switches") << 0 << "Switch Branch?"
                                                 << "/api/v1/switch-branch/1"
                                                 << "toast-ok:Switched to Main Street";
        QTest::newRow("the current branch exits") << 1 << "Exit Branch"
                                                  << "/api/v1/exit-branch/2"
                                                  << "toast-ok:Exited branch successfully";
    }

    void branchTapAsksToSwitchOrExit()
    {
        QFETCH(int, card);
        QFETCH(QString, title);
        QFETCH(QString, path);
        QFETCH(QString, toast);
        // Gives just the active id, without the "active_branch" object, so the id alone has to be
        // enough to recognise the current card.
        Screen f(R"({"id":1,"active_branch_id":2})");
        f.server.on("GET", path, FakeResponse::json(R"({"message":"ok"})"));
        f.push(orvella::test::standInPage(QStringLiteral("hub")));
        auto* screen = f.push(new BranchListScreen(f.container));
        QVERIFY(waitUntil([&] { return screen->list()->cards().size() == 3; }));

        // Cancelling sends nothing.
        click(screen->list()->cards().at(card));
        QVERIFY(waitUntil([&] { return f.dialog() != nullptr; }));
        QCOMPARE(f.dialog()->findChild<QLabel*>("branchSwitchTitle")->text(), title);
        f.shot(QStringLiteral("branch_question_%1").arg(card));
        QVERIFY(f.answer(QStringLiteral("branchSwitch"), false));
        QVERIFY(f.server.requestsTo("GET", path).isEmpty());

        // Return on the card asks again; Return confirms.
        orvella::test::drainEvents();
        // The events left by the closed dialog have been run just before, so a late change of
        // focus cannot take the keyboard away from the card.
        screen->list()->cards().at(card)->setFocus();
        QTest::keyClick(screen->list()->cards().at(card), Qt::Key_Return);
        QVERIFY(waitUntil([&] { return f.dialog() != nullptr; }));
        // Taken before the confirmation, so that any higher count later stems from the switch or
        // exit. The business answer holds the active branch and has to be read again.
        const qsizetype businessReads = f.server.requestsTo("GET", "/api/v1/business").size();
        // The key goes to whichever widget has the focus, so this also checks that the dialog
        // gives it to a button that confirms.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // "hub" lies between "home" and the list, so this shows that exactly one page closed;
        // closing two would show "home".
        QVERIFY(waitUntil([&] { return f.pageName() == u"hub"; })); // the list screen closed
        QCOMPARE(f.server.requestsTo("GET", path).size(), 1);
        QCOMPARE(f.toasts().last(), toast);
        QVERIFY(
            waitUntil([&] { return f.server.requestsTo("GET", "/api/v1/business").size() > businessReads; }));
    }

    void branchFailedSwitchStays()
    {
        Screen f;
        // The refusal has no "message" field, so the toast has to fall back to its own text,
        // "Failed to switch".
        f.server.on("GET", "/api/v1/switch-branch/2", FakeResponse::json(403, R"({"nope":1})"));
        f.push(orvella::test::standInPage(QStringLiteral("hub")));
        auto* screen = f.push(new BranchListScreen(f.container));
        QVERIFY(waitUntil([&] { return screen->list()->cards().size() == 3; }));
        click(screen->list()->cards().at(1));
        // answer() succeeds once the dialog is gone: this question closes even when the server
        // refuses, unlike the staff delete question, while the list page below stays.
        QVERIFY(f.answer(QStringLiteral("branchSwitch"), true));
        QVERIFY(waitUntil([&] { return !f.toasts().isEmpty(); }));
        QCOMPARE(f.toasts().last(), QStringLiteral("toast-error:Failed to switch"));
        QCOMPARE(f.nav->currentPage(), screen);
    }

    // The prompt shows the list to a staff user in no branch; a switch there closes the sheet
    // and every list of branch data (here the products) is read again.
    void promptSwitchClosesTheSheetAndRereadsTheProducts()
    {
        // A staff user with sales rights, no active branch and a branch_count of 2. The extras end
        // with a comma because they stand before "user".
        Screen f(staff(R"({"sales":{"read":"1","create":"1"}})"), R"("branch_count":2,)");
        users::installBranchPrompt();
        f.server.on("GET", "/api/v1/products", FakeResponse::json(R"({"data":[]})"));
        f.server.on("GET", "/api/v1/switch-branch/2", FakeResponse::json(R"({"message":"Switched"})"));
        // Watching the products causes their first read and gives a base count of one. The handle
        // is kept to the end of the test so that the list is still in use when the switch happens.
        auto products = f.container.watch(products::productProvider, nullptr, [] {});
        QVERIFY(waitUntil([&] { return f.server.requestsTo("GET", "/api/v1/products").size() == 1; }));

        QWidget* page = f.nav->currentPage();
        // False tells the caller not to go on with its action; the sheet is already open when the
        // check returns.
        QVERIFY(!QCoro::waitFor(checkActionWhenNoBranch(page, f.container)));
        OverlayDialog* sheet = f.dialog();
        QVERIFY(sheet);
        auto* list = sheet->findChild<BranchListWidget*>();
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return list->cards().size() == 3; })); // no "branches.read" needed here
        f.shot(QStringLiteral("branch_prompt"));
        // This user has no branch rights, so the menu shrinks to "view", although the cards
        // themselves are shown.
        QCOMPARE(list->cards().at(1)->menuEntries(), QStringList { QStringLiteral("view") });
        QVERIFY(!sheet->findChild<QLineEdit*>("branchSearchField"));

        // Set before the card is clicked, so that the read following the switch already finds the
        // user in branch 2.
        f.answerBusiness(staff(R"({"sales":{"read":"1","create":"1"}})", R"(,"active_branch_id":2)"),
            R"("branch_count":2,)");
        click(list->cards().at(1));
        // The sheet is a dialog too, so waiting for any dialog would end at once. The wait looks
        // for the question's own widget on top of the sheet.
        QVERIFY(waitUntil([&] {
            auto* top = f.dialog();
            return top && top->findChild<QWidget*>("branchSwitchDialog");
        }));
        auto* confirm = f.dialog()->findChild<QPushButton*>("branchSwitchConfirm");
        click(confirm);
        QVERIFY(waitUntil([&] { return f.dialog() == nullptr; })); // the question, then the sheet
        // The second read shows that the switch refreshed the products without the test asking for
        // it.
        QVERIFY(waitUntil([&] { return f.server.requestsTo("GET", "/api/v1/products").size() == 2; }));
        // In the branch now: the action goes on.
        QVERIFY(waitUntil([&] { return f.container.read(businessInfoProvider).hasData(); }));
        QVERIFY(QCoro::waitFor(checkActionWhenNoBranch(page, f.container)));
    }

    void branchDeleteWithUndo()
    {
        Screen f;
        f.server.on("DELETE", "/api/v1/branches/1", FakeResponse::json(R"({"message":"Deleted"})"));
        f.server.on("POST", "/api/v1/branches", FakeResponse::json(201, R"({"message":"Created"})"));
        f.push(orvella::test::standInPage(QStringLiteral("hub")));
        auto* screen = f.push(new BranchListScreen(f.container));
        QVERIFY(waitUntil([&] { return screen->list()->cards().size() == 3; }));
        // The keyboard path: Delete on a focused card opens the same question that answer() then
        // confirms.
        BranchCard* first = screen->list()->cards().at(0);
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Delete);
        QVERIFY(f.answer(QStringLiteral("branchDelete"), true));
        QVERIFY(waitUntil([&] { return f.snackText() == u"Deleted successfully!"; }));
        QCOMPARE(f.snacks->current()->actionLabel, QStringLiteral("Undo"));

        // Undo makes the branch again and closes no page.
        f.snacks->triggerAction();
        QVERIFY(waitUntil([&] { return !f.server.requestsTo("POST", "/api/v1/branches").isEmpty(); }));
        // Undo posts the deleted branch as a new one. The body carries no id, the balance is the
        // text "2500.0", and the order of the keys is part of the comparison.
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/branches").first().bodyText(),
            QStringLiteral(
                R"({"name":"Main Street","phone":"5551000","email":"main@x.io","address":"12 Main St",)"
                R"("branchOpeningBalance":"2500.0","description":"Flagship"})"));
        QVERIFY(waitUntil([&] { return f.snackText() == u"Branch created successfully!"; }));
        QCOMPARE(f.nav->currentPage(), screen);
        QVERIFY(f.overlayPort->events.contains(QStringLiteral("busy:Undoing...")));

        // The next delete's snack bar ends with its list screen.
        QTest::keyClick(screen->list()->cards().at(0), Qt::Key_Delete);
        // The branch list answer was not changed, so branch 1 is still the first card after the
        // delete and the undo, and the same delete can be run again.
        QVERIFY(f.answer(QStringLiteral("branchDelete"), true));
        QVERIFY(waitUntil([&] { return f.snackText() == u"Deleted successfully!"; }));
        f.nav->pop();
        // The undo offer must go away together with the page it belongs to, leaving "hub" without
        // a snack bar.
        QVERIFY(waitUntil([&] { return !f.snacks->current().has_value(); }));
        QCOMPARE(f.pageName(), QStringLiteral("hub"));
    }

    void branchDetailsSheet()
    {
        Screen f;
        auto* screen = f.push(new BranchListScreen(f.container));
        QVERIFY(waitUntil([&] { return screen->list()->cards().size() == 3; }));
        auto* menu = screen->list()->cards().at(0)->menuButton()->menu();
        // Triggering the action directly leaves the menu closed, so the test need not handle a
        // popup.
        menu->findChild<QAction*>("view")->trigger();
        QVERIFY(waitUntil([&] { return f.dialog() != nullptr; }));
        auto* balance = f.dialog()->findChild<KeyValueRow*>("branchDetailsRow4");
        QVERIFY(balance);
        // Shown with its decimal, "2500.0" and not "2500", as in the server's data.
        QCOMPARE(balance->valueLabel()->text(), QStringLiteral("2500.0"));
        QCOMPARE(f.dialog()->findChild<KeyValueRow*>("branchDetailsRow2")->valueLabel()->text(),
            QStringLiteral("main@x.io"));
        QCOMPARE(
            f.dialog()->findChild<QLabel*>("branchDetailsDescription")->text(), QStringLiteral("Flagship"));
        click(f.dialog()->findChild<QToolButton*>("branchDetailsClose"));
        QVERIFY(waitUntil([&] { return f.dialog() == nullptr; }));
    }

    void branchForm_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("balance"); // typed
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("notice"); // snack bar or the name's message
        // Covers two kinds of clean-up: "  North  " is sent as "North", and of "12a5" the letter
        // is dropped while typing, leaving "125".
        QTest::newRow("create trims") << kOwner << false << "  North  "
                                      << "12a5" << true << "Branch created successfully!";
        QTest::newRow("blank name") << kOwner << false << "   "
                                    << "" << false << "Please enter branch name";
        QTest::newRow("create refused by right")
            << staff(R"({"sales":{"read":"1"}})") << false << "North"
            << "" << false << "You do not have permission to create branch.";
        // The name and balance columns are empty because an edit types nothing; the values come
        // from the branch itself.
        QTest::newRow("update keeps the real balance") << kOwner << true << ""
                                                       << "" << true << "Branch updated successfully!";
        QTest::newRow("update refused by right")
            << staff(R"({"sales":{"read":"1"}})") << true << ""
            << "" << false << "You do not have permission to update branch.";
    }

    void branchForm()
    {
        QFETCH(QByteArray, user);
        QFETCH(bool, edit);
        QFETCH(QString, name);
        QFETCH(QString, balance);
        QFETCH(bool, sent);
        QFETCH(QString, notice);
        Screen f(user);
        // The form's right to save depends on the business info, so it must be loaded before the
        // form opens. The first read starts the loading and its result is discarded; the second
        // asks whether data has come.
        QVERIFY(waitUntil([&] {
            return (void)f.container.read(businessInfoProvider),
                   f.container.read(businessInfoProvider).hasData();
        }));
        f.server.on("POST", "/api/v1/branches", FakeResponse::json(201, R"({"message":"Created"})"));
        // The update is answered with an empty body, which has to count as a success just as the
        // JSON answer to a create does.
        f.server.on("POST", "/api/v1/branches/1", FakeResponse::text(200, ""));
        std::optional<BranchData> branch;
        if (edit)
            branch = BranchListModel::fromJson(parseJson(kBranches)).branches().first();
        auto* form = f.push(new AddAndEditBranch(f.container, branch));
        if (!edit) {
            QTest::keyClicks(form->findChild<QLineEdit*>("branchNameField"), name);
            QTest::keyClicks(form->findChild<QLineEdit*>("branchBalanceField"), balance);
            // Holds for the "blank name" row alone. It saves once early so that the picture shows
            // the message; the click that follows for all rows then repeats the save.
            if (!sent && balance.isEmpty() && name.trimmed().isEmpty()) {
                click(form->findChild<QPushButton*>("branchSaveButton"));
                f.shot(QStringLiteral("branch_form"));
            }
        } else {
            QCOMPARE(form->findChild<QLineEdit*>("branchBalanceField")->text(), QStringLiteral("2500.0"));
        }
        click(form->findChild<QPushButton*>("branchSaveButton"));
        const QString path = edit ? QStringLiteral("/api/v1/branches/1") : QStringLiteral("/api/v1/branches");
        if (!sent) {
            QVERIFY(orvella::test::sentRequestsArrived(f.server));
            QVERIFY(f.server.requestsTo("POST", path).isEmpty());
            auto* error = form->findChild<QLabel*>("branchNameError");
            // The notice column covers two places: a blank name is reported in the label at the
            // field, a missing right in the snack bar. A hidden label means that the snack bar is
            // the one to compare.
            QCOMPARE(error->isHidden() ? f.snackText() : error->text(), notice);
            QCOMPARE(f.nav->currentPage(), form);
            return;
        }
        QVERIFY(waitUntil([&] { return !f.server.requestsTo("POST", path).isEmpty(); }));
        const auto request = f.server.requestsTo("POST", path).first();
        if (edit) {
            // An update travels as form fields with "_method", while a create is sent as JSON. The
            // balance was not touched and must come back as "2500.0".
            QCOMPARE(request.formField(QStringLiteral("branchOpeningBalance")), QStringLiteral("2500.0"));
            QCOMPARE(request.formField(QStringLiteral("_method")), QStringLiteral("put"));
        } else {
            const Json body = parseJson(request.body);
            QCOMPARE(QString::fromStdString(body.at("name").get<std::string>()), QStringLiteral("North"));
            QCOMPARE(QString::fromStdString(body.at("branchOpeningBalance").get<std::string>()),
                QStringLiteral("125")); // only digits could be typed
            // The description was left blank, and the key is still sent, with an empty string.
            QCOMPARE(QString::fromStdString(body.at("description").get<std::string>()), QString());
        }
        QVERIFY(waitUntil([&] { return f.pageName() == u"home"; }));
        QCOMPARE(f.snackText(), notice);
    }

    void branchFormResetInEdit()
    {
        Screen f;
        auto* form = f.push(new AddAndEditBranch(
            f.container, BranchListModel::fromJson(parseJson(kBranches)).branches().first()));
        QCOMPARE(form->findChild<QLineEdit*>("branchNameField")->text(), QStringLiteral("Main Street"));
        // Reset empties the fields even in an edit; it does not bring back the values the branch
        // was opened with.
        click(form->findChild<QPushButton*>("branchResetButton"));
        for (const char* name : { "branchNameField", "branchPhoneField", "branchEmailField",
                 "branchAddressField", "branchBalanceField" })
            QCOMPARE(form->findChild<QLineEdit*>(name)->text(), QString());
        QCOMPARE(form->findChild<QPlainTextEdit*>("branchDescriptionField")->toPlainText(), QString());
        // After a reset the name is blank, so saving stops at the name's message.
        click(form->findChild<QPushButton*>("branchSaveButton"));
        QCOMPARE(
            form->findChild<QLabel*>("branchNameError")->text(), QStringLiteral("Please enter branch name"));
    }

    void branchHubOpensItsPages_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("page");
        QTest::newRow("branch list") << "branchListCard"
                                     << "branchListScreen";
        QTest::newRow("staff") << "rolePermissionCard"
                               << "userRoleScreen";
        QTest::newRow("reports stand-in") << "branchReportsCard"
                                          << "branchReportsStandIn";
    }

    void branchHubOpensItsPages()
    {
        QFETCH(QString, card);
        QFETCH(QString, page);
        // Sales rights alone are enough to open each page from the hub; whether its content may be
        // seen is decided by the page itself.
        Screen f(staff(R"({"sales":{"read":"1"}})"));
        f.push(new BranchScreen(f.container));
        if (card == u"branchListCard")
            f.shot(QStringLiteral("branch_hub"));
        click(f.window.findChild<QWidget*>(card));
        QVERIFY(waitUntil([&] { return f.pageName() == page; }));
        if (card == u"rolePermissionCard") {
            // Staff without "roles.read" see the denied card, not the staff.
            auto* area = f.nav->currentPage()->findChild<QStackedWidget*>("userRoleArea");
            // Page 2 of the area is the denied card, the same index that staffListRights expects
            // for a user who may not read roles.
            QVERIFY(waitUntil([&] { return area->currentIndex() == 2; }));
        }
    }
};

// Supplies main() with the application object that widgets need. The class with Q_OBJECT is
// declared in a source file, so its generated moc code has to be included below it, or linking
// fails.
QTEST_MAIN(TestUsersScreens)
#include "test_users_screens.moc"
