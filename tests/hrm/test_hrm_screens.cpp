/*
 * Drives the HRM menu, lists and forms in a real window against a fake server, checking what the
 * widgets show and, for saves, the request body that goes out. Most tests build their own Screen,
 * which stores a token, registers default answers and shows the window; the test then overrides
 * answers, pushes a page, waits for its state to settle, acts and compares. Registering a method
 * and path again replaces the earlier answer, so an override must come before the page or click
 * that triggers the read. Loading is asynchronous, hence the waitUntil calls before widgets are
 * read or filled.
 */
#include "core/crud/client_session_provider.h"
#include "core/navigation/navigator.h"
#include "core/session/business_info_provider.h"
#include "core/state/provider_container.h"
#include "core/widgets/filter_dropdown_button.h"
#include "core/widgets/overlay_dialog.h"
#include "hrm/logic/hrm_providers.h"
#include "hrm/ui/hrm_form_page.h"
#include "hrm/ui/hrm_list_page.h"
#include "hrm/ui/hrm_rows.h"
#include "hrm/ui/hrm_screen.h"
#include "hrm/ui/hrm_screens.h"
#include "core/payments/multi_payment_widget.h"
#include "support/request_barrier.h"
#include "support/await_task.h"
#include "support/recording_feedback.h"
#include "support/screen_window_fixture.h"
#include "support/wait.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

using namespace orvella;
using namespace orvella::hrm;
using orvella::test::FakeResponse;
using orvella::test::waitUntil;

// Lets ModuleId travel in a QVariant, which addColumn<ModuleId> and QFETCH in the data-driven
// tests need. The macro has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(orvella::hrm::ModuleId)

namespace {

// Has no "visibility" object, unlike the restricted users in the tests, and still gets the full
// menu: menuByRights expects each of the three report entries for it.
const QByteArray kOwner = R"({"id":1,"name":"Owner"})";

// Bob has no department, designation or status, so pages also meet a sparse record. The salaries,
// 25000 and 32000, differ from the 20000 stored in the payroll test, which makes an overwritten
// amount visible there.
const QByteArray kEmployees = R"({"data":[
  {"id":1,"name":"Ann Carter","shift_id":1,"amount":25000,"phone":"5551001","department":{"id":1,"name":"Sales"},
   "designation":{"id":1,"name":"Cashier"},"shift":{"id":1,"name":"Morning"},"status":"active"},
  {"id":2,"name":"Bob Reyes","shift_id":2,"amount":32000,"phone":"5551002","shift":{"id":2,"name":"Evening"}}]})";

// Two rows fall on 12 March 2025 and one on the day before, and Ann owns rows 1 and 3. With today
// set to 12 March, a one-day filter keeps ids 1 and 2, while a weekly filter for Ann keeps ids 1
// and 3. Bob's row has no time_out.
const QByteArray kAttendance = R"({"data":[
  {"id":1,"employee_id":1,"shift_id":1,"time_in":"08:30:00","time_out":"16:30:00","date":"2025-03-12","duration":"8h","employee":{"id":1,"name":"Ann Carter"}},
  {"id":2,"employee_id":2,"shift_id":2,"time_in":"16:00:00","date":"2025-03-12","employee":{"id":2,"name":"Bob Reyes"}},
  {"id":3,"employee_id":1,"shift_id":1,"time_in":"08:00:00","time_out":"16:00:00","date":"2025-03-11","employee":{"id":1,"name":"Ann Carter"}}]})";

// A signed-in window with default answers for the lists that most pages need. Leaves, leave types
// and holidays have no default here, so a test that opens those pages registers them itself.
struct Screen : orvella::test::ScreenWindowFixture {
    // The provider receives a raw pointer to this object, so the member has to own it for as long
    // as pages may use it.
    std::shared_ptr<RecordingFeedback> overlayPort = std::make_shared<RecordingFeedback>();

    // The user argument is spliced as raw JSON into the business answer, so it must be a complete
    // JSON object; its "visibility" map is how a test narrows the rights. show() comes last, when
    // session, overlay port and routes are in place.
    explicit Screen(const QByteArray& user = kOwner)
        : ScreenWindowFixture(false)
    {
        storeToken(QStringLiteral("tok"));
        container.read(crud::clientSessionProvider).setState(&sessionContext);
        container.read(crud::loadingOverlayPortProvider).setState(overlayPort.get());
        server.on("GET", "/api/v1/business",
            FakeResponse::json(R"({"message":"ok","data":{"companyName":"Kiosk","user":)" + user + "}}"));
        server.on("GET", "/api/v1/employees", FakeResponse::json(kEmployees));
        server.on("GET", "/api/v1/attendances", FakeResponse::json(kAttendance));
        // One active and one inactive designation: a form that offers the active ones ends up with
        // a count of 1, a form that forgot to filter with 2.
        server.on("GET", "/api/v1/designations",
            FakeResponse::json(
                R"({"data":[{"id":1,"name":"Cashier","status":1},{"id":2,"name":"Old","status":0}]})"));
        server.on("GET", "/api/v1/departments",
            FakeResponse::json(R"({"data":[{"id":1,"name":"Sales","status":1}]})"));
        server.on("GET", "/api/v1/shifts",
            FakeResponse::json(R"({"data":[{"id":1,"name":"Morning","status":1}]})"));
        server.on("GET", "/api/v1/payrolls", FakeResponse::json(R"({"data":[]})"));
        server.on("GET", "/api/v1/banks", FakeResponse::json(R"({"data":[]})"));
        show();
    }

    // Gives the page back with its own type, so a test can create, push and keep it in one
    // statement.
    template <class Page> Page* push(Page* page)
    {
        nav->push(page);
        return page;
    }

    // Index of the stacked area that shows the list's state. The tests rely on 1 for a load error,
    // 2 for a missing read right and 4 for a list with rows; where a list may be empty they accept
    // 3 or more. The stack must exist, as the result of findChild is used unchecked.
    int page(HrmListPage* list) const
    {
        return list->findChild<QStackedWidget*>(QStringLiteral("hrmArea"))->currentIndex();
    }
};

// Joins the entries in their order, so one comparison covers count, order and wording, including a
// leading entry such as "All Employee".
QString items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out.join(u',');
}

// Yields null when the key is unknown or its field is not a drop-down; callers use the result
// directly, so the key must fit the form's module.
QComboBox* comboOf(HrmFormPage* form, const char* key)
{
    return qobject_cast<QComboBox*>(form->field(QString::fromLatin1(key)));
}

