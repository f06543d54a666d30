/*
 * Drives the tax list, the single tax form, the group form and its member picker by clicks and
 * typed keys, and checks both what is shown and what reaches a fake HTTP server. Each test builds
 * a Screen, which joins the fixture's server and container to a window with a navigator; pages are
 * then pushed directly or opened by a button on the list. Answers are registered before the action
 * that asks for them, and results are polled with waitUntil because replies come through the event
 * loop. Before a test claims that nothing was posted or deleted, it waits for sentRequestsArrived.
 * Widgets are found by object name, so those names are part of the contract with the pages.
 */
#include "support/request_barrier.h"
#include "tax_fixture.h"

#include "core/crud/client_session_provider.h"
#include "core/navigation/navigator.h"
#include "core/runtime/app_context.h"
#include "core/ui/snack_bar_host.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/permit_deny_widget.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/l10n/s.h"
#include "tax/logic/tax_providers.h"
#include "tax/ui/add_group_tax.h"
#include "tax/ui/create_single_tax.h"
#include "tax/ui/tax_report.h"
#include "tax/ui/tax_screens.h"
#include "tax/ui/tax_table.h"
#include "tax/ui/taxes_modal_sheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace orvella;
using namespace orvella::tax;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;
using tax_test::Fixture;
using tax_test::RecordingFeedback;

namespace {

// Rights as the Fixture takes them, one entry per action. With read alone the list is shown, but
// creating, updating and deleting are refused.
const QByteArray kReadOnly = R"({"vats":{"read":"1"}})";
// The reverse case: the list is denied, while the add buttons of the title bar still lead to a
// form.
const QByteArray kNoRead = R"({"vats":{"create":"1"}})";

// A window with a navigator, a snack bar host and the loading overlay recorded.
struct Screen
{
    // Members are destroyed in reverse order, so the window and the pages in it go first, while
    // the container, the context and the recorder they point to still exist. Keep the window below
    // these three.
    Fixture f;
    RecordingFeedback overlay;
    AppContext app;
    QWidget window;
    // Owned by the window as its child, like the layout and the snack bar host, so nothing here
    // deletes it.
    navigation::Navigator* nav = nullptr;

    explicit Screen(const QByteArray& visibility = {})
        : f(visibility)
    {
        // The container keeps the address of a member of this Screen. It is set before any page
        // exists, so the first action already reports to the recorder.
        f.container.read(crud::loadingOverlayPortProvider).setState(&overlay);
        app.container = &f.container;
        window.resize(1100, 820);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        nav = new navigation::Navigator(&window);
        // Without a fade a page change needs no waiting, and tests can check the current page
        // right after a click.
        nav->setFadeDuration(0);
        layout->addWidget(nav);
        // Not kept in a field; snackBar() finds it again through the window.
        new ui::SnackBarHost(&window);
        // The window has to be shown, since isVisible() is false for every widget inside a hidden
        // one.
        window.show();
    }

    // Pushes the list without waiting for its data. Tests that look at a failing load use this
    // directly.
    TaxReport* openList()
    {
        auto* report = qobject_cast<TaxReport*>(makeTaxReport(app));
        nav->push(report);
        return report;
    }

    // The list with its data shown.
    TaxReport* loadedList(const QByteArray& taxes = tax_test::kTaxList)
    {
        // Opening the list starts the fetch, so its answer has to be in place first.
        f.answerTaxes(taxes);
        TaxReport* report = openList();
        // The page needs two sources, the taxes and the business record, and they may arrive in
        // either order.
        waitUntil([&] { return f.container.read(taxProvider).hasValue() && f.container.read(businessInfoProvider).hasData(); });
        // The providers are ready before the page has necessarily reacted; this lets the widgets
        // fill from them.
        orvella::test::drainEvents();
        return report;
    }

    // Null when the current page is of another type, so a test can use it both to get a page and
    // to check which one is open.
    template<class Page>
    Page* top() const
    {
        return qobject_cast<Page*>(nav->currentPage());
    }

    // Empty when no host exists or no message is showing, so tests can wait for a message with
    // isEmpty().
    QString snackBar() const
    {
        auto* host = ui::SnackBarHost::of(&window);
        return host && host->current() ? host->current()->message : QString();
    }

