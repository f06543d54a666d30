/*
 * Runs the catalogue's list and form pages against a fake HTTP server and checks what the user
 * sees and what goes over the wire. A table holds, for each kind of record, the page factory, the
 * server's answer and the expected titles, request texts and refusals, so one data-driven test
 * body serves them all. Each test builds its own fixture (server, session, provider container) and
 * then a window with a navigator, opens a page there and drives it through widgets found by object
 * name. Which page is on top tells whether a form is open or has closed again. Replies arrive
 * through the event loop, so a check that depends on one waits for a condition first, and recorded
 * requests are cleared between steps so that each comparison sees only its own write.
 */
#include "support/request_barrier.h"
#include "catalogue_fixture.h"

#include "catalogue/logic/catalogue_providers.h"
#include "catalogue/ui/catalogue_screens.h"
#include "catalogue/ui/widgets/catalogue_card.h"
#include "catalogue/ui/widgets/catalogue_list_page.h"
#include "core/navigation/navigator.h"
#include "core/net/http_client.h"
#include "core/ui/snack_bar_host.h"
#include "core/widgets/overlay_dialog.h"
#include "core/l10n/s.h"
#include "support/system_mouse.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <map>

using namespace orvella;
using namespace orvella::catalogue;
using test::FakeResponse;
using test::waitUntil;

namespace {

// A window with a snack-bar host and a navigator, the way the shell holds the pages.
struct Harness {
    Harness()
    {
        window.resize(1000, 760);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new navigation::Navigator(&window);
        // No fade: the tests look at the top page straight after a click, without waiting for an
        // animation.
        navigator->setFadeDuration(0);
        layout->addWidget(navigator);
        snacks = new ui::SnackBarHost(&window);
        // An empty page lies at the bottom of the stack, so the page under test is pushed over
        // something and can close like any other.
        [[maybe_unused]] auto root = navigator->push(new QWidget);
        window.show();
    }

    // The task finishes when the pushed page closes and then carries the page's result. pickMode()
    // awaits it; the other tests only hold on to it while the page is in use.
    QCoro::Task<std::any> open(QWidget* page) { return navigator->push(page); }

    QWidget* top() const { return navigator->currentPage(); }
    // Null when another page, such as a form, is on top. The tests use this as the sign that a
    // form has opened or closed. titles() and cardAction() use the result unchecked, so call them
    // only while a list is on top.
    CatalogueListPage* list() const { return qobject_cast<CatalogueListPage*>(top()); }
    QStringList titles() const
    {
        QStringList out;
        for (auto* card : list()->cards())
            out.append(card->title());
        return out;
    }
    // Empty when no snack bar is shown, so a wait for a non-empty text is a wait for a message.
    QString snack() const { return snacks->current() ? snacks->current()->message : QString(); }
    template <typename W> W* find(const char* name) const
    {
        // Looks only below the top page. The form pages share object names such as formSaveButton,
        // and this keeps a lookup from reaching a page underneath. Null if the top page has no
        // such widget.
        return top()->findChild<W*>(QString::fromLatin1(name));
    }
    void click(QWidget* widget) const
    {
        // Presses 8 pixels in from the left edge at half height, so a widget 40 high is hit at (8,
        // 20), not in its centre.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
    }
    void cardAction(int index, const char* button, const char* menuAction) const
    {
        // Cards offer their actions either as tool buttons or as menu entries. The tool button is
        // tried first, and the menu name counts only if the card has no button of the given name,
        // so a caller that passes no menu name relies on the button being there.
        CatalogueCard* card = list()->cards().at(index);
        if (auto* b = card->findChild<QToolButton*>(QString::fromLatin1(button)))
            b->click();
        else
            card->findChild<QAction*>(QString::fromLatin1(menuAction))->trigger();
    }
    bool confirmDelete() const
    {
        // The dialog may open only after some events have run, so this waits for it and returns
        // false if none appears in time. The casts are needed because window is a member by value
        // and therefore const in this method, while topmost() takes a non-const widget.
        if (!waitUntil([&] {
                return OverlayDialog::topmost(const_cast<QWidget*>(static_cast<const QWidget*>(&window)));
            }))
            return false;
        auto* dialog = OverlayDialog::topmost(const_cast<QWidget*>(static_cast<const QWidget*>(&window)));
        QTest::mouseClick(dialog->findChild<QPushButton*>("deleteYesButton"), Qt::LeftButton);
        return true;
    }