// Counterpart of comboOf for text fields. Day fields such as "end_date" are line edits too, so
// they can be read through it.
QLineEdit* lineOf(HrmFormPage* form, const char* key)
{
    return qobject_cast<QLineEdit*>(form->field(QString::fromLatin1(key)));
}

// Reads the titles from the model through TextsRole, not from the painted view. The model holds
// the rows left after filtering, so the string shows both which records passed and their order.
QString titles(const HrmListPage* page)
{
    QStringList out;
    for (int i = 0; i < page->model()->rowCount(); ++i)
        out << page->model()->index(i).data(HrmRowsModel::TextsRole).value<RowTexts>().title;
    return out.join(u',');
}

} // namespace

// Qt Test runs the private slots as tests; a slot called X_data fills the table for X, which then
// runs once per row. The class has no members, so nothing carries over from one test to the next.
class TestHrmScreens : public QObject {
    Q_OBJECT

private slots:
    // "entries" lists the expected report entries in the order of the name loop in menuByRights;
    // another order would fail the string comparison. It is not compared when "reports" is false,
    // because the group is then absent.
    void menuByRights_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<bool>("reports");
        QTest::addColumn<QString>("entries");
        QTest::newRow("owner") << kOwner << true << "attendance,payroll,leave";
        QTest::newRow("no report right")
            << QByteArray(R"({"id":9,"visibility":{"department":{"read":"1"}}})") << false << "";
        // One report right is enough to bring up the group, but it then holds just that report.
        QTest::newRow("leave report only")
            << QByteArray(R"({"id":9,"visibility":{"leave-reports":{"read":"1"}}})") << true << "leave";
    }
    // Rights shape the reports group, not the module rows: the department, leave request and
    // attendance entries are expected for each of the three users, even those without the matching
    // read right. Refusing access is left to the list page, as deniedWithoutRead shows.
    void menuByRights()
    {
        QFETCH(QByteArray, user);
        QFETCH(bool, reports);
        QFETCH(QString, entries);
        Screen f(user);
        f.container.read(businessInfoProvider);
        // The user's rights arrive with the business answer, so the menu is built after that has
        // loaded.
        QVERIFY(waitUntil([&] { return f.container.read(businessInfoProvider).hasData(); }));
        auto* menu = f.push(new HrmScreen(f.container));
        QVERIFY(menu->findChild<QPushButton*>(QStringLiteral("hrmEntry_department")));
        QVERIFY(menu->findChild<QPushButton*>(QStringLiteral("hrmGroup_leaveRequest")));
        auto* group = menu->findChild<QPushButton*>(QStringLiteral("hrmGroup_reports"));
        // Without a report right the group button is not created at all, rather than created and
        // hidden.
        QCOMPARE(group != nullptr, reports);
        if (group) {
            QStringList shown;
            for (const char* name : { "attendance", "payroll", "leave" }) {
                if (menu->findChild<QPushButton*>(
                        QStringLiteral("hrmEntry_reports_") + QString::fromLatin1(name)))
                    shown << QString::fromLatin1(name);
            }
            QCOMPARE(shown.join(u','), entries);
            // The entries found above already exist while the group is collapsed; findChild sees
            // hidden widgets too, so visibility is checked separately.
            QVERIFY(!menu->findChild<QWidget*>(QStringLiteral("hrmGroupItems_reports"))->isVisible());
        }
        // A module row opens its list.
        QTest::mouseClick(
            menu->findChild<QPushButton*>(QStringLiteral("hrmEntry_attendance")), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return f.pageName() == u"hrmListPage"; }));
    }

    // The two filters act together: an employee choice and a period narrow the same rows. Each
    // step below changes one of them and leaves the other as it was.
    void attendanceListFiltersAndShot()
    {
        Screen f;
        auto* page = f.push(new HrmListPage(f.container, ModuleId::Attendance, {}));
        // Fixes the clock to the day of the sample data. The list opens on today's rows, so with
        // the real date the two March rows would not appear.
        page->setToday([] { return QDate(2025, 3, 12); });
        QVERIFY(waitUntil([&] { return f.page(page) == 4; }));
        QCOMPARE(titles(page), QStringLiteral("Ann Carter,Bob Reyes"));
        // Given in lower case on purpose: the name matches "Ann Carter" regardless of case.
        page->setEmployeeFilter(QStringLiteral("ann carter"));
        QCOMPARE(titles(page), QStringLiteral("Ann Carter"));
        // The employee choice still holds. The week reaches back to 11 March, so Ann's ids 1 and 3
        // both pass and her name appears twice.
        page->setSecondFilter(QStringLiteral("Weekly"));
        QCOMPARE(titles(page), QStringLiteral("Ann Carter,Ann Carter"));
        // "All Employee" is the entry that lifts the employee filter; with "Today" the list is
        // back at ids 1 and 2.
        page->setEmployeeFilter(QStringLiteral("All Employee"));
        page->setSecondFilter(QStringLiteral("Today"));
        QVERIFY(page->rows()->model()->rowCount() == 2);
        f.shot(QStringLiteral("hrm_attendance_list"));
        // The list is one view over one model: no widget per row.
        QCOMPARE(page->rows()->findChildren<QLabel*>().size(), 0);
    }

    // A well-formed answer with a value of the wrong type counts as a failed load, not as an empty
    // or partly filled list, and Retry recovers on the same page.
    void wrongKindThenRetry()
    {
        Screen f;
        // The name is a number where text is expected. The HTTP status is a success, so the
        // failure comes from decoding.
        f.server.on("GET", "/api/v1/departments", FakeResponse::json(R"({"data":[{"id":1,"name":7}]})"));
        auto* page = f.push(new HrmListPage(f.container, ModuleId::Departments, {}));
        QVERIFY(waitUntil([&] { return f.page(page) == 1; }));
        // Just the first line is compared, since the text after the line break carries the details
        // of the failure.
        QVERIFY(page->findChild<QLabel*>(QStringLiteral("hrmErrorText"))
                    ->text()
                    .startsWith(u"Failed to load departments.\n"));
        // The good answer must be in place before the click, because Retry sends its request
        // against whatever is registered then.
        f.server.on("GET", "/api/v1/departments",
            FakeResponse::json(R"({"data":[{"id":1,"name":"Sales","status":1}]})"));
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("hrmRetry")), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return f.page(page) == 4; }));
        QCOMPARE(titles(page), QStringLiteral("Sales"));
    }

    // Read-only rights: the details may be opened, while adding and deleting are closed off.
    void keyboardHabits()
    {
        Screen f(R"({"id":9,"visibility":{"attendances":{"read":"1"}}})");
        auto* page = f.push(new HrmListPage(f.container, ModuleId::Attendance, {}));
        page->setToday([] { return QDate(2025, 3, 12); });
        QVERIFY(waitUntil([&] { return f.page(page) == 4; }));
        // The button exists in either case and is hidden without the create right, so it is looked
        // up first and then checked for visibility.
        QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("hrmAddButton"))->isVisible());
        page->rows()->setFocus();
        // With today's rows showing, index 1 is Bob's record with id 2, which is why the DELETE
        // check below looks at /attendances/2.
        page->rows()->setCurrentIndex(page->model()->index(1));
        // Delete without the right is refused before any question, and nothing is sent.
        QTest::keyClick(page->rows(), Qt::Key_Delete);
        QVERIFY(waitUntil([&] { return f.snackText() == u"You do not have permission to view attendance"; }));
        // No dialog on top means the refusal came before the delete question was opened.
        QVERIFY(!OverlayDialog::topmost(&f.window));
        // Return opens the details sheet of the current row.
        QTest::keyClick(page->rows(), Qt::Key_Return);
        QVERIFY(waitUntil([&] { return OverlayDialog::topmost(&f.window) != nullptr; }));
        QCOMPARE(f.server.requestsTo("DELETE", "/api/v1/attendances/2").size(), 0);
        // F5 reads the list again.
        const auto reads = f.server.requestsTo("GET", "/api/v1/attendances").size();
        // Closes the details sheet first, so the refresh runs on the bare list.
        OverlayDialog::topmost(&f.window)->done(false);
        // Calls the refresh directly and presses no key; rowIconsAndRefreshKey presses the actual
        // keys.
        page->refreshData();
        QVERIFY(waitUntil([&] { return f.server.requestsTo("GET", "/api/v1/attendances").size() > reads; }));
    }

    // Covers three things in one edit: an inactive stored type is not silently replaced, the
    // duration follows the chosen days, and the saved body holds the new values next to the
    // untouched ones.
    void leaveFormCountsCalendarDays()
    {
        Screen f;
        // Type 1, which the stored leave uses, is inactive, so the drop-down gets "Sick" alone.
        f.server.on("GET", "/api/v1/leave-types",
            FakeResponse::json(
                R"({"data":[{"id":1,"name":"Old","status":0},{"id":2,"name":"Sick","status":1}]})"));
        // Builds the record through the list decoder, so the form gets it in the same shape as
        // from a real list, with missing fields handled the same way.
        const HrmRecord stored = HrmListModel::decode(ModuleId::LeaveRequests,
            R"({"data":[{"id":4,"employee_id":2,"leave_type_id":1,"start_date":"2025-03-01","end_date":"2025-03-02","status":"approved"}]})")
                                     .list()
                                     .first();
        auto* form = f.push(new HrmFormPage(f.container, ModuleId::LeaveRequests, stored));
        auto* type = qobject_cast<QComboBox*>(form->field(QStringLiteral("leave_type")));
        // Both lists arrive in either order.
        QVERIFY(waitUntil([&] { return type->count() == 1 && comboOf(form, "employee")->count() == 2; }));
        // The stored type is no longer active: nothing is chosen in its place.
        QCOMPARE(type->currentIndex(), -1);
        // The record carries just employee_id 2; the name comes from matching that id in the
        // loaded employee list.
        QCOMPARE(qobject_cast<QComboBox*>(form->field(QStringLiteral("employee")))->currentText(),
            QStringLiteral("Bob Reyes"));
        // Both end days count: 1 March to 31 March gives 30 days of difference plus 1, so 31.
        form->setDay(QStringLiteral("end_date"), QDate(2025, 3, 31));
        QCOMPARE(qobject_cast<QLineEdit*>(form->field(QStringLiteral("leave_duration")))->text(),
            QStringLiteral("31"));
        // Refused because no leave type is chosen, although the stored record has one.
        QVERIFY(!awaitTask(form->save()));
        // Index 0 is "Sick" with id 2, as the inactive type was left out. The body below must
        // therefore carry leave_type_id 2, not the position 0.
        type->setCurrentIndex(0);
        f.server.on("POST", "/api/v1/leaves/4", FakeResponse::json(R"({"message":"ok"})"));
        QVERIFY(awaitTask(form->save()));
        // An update goes out as POST with "_method":"put". The comparison is byte for byte, so key
        // order and value types count: ids are numbers, the duration is a string and the month is
        // a lower-case name. The month was not in the stored record; it follows from the dates.
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/leaves/4").first().body,
            QByteArray(
                R"({"_method":"put","employee_id":2,"leave_type_id":2,"start_date":"2025-03-01","end_date":"2025-03-31","leave_duration":"31","month":"march","description":"","status":"approved"})"));
    }

    // The rights are independent: create without read blocks the rows but keeps the Add button, so
    // a user may add a shift without seeing the list.
    void deniedWithoutRead()
    {
        Screen f(R"({"id":9,"visibility":{"shifts":{"create":"1"}}})");
        auto* page = f.push(new HrmListPage(f.container, ModuleId::Shifts, {}));
        QVERIFY(waitUntil([&] { return f.page(page) == 2; }));
        QVERIFY(page->findChild<QPushButton*>(QStringLiteral("hrmAddButton"))->isVisible());
    }

    // Fills the text fields and one day, but leaves the drop-downs unchosen, which must stop the
    // save on the client.
    void employeeFormShot()
    {
        Screen f;
        auto* form = f.push(new HrmFormPage(f.container, ModuleId::Employees, std::nullopt));
        auto* designation = qobject_cast<QComboBox*>(form->field(QStringLiteral("designation_id")));
        // Only active designations are offered.
        QVERIFY(waitUntil([&] { return designation->count() == 1; }));
        qobject_cast<QLineEdit*>(form->field(QStringLiteral("name")))->setText(QStringLiteral("Cara Diaz"));
        qobject_cast<QLineEdit*>(form->field(QStringLiteral("phone")))->setText(QStringLiteral("5551003"));
        qobject_cast<QLineEdit*>(form->field(QStringLiteral("amount")))->setText(QStringLiteral("18000"));
        form->setDay(QStringLiteral("join_date"), QDate(2025, 2, 6));
        f.shot(QStringLiteral("hrm_employee_form"));
        // Refused without a gender: nothing is sent.
        QVERIFY(!awaitTask(form->save()));
        // The user has to be told why; the wording is left open here.
        QVERIFY(!form->message().isEmpty());
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/employees").size(), 0);
    }

    // Editing an old payroll must not rewrite it with present data. Ann earns 25000 now, the
    // stored payment is 20000, and filling the employee drop-down must not put the salary in the
    // amount field.
    void payrollFormKeepsStoredAmount()
    {
        Screen f;
        const HrmRecord stored = HrmListModel::decode(ModuleId::Payroll,
            R"({"data":[{"id":5,"employee_id":1,"month":"march","date":"2025-03-31","amount":20000,"payemnt_year":"2025",
               "employee":{"id":1,"name":"Ann Carter"},"transactions":[{"transaction_type":"cash_payment","amount":20000}]}]})")
                                     .list()
                                     .first();
        auto* form = f.push(new HrmFormPage(f.container, ModuleId::Payroll, stored));
        // Pins the year list. With today in June 2026 it runs from 2021 to 2027, five years back
        // and one ahead, and so still contains the stored 2025.
        form->setToday([] { return QDate(2026, 6, 1); });
        auto* employee = qobject_cast<QComboBox*>(form->field(QStringLiteral("employee")));
        // Waits for the employee list, since its arrival is the moment when selecting Ann could
        // overwrite the amount.
        QVERIFY(waitUntil([&] { return employee->count() == 2; }));
        QCOMPARE(employee->currentText(), QStringLiteral("Ann Carter"));
        // The stored amount stays, not the employee's present salary.
        QCOMPARE(
            qobject_cast<QLineEdit*>(form->field(QStringLiteral("amount")))->text(), QStringLiteral("20000"));
        // The stored month is lower case, the drop-down entry is capitalised; the match has to
        // bridge that.
        QCOMPARE(qobject_cast<QComboBox*>(form->field(QStringLiteral("month")))->currentText(),
            QStringLiteral("March"));
        // The key is spelled this way in the server's data and in the form alike; changing it on
        // one side would break the lookup.
        auto* years = qobject_cast<QComboBox*>(form->field(QStringLiteral("payemnt_year")));
        QCOMPARE(years->itemText(0), QStringLiteral("2021"));
        QCOMPARE(years->itemText(years->count() - 1), QStringLiteral("2027"));
        // Handles pending events first, so the picture shows the form after its last updates.
        test::drainEvents();
        f.shot(QStringLiteral("hrm_payroll_form"));
    }

    // Employee 77 is not in the loaded list. The form must show no choice rather than fall on the
    // first employee, which would move the attendance to somebody else on saving.
    void attendanceEditLeavesUnlistedEmployeeEmpty()
    {
        Screen f;
        const HrmRecord stored = HrmListModel::decode(ModuleId::Attendance,
            R"({"data":[{"id":9,"employee_id":77,"time_in":"08:30","time_out":"17:00:00","date":"2025-03-03"}]})")
                                     .list()
                                     .first();
        auto* form = f.push(new HrmFormPage(f.container, ModuleId::Attendance, stored));
        auto* employee = qobject_cast<QComboBox*>(form->field(QStringLiteral("employee")));
        QVERIFY(waitUntil([&] { return employee->count() == 2; }));
        // -1 is QComboBox's index for no selection; 0 would mean Ann had been picked in place of
        // the unknown employee.
        QCOMPARE(employee->currentIndex(), -1);
        // A stored time without seconds opens readable, with a two-digit hour.
        QCOMPARE(qobject_cast<QLineEdit*>(form->field(QStringLiteral("time_in")))->text(),
            QStringLiteral("08:30 AM"));
        // The record has no month of its own; the name is derived from its date, 2025-03-03.
        QCOMPARE(
            qobject_cast<QLineEdit*>(form->field(QStringLiteral("month")))->text(), QStringLiteral("March"));
        QVERIFY(!awaitTask(form->save()));
        QCOMPARE(form->message(), QStringLiteral("Please select an employee"));
        // Choosing one sends the record with numeric ids and "HH:mm" times.
        f.server.on("POST", "/api/v1/attendances/9", FakeResponse::json(R"({"message":"Updated"})"));
        // Picks Ann. The stored record has no shift, so the shift_id 1 in the body comes with her.
        employee->setCurrentIndex(0);
        QVERIFY(awaitTask(form->save()));
        const auto request = f.server.requestsTo("POST", "/api/v1/attendances/9").first();
        // Both stored time forms end up alike: "08:30" stays and "17:00:00" loses its seconds. The
        // derived month is shown in the form but not sent, and an empty note goes out as an empty
        // string.
        QCOMPARE(request.body,
            QByteArray(
                R"({"_method":"put","employee_id":1,"shift_id":1,"time_in":"08:30","time_out":"17:00","date":"2025-03-03","note":""})"));
    }

    // An employee the server sends without an id is offered in no picker, so none can be sent.
    void pickersSkipEmployeesWithoutId_data()
    {
        QTest::addColumn<ModuleId>("module");
        QTest::newRow("attendance") << ModuleId::Attendance;
        QTest::newRow("leave") << ModuleId::LeaveRequests;
        QTest::newRow("payroll") << ModuleId::Payroll;
    }
    // Runs the same check on the three forms that have an employee picker, each as a new record.
    void pickersSkipEmployeesWithoutId()
    {
        QFETCH(ModuleId, module);
        Screen f;
        // The entry without an id comes first, so a picker that failed to skip it would show it at
        // the top.
        f.server.on("GET", "/api/v1/employees",
            FakeResponse::json(R"({"data":[{"name":"No Id","shift_id":1,"amount":10},
              {"id":1,"name":"Ann Carter","shift_id":1,"amount":25000}]})"));
        // The leave form also loads leave types, which Screen does not register.
        f.server.on("GET", "/api/v1/leave-types",
            FakeResponse::json(R"({"data":[{"id":2,"name":"Sick","status":1}]})"));
        auto* form = f.push(new HrmFormPage(f.container, module, std::nullopt));
        auto* employee = comboOf(form, "employee");
        // Waits for any entry rather than exactly one, so a wrongly offered employee shows up in
        // the comparison below and not as a timeout.
        QVERIFY(waitUntil([&] { return employee->count() > 0; }));
        QCOMPARE(items(employee), QStringLiteral("Ann Carter"));
    }

    // An empty "refusal" means the save is expected to succeed. The pair covers both sides of the
    // limit: an end one day before the start is refused, the same day is accepted.
    void holidayDays_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("end before start")
            << QDate(2025, 4, 2) << QDate(2025, 4, 1) << QStringLiteral("End date before start date");
        QTest::newRow("one day") << QDate(2025, 4, 2) << QDate(2025, 4, 2) << QString();
    }
    // The expected text steers the test: it decides the result of save(), the message and whether
    // one request or none reaches the server.
    void holidayDays()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, refusal);
        Screen f;
        f.server.on("POST", "/api/v1/holidays", FakeResponse::json(R"({"message":"ok"})"));
        auto* form = f.push(new HrmFormPage(f.container, ModuleId::Holidays, std::nullopt));
        lineOf(form, "name")->setText(QStringLiteral("Eid"));
        form->setDay(QStringLiteral("start_date"), start);
        form->setDay(QStringLiteral("end_date"), end);
        // save() reports whether the record was stored, so true is expected exactly when there is
        // no refusal text.
        QCOMPARE(awaitTask(form->save()), refusal.isEmpty());
        QCOMPARE(form->message(), refusal);
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/holidays").size(), refusal.isEmpty() ? 1 : 0);
        if (!refusal.isEmpty()) {
            // The refusal stands right under End Date, and only there.
            auto* under = form->findChild<QLabel*>(QStringLiteral("hrmFieldMessage_end_date"));
            QVERIFY(under && under->isVisible());
            QCOMPARE(under->text(), refusal);
            QLineEdit* endField = lineOf(form, "end_date");
            // geometry() is relative to the parent, so the position check below makes sense only
            // when both widgets share one.
            QCOMPARE(under->parentWidget(), endField->parentWidget());
            QVERIFY(under->geometry().top() >= endField->geometry().bottom());
            // The form-wide message stays hidden, or the same refusal would appear twice.
            QVERIFY(!form->findChild<QLabel*>(QStringLiteral("hrmFormMessage"))->isVisible());
        }
    }

    // Status 2 is neither active (1) nor inactive (0). Unless the user picks another, it has to go
    // back to the server unchanged; an empty "choose" means the drop-down is not touched.
    void leaveTypeStatus_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("choose");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("another status kept") << QByteArray("2") << QString() << QByteArray("2");
        QTest::newRow("another status changed")
            << QByteArray("2") << QStringLiteral("Inactive") << QByteArray("0");
        QTest::newRow("active kept") << QByteArray("1") << QString() << QByteArray("1");
    }
    // Opens a stored leave type, optionally picks a status by its visible text, saves and compares
    // the whole body.
    void leaveTypeStatus()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, choose);
        QFETCH(QByteArray, sent);
        Screen f;
        f.server.on("POST", "/api/v1/leave-types/3", FakeResponse::json(R"({"message":"ok"})"));
        // The status is inserted without quotes, so it reaches the decoder as a JSON number, and
        // the body is expected to carry a number again.
        const HrmRecord record = HrmListModel::decode(
            ModuleId::LeaveTypes, R"({"data":[{"id":3,"name":"Sick","status":)" + stored + "}]}")
                                     .list()
                                     .first();
        auto* form = f.push(new HrmFormPage(f.container, ModuleId::LeaveTypes, record));
        if (!choose.isEmpty())
            comboOf(form, "status")->setCurrentIndex(comboOf(form, "status")->findText(choose));
        QVERIFY(awaitTask(form->save()));
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/leave-types/3").first().body,
            R"({"_method":"put","name":"Sick","description":"","status":)" + sent + "}");
    }

    // An update needs an id for its path. Without one the form refuses with a message instead of
    // sending something the server could apply to the wrong record.
    void recordWithoutIdIsNotUpdated()
    {
        Screen f;
        const HrmRecord record = HrmListModel::decode(ModuleId::Holidays,
            R"({"data":[{"name":"Eid","start_date":"2025-04-01","end_date":"2025-04-02"}]})")
                                     .list()
                                     .first();
        auto* form = f.push(new HrmFormPage(f.container, ModuleId::Holidays, record));
        QVERIFY(!awaitTask(form->save()));
        QCOMPARE(form->message(), QStringLiteral("This record has no id and cannot be updated."));
        // Guards against a missing id being treated as 0 and ending up in the path.
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/holidays/0").size(), 0);
    }

    // Reset leaves the status unchosen, so a name alone is not enough to save until the user picks
    // one.
    void leaveTypeResetAsksForStatus()
    {
        Screen f;
        // Registered before the refused save, so the zero count below shows that the form held
        // back, not that a route was lacking.
        f.server.on("POST", "/api/v1/leave-types", FakeResponse::json(R"({"message":"ok"})"));
        auto* form = f.push(new HrmFormPage(f.container, ModuleId::LeaveTypes, std::nullopt));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("hrmFormReset")), Qt::LeftButton);
        lineOf(form, "name")->setText(QStringLiteral("Sick"));
        QVERIFY(!awaitTask(form->save()));
        QCOMPARE(form->message(), QStringLiteral("Please select a status"));
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/leave-types").size(), 0);
        comboOf(form, "status")->setCurrentIndex(comboOf(form, "status")->findText(QStringLiteral("Active")));
        QVERIFY(awaitTask(form->save()));
        // A new record goes to the collection path without "_method", and the status "Active" is
        // sent as the number 1.
        QCOMPARE(f.server.requestsTo("POST", "/api/v1/leave-types").first().body,
            QByteArray(R"({"name":"Sick","description":"","status":1})"));
    }

    // A failed list in the employee form shows its error and Retry, and no longer blocks saving.
    void employeeFormFailedList()
    {
        Screen f;
        // Replaces the good default before the form is built, so its first read of designations
        // fails while the other lists load.
        f.server.on("GET", "/api/v1/designations", FakeResponse::json(500, R"({"message":"down"})"));
        f.server.on("POST", "/api/v1/employees", FakeResponse::json(R"({"message":"ok"})"));
        auto* form = f.push(new HrmFormPage(f.container, ModuleId::Employees, std::nullopt));
        // The error area is part of the form from the start and merely hidden, so it can be looked
        // up before the failure arrives.
        auto* error = form->findChild<QWidget*>(QStringLiteral("listError_designation_id"));
        QVERIFY(error);
        QVERIFY(waitUntil([&] { return error->isVisible(); }));
        QVERIFY(form->findChild<QLabel*>(QStringLiteral("listErrorText_designation_id"))
                    ->text()
                    .startsWith(u"Designation Error: "));
        // The error takes the place of the drop-down; the two are not shown together.
        QVERIFY(!comboOf(form, "designation_id")->isVisible());
        // setCurrentIndex(0) has no effect on an empty drop-down, so the lists that did load must
        // be filled before a choice is made.
        QVERIFY(waitUntil([&] {
            return comboOf(form, "shift_id")->count() == 1 && comboOf(form, "department_id")->count() == 1;
        }));
        lineOf(form, "name")->setText(QStringLiteral("Cara Diaz"));
        lineOf(form, "phone")->setText(QStringLiteral("5551003"));
        lineOf(form, "amount")->setText(QStringLiteral("18000"));
        // Makes the remaining choices except the designation, whose list failed, so the save shows
        // that this one may stay open.
        for (const char* k : { "department_id", "gender", "shift_id", "status" })
            comboOf(form, k)->setCurrentIndex(0);
        QVERIFY(awaitTask(form->save()));
        // This form is sent as multipart. The three line breaks are the end of the header line,
        // the blank line before the value and the end of the empty value: the field is present but
        // empty.
        QVERIFY(f.server.requestsTo("POST", "/api/v1/employees")
                    .first()
                    .body.contains("name=\"designation_id\"\r\n\r\n\r\n"));

        // The next form reads the failed list again; Retry reads it once more and fills the drop-down.
        const auto reads = f.server.requestsTo("GET", "/api/v1/designations").size();
        auto* again = f.push(new HrmFormPage(f.container, ModuleId::Employees, std::nullopt));
        auto* retry = again->findChild<QPushButton*>(QStringLiteral("listRetry_designation_id"));
        // Both conditions matter: the higher count shows that the new form sent its own read, the
        // visible button that this read has failed. Swapping the answer sooner could let that read
        // succeed and leave nothing to retry.
        QVERIFY(waitUntil([&] {
            return f.server.requestsTo("GET", "/api/v1/designations").size() > reads && retry->isVisible();
        }));
        f.server.on("GET", "/api/v1/designations",
            FakeResponse::json(R"({"data":[{"id":1,"name":"Cashier","status":1}]})"));
        // The fresh answer fills the same drop-down in place; it returns to view and the error
        // area is hidden again.
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return comboOf(again, "designation_id")->count() == 1; }));
        QVERIFY(comboOf(again, "designation_id")->isVisible());
        QVERIFY(!again->findChild<QWidget*>(QStringLiteral("listError_designation_id"))->isVisible());
    }

    // After the employee list failed, opening a module that needs it reads it again.
    void reopenReadsFailedEmployees_data()
    {
        QTest::addColumn<ModuleId>("module");
        QTest::newRow("attendance") << ModuleId::Attendance;
        QTest::newRow("leave") << ModuleId::LeaveRequests;
        QTest::newRow("payroll") << ModuleId::Payroll;
    }
    // The failed result must not stick: a second page for the same module has to recover without a
    // click on Retry.
    void reopenReadsFailedEmployees()
    {
        QFETCH(ModuleId, module);
        Screen f;
        // Leaves have no default route; the empty list keeps the module's own read from failing,
        // so the error comes from the employees.
        f.server.on("GET", "/api/v1/leaves", FakeResponse::json(R"({"data":[]})"));
        f.server.on("GET", "/api/v1/employees", FakeResponse::json(500, R"({"message":"down"})"));
        auto* first = f.push(new HrmListPage(f.container, module, {}));
        // The error page shows although the module's own list loaded, because the employee list is
        // needed too.
        QVERIFY(waitUntil([&] { return f.page(first) == 1; }));
        f.server.on("GET", "/api/v1/employees", FakeResponse::json(kEmployees));
        auto* second = f.push(new HrmListPage(f.container, module, {}));
        // Index 3 is accepted beside 4, since the leave and payroll answers are empty and the
        // attendance rows are not from the current day.
        QVERIFY(waitUntil([&] { return f.page(second) >= 3; }));
    }

    // Pairs each day field with the form that holds it; field names such as "date" recur in
    // different modules, so both values are needed.
    void dayFieldsHaveCalendarButton_data()
    {
        QTest::addColumn<ModuleId>("module");
        QTest::addColumn<QString>("field");
        QTest::newRow("birth date") << ModuleId::Employees << "birth_date";
        QTest::newRow("join date") << ModuleId::Employees << "join_date";
        QTest::newRow("attendance day") << ModuleId::Attendance << "date";
        QTest::newRow("leave start") << ModuleId::LeaveRequests << "start_date";
        QTest::newRow("leave end") << ModuleId::LeaveRequests << "end_date";
        QTest::newRow("holiday start") << ModuleId::Holidays << "start_date";
        QTest::newRow("holiday end") << ModuleId::Holidays << "end_date";
        QTest::newRow("payroll day") << ModuleId::Payroll << "date";
    }
    // Goes through the button inside the field: trigger it, answer the dialog with a day, and
    // expect the field to show that day.
    void dayFieldsHaveCalendarButton()
    {
        QFETCH(ModuleId, module);
        QFETCH(QString, field);
        Screen f;
        // Needed by the two leave rows of the table; for the other modules the extra route has no
        // effect.
        f.server.on("GET", "/api/v1/leave-types", FakeResponse::json(R"({"data":[]})"));
        auto* form = f.push(new HrmFormPage(f.container, module, std::nullopt));
        auto* edit = qobject_cast<QLineEdit*>(form->field(field));
        // The action is a child of the line edit and named after the field, so finding it also
        // shows that it sits in the right field.
        auto* calendar = edit->findChild<QAction*>(QStringLiteral("calendar_") + field);
        QVERIFY(calendar);
        calendar->trigger();
        QVERIFY(waitUntil([&] { return OverlayDialog::topmost(&f.window) != nullptr; }));
        // Stands in for a click on a day: the dialog closes with the date as its result. Day and
        // month are both 3, so the text below does not tell which of them comes first.
        OverlayDialog::topmost(&f.window)->done(QDate(2025, 3, 3));
        QVERIFY(waitUntil([&] { return edit->text() == u"03/03/2025"; }));
    }

    // What rows and sheets show, by list and report.
    void leaveAndAttendanceTexts()
    {
        // Works on the text functions alone, without window or server, so it needs no Screen.
        const HrmRecord leave = HrmListModel::decode(ModuleId::LeaveRequests,
            R"({"data":[{"id":1,"start_date":"2025-03-01","end_date":"2025-03-05","leave_duration":5,"month":"march","status":"pending"}]})")
                                    .list()
                                    .first();
        // Writes each column as value/label, so a value under the wrong heading fails as clearly
        // as a wrong value.
        auto columns = [](const RowTexts& row) {
            QStringList out;
            for (const auto& [value, label] : row.columns)
                out << value + u'/' + label;
            return out.join(u',');
        };
        QCOMPARE(columns(rowTexts(leave, QString())),
            QStringLiteral("march/Month,2025-03-01/Start Date,2025-03-05/End Date"));
        // The third argument selects the report's texts: the last column becomes the duration, 5
        // days, instead of the end date.
        QCOMPARE(columns(rowTexts(leave, QString(), true)),
            QStringLiteral("march/Month,2025-03-01/Start Date,5/Duration (Days)"));
        // An irregular time, "8:30:0", with one-digit parts, and no duration at all.
        const HrmRecord attendance = HrmListModel::decode(
            ModuleId::Attendance, R"({"data":[{"id":1,"time_in":"8:30:0","time_out":"17:05:00"}]})")
                                         .list()
                                         .first();
        // The parts are padded, 8:30 to 08:30 AM, and 17:05 becomes 05:05 PM by taking off 12
        // hours. The missing duration reads N/A and is not worked out from the two times.
        QCOMPARE(columns(rowTexts(attendance, QString(), true)),
            QStringLiteral("08:30 AM/Time In,05:05 PM/Time Out,N/A/Duration"));
    }

    // The same nameless employee is worded differently in the two kinds of page, "n/a" in a list
    // and "Unknown" in a report.
    void unnamedEmployeeInFilters_data()
    {
        QTest::addColumn<bool>("report");
        QTest::addColumn<QString>("shown");
        QTest::newRow("list") << false << "n/a";
        QTest::newRow("report") << true << "Unknown";
    }
    // The nameless employee keeps a place in the filter, in the server's order, rather than being
    // dropped.
    void unnamedEmployeeInFilters()
    {
        QFETCH(bool, report);
        QFETCH(QString, shown);
        Screen f;
        f.server.on(
            "GET", "/api/v1/employees", FakeResponse::json(R"({"data":[{"id":1},{"id":2,"name":"Bob"}]})"));
        // The constructor decides the kind of page: an HrmReport value makes a report, a ModuleId
        // the ordinary list.
        auto* page = f.push(report ? new HrmListPage(f.container, HrmReport::Payroll)
                                   : new HrmListPage(f.container, ModuleId::Payroll, {}));
        QVERIFY(waitUntil([&] { return f.page(page) >= 3; }));
        auto* filter = page->findChild<FilterDropdownButton*>(QStringLiteral("hrmEmployeeFilter"));
        QCOMPARE(items(filter->comboBox()), QStringLiteral("All Employee,") + shown + QStringLiteral(",Bob"));
    }
    // On every list a click on a row's ✎ opens the form alone and a click on its ✖ the delete
    // question alone (it has the focus: Escape closes it), never the details sheet; F5 reads
    // the list once more.
    void rowIconsAndRefreshKey_data()
    {
        // An empty "answer" keeps the rows that Screen already serves; the other modules bring one
        // row of their own, since the test needs something to click.
        QTest::addColumn<ModuleId>("module");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("departments") << ModuleId::Departments << "/api/v1/departments" << QByteArray();
        QTest::newRow("designations") << ModuleId::Designations << "/api/v1/designations" << QByteArray();
        QTest::newRow("shifts") << ModuleId::Shifts << "/api/v1/shifts" << QByteArray();
        QTest::newRow("employees") << ModuleId::Employees << "/api/v1/employees" << QByteArray();
        QTest::newRow("attendance") << ModuleId::Attendance << "/api/v1/attendances" << QByteArray();
        QTest::newRow("leave types") << ModuleId::LeaveTypes << "/api/v1/leave-types"
                                     << QByteArray(R"({"data":[{"id":3,"name":"Sick","status":1}]})");
        QTest::newRow("leave requests")
            << ModuleId::LeaveRequests << "/api/v1/leaves"
            << QByteArray(R"({"data":[{"id":4,"employee_id":1,"leave_type_id":3,"start_date":"2025-03-01","end_date":"2025-03-02","status":"approved","employee":{"id":1,"name":"Ann Carter"}}]})");
        QTest::newRow("holidays") << ModuleId::Holidays << "/api/v1/holidays"
                                  << QByteArray(R"({"data":[{"id":5,"name":"Eid","start_date":"2025-03-30","end_date":"2025-03-31"}]})");
        QTest::newRow("payroll")
            << ModuleId::Payroll << "/api/v1/payrolls"
            << QByteArray(R"({"data":[{"id":6,"employee_id":1,"amount":500,"month":"march","payemnt_year":"2025","date":"2025-03-05","employee":{"id":1,"name":"Ann Carter"}}]})");
    }
    // Runs the same clicks and keys over nine modules, with the list made by makeHrmList, the
    // factory, rather than by a direct constructor call.
    void rowIconsAndRefreshKey()
    {
        QFETCH(ModuleId, module);
        QFETCH(QString, path);
        QFETCH(QByteArray, answer);
        Screen f;
        if (!answer.isEmpty())
            f.server.on("GET", path.toLatin1(), FakeResponse::json(answer));
        // The leave request's form reads this list when its edit icon is clicked. For the leave
        // types themselves it repeats the answer from the table.
        f.server.on("GET", "/api/v1/leave-types", FakeResponse::json(R"({"data":[{"id":3,"name":"Sick","status":1}]})"));
        auto* page = f.push(qobject_cast<HrmListPage*>(makeHrmList(f.container, module)));
        QVERIFY(page);
        // The sample days lie in March 2025; with this date the attendance list has rows under its
        // opening filter.
        page->setToday([] { return QDate(2025, 3, 12); });
        QVERIFY(waitUntil([&] { return f.page(page) == 4; }));
        QListView* view = page->rows();
        // Measured once and used for both icon clicks, so the window must have the same size again
        // by then.
        const QRect row = view->visualRect(page->model()->index(0));
        if (module == ModuleId::Employees) {
            f.shot(QStringLiteral("hrm_employees_1440x900"));
            f.window.resize(1024, 600);
            f.shot(QStringLiteral("hrm_employees_1024x600"));
            // Restores the size at which the row was measured; at another width the icon positions
            // computed from it could miss.
            f.window.resize(1440, 900);
        }

        // visualRect gives viewport coordinates, so the click goes to the viewport. The icons are
        // painted, not widgets, and the delegate's own rectangles tell where they are.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, HrmRowDelegate::editRect(row).center());
        QVERIFY(waitUntil([&] { return f.pageName() == u"hrmForm"; }));
        QVERIFY(!OverlayDialog::topmost(&f.window));
        f.nav->pop();
        // The same page object has to come back and be visible before the next click can reach its
        // row.
        QVERIFY(waitUntil([&] { return f.nav->currentPage() == page && view->isVisible(); }));

        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, HrmRowDelegate::deleteRect(row).center());
        QVERIFY(waitUntil([&] { return f.find<QPushButton>("deleteNoButton") != nullptr; }));
        // Rules out that the click also counted as a click on the row, which would open the
        // details.
        QVERIFY(!f.find<QWidget>("viewDetailsSheet"));
        OverlayDialog* question = OverlayDialog::topmost(&f.window);
        QVERIFY(question);
        // The key is sent to whichever widget holds the focus. Had the list kept it, Escape would
        // not reach the question, so the focus is checked first.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && (focus == question || question->isAncestorOf(focus)));
        QTest::keyClick(focus, Qt::Key_Escape);
        QVERIFY(waitUntil([&] { return !OverlayDialog::topmost(&f.window); }));
        QCOMPARE(f.nav->currentPage(), page);
        QCOMPARE(f.server.requestsTo("DELETE", path.toLatin1() + "/" + QByteArray::number(1)).size(), 0);

        // Counted here, after the form and the question, so reads they caused do not blur the two
        // exact comparisons below.
        const qsizetype reads = f.server.requestsTo("GET", path.toLatin1()).size();
        QTest::keyClick(view, Qt::Key_F5);
        QVERIFY(waitUntil([&] { return f.server.requestsTo("GET", path.toLatin1()).size() == reads + 1; }));
        // Lets the first refresh finish, so that Ctrl+R starts a read of its own and the count can
        // rise by one more.
        QVERIFY(waitUntil([&] { return !f.container.read(listProvider(module)).isLoading(); }));
        QTest::keyClick(view, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(waitUntil([&] { return f.server.requestsTo("GET", path.toLatin1()).size() == reads + 2; }));
    }

    // A leave type stored with another status than 1 or 0 reads "N/A" in its row and its sheet,
    // as in its form.
    void leaveTypeOtherStatusReadsNA_data()
    {
        // The status is raw JSON text placed in the answer, so "2" becomes the number 2.
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QString>("word");
        QTest::newRow("2") << QByteArray("2") << QStringLiteral("N/A");
        QTest::newRow("1") << QByteArray("1") << QStringLiteral("Active");
        QTest::newRow("0") << QByteArray("0") << QStringLiteral("Inactive");
    }
    // Follows one status through both places that show it, the badge in the row and the value in
    // the sheet, which must use the same word.
    void leaveTypeOtherStatusReadsNA()
    {
        QFETCH(QByteArray, status);
        QFETCH(QString, word);
        Screen f;
        f.server.on("GET", "/api/v1/leave-types",
            FakeResponse::json(R"({"data":[{"id":3,"name":"Sick","status":)" + status + "}]}"));
        auto* page = f.push(qobject_cast<HrmListPage*>(makeHrmList(f.container, ModuleId::LeaveTypes)));
        QVERIFY(waitUntil([&] { return f.page(page) == 4; }));
        QCOMPARE(page->model()->index(0).data(HrmRowsModel::TextsRole).value<RowTexts>().badge, word);
        const QRect row = page->rows()->visualRect(page->model()->index(0));
        // 40 pixels from the left edge is on the row but clear of its edit and delete icons, so
        // the click opens the details.
        QTest::mouseClick(page->rows()->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 40, row.center().y()));
        QVERIFY(waitUntil([&] { return f.find<QWidget>("viewDetailsSheet") != nullptr; }));
        QStringList values;
        for (const QLabel* value : f.window.findChildren<QLabel*>(QStringLiteral("viewSheetValue")))
            values << value->text();
        // The whole list is compared, so the sheet shows just the name and the status; the record
        // has no description and no empty line may appear for it.
        QCOMPARE(values, QStringList({ QStringLiteral("Sick"), word }));
    }

    // The menu's highlighted entry opens on Return; Down moves the highlight.
    void menuEntryOpensOnReturn()
    {
        // Uses the default owner.
        Screen f;
        f.container.read(businessInfoProvider);
        QVERIFY(waitUntil([&] { return f.container.read(businessInfoProvider).hasData(); }));
        auto* menu = f.push(new HrmScreen(f.container));
        // The scrolling pictures are taken just when this variable is set to something; an
        // ordinary run skips them and checks the keys alone.
        if (!qEnvironmentVariable("ORVELLA_SHOTS").isEmpty()) {
            // The menu scrolled down and up again at 1024 x 600 (a repaint to look at).
            f.window.resize(1024, 600);
            menu->findChild<QPushButton*>(QStringLiteral("hrmGroup_leaveRequest"))->click();
            f.shot(QStringLiteral("hrm_menu_1024x600_before"));
            auto* scroll = menu->findChild<QScrollArea*>();
            // Ends at 0, so the top entries are in view again before the keyboard part begins.
            for (int y : { 40, 120, 300, 0 }) {
                scroll->verticalScrollBar()->setValue(y);
                f.shot(QStringLiteral("hrm_menu_1024x600_at_%1").arg(y));
            }
            f.window.resize(1440, 900);
        }
        auto* first = menu->findChild<QPushButton*>(QStringLiteral("hrmEntry_department"));
        // Sets the focus as the Tab key would, since the highlight follows the keyboard focus.
        first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(first, Qt::Key_Down);
        QWidget* highlighted = QApplication::focusWidget();
        // Checks that the focus moved and stayed within the menu before the name is read; a null
        // pointer would end the test there.
        QVERIFY(highlighted && highlighted != first && menu->isAncestorOf(highlighted));
        QCOMPARE(highlighted->objectName(), QStringLiteral("hrmEntry_designation"));
        QTest::keyClick(highlighted, Qt::Key_Return);
        QVERIFY(waitUntil([&] { return f.pageName() == u"hrmListPage"; }));
        // Each list page has the same page name, so the request to the designations path is what
        // tells that the right module opened.
        QVERIFY(waitUntil([&] { return !f.server.requestsTo("GET", "/api/v1/designations").isEmpty(); }));
    }
};

// Supplies main() with a QApplication, which widgets need. The class with Q_OBJECT lives in this
// source file, so its generated moc code has to be included after it.
QTEST_MAIN(TestHrmScreens)
#include "test_hrm_screens.moc"