    OverlayDialog* dialog() { return OverlayDialog::topmost(&window); }
};

// Collects the labels at any depth in the order of the widget tree, and the expected lists rely on
// that order. A null name matches every label, which the delete test uses for the dialog's text.
QStringList texts(const QWidget* root, const QString& name)
{
    QStringList out;
    for (const QLabel* label : root->findChildren<QLabel*>(name))
        out << label->text();
    return out;
}

// Lets widgets given up by a click go.
void settle()
{
    // A widget given to deleteLater is still found by findChildren until this event is delivered,
    // so old rows or chips would be listed next to the new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The field is emptied first because edit forms open with values in it. An empty text therefore
// just clears the field.
void type(PosModernTextField* field, const QString& text)
{
    field->lineEdit()->clear();
    // Sent key by key, so the field reacts as it does to a user's typing and not to one setText
    // call.
    QTest::keyClicks(field->lineEdit(), text);
}

void click(QWidget* widget)
{
    // QVERIFY returns from this helper and not from the calling test: a missing widget is recorded
    // as a failure, and the caller goes on with its next line.
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}

// A list of pairs and not a map, so the order of the parts and repeated names stay visible to the
// comparison.
QList<QPair<QString, QString>> partsOf(const orvella::test::RecordedRequest& request)
{
    QList<QPair<QString, QString>> out;
    for (const auto& part : request.parts)
        out.append({QString::fromUtf8(part.name), part.text()});
    return out;
}

// Takes one bare record, without the "data" list around it that a server answer has.
VatModel recordFrom(const QByteArray& json)
{
    return VatModel::fromJson(parseJson(json));
}

} // namespace

class TestTaxScreens final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The tests compare English wording, so the language is fixed here once for all of them.
    void initTestCase() { S::load(QStringLiteral("en")); }

    void listShowsBothKindsWithCountsAndRates()
    {
        Screen s;
        TaxReport* report = s.loadedList();
        auto* single = report->findChild<TaxTable*>("singleTaxTable");
        auto* groups = report->findChild<TaxTable*>("groupTaxTable");
        // One fetched list feeds both tables: its first three records land here, the two groups in
        // the other table.
        QCOMPARE(texts(single, "taxName"), (QStringList{"Vat 5%", "Service", "Reduced VAT"}));
        // The rates keep the form the server sent: 5 is shown as "5%" and 5.0 as "5.0%".
        QCOMPARE(texts(single, "taxRate"), (QStringList{"5%", "7.5%", "5.0%"}));
        // "Reduced VAT" has a null status, and the table shows that like a status of false.
        QCOMPARE(texts(single, "taxStatus"), (QStringList{"Active", "Disable", "Disable"}));
        QCOMPARE(texts(groups, "taxName"), (QStringList{"Combined", "Empty group"}));
        // "Combined" has the members 5 and 7.5, and 12.5 is shown; the group without members shows
        // 0.
        QCOMPARE(texts(groups, "taxRate"), (QStringList{"12.5%", "0%"}));
        QCOMPARE(texts(groups, "subTaxChip"), (QStringList{"Vat 5% (5%)", "Service (7.5%)"}));
        QVERIFY(groups->findChildren<QLabel*>("taxStatus").isEmpty()); // groups show no status
        QCOMPARE(report->findChild<QLabel*>("singleTaxCount")->text(), QStringLiteral("3"));
        QCOMPARE(report->findChild<QLabel*>("groupTaxCount")->text(), QStringLiteral("2"));
        // Leaves a picture for looking at by hand. The check means that the temporary directory
        // must be writable.
        QVERIFY(s.window.grab().save(QStringLiteral("/tmp/tax_list.png")));

        // The search keeps names holding "vat" in any case; members' names are not searched.
        QTest::keyClicks(report->findChild<QLineEdit*>("searchField"), QStringLiteral("  VAT "));
        // The page keeps the query trimmed and in lower case, not as it was typed.
        QCOMPARE(report->query(), QStringLiteral("vat"));
        QCOMPARE(texts(single, "taxName"), (QStringList{"Vat 5%", "Reduced VAT"}));
        QCOMPARE(report->findChild<QLabel*>("singleTaxCount")->text(), QStringLiteral("2"));
        // "Combined" has the member "Vat 5%" and is still filtered out, so the count falls to 0
        // and the placeholder appears.
        QCOMPARE(report->findChild<QLabel*>("groupTaxCount")->text(), QStringLiteral("0"));
        QVERIFY(groups->findChild<QLabel*>("noDataLabel")->isVisible());
        report->findChild<QLineEdit*>("searchField")->clear();
        // Read with no waiting in between: clearing the search fills the tables from the data
        // already held.
        QCOMPARE(report->findChild<QLabel*>("groupTaxCount")->text(), QStringLiteral("2"));
    }

    // The rows stay on screen whenever the tables fill again: after a search that keeps rows,
    // after the refresh button, after a save.
    void rowsStayVisibleWhenTheTablesRefill()
    {
        Screen s;
        TaxReport* report = s.loadedList();
        auto* single = report->findChild<TaxTable*>("singleTaxTable");
        // Rows made after the window was shown stay hidden unless something shows them, and text
        // checks alone would not notice. The test for an empty list is needed because all_of is
        // true for no elements.
        const auto allShown = [&] {
            const QList<QLabel*> names = single->findChildren<QLabel*>("taxName");
            return !names.isEmpty() && std::all_of(names.begin(), names.end(), [](QLabel* l) { return l->isVisible(); });
        };
        QVERIFY(allShown());
        // All three names contain a "v", so the table is filled again without losing a row.
        QTest::keyClicks(report->findChild<QLineEdit*>("searchField"), QStringLiteral("v"));
        // Removes the replaced rows; otherwise their labels could be listed together with the new
        // ones.
        settle();
        QCOMPARE(texts(single, "taxName"), (QStringList{"Vat 5%", "Service", "Reduced VAT"}));
        QVERIFY(allShown());
        const auto before = s.f.server.requestsTo("GET", "/api/v1/vats").size();
        click(report->findChild<QToolButton*>("refreshButton"));
        // The request is awaited before the value, because the value of the first load may still
        // be there and would satisfy the next wait at once.
        QVERIFY(waitUntil([&] { return s.f.server.requestsTo("GET", "/api/v1/vats").size() == before + 1; }));
        QVERIFY(waitUntil([&] { return s.f.container.read(taxProvider).hasValue(); }));
        orvella::test::drainEvents();
        settle();
        QCOMPARE(texts(single, "taxName").size(), 3);
        QVERIFY(allShown());
        // The buttons in the rows need to be visible as well, not just the names.
        QVERIFY(single->findChild<QToolButton*>("editButton")->isVisible());
    }