    // Owns the navigator and the snack-bar host as child widgets; the two pointers below only
    // refer to them. The tests declare the fixture before the harness, so the pages are destroyed
    // while the provider container they were given still exists.
    QWidget window;
    navigation::Navigator* navigator = nullptr;
    ui::SnackBarHost* snacks = nullptr;
};

// Puts a request into one comparable line: method, path and body with single spaces between. An
// empty body leaves the space at the end, which is why the expected deletes in the table end in
// one. Multipart bodies become name=text pairs in the order sent, for example
// "name=X1|status=1|_method=put". The comparison is exact, so the order of the fields is part of
// what is tested.
QString summary(const test::RecordedRequest& r)
{
    QString body = r.bodyText();
    if (!r.parts.isEmpty()) {
        QStringList parts;
        for (const auto& part : r.parts)
            parts.append(QString::fromUtf8(part.name) + u'=' + part.text());
        body = parts.join(u'|');
    }
    return QString::fromLatin1(r.method) + u' ' + r.path + u' ' + body;
}

// The requests that are not GET, in the order the server recorded them. Reads are left out because
// lists fetch again on their own after a change, which would make an exact comparison depend on
// timing.
QStringList writesTo(const test::FakeServer& server)
{
    QStringList out;
    for (const auto& r : server.requests()) {
        if (r.method != "GET")
            out.append(summary(r));
    }
    return out;
}

// One row of the table: what a kind's pages get from the server and what they must show and send.
// The rows are filled by position, so a new field in the middle shifts the values after it in
// every row.
struct Kind {
    // Makes the list page. True opens it for managing records, false for picking one.
    std::function<QWidget*(state::ProviderContainer&, bool manageMode)> list;
    // The path as handed to CatalogueFixture::api(); the expected writes below spell out the full
    // path.
    QString path;
    QByteArray answer;
    // Card titles in the order shown, including the text that stands in for a missing name. The
    // number of titles is also the number of cards a test waits for.
    QStringList titles;
    QString query;
    // The titles left while query stands in the search field.
    QStringList found;
    QString emptyText; // for the query "zzz"
    // Fills the add form beyond the name.
    std::function<void(Harness&)> fillAdd = [](Harness&) {};
    // The one write expected when a record named "C++ & Co" is added, after fillAdd has run.
    QString create;
    // The one write expected when the first record is opened and saved without a change.
    QString update;
    QString remove;
    // A user without rights: does the action and checks what is seen; nothing may be sent.
    std::function<void(Harness&, CatalogueFixture&)> refused;
    // Pick mode: the tapped record's name, or how the tap shows itself.
    std::function<QString(const std::any&)> picked;
    // What picked must return for the first card.
    QString pickedName;
};

// The shelves a rack form can choose from. The first rack in the table lists shelves 3, 5, 6, 7
// and 8, and its expected update holds 3 and 5, the two ids that also occur here.
const QByteArray kShelves = R"({"data":[{"id":3,"name":"A1"},{"id":5,"name":"A2"}]})";

// Built on the first call and kept for the whole run, so the tests can hold references into it.
// The map also fixes the order of the data rows, sorted by kind.
const std::map<QString, Kind>& kindTable()
{
    static const std::map<QString, Kind> table = [] {
        std::map<QString, Kind> t;
        // The name has characters that mean something in a form body: a bare + would be read as a
        // space and a bare & would end the field, so they must arrive as %2B and %26. The query
        // "bo" finds Box and Bottle but not Can, so the search ignores case.
        t["category"] = Kind {
            [](state::ProviderContainer& c, bool m) { return makeCategoryListScreen(c, m); }, "/categories",
            R"({"data":[{"id":7,"categoryName":"Box"},{"id":8,"categoryName":"Bottle"},{"id":9,"categoryName":"Can"}]})",
            { "Box", "Bottle", "Can" }, "bo", { "Box", "Bottle" }, "No categories match \"zzz\"",
            [](Harness&) {}, "POST /api/v1/categories categoryName=C%2B%2B%20%26%20Co",
            "POST /api/v1/categories/7 _method=put&categoryName=Box", "DELETE /api/v1/categories/7 ",
            [](Harness& h, CatalogueFixture& f) {
                // With the right to read alone, the list still offers Add and the form opens; the
                // refusal comes only on Save. The form is still on top when this function ends.
                f.session.permissions = { "categories.read" };
                // The rights are changed directly in the session object, so the page is told to
                // build itself again before it is checked.
                h.list()->rebuild();
                QVERIFY(h.find<QPushButton>("catalogueAddButton")->isVisibleTo(h.top()));
                h.find<QPushButton>("catalogueAddButton")->click();
                h.find<QLineEdit>("formNameField")->setText("New");
                h.find<QPushButton>("formSaveButton")->click();
                QVERIFY(waitUntil([&] { return !h.snack().isEmpty(); }));
                QCOMPARE(h.snack(), QString("You do not have permission to create category."));
            },
            [](const std::any& r) { return std::any_cast<CategoryModel>(r).categoryName.value_or(""); }, "Box"
        };
        // The query "ZE" finds Zeta, so the search ignores case in this direction too. The update
        // has _method after the name here, while a category sends it first; the strings must keep
        // each kind's own order.
        t["brand"] = Kind { [](state::ProviderContainer& c, bool m) { return makeBrandsListScreen(c, m); },
            "/brands", R"({"data":[{"id":1,"brandName":"Acme"},{"id":2,"brandName":"Zeta"}]})",
            { "Acme", "Zeta" }, "ZE", { "Zeta" }, "No brands match \"zzz\"", [](Harness&) {},
            "POST /api/v1/brands brandName=C%2B%2B%20%26%20Co",
            "POST /api/v1/brands/1 brandName=Acme&_method=put", "DELETE /api/v1/brands/1 ",
            [](Harness& h, CatalogueFixture&) {
                // No right at all: the list still shows, a delete is refused before any question.
                QCOMPARE(h.titles(), (QStringList { "Acme", "Zeta" }));
                // No rebuild before this: the right to delete is looked up at the moment of the
                // click.
                h.cardAction(0, "cardDeleteButton", "");
                QCOMPARE(h.snack(), QString("You do not have permission to delete brands."));
                QVERIFY(!OverlayDialog::topmost(&h.window));
            },
            [](const std::any& r) { return std::any_cast<Brand>(r).brandName.value_or(""); }, "Acme" };
        // Without the right to read, the denial takes the place of the cards and the Add button is
        // hidden, unlike brands, whose list stays.
        t["unit"] = Kind { [](state::ProviderContainer& c, bool m) { return makeUnitListScreen(c, m); },
            "/units", R"({"data":[{"id":4,"unitName":"Kg"},{"id":5,"unitName":"Box"}]})", { "Kg", "Box" },
            "k", { "Kg" }, "No units match \"zzz\"", [](Harness&) {},
            "POST /api/v1/units unitName=C%2B%2B%20%26%20Co", "POST /api/v1/units/4 unitName=Kg&_method=put",
            "DELETE /api/v1/units/4 ",
            [](Harness& h, CatalogueFixture&) {
                h.list()->rebuild();
                QCOMPARE(h.find<QLabel>("permissionDeniedText")->text(), QString("Permission Denied"));
                QVERIFY(!h.find<QPushButton>("catalogueAddButton")->isVisibleTo(h.top()));
                QVERIFY(h.list()->cards().isEmpty());
            },
            [](const std::any& r) { return std::any_cast<Unit>(r).unitName.value_or(""); }, "Kg" };
        // The second record has no name and shows as "N/A". These bodies are multipart, so the
        // name travels as it is, without percent signs.
        t["model"] = Kind {
            [](state::ProviderContainer& c, bool m) { return makeProductModelListScreen(c, m); },
            "/product-models",
            R"({"message":"ok","data":[{"id":5,"name":"X1","status":1},{"id":6,"status":0}]})",
            { "X1", "N/A" }, "x", { "X1" }, "No models match \"zzz\"", [](Harness&) {},
            "POST /api/v1/product-models name=C++ & Co|status=1",
            "POST /api/v1/product-models/5 name=X1|status=1|_method=put", "DELETE /api/v1/product-models/5 ",
            [](Harness& h, CatalogueFixture& f) {
                f.session.permissions = { "product-models.read" };
                h.list()->rebuild();
                QCOMPARE(h.titles(), (QStringList { "X1", "N/A" }));
                h.cardAction(0, "cardDeleteButton", "");
                QCOMPARE(h.snack(), QString("You do not have permission to delete product models."));
                QVERIFY(!OverlayDialog::topmost(&h.window));
            },
            [](const std::any& r) { return std::any_cast<product_models::Data>(r).name.value_or(""); }, "X1"
        };
        // The second rack has no name, so its title comes from its place in the shown list, not
        // from its id 10: "Rack 2" in the full list. The query "cold" matches the name of a shelf
        // in it, and as the only hit it moves to first place and is then called "Rack 1". The
        // answer is two raw strings that the compiler joins into one JSON text.
        t["rack"] = Kind {
            [](state::ProviderContainer& c, bool m) { return makeProductRackListScreen(c, m); }, "/racks",
            R"({"data":[{"id":9,"name":"Front","status":"1","shelves":[{"id":3,"name":"A1"},{"id":5,"name":"A2"},)"
            R"({"id":6,"name":"A3"},{"id":7,"name":"A4"},{"id":8,"name":"A5"}]},{"id":10,"status":0,"shelves":[{"id":3,"name":"Cold"}]}]})",
            { "Front", "Rack 2" }, "cold", { "Rack 1" }, "No racks match \"zzz\"",
            [](Harness& h) {
                auto* combo = h.find<QComboBox>("rackShelfCombo");
                // The combo fills when the shelves have arrived; the indexes below mean nothing
                // before that.
                QVERIFY(waitUntil([&] { return combo->count() == 2; }));
                // Index 1 is shelf 5 and index 0 is shelf 3. Shelf 5 is chosen twice but must be
                // sent once, so the body holds shelf_id[0]=5 and shelf_id[1]=3, in the order of
                // choice.
                for (int i : { 1, 1, 0 }) {
                    combo->setCurrentIndex(i);
                    // setCurrentIndex() does not emit activated(), which Qt sends only for a
                    // choice by the user, so the test emits it itself.
                    emit combo->activated(i);
                }
            },
            "POST /api/v1/racks name=C++ & Co|status=1|shelf_id[0]=5|shelf_id[1]=3",
            "POST /api/v1/racks/9 _method=put|name=Front|status=1|shelf_id[0]=3|shelf_id[1]=5",
            "DELETE /api/v1/racks/9 ",
            [](Harness& h, CatalogueFixture&) {
                // For racks the question comes first and the refusal only after the user has
                // confirmed, the other way round from brands and models. Both cards must still be
                // there afterwards.
                h.cardAction(0, "cardDeleteButton", "");
                QVERIFY(h.confirmDelete());
                QVERIFY(waitUntil([&] { return !h.snack().isEmpty(); }));
                QCOMPARE(h.snack(), QString("Permission denied to delete rack."));
                QCOMPARE(h.titles().size(), 2);
            },
            [](const std::any& r) { return std::any_cast<RackData>(r).name.value_or(""); }, "Front"
        };
        // "CORNER" occurs only in the description of A1, so the search covers that field as well
        // as the name. The nameless second shelf is titled by its place, "Shelf 2", although its
        // id is 4. These writes are JSON, with the status as a string.
        t["shelf"] = Kind {
            [](state::ProviderContainer& c, bool m) { return makeProductShelfListScreen(c, m); }, "/shelfs",
            R"({"data":[{"id":3,"name":"A1","description":"cold corner","status":"1"},{"id":4,"status":0}]})",
            { "A1", "Shelf 2" }, "CORNER", { "A1" }, "No shelves match \"zzz\"", [](Harness&) {},
            R"(POST /api/v1/shelfs {"name":"C++ & Co","status":"1"})",
            R"(POST /api/v1/shelfs/3 {"_method":"put","name":"A1","status":"1"})", "DELETE /api/v1/shelfs/3 ",
            [](Harness& h, CatalogueFixture& f) {
                // Shelves ask no right: a user without any may still save.
                h.find<QPushButton>("catalogueAddButton")->click();
                h.find<QLineEdit>("formNameField")->setText("B1");
                h.find<QPushButton>("formSaveButton")->click();
                QVERIFY(waitUntil([&] { return !writesTo(f.server).isEmpty(); }));
                QCOMPARE(writesTo(f.server),
                    (QStringList { R"(POST /api/v1/shelfs {"name":"B1","status":"1"})" }));
                QVERIFY(waitUntil([&] { return h.list() != nullptr; })); // saved and closed
                // The caller checks after this function that nothing was sent, so the write that
                // was expected here has to be removed first.
                f.server.clear();
            },
            [](const std::any& r) { return std::any_cast<ShelfData>(r).name.value_or(""); }, "A1"
        };
        // The factory has no manage mode parameter, so the flag is ignored. The query " d, b "
        // finds Colour because its spaces at the ends are trimmed and the rest matches across the
        // joined values "Red, Blue".
        t["variation"] = Kind { [](state::ProviderContainer& c, bool) {
                                   return makeProductVariationListScreen(c);
                               },
            "/variations",
            R"({"data":[{"id":12,"name":"Colour","status":1,"values":["Red","Blue"]},{"id":13,"name":"Size","status":0}]})",
            { "Colour", "Size" }, " d, b ", { "Colour" }, "No matching results found",
            [](Harness& h) {
                auto* entry = h.find<QLineEdit>("variationValueField");
                // Four entries give three values: " S " is trimmed to S, and the second S is a
                // duplicate and is dropped, hence "S,M,L" in the body. Return in this field adds
                // the value and does not save the form.
                for (const char* value : { " S ", "M", "S", "L" }) {
                    entry->setText(value);
                    QTest::keyClick(entry, Qt::Key_Return);
                }
            },
            R"(POST /api/v1/variations {"name":"C++ & Co","values":"S,M,L","status":"1"})",
            R"(POST /api/v1/variations/12 {"_method":"put","name":"Colour","values":"Red,Blue","status":"1"})",
            "DELETE /api/v1/variations/12 ",
            [](Harness& h, CatalogueFixture&) {
                h.list()->rebuild();
                QCOMPARE(h.find<QLabel>("permissionDeniedText")->text(), QString("Permission Denied"));
                QVERIFY(!h.find<QPushButton>("catalogueAddButton")->isVisibleTo(h.top()));
            },
            {}, "" };
        return t;
    }();
    return table;
}

} // namespace

