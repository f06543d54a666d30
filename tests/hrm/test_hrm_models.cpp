/*
 * Exercises the HRM logic without a GUI application: clock and day texts, request bodies, record
 * decoding, search and filter rules, the menu, and then reads, writes and deletes through a fake
 * HTTP server. Most slots are table-driven: a _data slot fills rows, and Qt Test runs the slot of
 * the same name once per row. The body builders return either a body or an error text, which two
 * small helpers unwrap for the comparisons. The server tests each build a fresh session fixture,
 * and there a route has to be set before the call that requests it.
 */
#include "core/crud/error_text.h"
#include "core/json/json_error.h"
#include "core/state/provider_container.h"
#include "hrm/logic/day_time.h"
#include "hrm/logic/hrm_menu.h"
#include "hrm/logic/hrm_providers.h"
#include "hrm/logic/hrm_repo.h"
#include "hrm/logic/hrm_rules.h"
#include "support/client_session_fixture.h"
#include "support/fake_response.h"

#include <QtTest>

using namespace orvella;
using namespace orvella::hrm;
using orvella::test::FakeResponse;

// The ModuleId columns travel through Qt's meta-type system, which this makes the type known to.
// The macro has to stand outside any namespace, hence the full name.
Q_DECLARE_METATYPE(orvella::hrm::ModuleId)

namespace {

// For bodies that must be accepted. A refusal aborts the whole program through qFatal(), because
// the Qt Test macros leave with a plain return and so do not fit a function that returns a value;
// it also works while a _data slot is still filling its table.
WriteBody bodyOf(const BodyResult& result)
{
    if (const auto* error = std::get_if<BodyError>(&result))
        qFatal("unexpected body error: %s", qPrintable(error->text));
    return std::get<WriteBody>(result);
}

// The marker "<sent>" stands for a body that was built, so acceptance and refusal can both be
// checked with one string comparison.
QString errorOf(const BodyResult& result)
{
    const auto* error = std::get_if<BodyError>(&result);
    return error ? error->text : QStringLiteral("<sent>");
}

// Joins the fields in the order they will be sent and without percent-encoding, so a time stays
// readable as 21:05 and a change of order shows up as a difference.
QString formText(const FormFields& fields)
{
    QStringList out;
    for (const auto& [name, value] : fields)
        out << name + u'=' + value;
    return out.join(u'&');
}

// Takes a whole answer with its "data" wrapper, not a bare array of records.
QList<HrmRecord> recordsOf(ModuleId module, const char* json)
{
    return HrmListModel::fromJson(module, parseJson(json)).list();
}

// Returns a number field as text, the id unless another key is given. A record without that number
// yields "-", so the result keeps one entry per record.
QStringList names(const QList<HrmRecord>& records, const char* key = "id")
{
    QStringList out;
    for (const HrmRecord& r : records)
        out << (r.number(key) ? r.number(key)->toString() : QStringLiteral("-"));
    return out;
}

} // namespace

class TestHrmModels : public QObject {
    Q_OBJECT

private slots:
    // --- Day and time texts -------------------------------------------------------------------
    void enteredToSent_data()
    {
        // An empty "sent" stands for a refused entry, since the test turns a missing result into
        // an empty string.
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("sent");
        QTest::newRow("evening") << "9:05 PM"
                                 << "21:05";
        QTest::newRow("morning") << "5:30 AM"
                                 << "05:30";
        // Twelve is the special hour of the 12-hour clock: 12 PM stays 12 and 12 AM becomes 00,
        // while the other PM hours gain 12, as in 9:05 PM to 21:05.
        QTest::newRow("noon") << "12:00 PM"
                              << "12:00";
        QTest::newRow("midnight") << "12:00 AM"
                                  << "00:00";
        QTest::newRow("just after midnight") << "12:30 AM"
                                             << "00:30";
        QTest::newRow("quarter past noon") << "12:15 PM"
                                           << "12:15";
        // A leading zero and a lower-case marker are both accepted.
        QTest::newRow("two-digit hour") << "09:05 am"
                                        << "09:05";
        // The refusals start here. The AM or PM marker is required, an hour of 13 is refused even
        // with a marker, and minutes need both digits.
        QTest::newRow("no marker") << "9:05"
                                   << "";
        QTest::newRow("hour 13") << "13:05 PM"
                                 << "";
        QTest::newRow("one-digit minutes") << "9:5 PM"
                                           << "";
        QTest::newRow("words") << "nine PM"
                               << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void enteredToSent()
    {
        QFETCH(QString, entered);
        QFETCH(QString, sent);
        QCOMPARE(daytime::enteredToSent(entered).value_or(QString()), sent);
    }

    void storedTimes_data()
    {
        // One stored time has three renderings: the list pads the hour to two digits, the form
        // does not, and the report uses a looser reader with its own rules for odd input.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("report");
        QTest::newRow("evening") << "21:05:00"
                                 << "09:05 PM"
                                 << "9:05 PM"
                                 << "09:05 PM";
        QTest::newRow("midnight") << "00:00:00"
                                  << "12:00 AM"
                                  << "12:00 AM"
                                  << "12:00 AM";
        QTest::newRow("noon") << "12:00:00"
                              << "12:00 PM"
                              << "12:00 PM"
                              << "12:00 PM";
        // A stored time without seconds opens readable (and so can be saved again).
        QTest::newRow("without seconds") << "08:30"
                                         << "08:30 AM"
                                         << "8:30 AM"
                                         << "08:30";
        // Here the readers part ways. The list and the form want two-digit parts and pass 8:5:0
        // through unchanged, while the report's reader takes it as 08:05 AM. In the row above it
        // is the other way round: 08:30 without seconds is left alone by the report only.
        QTest::newRow("one digit parts") << "8:5:0"
                                         << "8:5:0"
                                         << "8:5:0"
                                         << "08:05 AM";
        // For a word the list shows the fallback it was given, but the report keeps the word. The
        // impossible hour in the next row comes back unchanged from all three.
        QTest::newRow("unreadable") << "later"
                                    << "n/a"
                                    << "later"
                                    << "later";
        QTest::newRow("bad hour") << "25:00:00"
                                  << "25:00:00"
                                  << "25:00:00"
                                  << "25:00:00";
    }
    void storedTimes()
    {
        QFETCH(QString, stored);
        QFETCH(QString, listed);
        QFETCH(QString, entered);
        QFETCH(QString, report);
        // The two fallbacks differ in case, "n/a" here and "N/A" for the report, so a wrong result
        // tells which call it came from.
        QCOMPARE(daytime::storedToListed(stored, QStringLiteral("n/a")), listed);
        QCOMPARE(daytime::storedToEntered(stored), entered);
        QCOMPARE(daytime::looseToListed(stored, QStringLiteral("N/A")), report);
        // What the form shows goes back as the same clock time.
        if (const auto time = daytime::readStored(stored))
            QCOMPARE(daytime::enteredToSent(entered).value(), daytime::sent(*time));
    }

    void days_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("listed");
        QTest::newRow("day") << "2025-03-05"
                             << "05/03/2025"
                             << "05 Mar 2025";
        // Only the day part counts: the time and the zone marker are dropped and the day is not
        // shifted to local time.
        QTest::newRow("date-time") << "2025-03-05T10:00:00.000000Z"
                                   << "05/03/2025"
                                   << "05 Mar 2025";
        QTest::newRow("leap day") << "2024-02-29"
                                  << "29/02/2024"
                                  << "29 Feb 2024";
        // 2025 is not a leap year, so this is no real day. Text that cannot be read as a day is
        // shown as it came, not replaced by the "N/A" fallback.
        QTest::newRow("no such day") << "2025-02-29"
                                     << "2025-02-29"
                                     << "2025-02-29";
        QTest::newRow("other form") << "05/03/2025"
                                    << "05/03/2025"
                                    << "05/03/2025";
    }
    void days()
    {
        QFETCH(QString, wire);
        QFETCH(QString, form);
        QFETCH(QString, listed);
        QCOMPARE(daytime::wireToForm(wire), form);
        QCOMPARE(daytime::wireToListed(wire, QStringLiteral("N/A")), listed);
        // The round trip is checked only for rows that hold a real day. left(10) cuts a date-time
        // to its day, so 2025-03-05T10:00:00.000000Z must come back as 2025-03-05.
        if (daytime::readWireDay(wire))
            QCOMPARE(daytime::formToWire(form).value(), wire.left(10));
        // In the other direction there is no pass-through: an impossible day and an empty text
        // both give no result, so the caller has to decide what to send.
        QVERIFY(!daytime::formToWire(QStringLiteral("31/02/2025")));
        QVERIFY(!daytime::formToWire(QString()));
    }