    // A change of the language sets the titles again and fills the tables anew.
    void textsFollowALanguageChange()
    {
        Screen s;
        TaxReport* report = s.loadedList();
        auto* title = report->findChild<QLabel*>("taxTitle");
        // A planted text shows that the title really is set again; comparing before and after
        // would prove nothing if both languages used the same words.
        title->setText(QStringLiteral("stale"));
        const QList<QLabel*> before = report->findChild<TaxTable*>("singleTaxTable")->findChildren<QLabel*>("taxName");
        S::load(QStringLiteral("de"));
        // Compared without waiting: the title changes within the call to load.
        QCOMPARE(title->text(), S().taxRates());
        settle();
        const QList<QLabel*> after = report->findChild<TaxTable*>("singleTaxTable")->findChildren<QLabel*>("taxName");
        QCOMPARE(after.size(), 3);
        // Just the addresses are compared. The old labels may already be deleted here, so the
        // pointers in before must not be followed.
        QVERIFY(after.first() != before.first());
        // The language is shared by the whole program, so it goes back to English for the tests
        // that follow.
        S::load(QStringLiteral("en"));
    }

    void emptyListAndFailedList()
    {
        Screen s;
        // An empty list is a valid answer: both tables show their placeholder, and no error
        // appears.
        TaxReport* report = s.loadedList(R"({"data":[]})");
        QVERIFY(report->findChild<TaxTable*>("singleTaxTable")->findChild<QLabel*>("noDataLabel")->isVisible());
        QVERIFY(report->findChild<TaxTable*>("groupTaxTable")->findChild<QLabel*>("noDataLabel")->isVisible());
        QCOMPARE(report->findChild<QLabel*>("singleTaxCount")->text(), QStringLiteral("0"));
        QCOMPARE(report->findChild<QLabel*>("groupTaxCount")->text(), QStringLiteral("0"));

        s.f.answerTaxes(R"({"data":[{"id":1,"rate":"5"}]})");
        // The page is already showing a list here, and the failed refresh has to replace it with
        // the error.
        s.f.container.refresh(taxProvider);
        QVERIFY(waitUntil([&] { return report->findChild<QLabel*>("taxListError")->isVisible(); }));
        // The message names the member with the wrong kind, so the cause can be seen on the page.
        QVERIFY(report->findChild<QLabel*>("taxListError")->text().contains("\"rate\""));
        QVERIFY(report->findChild<QPushButton*>("addTaxButton")->isVisible()); // the title bar stays

        // The failure stays in the cache until Retry fetches the list again.
        s.f.answerTaxes(tax_test::kTaxList);
        // The server would now answer well. Waiting here gives an unwanted fetch time to show
        // itself before the error is checked again.
        QVERIFY(orvella::test::sentRequestsArrived(s.f.server));
        QVERIFY(report->findChild<QLabel*>("taxListError")->isVisible());
        click(report->findChild<QPushButton*>("taxListRetry"));
        // The count is polled and not the provider, so the wait ends when the page itself has been
        // filled.
        QVERIFY(waitUntil([&] { return report->findChild<QLabel*>("singleTaxCount")->text() == QStringLiteral("3"); }));
        QVERIFY(report->findChild<QLineEdit*>("searchField")->isVisible());
    }

    void failedBusinessRecordOffersRetry()
    {
        Screen s;
        // A queued answer serves one request: the first load fails, and the retry gets the
        // fixture's usual business record.
        s.f.server.enqueue("GET", "/api/v1/business", FakeResponse::json(500, R"({"message":"Busy"})"));
        s.f.answerTaxes(tax_test::kTaxList);
        // loadedList would wait for business data that does not arrive here, so the page is opened
        // without waiting.
        TaxReport* report = s.openList();
        QVERIFY(waitUntil([&] { return report->findChild<QLabel*>("businessError")->isVisible(); }));
        click(report->findChild<QPushButton*>("businessRetry"));
        QVERIFY(waitUntil([&] { return report->findChild<QLineEdit*>("searchField")->isVisible(); }));
    }