// The slots named with _data fill the rows for the test of the same name, which QtTest then runs
// once per row. A test that needs a reply waits for its effect with waitUntil, while effects that
// must be immediate are checked with no wait between.
class TestCatalogueScreens final : public QObject {
    Q_OBJECT

private slots:
    // The expected texts in the table are English. The tests that load another language load
    // English again at their end for those that follow.
    void initTestCase() { S::load(QStringLiteral("en")); }

    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        for (const auto& [name, kind] : kindTable())
            QTest::newRow(qPrintable(name)) << name;
    }

    // For each kind: the list as decoded, search, the create and update bodies, a confirmed
    // delete, and a user without rights.
    void kinds()
    {
        QFETCH(QString, kind);
        const Kind& k = kindTable().at(kind);
        CatalogueFixture f;
        f.server.on("GET", CatalogueFixture::api(k.path), FakeResponse::json(k.answer));
        // The rack form reads the shelves too. For the shelf kind this is the same path as the
        // line above, so it has to give that kind's own answer again.
        f.server.on("GET", CatalogueFixture::api("/shelfs"),
            FakeResponse::json(kind == "shelf" ? k.answer : kShelves));
        // The writes have no answer registered for them and are met by this one. The list's answer
        // stays the same throughout, so a created or deleted record does not change what the list
        // shows after reading again.
        f.server.setDefaultResponse(FakeResponse::json(200, R"({"message":"ok"})"));
        Harness h;
        [[maybe_unused]] auto opened = h.open(k.list(f.container, true));

        QVERIFY(waitUntil([&] { return h.list()->state().kind == CatalogueListState::Kind::Data; }));
        QCOMPARE(h.titles(), k.titles);
        // The titles are compared straight after setText(), so the filter has to work at once,
        // without a delay or a request.
        h.find<QLineEdit>("catalogueSearchField")->setText(k.query);
        QCOMPARE(h.titles(), k.found);
        h.find<QLineEdit>("catalogueSearchField")->setText("zzz");
        QCOMPARE(h.find<QLabel>("catalogueEmptyText")->text(), k.emptyText);
        h.find<QLineEdit>("catalogueSearchField")->clear();
        QCOMPARE(h.titles(), k.titles);

        // Create.
        h.find<QPushButton>("catalogueAddButton")->click();
        // The form must be on top as soon as click() returns. This also makes the wait below
        // meaningful, as it ends only when the form has closed again.
        QVERIFY(h.list() == nullptr);
        h.find<QLineEdit>("formNameField")->setText("C++ & Co");
        k.fillAdd(h);
        h.find<QPushButton>("formSaveButton")->click();
        QVERIFY(waitUntil([&] { return h.list() != nullptr; }));
        QCOMPARE(writesTo(f.server), QStringList { k.create });
        // Empties the record so that the next comparison sees the update alone.
        f.server.clear();

        // Update of the first record, unchanged.
        QVERIFY(waitUntil([&] { return h.list()->cards().size() == k.titles.size(); }));
        h.cardAction(0, "cardEditButton", "cardMenuEdit");
        QVERIFY(h.list() == nullptr);
        // The shelves must have arrived before Save, since the expected body names the shelves of
        // the rack.
        if (kind == "rack")
            QVERIFY(waitUntil([&] { return h.find<QComboBox>("rackShelfCombo")->count() == 2; }));
        h.find<QPushButton>("formSaveButton")->click();
        QVERIFY(waitUntil([&] { return h.list() != nullptr; }));
        QCOMPARE(writesTo(f.server), QStringList { k.update });
        f.server.clear();

        // Delete, confirmed.
        QVERIFY(waitUntil([&] { return h.list()->cards().size() == k.titles.size(); }));
        h.snacks->dismissCurrent();
        h.cardAction(0, "cardDeleteButton", "cardMenuDelete");
        QVERIFY(h.confirmDelete());
        QVERIFY(waitUntil([&] { return !writesTo(f.server).isEmpty(); }));
        QCOMPARE(writesTo(f.server), QStringList { k.remove });
        // The list reads its records again once the server has deleted the record.
        QVERIFY(waitUntil([&] { return f.server.requests().last().method == "GET"; }));
        f.server.clear();

        // A staff user without the rights.
        f.session.fullAccess = false;
        f.session.permissions.clear();
        // Lets the reload after the delete finish first, so that the checks of the refusal do not
        // meet a list that is still loading.
        QVERIFY(waitUntil(
            [&] { return h.list() && h.list()->state().kind != CatalogueListState::Kind::Loading; }));
        // An old message would end the wait for a new one too early and be compared in its place.
        h.snacks->dismissCurrent();
        // A failed check in here leaves only this function, not the test, so the lines below still
        // run.
        k.refused(h, f);
        QCOMPARE(writesTo(f.server), QStringList());
        // Lets a reload end before the fixture is destroyed. A kind whose check leaves its form
        // open has no list on top, which also counts as done.
        QVERIFY(waitUntil(
            [&] { return !h.list() || h.list()->state().kind != CatalogueListState::Kind::Loading; }));
    }

    // Rights come with the business record: a list opened before it arrives waits for it,
    // and an entitled user then sees the records, not a denial.
    void listsWaitForTheBusinessRecord_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("category") << "category";
        QTest::newRow("unit") << "unit";
    }
    void listsWaitForTheBusinessRecord()
    {
        QFETCH(QString, kind);
        const Kind& k = kindTable().at(kind);
        CatalogueFixture f;
        // The rights as the running program asks them: from the user's matrix in the record.
        f.container.read(crud::clientSessionProvider).setState(&f.sessionContext);
        // The name of the right is the plural module name. For a category the record then carries
        // "visibility":{"categories":{"read":"1"}}, the right to read and nothing more.
        const QByteArray module = kind == "category" ? "categories" : "units";
        f.server.on("GET", f.api("/business"),
                    FakeResponse::json(R"({"data":{"companyName":"Kiosk","user":{"id":3,"visibility":{")" + module
                                       + R"(":{"read":"1"}}}}})")
                        .withDelay(1500));
        f.server.on("GET", f.api(k.path), FakeResponse::json(k.answer));
        // Made before the page opens, so that the list's reply cannot finish unnoticed.
        const test::FinishedReplies replies;
        Harness h;
        [[maybe_unused]] auto opened = h.open(k.list(f.container, true));
        // At this point the records have arrived and the business record, held back by 1500 ms,
        // has not. Draining the events gives the page its chance to move on too early; it must
        // still be loading.
        QVERIFY(replies.waitFor(f.api(k.path)));
        test::drainEvents();
        QCOMPARE(h.list()->state().kind, CatalogueListState::Kind::Loading);
        // This wait has to outlast the delay of the business record.
        QVERIFY(waitUntil([&] { return h.list()->state().kind == CatalogueListState::Kind::Data; }));
        QCOMPARE(h.titles(), k.titles);
    }

    // Every error state of a list offers Retry, which fetches the failed value again.
    void errorsOfferRetry_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("businessFails");
        QTest::newRow("category list") << "category" << false;
        QTest::newRow("variation list") << "variation" << false;
        QTest::newRow("business record") << "brand" << true;
    }
    void errorsOfferRetry()
    {
        QFETCH(QString, kind);
        QFETCH(bool, businessFails);
        const Kind& k = kindTable().at(kind);
        CatalogueFixture f;
        const QString failing = businessFails ? f.api("/business") : f.api(k.path);
        // The queued answer is used up by the first request, so the retry meets the standing one
        // and succeeds.
        f.server.enqueue("GET", failing, FakeResponse::json(500, R"({"message":"Database is busy"})"));
        if (!businessFails)
            f.server.on("GET", failing, FakeResponse::json(k.answer));
        f.server.on("GET", f.api(k.path), FakeResponse::json(k.answer));
        Harness h;
        [[maybe_unused]] auto opened = h.open(k.list(f.container, true));
        QVERIFY(waitUntil([&] { return h.list()->state().kind == CatalogueListState::Kind::Error; }));
        auto* retry = h.find<QPushButton>("catalogueRetryButton");
        QVERIFY(retry && retry->isVisible());
        // Counted before the click, so that exactly one more request proves that Retry fetched the
        // failed value itself and fetched it once.
        const qsizetype before = f.server.requestsTo("GET", failing).size();
        retry->click();
        QVERIFY(waitUntil([&] { return h.list()->state().kind == CatalogueListState::Kind::Data; }));
        QCOMPARE(f.server.requestsTo("GET", failing).size(), before + 1);
        QCOMPARE(h.titles(), k.titles);
    }

    // A change of the language sets the page's texts again and builds its cards anew.
    void textsFollowALanguageChange()
    {
        const Kind& k = kindTable().at(QStringLiteral("category"));
        CatalogueFixture f;
        f.server.on("GET", f.api(k.path), FakeResponse::json(k.answer));
        Harness h;
        [[maybe_unused]] auto opened = h.open(k.list(f.container, true));
        QVERIFY(waitUntil([&] { return h.list()->state().kind == CatalogueListState::Kind::Data; }));
        auto* title = h.find<QLabel>("catalogueTitle");
        // A text no language has. If the page did not set the label again, the word would still be
        // there.
        title->setText(QStringLiteral("stale"));
        // Kept only to compare addresses; the card may be gone after the language change and must
        // not be used through this pointer.
        CatalogueCard* before = h.list()->cards().first();
        S::load(QStringLiteral("de"));
        // No wait in between: loading the language must update the page before load() returns.
        QCOMPARE(title->text(), S().categories());
        QVERIFY(h.list()->cards().first() != before);
        QCOMPARE(h.titles(), k.titles);
        S::load(QStringLiteral("en"));
    }

    // The form pages set their texts again when the language changes: heading, title bar,
    // field label and buttons.
    void formTextsFollowALanguageChange_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"brand", "unit", "model", "category", "shelf", "rack", "variation"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void formTextsFollowALanguageChange()
    {
        QFETCH(QString, kind);
        CatalogueFixture f;
        f.server.on("GET", CatalogueFixture::api("/shelfs"), FakeResponse::json(kShelves));
        Harness h;
        // Without a record each factory makes the form for adding.
        QWidget* form = kind == "brand"   ? makeBrandFormScreen(f.container, std::nullopt)
            : kind == "unit"              ? makeUnitFormScreen(f.container, std::nullopt)
            : kind == "model"             ? makeProductModelFormScreen(f.container, std::nullopt)
            : kind == "category"          ? makeCategoryFormScreen(f.container, std::nullopt)
            : kind == "shelf"             ? makeShelfFormScreen(f.container, std::nullopt)
            : kind == "rack"              ? makeRackFormScreen(f.container, std::nullopt)
                                          : makeVariationFormScreen(f.container, std::nullopt);
        [[maybe_unused]] auto opened = h.open(form);
        auto* heading = h.find<QLabel>("formHeading");
        auto* save = h.find<QPushButton>("formSaveButton");
        const QString headingText = heading->text();
        const QString saveText = save->text();
        // The German texts equal the English ones here, so comparing before and after would prove
        // nothing. Overwriting the texts first shows that the form really set them again.
        heading->setText(QStringLiteral("stale"));
        save->setText(QStringLiteral("stale"));
        h.find<QLabel>("formTitleBar")->setText(QStringLiteral("stale"));
        S::load(QStringLiteral("de"));
        QCOMPARE(heading->text(), headingText); // the German catalogue has no text of its own here
        QCOMPARE(h.find<QLabel>("formTitleBar")->text(), headingText);
        QCOMPARE(save->text(), saveText);
        S::load(QStringLiteral("en"));
    }

    // A double click on Save is one press for the write. The server refuses the first at once
    // (a 404 to POST /brands), so the form is free again before the second press comes: that
    // press still sends nothing, and a click a moment later sends again.
    void aDoubleClickOnARefusedSaveSendsOnce()
    {
        CatalogueFixture f;
        f.server.on("POST", CatalogueFixture::api("/brands"), FakeResponse::json(404, R"({"message":"Not Found"})"));
        Harness h;
        [[maybe_unused]] auto opened = h.open(makeBrandFormScreen(f.container, std::nullopt));
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        QTest::keyClicks(h.find<QLineEdit>("formNameField"), QStringLiteral("Acme"));
        auto* save = h.find<QPushButton>("formSaveButton");
        // Counts the requests that reached the server, not the clicks.
        const auto posts = [&f] { return f.server.requestsTo("POST", CatalogueFixture::api("/brands")).size(); };
        test::SystemMouse mouse(&h.window);
        const QPoint at = mouse.centreOf(save);

        mouse.press(at);
        mouse.release(at);
        // Both conditions mark the end of the first save: the refusal is shown and the form is
        // free. Only then does the second press test the double click and not the lock of a
        // running request.
        QVERIFY(waitUntil([&] { return h.snacks->shownCount() == 1 && save->isEnabled(); }));
        QCOMPARE(posts(), 1);
        QCOMPARE(h.snack(), QStringLiteral("Brand creation failed: Not Found"));
        // The double click's second press: no request starts, the form stays free.
        mouse.press(at);
        mouse.release(at);
        QVERIFY(save->isEnabled());
        // A second request would be refused too and would raise this count. If one were still
        // under way here, the final count of requests would be 3 instead of 2.
        QCOMPARE(h.snacks->shownCount(), 1);

        // Sets the next press apart from the double click, so that it counts as a click of its
        // own.
        mouse.pause();
        mouse.press(at);
        mouse.release(at);
        QVERIFY(waitUntil([&] { return h.snacks->shownCount() == 2 && save->isEnabled(); }));
        QCOMPARE(posts(), 2);
    }

    // A save whose connection broke once it was out may have been recorded: the form keeps
    // the sentence, and the next Save asks before the record is sent again. Every form that
    // reports through the write helper does the same.
    void aSaveThatMayHaveBeenRecordedAsksBeforeItGoesAgain()
    {
        CatalogueFixture f;
        f.server.on("POST", CatalogueFixture::api("/brands"), FakeResponse::droppedConnection());
        Harness h;
        [[maybe_unused]] auto opened = h.open(makeBrandFormScreen(f.container, std::nullopt));
        // Kept to recognise the form later: while it is on top the save has not gone through, and
        // once another page is on top the form has closed.
        QWidget* form = h.top();
        QTest::keyClicks(h.find<QLineEdit>("formNameField"), QStringLiteral("Acme"));
        auto* save = h.find<QPushButton>("formSaveButton");
        const auto posts = [&f] { return f.server.requestsTo("POST", CatalogueFixture::api("/brands")).size(); };
        // Null while the notice is hidden as well as when it does not exist, so the result can be
        // used directly as the condition of a wait.
        const auto notice = [form]() -> QWidget* {
            auto* shown = form->findChild<QWidget*>(QStringLiteral("unconfirmedWriteNotice"));
            return shown && shown->isVisible() ? shown : nullptr;
        };
        // Takes the topmost dialog only if it holds the text about sending again, so another
        // dialog is not mistaken for the question.
        const auto question = [&h]() -> OverlayDialog* {
            OverlayDialog* dialog = OverlayDialog::topmost(&h.window);
            return dialog && dialog->findChild<QLabel*>(QStringLiteral("resendWriteText")) ? dialog : nullptr;
        };
        h.click(save);
        QVERIFY(waitUntil([&] { return notice() && save->isEnabled(); }));
        QCOMPARE(posts(), 1);
        const QString sentence = notice()->findChild<QLabel*>(QStringLiteral("unconfirmedWriteText"))->text();
        // The client's own wording must be part of the sentence, whatever the form puts around it.
        QVERIFY2(sentence.contains(HttpClient::mayHaveReachedServer()), qPrintable(sentence));
        QCOMPARE(h.snack(), QString()); // on the form, not in a snack bar that goes
        QCOMPARE(h.top(), form);
        QCOMPARE(h.find<QLineEdit>("formNameField")->text(), QStringLiteral("Acme"));
        // A picture is written only when the environment names a folder; an ordinary run skips it.
        if (const QString folder = qEnvironmentVariable("ORVELLA_SHOTS"); !folder.isEmpty())
            h.window.grab().save(QDir(folder).filePath(QStringLiteral("brand_unconfirmed.png")));

        h.click(save);
        QVERIFY(waitUntil([&] { return question() != nullptr; }));
        QCOMPARE(question()->findChild<QLabel*>(QStringLiteral("resendWriteText"))->text(),
                 QStringLiteral("This record may already be saved. Check the list, or send it again?"));
        // Cancel must change nothing: still one request, and the notice stays, so the next Save
        // asks again.
        QTest::mouseClick(question()->findChild<QPushButton*>(QStringLiteral("resendWriteCancel")), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !question() && save->isEnabled(); }));
        QCOMPARE(posts(), 1);
        QVERIFY(notice());

        // From here the server accepts the record. The count stays at 1 while the question is open
        // and reaches 2 only after the confirmation, which then also closes the form.
        f.server.on("POST", CatalogueFixture::api("/brands"), FakeResponse::json(R"({"message":"ok"})"));
        h.click(save);
        QVERIFY(waitUntil([&] { return question() != nullptr; }));
        QCOMPARE(posts(), 1);
        QTest::mouseClick(question()->findChild<QPushButton*>(QStringLiteral("resendWriteConfirm")), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return posts() == 2 && h.top() != form; }));
    }

    // Tab goes from the form's fields to Cancel and Save, each shown with a focus mark, and
    // round again: never out of the page (a control beside the page stands for the sidebar).
    void tabStaysOnTheForm_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"brand", "unit", "model", "category", "rack", "variation"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void tabStaysOnTheForm()
    {
        QFETCH(QString, kind);
        CatalogueFixture f;
        f.server.on("GET", CatalogueFixture::api("/shelfs"), FakeResponse::json(kShelves));
        Harness h;
        auto* beside = new QPushButton(QStringLiteral("Sidebar"), &h.window);
        beside->setObjectName(QStringLiteral("besideThePage"));
        // In the same window as the page, so plain Tab order could reach it. That is what the test
        // must rule out.
        h.window.layout()->addWidget(beside);
        h.window.activateWindow();
        // A widget gets the keyboard focus only in an active window, so without this the focus
        // checks below could not hold.
        QVERIFY(QTest::qWaitForWindowActive(&h.window));
        QWidget* form = kind == "brand"   ? makeBrandFormScreen(f.container, std::nullopt)
            : kind == "unit"              ? makeUnitFormScreen(f.container, std::nullopt)
            : kind == "model"             ? makeProductModelFormScreen(f.container, std::nullopt)
            : kind == "category"          ? makeCategoryFormScreen(f.container, std::nullopt)
            : kind == "rack"              ? makeRackFormScreen(f.container, std::nullopt)
                                          : makeVariationFormScreen(f.container, std::nullopt);
        [[maybe_unused]] auto opened = h.open(form);
        auto* save = h.find<QPushButton>("formSaveButton");
        auto* cancel = h.find<QPushButton>("formCancelButton");
        QVERIFY(waitUntil([&] { return save->isVisible(); }));
        // The form's first field, as the form puts the focus there or a click would.
        QLineEdit* firstField = form->findChild<QLineEdit*>();
        QVERIFY(firstField);
        firstField->setFocus(Qt::MouseFocusReason);
        QVERIFY(waitUntil([&] { return firstField->hasFocus(); }));
        QWidget* first = QApplication::focusWidget();
        QList<QWidget*> visited{first};
        // The limit ends the loop on a form whose Tab order never returns to the start; the
        // comparison after the loop then fails.
        for (int i = 0; i < 40; ++i) {
            // The key goes to whatever has the focus now, so each press continues from the last
            // stop.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            QVERIFY2(now && form->isAncestorOf(now), qPrintable(now ? now->objectName() : QStringLiteral("nothing")));
            visited.append(now);
            if (now == first)
                break;
        }
        QCOMPARE(visited.last(), first); // round again to the first field
        QVERIFY(!visited.contains(beside));
        const qsizetype cancelAt = visited.indexOf(cancel);
        const qsizetype saveAt = visited.indexOf(save);
        // indexOf() gives -1 for a button that was never reached, and 0 would mean the round began
        // on Cancel.
        QVERIFY(cancelAt > 0);
        // Collected only for the failure message, which then shows the whole round.
        QStringList names;
        for (QWidget* w : visited)
            names << w->objectName() + u':' + QString::fromLatin1(w->metaObject()->className());
        // The start is in the list twice, first and last. With a single field the round is field,
        // Cancel, Save, field: Cancel at 1, Save at 2 and a size of 4, which is 2 + 2. Any stop
        // between the buttons or after Save breaks the sum.
        QVERIFY2(saveAt == cancelAt + 1 && visited.size() == saveAt + 2, qPrintable(names.join(u','))); // the buttons close the round
        // The focused button looks other than when it is not focused.
        for (QPushButton* button : {cancel, save}) {
            button->setFocus(Qt::TabFocusReason);
            QVERIFY(waitUntil([&] { return button->hasFocus(); }));
            const QImage focused = button->grab().toImage();
            // The focus moves back to the first field, so the second picture differs from the
            // first only by the focus on the button.
            first->setFocus(Qt::TabFocusReason);
            QVERIFY(waitUntil([&] { return !button->hasFocus(); }));
            QVERIFY2(button->grab().toImage() != focused, qPrintable(button->objectName()));
        }
    }

    void pickMode_data()
    {
        QTest::addColumn<QString>("kind");
        for (const auto& [name, kind] : kindTable()) {
            // Kinds without a picked function have no pick mode and get no row; in the table that
            // is the variation.
            if (kind.picked)
                QTest::newRow(qPrintable(name)) << name;
        }
    }

    // Pick mode hands the tapped record back; Edit and Delete do not pick.
    void pickMode()
    {
        QFETCH(QString, kind);
        const Kind& k = kindTable().at(kind);
        CatalogueFixture f;
        f.server.on("GET", CatalogueFixture::api(k.path), FakeResponse::json(k.answer));
        Harness h;
        // False opens the list for picking. The task is kept in a plain variable because it is
        // moved from when it is awaited.
        auto result = h.open(k.list(f.container, false));
        QVERIFY(waitUntil([&] { return h.list() && !h.list()->cards().isEmpty(); }));
        h.click(h.list()->cards().first());
        // The task is ready only once the page has closed with a result, so this also proves that
        // the tap closed the list.
        QVERIFY(waitUntil([&] { return result.isReady(); }));
        // The cast inside picked throws if the page hands back another type than the kind's own
        // record.
        QCOMPARE(k.picked(awaitTask(std::move(result))), k.pickedName);
    }

    void manageModeTapDoesNothing()
    {
        CatalogueFixture f;
        f.server.on("GET", CatalogueFixture::api("/categories"),
            FakeResponse::json(kindTable().at("category").answer));
        Harness h;
        [[maybe_unused]] auto opened = h.open(makeCategoryListScreen(f.container, true));
        QVERIFY(waitUntil([&] { return h.list() && !h.list()->cards().isEmpty(); }));
        h.click(h.list()->cards().first());
        // Nothing visible is expected, so there is no condition to wait for. Draining the events
        // lets a page change that the tap had started take place and be noticed.
        test::drainEvents();
        QVERIFY(h.list() != nullptr);
    }

    void variationTapShowsDetails()
    {
        CatalogueFixture f;
        f.server.on("GET", CatalogueFixture::api("/variations"),
            FakeResponse::json(kindTable().at("variation").answer));
        Harness h;
        [[maybe_unused]] auto opened = h.open(makeProductVariationListScreen(f.container));
        QVERIFY(waitUntil([&] { return h.list() && !h.list()->cards().isEmpty(); }));
        QCOMPARE(h.list()->cards().first()->subtitle(), QString("Red, Blue"));
        // The second record has no values field at all, which must read as an empty list.
        QCOMPARE(h.list()->cards().at(1)->subtitle(), QString("No values defined"));
        h.click(h.list()->cards().first());
        QVERIFY(waitUntil([&] { return OverlayDialog::topmost(&h.window); }));
        // The texts of all labels are gathered first, so the check does not depend on the layout
        // of the dialog or on label names.
        QStringList texts;
        for (auto* label : OverlayDialog::topmost(&h.window)->findChildren<QLabel*>())
            texts.append(label->text());
        QVERIFY2(texts.contains("Variation ID: 12"), qPrintable(texts.join(" | ")));
        QVERIFY(texts.contains("Red, Blue"));
    }

    // Save stays disabled while a request runs, so a second press sends nothing.
    void busyFormsSendOneRequest_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("rack") << "rack";
        QTest::newRow("variation") << "variation";
        QTest::newRow("category") << "category";
        QTest::newRow("shelf") << "shelf";
    }

    void busyFormsSendOneRequest()
    {
        QFETCH(QString, kind);
        const Kind& k = kindTable().at(kind);
        CatalogueFixture f;
        f.server.on("GET", CatalogueFixture::api("/shelfs"), FakeResponse::json(kShelves));
        // The delay keeps the request running long enough for the second press and the Return key
        // below to fall within it.
        f.server.setDefaultResponse(FakeResponse::json(200, R"({"message":"ok"})").withDelay(300));
        Harness h;
        [[maybe_unused]] auto opened = h.open(k.list(f.container, true));
        // Add is used without waiting for the records; the form can be opened while the list still
        // loads.
        h.find<QPushButton>("catalogueAddButton")->click();
        h.find<QLineEdit>("formNameField")->setText("C++ & Co");
        k.fillAdd(h);
        auto* save = h.find<QPushButton>("formSaveButton");
        save->click();
        // Checked directly after the click: the form must lock itself before control returns to
        // the event loop, or a second press could slip in.
        QVERIFY(!save->isEnabled());
        QCOMPARE(save->text(), QString("⏳  Saving..."));
        save->click();
        // Return in the name field is the second way to save and must be held back by the same
        // lock.
        QTest::keyClick(h.find<QLineEdit>("formNameField"), Qt::Key_Return);
        // The form closes only after the delayed reply, so by then any extra write would have been
        // recorded as well.
        QVERIFY(waitUntil([&] { return h.list() != nullptr; }));
        QCOMPARE(writesTo(f.server).size(), 1);
    }

    // Failures keep the form open with its input and say what happened.
    void failuresKeepTheForm_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("snack");
        QTest::newRow("category offline") << "category" << true << "An error occurred: Exception: ";
        QTest::newRow("shelf offline") << "shelf" << true << "An error occurred: Exception: ";
        QTest::newRow("category refused") << "category" << false << "Category creation failed: Taken";
        QTest::newRow("variation refused") << "variation" << false << "Creation failed: Taken";
    }

    void failuresKeepTheForm()
    {
        QFETCH(QString, kind);
        QFETCH(bool, offline);
        QFETCH(QString, snack);
        const Kind& k = kindTable().at(kind);
        CatalogueFixture f;
        // Answers every request, so the save is refused with a message the form has to repeat to
        // the user.
        f.server.setDefaultResponse(FakeResponse::json(422, R"({"message":"Taken"})"));
        Harness h;
        [[maybe_unused]] auto opened
            = h.open(kind == "category" ? makeCategoryFormScreen(f.container, std::nullopt)
                    : kind == "shelf"   ? makeShelfFormScreen(f.container, std::nullopt)
                                        : makeVariationFormScreen(f.container, std::nullopt));
        h.find<QLineEdit>("formNameField")->setText("C++ & Co");
        k.fillAdd(h);
        // Points the client at a local port where no server is expected, so the connection fails.
        // Done only after the form is filled, so nothing before the save is affected.
        if (offline)
            APIConfig::overrideDomain(QStringLiteral("http://127.0.0.1:1/"));
        h.find<QPushButton>("formSaveButton")->click();
        QVERIFY(waitUntil([&] { return !h.snack().isEmpty(); }));
        // Only the beginning is compared, because the end of the offline message is the system's
        // own description of the error.
        QVERIFY2(h.snack().startsWith(snack), qPrintable(h.snack()));
        QCOMPARE(h.find<QLineEdit>("formNameField")->text(), QString("C++ & Co"));
        QVERIFY(waitUntil([&] { return h.find<QPushButton>("formSaveButton")->isEnabled(); }));
    }

    void variationValues()
    {
        CatalogueFixture f;
        Harness h;
        [[maybe_unused]] auto opened = h.open(makeVariationFormScreen(f.container, std::nullopt));
        auto* entry = h.find<QLineEdit>("variationValueField");
        auto* add = h.find<QPushButton>("variationValueAddButton");
        // A new form has no values yet and says so from the start. isVisibleTo() asks about the
        // label itself, whether or not the window is on the screen.
        QVERIFY(h.find<QLabel>("variationValuesError")->isVisibleTo(h.top()));
        entry->setText(" Red ");
        QTest::keyClick(entry, Qt::Key_Return);
        entry->setText("Red");
        add->click();
        // A refused value stays in the field for correction. Here it is a duplicate of the " Red "
        // that was trimmed and added before.
        QCOMPARE(entry->text(), QString("Red"));
        // Differs from Red only in case and counts as a value of its own.
        entry->setText("red");
        add->click();
        // The values are sent joined by commas, as in "S,M,L", so a value with a comma in it would
        // turn into two on the way.
        entry->setText("Black, White");
        add->click();
        QCOMPARE(entry->text(), QString("Black, White"));
        QVERIFY(h.find<QLabel>("variationValueError")->text().contains("comma"));
        // The chips show what was really accepted: of four entries only Red and red.
        const auto chips = h.top()->findChildren<QWidget*>("chip");
        QStringList values;
        for (auto* chip : chips)
            values.append(chip->property("chipText").toString());
        QCOMPARE(values, (QStringList { "Red", "red" }));
        // The reminder that values are needed goes once there is at least one.
        QVERIFY(!h.find<QLabel>("variationValuesError")->isVisibleTo(h.top()));
    }

    void screenshots()
    {
        CatalogueFixture f;
        f.server.on(
            "GET", CatalogueFixture::api("/racks"), FakeResponse::json(kindTable().at("rack").answer));
        f.server.on("GET", CatalogueFixture::api("/shelfs"), FakeResponse::json(kShelves));
        Harness h;
        [[maybe_unused]] auto opened = h.open(makeProductRackListScreen(f.container, true));
        QVERIFY(waitUntil([&] { return h.list() && !h.list()->cards().isEmpty(); }));
        test::drainEvents();
        // save() returns false if the picture cannot be written, so the test also needs a writable
        // folder there.
        QVERIFY(h.window.grab().save("/tmp/catalogue_rack_list.png"));
        h.cardAction(0, "cardEditButton", "");
        // The chips for the rack's shelves can appear after the form itself, so the picture has to
        // wait for them.
        QVERIFY(waitUntil([&] { return !h.top()->findChildren<QWidget*>("chip").isEmpty(); }));
        test::drainEvents();
        QVERIFY(h.window.grab().save("/tmp/catalogue_rack_form.png"));
    }
};

// Supplies main() with a QApplication, which widgets need. The include after it brings in the moc
// output for the class, which is declared in this source file and not in a header.
QTEST_MAIN(TestCatalogueScreens)
#include "test_catalogue_screens.moc"