    void holidayMonthFollowsLanguage()
    {
        QCOMPARE(daytime::holidayDay(
                     QStringLiteral("2025-03-05"), QLocale(QLocale::English), QStringLiteral("N/A")),
            QStringLiteral("05 Mar, 2025"));
        // The expected month is taken from QLocale and not written out, so the test does not
        // depend on how the installed Qt abbreviates French months.
        QCOMPARE(daytime::holidayDay(
                     QStringLiteral("2025-03-05"), QLocale(QLocale::French), QStringLiteral("N/A")),
            QStringLiteral("05 ") + QLocale(QLocale::French).monthName(3, QLocale::ShortFormat)
                + QStringLiteral(", 2025"));
        QCOMPARE(
            daytime::holidayDay(std::nullopt, QLocale::c(), QStringLiteral("N/A")), QStringLiteral("N/A"));
        // Every other month name is English, whatever the language.
        QCOMPARE(daytime::englishMonth(QDate(2025, 3, 1)), QStringLiteral("march"));
    }

    // --- Leave days -----------------------------------------------------------------------------
    void leaveDays_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("days");
        // Both ends count: 1 to 5 March lie 4 days apart, plus one makes 5, and a single day makes
        // 1. With the end one day before the start, the last row, this comes to -1 + 1 = 0.
        QTest::newRow("same day") << QDate(2025, 3, 1) << QDate(2025, 3, 1) << 1;
        QTest::newRow("five days") << QDate(2025, 3, 1) << QDate(2025, 3, 5) << 5;
        QTest::newRow("leap February") << QDate(2024, 2, 1) << QDate(2024, 2, 29) << 29;
        // Across the spring clock change a day has 23 hours; days are still counted whole.
        QTest::newRow("March across the clock change") << QDate(2025, 3, 1) << QDate(2025, 3, 31) << 31;
        QTest::newRow("October across the clock change") << QDate(2025, 10, 1) << QDate(2025, 10, 31) << 31;
        QTest::newRow("end before start") << QDate(2025, 3, 5) << QDate(2025, 3, 4) << 0;
    }
    void leaveDays()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(int, days);
        QCOMPARE(hrm::leaveDays(start, end), days);
    }

    // --- Request bodies -------------------------------------------------------------------------
    void jsonBodies_data()
    {
        // The bodies are compared as text, so key order and the kind of each value are checked
        // along with the content. Updates start with "_method":"put" because they are sent as POST
        // requests.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        // The third field is the active switch. The description is empty and must still be sent as
        // "", not left out.
        const NamedFields named { QStringLiteral("Sales"), QString(), false };
        QTest::newRow("department create") << bodyOf(departmentBody(named, false)).json
                                           << R"({"name":"Sales","description":"","status":"0"})";
        QTest::newRow("department update")
            << bodyOf(departmentBody({ "Ops", "x", true }, true)).json
            << R"({"_method":"put","name":"Ops","description":"x","status":"1"})";
        // Designations put status before description, the reverse of departments, so the two
        // cannot share one key order.
        QTest::newRow("designation order")
            << bodyOf(designationBody({ "Lead", "d", false }, true)).json
            << R"({"_method":"put","name":"Lead","status":"0","description":"d"})";
        // Leave types send status as a number, where departments and designations send the texts
        // "0" and "1".
        QTest::newRow("leave type status number") << bodyOf(leaveTypeBody({ "Sick", "", true }, false)).json
                                                  << R"({"name":"Sick","description":"","status":1})";
        // The fourth field carries the status the record was loaded with. With the switch off, a
        // stored 2 goes back as 2 and is not flattened to 0.
        QTest::newRow("leave type keeps another stored status")
            << bodyOf(leaveTypeBody({ "Sick", "", false, JsonNumber::integer(2) }, true)).json
            << R"({"_method":"put","name":"Sick","description":"","status":2})";
        AttendanceFields attendance { JsonNumber::integer(7), JsonNumber::integer(2),
            QStringLiteral("9:05 AM"), QStringLiteral("5:00 PM"), QDate(2025, 3, 3),
            QStringLiteral("late bus") };
        // The 12-hour entries leave as 24-hour times without seconds, so 5:00 PM becomes 17:00,
        // and the ids stay numbers.
        QTest::newRow("attendance")
            << bodyOf(attendanceBody(attendance, false)).json
            << R"({"employee_id":7,"shift_id":2,"time_in":"09:05","time_out":"17:00","date":"2025-03-03","note":"late bus"})";
        LeaveFields leave { JsonNumber::integer(7), JsonNumber::integer(3), QDate(2025, 3, 1),
            QDate(2025, 3, 31), QStringLiteral("trip"), QStringLiteral("Approved") };
        // The duration is worked out from the dates, 30 days apart plus one, and sent as the text
        // "31", although the list model refuses a text in that same field when reading. The month
        // goes out as a lower-case English name, and the status is lower-cased too.
        QTest::newRow("leave")
            << bodyOf(leaveBody(leave, true)).json
            << R"({"_method":"put","employee_id":7,"leave_type_id":3,"start_date":"2025-03-01","end_date":"2025-03-31","leave_duration":"31","month":"march","description":"trip","status":"approved"})";
        HolidayFields holiday { QStringLiteral("Eid"), QDate(2025, 3, 30), QDate(2025, 4, 1), QString() };
        QTest::newRow("holiday")
            << bodyOf(holidayBody(holiday, false)).json
            << R"({"name":"Eid","start_date":"2025-03-30","end_date":"2025-04-01","description":""})";
        PayrollFields payroll { JsonNumber::integer(7),
            parseJson(R"([{"payment_type":"cash","amount":25000}])"), QStringLiteral("March"),
            QDate(2025, 3, 31), QStringLiteral("25000"), QStringLiteral("2025"), QString() };
        // The key payemnt_year has this exact spelling both in the body sent and in the records
        // read, so it cannot be changed on one side alone. The amount and the year go out as text,
        // while the payment rows keep their JSON numbers.
        QTest::newRow("payroll")
            << bodyOf(payrollBody(payroll, true)).json
            << R"({"_method":"put","employee_id":7,"payments":[{"payment_type":"cash","amount":25000}],"month":"march","date":"2025-03-31","amount":"25000","payemnt_year":"2025","note":""})";
    }
    void jsonBodies()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QCOMPARE(body, expected);
    }

    void formBodies_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("expected");
        ShiftFields shift { QStringLiteral("Night"), QStringLiteral("9:05 PM"), QStringLiteral("5:30 AM"),
            false, QString(), QString(), true };
        // Nothing was picked for the break, so its two time fields are missing altogether and only
        // break_status=no is sent.
        QTest::newRow("shift create, no break picked")
            << formText(bodyOf(shiftBody(shift, false)).fields)
            << "name=Night&start_time=21:05&status=1&end_time=05:30&break_status=no";
        // Rows keep the text built at the time they are added, so the same struct can be altered
        // for the next row without touching the earlier ones.
        shift.breakStart = QStringLiteral("1:00 AM");
        shift.breakEnd = QStringLiteral("1:30 AM");
        // Once break times have been picked, choosing No still sends both time fields, but empty.
        // On an update status also comes before start_time, whereas on a create it follows it.
        QTest::newRow("shift break picked, then No")
            << formText(bodyOf(shiftBody(shift, true)).fields)
            << "_method=put&name=Night&status=1&start_time=21:05&end_time=05:30&break_status=no&start_break_"
               "time=&end_break_time=";
        shift.hasBreak = true;
        shift.active = false;
        QTest::newRow("shift with break") << formText(bodyOf(shiftBody(shift, false)).fields)
                                          << "name=Night&start_time=21:05&status=0&end_time=05:30&break_"
                                             "status=yes&start_break_time=01:00&end_break_time=01:30";
        // This employee mixes awkward values. The spaces around the name are kept, a department
        // that was not chosen becomes an empty field, and 06/02/1990 is read day first, giving
        // 1990-02-06. The unreadable join date is sent empty instead of refusing the whole form,
        // and gender and status are lower-cased.
        EmployeeFields employee { QStringLiteral(" Ann "), 2, std::nullopt, 4, QStringLiteral("500"),
            QStringLiteral("555"), QString(), QStringLiteral("Female"), QStringLiteral("NL"),
            QStringLiteral("06/02/1990"), QStringLiteral("bad"), QStringLiteral("Active"), QString() };
        QTest::newRow("employee edit")
            << formText(bodyOf(employeeBody(employee, true)).fields)
            << "_method=put&name= Ann "
               "&designation_id=2&department_id=&shift_id=4&amount=500&phone=555&email=&gender=female&"
               "country=NL&birth_date=1990-02-06&join_date=&status=active";
    }
    void formBodies()
    {
        QFETCH(QString, fields);
        QFETCH(QString, expected);
        QCOMPARE(fields, expected);
    }

    void refusedBodies()
    {
        // A stored time the form could not read is refused with a word, not silently.
        ShiftFields shift { QStringLiteral("Day"), QStringLiteral("08:30:00"), QStringLiteral("5:00 PM") };
        // 08:30:00 has no AM or PM marker, so it cannot be converted, and the error must quote the
        // text that was refused.
        QVERIFY(errorOf(shiftBody(shift, false)).contains(QStringLiteral("08:30:00")));
        AttendanceFields attendance { JsonNumber::integer(1), JsonNumber::integer(1),
            QStringLiteral("9:00 AM"), QString(), QDate(2025, 1, 1), QString() };
        // The empty time out is what refuses this body. Attendance answers with one fixed message,
        // where shifts quote the entry.
        QCOMPARE(errorOf(attendanceBody(attendance, false)), QStringLiteral("Error converting time format."));
        // Rows that do not add up to the amount are refused; none at all asks for one.
        PayrollFields payroll { JsonNumber::integer(7), parseJson(R"([{"amount":100},{"amount":"50"}])"),
            QStringLiteral("May"), QDate(2025, 5, 1), QStringLiteral("200"), QStringLiteral("2025"),
            QString() };
        // The rows come to 100 + 50 = 150 against an amount of 200. The second row holds its
        // amount as the text "50", and it has to be counted as well: with the amount set to 150
        // below, the same rows are accepted.
        QCOMPARE(
            errorOf(payrollBody(payroll, false)), QStringLiteral("The payments do not add up to the amount"));
        payroll.amount = QStringLiteral("150");
        QCOMPARE(errorOf(payrollBody(payroll, false)), QStringLiteral("<sent>"));
        payroll.payments = Json::array();
        // An empty list also fails to reach 150, yet it must get its own message, so the check for
        // no rows has to come before the one on the sum.
        QCOMPARE(errorOf(payrollBody(payroll, false)), QStringLiteral("Please add a payment method"));
        QCOMPARE(errorOf(leaveBody(
                     { JsonNumber::integer(1), JsonNumber::integer(1), QDate(2025, 3, 5), QDate(2025, 3, 4) },
                     false)),
            QStringLiteral("End date cannot be before start date."));
        QCOMPARE(errorOf(holidayBody({ "Eid", QDate(2025, 4, 2), QDate(2025, 4, 1), "" }, false)),
            QStringLiteral("End date cannot be before start date."));
        // Start and end on the same day is a valid one-day holiday; just an end before the start
        // is refused.
        QCOMPARE(errorOf(holidayBody({ "Eid", QDate(2025, 4, 1), QDate(2025, 4, 1), "" }, false)),
            QStringLiteral("<sent>"));
    }

    // --- Records ---------------------------------------------------------------------------------
    void wrongKindFailsTheList_data()
    {
        // One value of the wrong kind fails the whole list and not merely its record. The last
        // column is the key that the error has to name, so that the failing field can be found.
        QTest::addColumn<ModuleId>("module");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("named");
        // Reading is stricter than writing suggests: departments send their status as text, but a
        // text status in an answer is refused.
        QTest::newRow("department status as text")
            << ModuleId::Departments << QByteArray(R"({"data":[{"id":1,"status":"1"}]})") << "status";
        // The year is the opposite case: it has to be text, and a number is refused.
        QTest::newRow("payroll year as number")
            << ModuleId::Payroll << QByteArray(R"({"data":[{"id":1,"payemnt_year":2025}]})")
            << "payemnt_year";
        QTest::newRow("leave duration as text")
            << ModuleId::LeaveRequests << QByteArray(R"({"data":[{"leave_duration":"3"}]})")
            << "leave_duration";
        // A reference has to be an object holding the related record; its bare name is not enough.
        QTest::newRow("employee reference as text")
            << ModuleId::Attendance << QByteArray(R"({"data":[{"employee":"Ann"}]})") << "employee";
        QTest::newRow("data as object") << ModuleId::Holidays << QByteArray(R"({"data":{"id":1}})") << "data";
        QTest::newRow("shift name as number")
            << ModuleId::Shifts << QByteArray(R"({"data":[{"name":5}]})") << "name";
    }
    void wrongKindFailsTheList()
    {
        QFETCH(ModuleId, module);
        QFETCH(QByteArray, answer);
        QFETCH(QString, named);
        try {
            (void)HrmListModel::decode(module, answer);
            QFAIL("decoded");
        } catch (const JsonError& error) {
            // Only JsonError is caught, so any other exception type counts as a failure here too.
            QVERIFY2(QString::fromUtf8(error.what()).contains(named), error.what());
        }
    }

    void recordsReadAndWriteBack()
    {
        const auto list = HrmListModel::decode(ModuleId::Payroll,
            R"({"message":"ok","data":[{"id":4,"employee_id":7,"month":"march","amount":25000.5,"payemnt_year":"2025",
               "branch_id":"x","employee":{"id":7,"name":"Ann"},
               "transactions":[{"transaction_type":"cash_payment","amount":100},
                               {"transaction_type":"bank_payment","payment_type":{"id":2,"name":"City Bank"}},
                               {"transaction_type":"bank_payment"}]}]})");
        QCOMPARE(list.list().size(), 1);
        const HrmRecord& payroll = list.list().first();
        QCOMPARE(payroll.refName("employee"), QStringLiteral("Ann"));
        // The summary shows the first payment and counts the rest: three transactions give "Cash
        // +2".
        QCOMPARE(paymentSummary(payroll), QStringLiteral("Cash +2"));
        // A cash payment is named by its type and a bank payment by the name in payment_type. The
        // third has no payment_type and falls back to "Unknown", but it still keeps its place in
        // the list.
        QCOMPARE(paymentNames(payroll), QStringList({ "Cash", "City Bank", "Unknown" }));
        QCOMPARE(amountText(payroll.number("amount"), QStringLiteral("€")), QStringLiteral("€25000.50"));
        const Json back = payroll.toJson();
        // Display and data are kept apart: the amount is shown with two decimals as 25000.50, but
        // written back as 25000.5, just as it was read.
        QCOMPARE(back.at("amount").dump(), std::string("25000.5"));
        // Text in branch_id neither fails the list nor gets converted; it goes back with its
        // quotes.
        QCOMPARE(back.at("branch_id").dump(), std::string("\"x\""));
        // Keys sorted by name would put "amount" first, so "id" in front shows that the order of
        // the answer is kept.
        QCOMPARE(back.begin().key(), std::string("id"));
        // An answer without "data" is an empty list, not an error.
        QVERIFY(HrmListModel::decode(ModuleId::Departments, R"({"message":"none"})").list().isEmpty());
    }

    void statusRules_data()
    {
        // Two rules read the same status. "one" is the strict test for the number 1, and "active"
        // is the lenient one, which also copes with words and with no status at all.
        QTest::addColumn<ModuleId>("module");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("one");
        QTest::addColumn<bool>("active");
        QTest::newRow("1") << ModuleId::Departments << QByteArray(R"({"status":1})") << true << true;
        QTest::newRow("1.0") << ModuleId::Departments << QByteArray(R"({"status":1.0})") << true << true;
        QTest::newRow("0") << ModuleId::Departments << QByteArray(R"({"status":0})") << false << false;
        QTest::newRow("2") << ModuleId::Shifts << QByteArray(R"({"status":2})") << false << false;
        // A missing status counts as active but is not status one, so swapping the two rules would
        // change how such records are treated.
        QTest::newRow("none") << ModuleId::Designations << QByteArray(R"({})") << false << true;
        QTest::newRow("word") << ModuleId::Employees << QByteArray(R"({"status":"Active"})") << false << true;
        // Among words, "Active" passes the lenient rule and "suspended" does not, and neither is
        // ever status one.
        QTest::newRow("suspended") << ModuleId::Employees << QByteArray(R"({"status":"suspended"})") << false
                                   << false;
    }
    void statusRules()
    {
        QFETCH(ModuleId, module);
        QFETCH(QByteArray, record);
        QFETCH(bool, one);
        QFETCH(bool, active);
        const HrmRecord r = HrmRecord::fromJson(module, parseJson(record));
        QCOMPARE(isStatusOne(r), one);
        QCOMPARE(isActive(r), active);
    }

    // --- Searches and filters --------------------------------------------------------------------
    void searches_data()
    {
        // The last column lists the ids that the search must keep, in list order and joined by
        // commas.
        QTest::addColumn<ModuleId>("module");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("kept");
        const char* named = R"({"data":[{"id":1,"name":"Sales","description":"Front desk","status":1},
                                        {"id":2,"name":"Ops","status":0},{"id":3}]})";
        Q_UNUSED(named)
        QTest::newRow("department name") << ModuleId::Departments << "sal"
                                         << "1";
        QTest::newRow("department description") << ModuleId::Departments << "desk"
                                                << "1";
        QTest::newRow("shift name only") << ModuleId::Shifts << "desk"
                                         << "";
        // Leave types can be searched by the status word they show. Record 2 has status 0 and
        // record 3 has none, and both read as inactive here, although isActive() treats a missing
        // status as active.
        QTest::newRow("leave type status word") << ModuleId::LeaveTypes << "inactive"
                                                << "2,3";
        // The match looks for a part of the word, and "inactive" contains "active", so this query
        // keeps the inactive records as well.
        QTest::newRow("leave type active") << ModuleId::LeaveTypes << "active"
                                           << "1,2,3";
        // An empty query keeps everything, even record 3, which has no name to match.
        QTest::newRow("empty query") << ModuleId::Shifts << ""
                                     << "1,2,3";
        // Part of a number is enough: 555 finds the phone 5551.
        QTest::newRow("employee phone") << ModuleId::Employees << "555"
                                        << "2";
        // The query is not trimmed. "Ops Bob" has no space before "Ops", so the leading space
        // makes it miss.
        QTest::newRow("employee untrimmed") << ModuleId::Employees << " ops"
                                            << "";
        QTest::newRow("holiday branch") << ModuleId::Holidays << "harbour"
                                        << "1";
        // The start day is matched in its stored form, 2025-03-30, and not as the user sees it in
        // the list.
        QTest::newRow("holiday stored day") << ModuleId::Holidays << "2025-03"
                                            << "1";
    }
    void searches()
    {
        QFETCH(ModuleId, module);
        QFETCH(QString, query);
        QFETCH(QString, kept);
        // Each set ends with a record that has nothing but an id, so every search also runs over
        // missing fields.
        const char* answers[] = {
            R"({"data":[{"id":1,"name":"Sales","description":"Front desk","status":1},{"id":2,"name":"Ops","status":0},{"id":3}]})",
            R"({"data":[{"id":1,"name":"Ann","phone":"111"},{"id":2,"name":"Ops Bob","phone":"5551"},{"id":3}]})",
            R"({"data":[{"id":1,"name":"Eid","start_date":"2025-03-30","branch":{"id":1,"name":"Harbour"}},{"id":2,"name":"New year","start_date":"2025-01-01"},{"id":3}]})",
        };
        const char* answer = module == ModuleId::Employees ? answers[1]
            : module == ModuleId::Holidays                 ? answers[2]
                                                           : answers[0];
        // Shifts get the general records without a description, so "desk" has nothing to hit,
        // while an empty query still keeps all three.
        if (module == ModuleId::Shifts)
            answer
                = R"({"data":[{"id":1,"name":"Sales","status":1},{"id":2,"name":"Ops","status":0},{"id":3}]})";
        QStringList out;
        for (const HrmRecord& r : recordsOf(module, answer)) {
            if (matchesSearch(r, query))
                out << r.number("id")->toString();
        }
        QCOMPARE(out.join(u','), kept);
    }

    void filters_data()
    {
        QTest::addColumn<ModuleId>("module");
        QTest::addColumn<QString>("employee");
        QTest::addColumn<int>("employeeMatch");
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("monthMatch");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("kept");
        // The kinds of match are passed as int and turned back into Match in the test, which keeps
        // ModuleId the one custom type in the tables.
        const int eq = int(Match::Equals), has = int(Match::Contains), starts = int(Match::StartsWith);
        // Today is fixed at 2025-03-12 in the test below, and records 1 and 4 carry that day.
        QTest::newRow("list: all, today")
            << ModuleId::Attendance << kAllEmployee << eq << kAllMonth << eq << "Today"
            << ""
            << "1,4";
        // Equality ignores case, so "ann" keeps ANN and Ann but not Anna.
        QTest::newRow("list: Ann equals, any case")
            << ModuleId::Attendance << "ann" << eq << kAllMonth << eq << "Yearly"
            << ""
            << "1,3";
        // Contains finds the name anywhere: Anna matches, and so does Joanne, which has "ann" in
        // its middle.
        QTest::newRow("report: Ann contains")
            << ModuleId::Attendance << "Ann" << has << kAllMonth << eq << "Yearly"
            << ""
            << "1,2,3,5";
        // The window rolls back from today. Record 3 of 7 March lies 5 days back and stays,
        // although a calendar week around 12 March would leave it out; record 2 lies 11 days back
        // and drops out.
        QTest::newRow("weekly: last seven days")
            << ModuleId::Attendance << kAllEmployee << eq << kAllMonth << eq << "Weekly"
            << ""
            << "1,3,4";
        // Record 5, dated 2 January, is the one that falls outside the month.
        QTest::newRow("monthly") << ModuleId::Attendance << kAllEmployee << eq << kAllMonth << eq << "Monthly"
                                 << ""
                                 << "1,2,3,4";
        QTest::newRow("yearly") << ModuleId::Attendance << kAllEmployee << eq << kAllMonth << eq << "Yearly"
                                << ""
                                << "1,2,3,4,5";
        // The search reads the stored text of the time, so "08:3" finds 08:30:00 in record 2.
        QTest::newRow("report search stored time")
            << ModuleId::Attendance << kAllEmployee << eq << kAllMonth << eq << "Yearly"
            << "08:3"
            << "2";
        // Leave requests match the month by its start, which lets "March-ish" through. The payroll
        // row below runs on the same records with equality and keeps just "march".
        QTest::newRow("leave month starts with")
            << ModuleId::LeaveRequests << kAllEmployee << eq << "March" << starts << ""
            << ""
            << "1,2";
        QTest::newRow("payroll month equals")
            << ModuleId::Payroll << kAllEmployee << eq << "March" << eq << ""
            << ""
            << "1";
        QTest::newRow("leave search status")
            << ModuleId::LeaveRequests << kAllEmployee << eq << kAllMonth << starts << ""
            << "approved"
            << "2";
    }
    void filters()
    {
        QFETCH(ModuleId, module);
        QFETCH(QString, employee);
        QFETCH(int, employeeMatch);
        QFETCH(QString, month);
        QFETCH(int, monthMatch);
        QFETCH(QString, period);
        QFETCH(QString, query);
        QFETCH(QString, kept);
        // A fixed day keeps the period rows independent of the date on which the tests run.
        const QDate today(2025, 3, 12);
        const char* attendance = R"({"data":[
            {"id":1,"date":"2025-03-12","employee":{"name":"ANN"}},
            {"id":2,"date":"2025-03-01","time_in":"08:30:00","employee":{"name":"Anna"}},
            {"id":3,"date":"2025-03-07","employee":{"name":"Ann"}},
            {"id":4,"date":"2025-03-12","employee":{"name":"Bob"}},
            {"id":5,"date":"2025-01-02","employee":{"name":"Joanne"}}]})";
        const char* months = R"({"data":[
            {"id":1,"month":"march","status":"pending"},
            {"id":2,"month":"March-ish","status":"approved"},
            {"id":3,"month":"may"}]})";
        HrmFilter filter;
        filter.employee = employee;
        filter.employeeMatch = Match(employeeMatch);
        filter.month = month;
        filter.monthMatch = Match(monthMatch);
        // The leave and payroll rows give an empty period name. Their records have no date and
        // must still pass, so such a name must not narrow the list.
        filter.period = periodFromName(period);
        filter.query = query;
        const auto records = recordsOf(module, module == ModuleId::Attendance ? attendance : months);
        QCOMPARE(names(hrm::filtered(records, filter, today)).join(u','), kept);
        // passingRows() has to agree with filtered() on the number of records. The expected count
        // is the commas plus one, so "1,2,3,5" gives 4; an empty text would wrongly give 1 and is
        // handled apart.
        QCOMPARE(
            int(passingRows(records, filter, today).size()), int(kept.isEmpty() ? 0 : kept.count(u',') + 1));
    }

    void payrollRules()
    {
        // The choice runs from five years back to one year ahead, so 2026 gives seven entries,
        // 2021 to 2027.
        QCOMPARE(payrollYears(QDate(2026, 6, 1)),
            QStringList({ "2021", "2022", "2023", "2024", "2025", "2026", "2027" }));
        // One extra entry stands before the twelve months, so a month's number is also its index:
        // March is at 3.
        QCOMPARE(monthEntries().size(), 13);
        QCOMPARE(monthEntries().at(3), QStringLiteral("March"));
        const auto records = recordsOf(ModuleId::Payroll, R"({"data":[{"amount":0},{},{"amount":10}]})");
        // The list and the report disagree about an amount of 0. The list calls a record paid as
        // soon as it has an amount, while the report wants more than zero.
        QCOMPARE(paidInList(records[0]), true);
        QCOMPARE(paidInReport(records[0]), false);
        QCOMPARE(paidInList(records[1]), false);
        // A missing amount is displayed as zero, although the list does not count that record as
        // paid.
        QCOMPARE(amountText(records[1].number("amount"), QStringLiteral("$")), QStringLiteral("$0.00"));
        QCOMPARE(paidInReport(records[2]), true);
        QCOMPARE(paymentSummary(records[0]), QStringLiteral("N/A"));
        QCOMPARE(leaveStatusColour(QStringLiteral("Approved")), QColor(0x16, 0xA3, 0x4A));
        // A status that is not recognised and a missing one share the same fallback colour.
        QCOMPARE(leaveStatusColour(QStringLiteral("on hold")), QColor(0x4B, 0x55, 0x63));
        QCOMPARE(leaveStatusColour(std::nullopt), QColor(0x4B, 0x55, 0x63));
    }

    // --- Menu ------------------------------------------------------------------------------------
    void menuByRights_data()
    {
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QString>("reports");
        QTest::newRow("none") << QStringList() << "";
        QTest::newRow("leave only") << QStringList { "leave-reports.read" } << "leave";
        // The rights are given with leave first, but the titles come out as attendance, payroll,
        // leave: the menu sets the order, not the list of rights.
        QTest::newRow("all three") << QStringList { "leave-reports.read", "attendance-reports.read",
            "payroll-reports.read" }
                                   << "attendance,payroll,leave";
        QTest::newRow("module rights do not matter") << QStringList { "department.read" } << "";
    }
    void menuByRights()
    {
        QFETCH(QStringList, rights);
        QFETCH(QString, reports);
        // The menu learns about rights only through this callback, so the test can answer from a
        // plain list without a signed-in user.
        const auto menu = hrmMenu([&](const QString& right) { return rights.contains(right); });
        // The reports entry appears only when at least one report right is held, and then it comes
        // last. That makes 9 entries instead of 8.
        QCOMPARE(menu.size(), reports.isEmpty() ? 8 : 9);
        QCOMPARE(menu[4].children.size(), 2);
        QCOMPARE(*menu[4].children[0].module, ModuleId::LeaveTypes);
        // Without a report right the last entry is some other menu item, so its children must not
        // be read as reports.
        if (!reports.isEmpty()) {
            QStringList titles;
            for (const auto& entry : menu.last().children)
                titles << entry.title;
            QCOMPARE(titles.join(u','), reports);
        }
    }

    // --- Over the fake server --------------------------------------------------------------------
    void requests_data()
    {
        QTest::addColumn<ModuleId>("module");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QString>("notice");
        const NamedFields named { QStringLiteral("Sales"), QString(), true };
        Q_UNUSED(named)
        QTest::newRow("department create 201")
            << ModuleId::Departments << false << 201 << true << "application/json"
            << "snack:nope";
        // The wording of a success depends on the module: departments and holidays show the
        // server's message, here "nope", while designations use a text of their own.
        QTest::newRow("designation create 201")
            << ModuleId::Designations << false << 201 << true << "application/json"
            << "snack:Designation Created Successfully";
        QTest::newRow("holiday create 201")
            << ModuleId::Holidays << false << 201 << true << "application/json"
            << "snack:nope";
        // Which codes count as success also depends on the module. An answer of 201 to an update
        // fails for holidays and shifts but passes for employees further down.
        QTest::newRow("holiday update 201 fails")
            << ModuleId::Holidays << true << 201 << false << "application/json"
            << "snack-error:Holiday update failed: nope";
        QTest::newRow("shift update 201 fails")
            << ModuleId::Shifts << true << 201 << false << "application/x-www-form-urlencoded"
            << "snack-error:Failed to update shift: nope";
        QTest::newRow("shift create 200")
            << ModuleId::Shifts << false << 200 << true << "application/x-www-form-urlencoded"
            << "snack:Shift created successfully!";
        QTest::newRow("employee update 201")
            << ModuleId::Employees << true << 201 << true << "multipart/form-data"
            << "snack:Employee Updated Successfully";
        QTest::newRow("payroll create 422")
            << ModuleId::Payroll << false << 422 << false << "application/json"
            << "snack-error:Creation failed: nope";
        // A success may come with an empty body, so this notice cannot rely on a message from the
        // server.
        QTest::newRow("attendance empty 200 body")
            << ModuleId::Attendance << false << 200 << true << "application/json"
            << "snack:Attendance recorded successfully";
    }
    void requests()
    {
        QFETCH(ModuleId, module);
        QFETCH(bool, edit);
        QFETCH(int, status);
        QFETCH(bool, success);
        QFETCH(QString, contentType);
        QFETCH(QString, notice);
        ClientSessionFixture f;
        const ModuleSpec& moduleEntry = hrm::module(module);
        const QString path = f.api(moduleEntry.pathText() + (edit ? QStringLiteral("/9") : QString()));
        // The list route has to exist before watch() below, since watching the list triggers its
        // first read.
        f.server.on("GET", f.api(moduleEntry.pathText()), FakeResponse::json(R"({"data":[]})"));
        // The handle must stay alive until the end of the test, because it is what keeps the list
        // watched and therefore read again after a save.
        auto watch = f.container.watch(listProvider(module), nullptr, [] {});
        // Waiting for the first read fixes the starting count at one, so a second GET later on can
        // only come from the save.
        QVERIFY(f.server.waitForRequests(1));
        const QByteArray answer
            = success && module == ModuleId::Attendance ? QByteArray() : QByteArray(R"({"message":"nope"})");
        f.server.on("POST", path, FakeResponse::text(status, answer));
        WriteBody body;
        // The body is picked by encoding and not by module, so a department is saved here with
        // holiday fields. That is enough, as the checks look at the transport, the notices and the
        // reload.
        switch (moduleEntry.encoding) {
        case Encoding::Json:
            body = bodyOf(holidayBody({ "Eid", QDate(2025, 3, 30), QDate(2025, 3, 30), "" }, edit));
            break;
        case Encoding::Form:
            body = bodyOf(shiftBody({ "Day", "9:00 AM", "5:00 PM" }, edit));
            break;
        case Encoding::Multipart: {
            EmployeeFields employee;
            employee.name = QStringLiteral("Ann");
            body = bodyOf(employeeBody(employee, edit));
            break;
        }
        }
        const bool saved = awaitTask(HrmRepo().save(f.overlay, f.container, module,
            edit ? std::optional<QString>(QStringLiteral("9")) : std::nullopt, body));
        QCOMPARE(saved, success);
        // Joining all notices and comparing the whole text also catches a second, unexpected
        // notice.
        QCOMPARE(f.overlay->notices().join(u'|'), notice);
        // The form is closed only after a success; when a save fails it stays open, so what was
        // typed is not lost.
        QCOMPARE(f.overlay->events.contains(QStringLiteral("close")), success);
        const auto request = f.server.requestsTo("POST", path).first();
        // A prefix is compared because the header may carry parameters, as multipart does with its
        // boundary.
        QVERIFY2(request.header("Content-Type").startsWith(contentType.toLatin1()),
            request.header("Content-Type"));
        if (moduleEntry.encoding == Encoding::Multipart) {
            QCOMPARE(QString::fromUtf8(request.parts.first().name),
                edit ? QStringLiteral("_method") : QStringLiteral("name"));
            // No image was set on the employee, so the part has to be left out entirely and not
            // sent empty.
            QVERIFY(!request.part("image"));
        } else if (moduleEntry.encoding == Encoding::Form) {
            QCOMPARE(
                request.formFields.first().first, edit ? QStringLiteral("_method") : QStringLiteral("name"));
        } else {
            // Comparing with edit checks both directions: an update must start with _method, and a
            // create must not.
            QCOMPARE(request.body.startsWith(R"({"_method":"put")"), edit);
        }
        // A success reads the list again (refresh) or drops it so the watcher reads it again.
        if (success)
            QVERIFY(test::waitUntil(
                [&] { return f.server.requestsTo("GET", f.api(moduleEntry.pathText())).size() == 2; }));
        else
            QCOMPARE(f.server.requestsTo("GET", f.api(moduleEntry.pathText())).size(), 1);
    }

    void deletes_data()
    {
        QTest::addColumn<ModuleId>("module");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notices");
        // There are two ways to delete. The screen flow reports through toasts with fixed texts,
        // and the repository flow through snacks that name the kind of record.
        QTest::newRow("screen flow ok") << ModuleId::Departments << 200 << "toast-ok:Deleted successfully!";
        // The server's "in use" is not shown in the screen flow, while the refused repository row
        // below appends it to its message.
        QTest::newRow("screen flow refused")
            << ModuleId::Employees << 500 << "toast-error:Failed to delete the Employee";
        QTest::newRow("repository flow ok")
            << ModuleId::LeaveRequests << 200 << "snack:Leave Request deleted successfully";
        QTest::newRow("repository flow refused")
            << ModuleId::Payroll << 422 << "snack-error:Deletion failed: in use";
    }
    void deletes()
    {
        QFETCH(ModuleId, module);
        QFETCH(int, status);
        QFETCH(QString, notices);
        ClientSessionFixture f;
        const QString path = f.api(hrm::module(module).pathText() + QStringLiteral("/3"));
        f.server.on("DELETE", path, FakeResponse::json(status, R"({"message":"in use"})"));
        QCOMPARE(
            awaitTask(HrmRepo().remove(f.overlay, f.container, module, QStringLiteral("3"))), status == 200);
        QCOMPARE(f.overlay->notices().join(u'|'), notices);
        // Exactly one request, also after a refusal: a failed delete is not repeated on its own.
        QCOMPARE(f.server.requestsTo("DELETE", path).size(), 1);
    }

    void failedListThenRetry()
    {
        ClientSessionFixture f;
        // The request itself succeeds, but employee_id is the text "7" where a number is needed,
        // so the error comes from decoding the answer.
        f.server.on(
            "GET", f.api("/attendances"), FakeResponse::json(R"({"data":[{"id":1,"employee_id":"7"}]})"));
        auto watch = f.container.watch(listProvider(ModuleId::Attendance), nullptr, [] {});
        QVERIFY(
            test::waitUntil([&] { return f.container.read(listProvider(ModuleId::Attendance)).hasError(); }));
        QVERIFY(crud::errorText(f.container.read(listProvider(ModuleId::Attendance)).exception())
                    .contains(u"employee_id"));
        // Setting the same route again replaces the answer for the requests that follow.
        f.server.on("GET", f.api("/attendances"), FakeResponse::json(500, R"({"message":"down"})"));
        f.container.refresh(listProvider(ModuleId::Attendance));
        // The count is awaited first, because the error of the first read may still be in place
        // and would satisfy hasError() at once.
        QVERIFY(
            test::waitUntil([&] { return f.server.requestsTo("GET", f.api("/attendances")).size() == 2; }));
        QVERIFY(
            test::waitUntil([&] { return f.container.read(listProvider(ModuleId::Attendance)).hasError(); }));
        QVERIFY(crud::errorText(f.container.read(listProvider(ModuleId::Attendance)).exception())
                    .endsWith(u"Failed to fetch attendance list. Status: 500"));
        // Retry reads again and the list comes back.
        f.server.on(
            "GET", f.api("/attendances"), FakeResponse::json(R"({"data":[{"id":1,"employee_id":7}]})"));
        f.container.refresh(listProvider(ModuleId::Attendance));
        QVERIFY(
            test::waitUntil([&] { return f.container.read(listProvider(ModuleId::Attendance)).hasValue(); }));
        QCOMPARE(f.container.read(listProvider(ModuleId::Attendance)).value()->list().size(), 1);
        // The lists are session data: signing out drops them.
        f.container.invalidateSession();
        // Three reads came before: the wrong kind, the 500 and the good one. The list is still
        // being watched, so dropping it causes a fourth.
        QVERIFY(
            test::waitUntil([&] { return f.server.requestsTo("GET", f.api("/attendances")).size() == 4; }));
    }
};

// The guiless main creates a QCoreApplication, so the tests need no display, and code that creates
// widgets cannot run in this program.
QTEST_GUILESS_MAIN(TestHrmModels)
#include "test_hrm_models.moc"