    void withoutReadRightOnlyTheTitleBarWorks()
    {
        Screen s(kNoRead);
        TaxReport* report = s.loadedList();
        auto* denied = report->findChild<PermitDenyWidget*>();
        QVERIFY(denied && denied->isVisible());
        // The search field still exists and is merely hidden, which is why it can be found and
        // asked for its visibility.
        QVERIFY(!report->findChild<QLineEdit*>("searchField")->isVisible());
        // The rights of this Screen include create, so the form opens although the list is denied.
        click(report->findChild<QPushButton*>("addTaxGroupButton"));
        QVERIFY(s.top<AddGroupTax>());
    }

    void twoPullsWithinTheGuardRefreshOnce()
    {
        Screen s;
        TaxReport* report = s.loadedList();
        // A starting count, because loading the list has already made a request of its own.
        const auto before = s.f.server.requestsTo("GET", "/api/v1/vats").size();
        report->refreshData();
        // Falls within the guard of the first call and is ignored; the count below rises by one,
        // not two.
        report->refreshData();
        QVERIFY(report->isRefreshing());
        // The end of the guard can be seen through isRefreshing(), so no fixed delay is needed.
        QVERIFY(waitUntil([&] { return !report->isRefreshing(); }));
        QCOMPARE(s.f.server.requestsTo("GET", "/api/v1/vats").size(), before + 1);
        report->refreshData(); // after the guard a pull refreshes again
        QVERIFY(waitUntil([&] { return s.f.server.requestsTo("GET", "/api/v1/vats").size() == before + 2; }));
    }

    void deleteAsksThenReports()
    {
        Screen s;
        TaxReport* report = s.loadedList();
        s.f.server.on("DELETE", "/api/v1/vats/2", FakeResponse::json(R"({"message":"Deleted"})"));
        auto* single = report->findChild<TaxTable*>("singleTaxTable");
        // The second row is "Service" with the id 2, which is the id in the path registered above.
        click(single->findChildren<QToolButton*>("deleteButton").at(1));
        QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
        // The two spaces before "Tax" are part of the text on screen, and the comparison needs
        // them.
        QVERIFY(texts(s.dialog(), QString()).contains(QStringLiteral("Do you really want to delete this  Tax?")));
        // Taken before the confirmation, so that the fetch caused by the delete is counted against
        // it.
        const auto gets = s.f.server.requestsTo("GET", "/api/v1/vats").size();
        click(s.dialog()->findChild<QAbstractButton*>("deleteYesButton"));
        QVERIFY(waitUntil([&] { return s.overlay.notices.size() == 1; }));
        QCOMPARE(s.overlay.busy, QStringList{"Deleting...."});
        QCOMPARE(s.overlay.notices, QStringList{"ok: Deleted successfully!"});
        QCOMPARE(s.f.server.requestsTo("DELETE", "/api/v1/vats/2").size(), 1);
        // A successful delete fetches the list again, so that the row can go.
        QVERIFY(waitUntil([&] { return s.f.server.requestsTo("GET", "/api/v1/vats").size() == gets + 1; }));

        // A refused delete is reported as such.
        s.f.server.on("DELETE", "/api/v1/vats/4", FakeResponse::json(500, R"({"message":"no"})"));
        // The first group is "Combined" with the id 4; groups are deleted through the same path as
        // single taxes.
        click(report->findChild<TaxTable*>("groupTaxTable")->findChildren<QToolButton*>("deleteButton").at(0));
        QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
        click(s.dialog()->findChild<QAbstractButton*>("deleteYesButton"));
        QVERIFY(waitUntil([&] { return s.overlay.notices.size() == 2; }));
        QCOMPARE(s.overlay.notices.last(), QStringLiteral("error: Failed to delete the tax"));
    }

    void deleteWithoutRightSendsNothing()
    {
        Screen s(kReadOnly);
        TaxReport* report = s.loadedList();
        // The button is there without the right to delete. The right is checked on the click,
        // before the dialog is opened.
        click(report->findChild<TaxTable*>("singleTaxTable")->findChildren<QToolButton*>("deleteButton").at(0));
        QVERIFY(orvella::test::sentRequestsArrived(s.f.server));
        QVERIFY(!s.dialog());
        QCOMPARE(s.snackBar(), QStringLiteral("You do not have permission to delete tax."));
        QVERIFY(s.f.server.requestsTo("DELETE", "/api/v1/vats/1").isEmpty());
    }

    void singleCreateSendsJsonAndCloses_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // The rows cover the three forms of a rate, trimmed integer, shortened decimal and whole
        // real, and both statuses that count as success.
        QTest::newRow("integer") << " 5 " << QByteArray(R"({"name":"GST","rate":5})") << 200;
        QTest::newRow("decimal, answered 201") << "7.50" << QByteArray(R"({"name":"GST","rate":7.5})") << 201;
        QTest::newRow("real whole") << "5.0" << QByteArray(R"({"name":"GST","rate":5.0})") << 200;
    }
    void singleCreateSendsJsonAndCloses()
    {
        QFETCH(QString, rate);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        Screen s;
        TaxReport* report = s.loadedList();
        s.f.server.on("POST", "/api/v1/vats", FakeResponse::json(status, R"({"message":"Created"})"));
        click(report->findChild<QPushButton*>("addTaxButton"));
        auto* form = s.top<CreateSingleTax>();
        // The test uses the form right away because the click pushes it without any delay.
        QVERIFY(form);
        QCOMPARE(form->findChild<QLabel*>("pageTitle")->text(), QStringLiteral("Add Tax"));
        QCOMPARE(form->findChild<QLabel*>("formHeading")->text(), QStringLiteral("Add New Tax"));
        // The blanks around the name are there to show that it is trimmed: the body holds "GST".
        type(form->findChild<PosModernTextField*>("taxNameField"), QStringLiteral("  GST "));
        type(form->findChild<PosModernTextField*>("taxRateField"), rate);
        click(form->findChild<QAbstractButton*>("statusSwitch")); // never sent on create
        click(form->findChild<QPushButton*>("saveButton"));
        // Depth 1 means that just the list is left. The form closes itself after a success, so
        // this is also the sign that the answer was handled.
        QVERIFY(waitUntil([&] { return s.nav->depth() == 1; }));
        const auto post = s.f.server.requestsTo("POST", "/api/v1/vats").last();
        QCOMPARE(post.body, body);
        QCOMPARE(post.header("Content-Type"), QByteArray("application/json"));
        // Saving shows the overlay once and without a text, unlike the delete with its
        // "Deleting....".
        QCOMPARE(s.overlay.busy, QStringList{QString()});
        QVERIFY(s.overlay.dismissed >= 1);
    }

    void singleCreateRefusedKeepsTheForm()
    {
        Screen s;
        TaxReport* report = s.loadedList();
        // The delay keeps the request open long enough to see the button disabled; with an instant
        // answer that state could be over before the check.
        s.f.server.on("POST", "/api/v1/vats",
                      FakeResponse::json(422, R"({"message":"The name has already been taken."})").withDelay(150));
        click(report->findChild<QPushButton*>("addTaxButton"));
        auto* form = s.top<CreateSingleTax>();
        type(form->findChild<PosModernTextField*>("taxNameField"), QStringLiteral("GST"));
        type(form->findChild<PosModernTextField*>("taxRateField"), QStringLiteral("15.25"));
        auto* save = form->findChild<QPushButton*>("saveButton");
        click(save);
        QVERIFY(!save->isEnabled()); // busy: a second press cannot send a duplicate
        // Qt gives a disabled button no click, so this press must not lead to a second request.
        click(save);
        // The button is enabled again once the answer has been handled, so the checks below see
        // the final state.
        QVERIFY(waitUntil([&] { return save->isEnabled(); }));
        QCOMPARE(s.f.server.requestsTo("POST", "/api/v1/vats").size(), 1);
        // The same object, not a new form that happens to be of the same type, so what the user
        // typed is still there.
        QCOMPARE(s.top<CreateSingleTax>(), form);
        QCOMPARE(form->findChild<PosModernTextField*>("taxNameField")->text(), QStringLiteral("GST"));
        QCOMPARE(form->findChild<PosModernTextField*>("taxRateField")->text(), QStringLiteral("15.25"));
        QCOMPARE(s.snackBar(), QStringLiteral(R"(Tax creation failed: {"message":"The name has already been taken."})"));
    }

    void singleFieldChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("rateError");
        // Both messages are expected together: the check does not stop at the first bad field. A
        // name of spaces counts as empty.
        QTest::newRow("blank") << "   " << "" << "Tax name is required" << "Tax rate is required";
        QTest::newRow("NaN") << "A" << "NaN" << "" << "Enter a valid number";
        QTest::newRow("Infinity") << "A" << "Infinity" << "" << "Enter a valid number";
        QTest::newRow("comma") << "A" << "7,5" << "" << "Enter a valid number";
        QTest::newRow("percent") << "A" << "5%" << "" << "Enter a valid number";
    }
    void singleFieldChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, rate);
        QFETCH(QString, nameError);
        QFETCH(QString, rateError);
        Screen s;
        // This test does not go through loadedList, so it asks the fixture for the signed-in state
        // itself before the form is made.
        QVERIFY(s.f.signedIn());
        // Without a record the form adds a tax; with one, as in formsRefuseWithoutRight, it edits
        // that tax.
        auto* form = new CreateSingleTax(s.app);
        s.nav->push(form);
        type(form->findChild<PosModernTextField*>("taxNameField"), name);
        type(form->findChild<PosModernTextField*>("taxRateField"), rate);
        click(form->findChild<QPushButton*>("saveButton"));
        QVERIFY(orvella::test::sentRequestsArrived(s.f.server));
        QCOMPARE(form->findChild<PosModernTextField*>("taxNameField")->errorText(), nameError);
        QCOMPARE(form->findChild<PosModernTextField*>("taxRateField")->errorText(), rateError);
        QVERIFY(s.f.server.requestsTo("POST", "/api/v1/vats").isEmpty());
        // The fields are checked before the overlay is shown, so a refused form does not flash a
        // busy sign.
        QVERIFY(s.overlay.busy.isEmpty());
    }

    void formsRefuseWithoutRight()
    {
        Screen s(kReadOnly);
        QVERIFY(s.f.signedIn());
        // A form with a record asks for the right to update, one without asks for the right to
        // create. The two messages below tell them apart.
        auto* form = new CreateSingleTax(s.app, recordFrom(R"({"id":1,"name":"Vat","rate":5})"));
        s.nav->push(form);
        // The name is made invalid on purpose. That no field message follows shows that the right
        // is checked before the input.
        type(form->findChild<PosModernTextField*>("taxNameField"), QString());
        click(form->findChild<QPushButton*>("saveButton"));
        QCOMPARE(s.snackBar(), QStringLiteral("You do not have permission to update tax."));
        QCOMPARE(form->findChild<PosModernTextField*>("taxNameField")->errorText(), QString()); // no field messages

        auto* group = new AddGroupTax(s.app);
        s.nav->push(group);
        click(group->findChild<QPushButton*>("saveButton"));
        QCOMPARE(s.snackBar(), QStringLiteral("You do not have permission to create tax."));
        // A group without members would be reported here, so an empty list shows the same order of
        // checks in the group form.
        QVERIFY(s.overlay.notices.isEmpty());
        QVERIFY(orvella::test::sentRequestsArrived(s.f.server));
        QVERIFY(s.f.server.requestsTo("POST", "/api/v1/vats").isEmpty());
        QVERIFY(s.f.server.requestsTo("POST", "/api/v1/vats/1").isEmpty());
    }

    void singleEditShowsTheRateAsSentAndStaysOpenOnFailure_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("switchOn");
        // A missing status opens this form with the switch on, although the table shows such a tax
        // as "Disable". The group form starts with the switch off in this case.
        QTest::newRow("integer, no status") << QByteArray(R"({"id":3,"name":"Reduced","rate":5})") << "5" << true;
        QTest::newRow("real") << QByteArray(R"({"id":3,"name":"Reduced","rate":5.0,"status":false})") << "5.0" << false;
        QTest::newRow("fraction") << QByteArray(R"({"id":3,"name":"Reduced","rate":15.25,"status":true})") << "15.25"
                                  << true;
    }
    void singleEditShowsTheRateAsSentAndStaysOpenOnFailure()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, shown);
        QFETCH(bool, switchOn);
        Screen s;
        // The row's record is wrapped into a list answer, so the form gets its values through the
        // table as in real use.
        TaxReport* report = s.loadedList(QByteArray(R"({"data":[)") + record + "]}");
        click(report->findChild<TaxTable*>("singleTaxTable")->findChild<QToolButton*>("editButton"));
        auto* form = s.top<CreateSingleTax>();
        QVERIFY(form);
        QCOMPARE(form->findChild<QLabel*>("pageTitle")->text(), QStringLiteral("Edit Tax"));
        QCOMPARE(form->findChild<PosModernTextField*>("taxRateField")->text(), shown);
        QCOMPARE(form->findChild<QAbstractButton*>("statusSwitch")->isChecked(), switchOn);
        QCOMPARE(form->findChild<QLabel*>("statusText")->text(), switchOn ? QStringLiteral("Active") : QStringLiteral("Disable"));
        // One row is enough for the picture, and all rows would write to the same file.
        if (shown == "5.0") {
            orvella::test::drainEvents();
            QVERIFY(s.window.grab().save(QStringLiteral("/tmp/tax_single_form.png")));
        }

        s.f.server.on("POST", "/api/v1/vats/3", FakeResponse::json(500, R"({"message":"boom"})"));
        click(form->findChild<QPushButton*>("saveButton"));
        // The message is the sign that the refused save has ended; the form stays open, so the
        // depth cannot tell.
        QVERIFY(waitUntil([&] { return !s.snackBar().isEmpty(); }));
        QCOMPARE(s.snackBar(),
                 QStringLiteral(R"(An error occurred: Exception: Failed to update tax. Status Code: 500 - {"message":"boom"})"));
        QCOMPARE(s.top<CreateSingleTax>(), form);
        const QByteArray sent = s.f.server.requestsTo("POST", "/api/v1/vats/3").last().body;
        // The shown rate is put into the expected body as it stands: 5 goes out as 5 and 5.0 as
        // 5.0, so opening and saving a tax does not change the kind of its number.
        QCOMPARE(sent, QByteArray(R"({"rate":)") + shown.toLatin1() + R"(,"name":"Reduced","status":)"
                           + (switchOn ? "true" : "false") + R"(,"_method":"put"})");

        s.f.server.on("POST", "/api/v1/vats/3", FakeResponse::json(R"({"message":"Updated"})"));
        // Saving again from the same form shows that a failure leaves the button usable.
        click(form->findChild<QPushButton*>("saveButton"));
        QVERIFY(waitUntil([&] { return s.nav->depth() == 1; }));
    }

    void groupPicksMembersAndSendsMultipart()
    {
        Screen s;
        TaxReport* report = s.loadedList();
        // The picker has its own request, for single taxes alone. It is registered before the form
        // opens, because the form loads it by itself.
        s.f.server.on("GET", "/api/v1/vats?type=single", FakeResponse::json(tax_test::kSingleList));
        click(report->findChild<QPushButton*>("addTaxGroupButton"));
        auto* form = s.top<AddGroupTax>();
        QVERIFY(form);
        QVERIFY(form->findChild<QAbstractButton*>("statusSwitch")->isChecked()); // adding: on
        auto* box = form->findChild<QWidget*>("membersBox");
        // The box appears once the single taxes have arrived; before that there is nothing to pick
        // from.
        QVERIFY(waitUntil([&] { return box->isVisible(); }));
        QVERIFY(form->findChild<QLabel*>("noSubTaxLabel")->isVisible());
        QVERIFY(!form->findChild<QLabel*>("totalBadge")->isVisible());

        // Ticking and closing with the close mark changes nothing.
        click(box);
        QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
        auto rows = s.dialog()->findChildren<QWidget*>("taxRow");
        QCOMPARE(rows.size(), 4);
        click(rows.at(0));
        click(s.dialog()->findChild<QToolButton*>("sheetClose"));
        QVERIFY(waitUntil([&] { return s.dialog() == nullptr; }));
        // Lets a late result of the closed sheet come through, so that the empty selection below
        // is not just checked too early.
        orvella::test::drainEvents();
        QVERIFY(form->selectedTaxes().isEmpty());

        // Done takes the ticks in the order they were made.
        click(box);
        QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
        // The rows are looked up again for each click, so the test does not depend on the sheet
        // keeping its row widgets after a tick.
        click(s.dialog()->findChildren<QWidget*>("taxRow").at(0));
        click(s.dialog()->findChildren<QWidget*>("taxRow").at(2));
        click(s.dialog()->findChildren<QWidget*>("taxRow").at(3));
        QCOMPARE(s.dialog()->findChildren<QWidget*>("taxRow").at(2)->property("ticked").toBool(), true);
        QVERIFY(s.window.grab().save(QStringLiteral("/tmp/tax_sheet.png")));
        click(s.dialog()->findChild<QPushButton*>("sheetDone"));
        QVERIFY(waitUntil([&] { return form->selectedTaxes().size() == 3; }));
        QCOMPARE(texts(form, "memberChipText"), (QStringList{"Vat 5% (5%)", "City (2.5%)", "Unrated (0%)"}));
        // 5 + 2.5 + 0 = 7.5: a member without a rate is shown with 0% and adds nothing to the
        // total.
        QCOMPARE(form->findChild<QLabel*>("totalBadge")->text(), QStringLiteral("Total: 7.5%"));
        QVERIFY(!form->findChild<QLabel*>("noSubTaxLabel")->isVisible());

        // A chip's close mark removes that member only.
        click(form->findChildren<QToolButton*>("removeChip").at(2));
        // The chip is given up by its own click and goes with the deferred deletion; until then
        // its label would still be found.
        settle();
        QCOMPARE(texts(form, "memberChipText"), (QStringList{"Vat 5% (5%)", "City (2.5%)"}));
        type(form->findChild<PosModernTextField*>("groupNameField"), QStringLiteral(" Both "));
        QVERIFY(s.window.grab().save(QStringLiteral("/tmp/tax_group_form.png")));

        // Refused: the page stays with its input.
        s.f.server.on("POST", "/api/v1/vats", FakeResponse::json(422, R"({"message":"Duplicate"})"));
        click(form->findChild<QPushButton*>("saveButton"));
        QVERIFY(waitUntil([&] { return !s.snackBar().isEmpty(); }));
        QCOMPARE(s.snackBar(), QStringLiteral("Tax creation failed: Duplicate"));
        QCOMPARE(s.top<AddGroupTax>(), form);
        // Three were picked and one chip was removed; the refused save does not touch the other
        // two.
        QCOMPARE(form->selectedTaxes().size(), 2);
        const auto refused = s.f.server.requestsTo("POST", "/api/v1/vats").last();
        // The name is trimmed and the ids are numbered from 0 without a gap. No status is sent on
        // create, even though the form shows a switch that is on.
        QCOMPARE(partsOf(refused), (QList<QPair<QString, QString>>{{"name", "Both"}, {"vat_ids[0]", "1"}, {"vat_ids[1]", "6"}}));

        s.f.server.on("POST", "/api/v1/vats", FakeResponse::json(201, R"({"message":"Created"})"));
        click(form->findChild<QPushButton*>("saveButton"));
        QVERIFY(waitUntil([&] { return s.nav->depth() == 1; }));
    }

    void groupEditPicksTheListedMembersOnly()
    {
        Screen s;
        QVERIFY(s.f.signedIn());
        s.f.server.on("GET", "/api/v1/vats?type=single", FakeResponse::json(tax_test::kSingleList));
        // The id 6 is in kSingleList and 99 is not, so one member should survive. The group's own
        // rate of 12.5 differs from the members' rates, which shows below that the total is
        // computed from the selection.
        const VatModel group = recordFrom(
            R"({"id":4,"name":"Combined","rate":12.5,"sub_vat":[{"id":6,"name":"City","rate":2.5},{"id":99,"name":"Gone","rate":1}]})");
        s.nav->push(new QWidget); // the page the form returns to
        auto* form = qobject_cast<AddGroupTax*>(makeAddGroupTax(s.app, group));
        s.nav->push(form);
        QCOMPARE(form->findChild<QLabel*>("pageTitle")->text(), QStringLiteral("Edit Tax Group"));
        QVERIFY(!form->findChild<QAbstractButton*>("statusSwitch")->isChecked()); // status absent: off
        // The selection is empty until the single taxes arrive, since the group's members are
        // matched against that list.
        QVERIFY(waitUntil([&] { return form->selectedTaxes().size() == 1; }));
        QCOMPARE(texts(form, "memberChipText"), QStringList{"City (2.5%)"});
        // The sum of what is selected, 2.5, and neither the 12.5 of the record nor 3.5 with the
        // lost member.
        QCOMPARE(form->findChild<QLabel*>("totalBadge")->text(), QStringLiteral("Total: 2.5%"));

        // Removing the last chip brings the placeholder back and hides the total.
        click(form->findChild<QToolButton*>("removeChip"));
        settle();
        QVERIFY(form->findChild<QLabel*>("noSubTaxLabel")->isVisible());
        QVERIFY(!form->findChild<QLabel*>("totalBadge")->isVisible());
        click(form->findChild<QWidget*>("membersBox"));
        QVERIFY(waitUntil([&] { return s.dialog() != nullptr; }));
        // The third row of the sheet is "City" again, so the removed member can be put back.
        click(s.dialog()->findChildren<QWidget*>("taxRow").at(2));
        click(s.dialog()->findChild<QPushButton*>("sheetDone"));
        QVERIFY(waitUntil([&] { return form->selectedTaxes().size() == 1; }));
        settle();
        QCOMPARE(texts(form, "memberChipText"), QStringList{"City (2.5%)"});

        s.f.server.on("POST", "/api/v1/vats/4", FakeResponse::json(R"({"message":"Updated"})"));
        click(form->findChild<QPushButton*>("saveButton"));
        QVERIFY(waitUntil([&] { return s.nav->depth() == 1; }));
        const auto sent = s.f.server.requestsTo("POST", "/api/v1/vats/4").last();
        // The ids sent are the current selection, so saving also drops the unlisted member 99 from
        // the group. The switch that is off goes out as 0.
        QCOMPARE(partsOf(sent), (QList<QPair<QString, QString>>{
                                    {"name", "Combined"}, {"status", "0"}, {"_method", "put"}, {"vat_ids[0]", "6"}}));
    }

    void groupNeedsANameAndMembers()
    {
        Screen s;
        QVERIFY(s.f.signedIn());
        s.f.server.on("GET", "/api/v1/vats?type=single", FakeResponse::json(tax_test::kSingleList));
        auto* form = new AddGroupTax(s.app);
        s.nav->push(form);
        click(form->findChild<QPushButton*>("saveButton"));
        QCOMPARE(form->findChild<PosModernTextField*>("groupNameField")->errorText(), QStringLiteral("Tax name is required"));
        // The missing name ends the save before the members are looked at; otherwise the notice
        // about them would be here already.
        QVERIFY(s.overlay.notices.isEmpty());
        type(form->findChild<PosModernTextField*>("groupNameField"), QStringLiteral("G"));
        click(form->findChild<QPushButton*>("saveButton"));
        // Missing members are reported through the overlay, because there is no text field to hang
        // a message on.
        QCOMPARE(s.overlay.notices, QStringList{"error: Please select taxes"});
        QVERIFY(orvella::test::sentRequestsArrived(s.f.server));
        QVERIFY(s.f.server.requestsTo("POST", "/api/v1/vats").isEmpty());
    }

    void groupMembersFailToLoad()
    {
        Screen s;
        QVERIFY(s.f.signedIn());
        // Just the request for the picker's list fails; the form itself still opens.
        s.f.server.on("GET", "/api/v1/vats?type=single", FakeResponse::json(500, R"({"message":"down"})"));
        auto* form = new AddGroupTax(s.app);
        s.nav->push(form);
        QVERIFY(waitUntil([&] { return form->findChild<QLabel*>("membersError")->isVisible(); }));
        // The fixed text of the repository is shown, and the server's "down" is not.
        QCOMPARE(form->findChild<QLabel*>("membersError")->text(), QStringLiteral("Exception: Failed to fetch tax list"));
        s.f.server.on("GET", "/api/v1/vats?type=single", FakeResponse::json(tax_test::kSingleList));
        click(form->findChild<QPushButton*>("membersRetry"));
        // After the retry the box takes the place of the error, without the form being opened
        // again.
        QVERIFY(waitUntil([&] { return form->findChild<QWidget*>("membersBox")->isVisible(); }));
    }
};

// Widgets need a QApplication, which this macro creates. The moc file follows because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestTaxScreens)
#include "test_tax_screens.moc"
