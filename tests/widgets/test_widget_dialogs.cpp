/*
 * Checks the delete question, the time picker and the date picker through simulated clicks and
 * keys, and the time text and date clamping helpers directly. A dialog test starts the coroutine,
 * finds the open overlay and its child widgets by object name, presses something and waits for the
 * captured answer. The object names are therefore part of what these tests depend on. Window,
 * clock and dates are set by the tests, so no expected value hangs on the real time of day.
 */
#include "core/platform/clock.h"
#include "core/widgets/delete_confirmation_dialog.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/pos_date_picker.h"
#include "core/widgets/time_picker.h"
#include "core/widgets/time_text.h"

#include "support/wait.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

using namespace orvella;

namespace {

// Returns the moment it was built with, so a picker that starts at the current time can be
// compared with an exact value.
class FixedClock final : public Clock
{
public:
    explicit FixedClock(QDateTime at) : _at(std::move(at)) {}
    QDateTime now() const override { return _at; }
    // Offers no timer, so this clock suits code that just asks for the time.
    ClockTimer* createTimer(QObject*) override { return nullptr; }

private:
    QDateTime _at;
};

// T is bool for the delete question and an optional date for the date picker. In the second case
// the outer optional means finished and the inner one means a date was chosen.
template<typename T>
QCoro::Task<> capture(QCoro::Task<T> task, std::optional<T>* out)
{
    *out = co_await task;
}

// A task without a value cannot fill an optional, so a flag marks its end instead. It stays false
// for as long as the dialog is open.
QCoro::Task<> captureDone(QCoro::Task<void> task, bool* done)
{
    co_await task;
    *done = true;
}

} // namespace

class TestWidgetDialogs final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(900, 700);
        window->show();
        // Clicks at fixed positions need a window that is already shown.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // The "window closes" row leaves the pointer null, and reset accepts that.
    void cleanup() { window.reset(); }

    // Yes is the one answer that deletes; the other ways out listed here must count as no.
    void deleteConfirmation_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << "yes" << true;
        QTest::newRow("no") << "no" << false;
        QTest::newRow("tap outside") << "barrier" << false;
        QTest::newRow("escape") << "escape" << false;
        QTest::newRow("window closes") << "window" << false;
    }
    void deleteConfirmation()
    {
        QFETCH(QString, how);
        QFETCH(bool, answer);
        std::optional<bool> result;
        QCoro::Task<> running = capture(showDeleteConfirmationDialog(window.get(), "product"), &result);
        OverlayDialog* dialog = OverlayDialog::topmost(window.get());
        QVERIFY(dialog);
        // The two blanks before "product" are expected: the question, two blanks, the name and a
        // question mark are joined.
        QCOMPARE(dialog->findChild<QLabel*>("deleteQuestion")->text(),
                 QString("Do you really want to delete this  product?"));
        // A press on the card itself is not a tap outside.
        QTest::mouseClick(dialog->findChild<QLabel*>("deleteQuestion"), Qt::LeftButton);
        // An answer here would mean that the card let the press through to the barrier behind it.
        QVERIFY(!result);
        // Escape goes to the No button rather than to the dialog, so the key has to work from a
        // child widget too. The last branch destroys the window with the question still open,
        // after which the dialog pointer must not be used.
        if (how == "yes")
            QTest::mouseClick(dialog->findChild<QPushButton*>("deleteYesButton"), Qt::LeftButton);
        else if (how == "no")
            QTest::mouseClick(dialog->findChild<QPushButton*>("deleteNoButton"), Qt::LeftButton);
        else if (how == "barrier")
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
        else if (how == "escape")
            QTest::keyClick(dialog->findChild<QPushButton*>("deleteNoButton"), Qt::Key_Escape);
        else
            window.reset();
        QVERIFY(test::waitUntil([&] { return result.has_value(); }));
        QCOMPARE(*result, answer);
        // Skipped when the test has destroyed the window, as there is nothing left to search for
        // an overlay.
        if (window)
            QVERIFY(test::waitUntil([&] { return !OverlayDialog::topmost(window.get()); }));
    }

    void deleteConfirmationUsesGivenTexts()
    {
        std::optional<bool> result;
        // The texts are given in the order question, yes, no. The checks below cover the first
        // two.
        QCoro::Task<> running = capture(
            showDeleteConfirmationDialog(window.get(), "Tax", {"Wirklich löschen", "Ja", "Nein"}),
            &result);
        OverlayDialog* dialog = OverlayDialog::topmost(window.get());
        QCOMPARE(dialog->findChild<QLabel*>("deleteQuestion")->text(), QString("Wirklich löschen  Tax?"));
        QCOMPARE(dialog->findChild<QPushButton*>("deleteYesButton")->text(), QString("Ja"));
        QTest::mouseClick(dialog->findChild<QPushButton*>("deleteYesButton"), Qt::LeftButton);
        QVERIFY(test::waitUntil([&] { return result.has_value(); }));
        QCOMPARE(*result, true);
    }

    void parseTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("start");
        // The fallback that unreadable text must give. It has to match the second argument passed
        // to parse in the test itself.
        const QTime now(10, 42);
        // 12 AM is hour 0 and 12 PM stays 12; other PM hours gain 12, so 7:15 PM becomes 19:15.
        QTest::newRow("midnight hour") << "12:05 AM" << QTime(0, 5);
        QTest::newRow("noon hour") << "12:30 PM" << QTime(12, 30);
        QTest::newRow("evening") << "7:15 PM" << QTime(19, 15);
        QTest::newRow("morning") << "7:15 AM" << QTime(7, 15);
        // Without AM or PM the hour is taken as it stands.
        QTest::newRow("no period") << "09:30" << QTime(9, 30);
        QTest::newRow("empty") << "" << now;
        QTest::newRow("no colon") << "0930" << now;
        QTest::newRow("letters") << "ab:cd PM" << now;
        QTest::newRow("out of range") << "25:00" << now;
        // Hour 13 would be valid on a 24-hour clock but not together with PM, so the whole text is
        // refused rather than read as 13:00.
        QTest::newRow("13 PM") << "13:00 PM" << now;
    }
    void parseTime()
    {
        QFETCH(QString, text);
        QFETCH(QTime, start);
        QCOMPARE(time_text::parse(text, QTime(10, 42)), start);
    }

    void formatTime_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        // Hour 0 is written as 12. Hours get no leading zero but minutes do, as the 9:05 row
        // shows.
        QTest::newRow("after midnight") << QTime(0, 7) << "12:07 AM";
        QTest::newRow("one pm") << QTime(13, 0) << "1:00 PM";
        QTest::newRow("noon") << QTime(12, 0) << "12:00 PM";
        QTest::newRow("morning") << QTime(9, 5) << "9:05 AM";
        QTest::newRow("late") << QTime(23, 59) << "11:59 PM";
    }
    void formatTime()
    {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        QCOMPARE(time_text::format(time), text);
    }

    // Here start is the time the editor must show on opening, and after is the field's text once
    // the dialog has closed.
    void setTimeReadsAndWritesTheField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("start");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("after");
        QTest::newRow("confirm") << "7:15 PM" << QTime(19, 15) << true << "1:00 PM";
        QTest::newRow("cancel") << "12:05 AM" << QTime(0, 5) << false << "12:05 AM";
        // With no text to read, the picker starts from the clock's 8:20:33. The expected 8:20:00
        // shows that the seconds are dropped, since comparing QTime values includes them.
        QTest::newRow("empty field starts now") << "" << QTime(8, 20) << true << "1:00 PM";
    }
    void setTimeReadsAndWritesTheField()
    {
        QFETCH(QString, text);
        QFETCH(QTime, start);
        QFETCH(bool, confirm);
        QFETCH(QString, after);
        FixedClock clock(QDateTime(QDate(2024, 5, 1), QTime(8, 20, 33)));
        // The window owns the field, so cleanup frees it.
        auto* field = new QLineEdit(text, window.get());
        bool done = false;
        QCoro::Task<> running = captureDone(setTime(field, window.get(), &clock), &done);
        OverlayDialog* dialog = OverlayDialog::topmost(window.get());
        QVERIFY(dialog);
        auto* editor = dialog->findChild<QTimeEdit*>("timePickerEdit");
        QCOMPARE(editor->time(), start);
        // Changed in the cancel row as well, which proves that Cancel leaves the field's old text
        // alone.
        editor->setTime(QTime(13, 0));
        QTest::mouseClick(dialog->findChild<QPushButton*>(confirm ? "timePickerOk" : "timePickerCancel"),
                          Qt::LeftButton);
        QVERIFY(test::waitUntil([&] { return done; }));
        QCOMPARE(field->text(), after);
    }

    void setTimeOnFieldThatWentAway()
    {
        auto* field = new QLineEdit("7:15 PM", window.get());
        bool done = false;
        QCoro::Task<> running = captureDone(setTime(field, window.get()), &done);
        // The field vanishes while the picker is still open. Pressing OK must then finish the
        // coroutine without writing to the deleted field.
        delete field;
        QTest::mouseClick(OverlayDialog::topmost(window.get())->findChild<QPushButton*>("timePickerOk"),
                          Qt::LeftButton);
        QVERIFY(test::waitUntil([&] { return done; }));
    }

    // The allowed range runs from 1 August 2015 to 1 January 2101, ends included. A date outside
    // moves to the nearer end: 3 June 2014 opens on 1 August 2015.
    void clampDate_data()
    {
        QTest::addColumn<QDate>("initial");
        QTest::addColumn<QDate>("opens");
        QTest::newRow("2014 opens on the first date") << QDate(2014, 6, 3) << QDate(2015, 8, 1);
        QTest::newRow("2102 opens on the last date") << QDate(2102, 1, 1) << QDate(2101, 1, 1);
        QTest::newRow("inside") << QDate(2024, 2, 29) << QDate(2024, 2, 29);
        QTest::newRow("first date itself") << QDate(2015, 8, 1) << QDate(2015, 8, 1);
    }
    void clampDate()
    {
        QFETCH(QDate, initial);
        QFETCH(QDate, opens);
        // The helper takes initial, first, last, whereas the dialog below takes first, initial,
        // last. All three are QDate, so a mix-up would still compile.
        QCOMPARE(clampPickerDate(initial, QDate(2015, 8, 1), QDate(2101, 1, 1)), opens);

        std::optional<std::optional<QDate>> result;
        QCoro::Task<> running = capture(
            showPosDatePicker(window.get(), QDate(2015, 8, 1), initial, QDate(2101, 1, 1)), &result);
        OverlayDialog* dialog = OverlayDialog::topmost(window.get());
        QVERIFY(dialog);
        auto* calendar = dialog->findChild<QCalendarWidget*>("datePickerCalendar");
        QCOMPARE(calendar->selectedDate(), opens);
        QCOMPARE(calendar->minimumDate(), QDate(2015, 8, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2101, 1, 1));
        // OK is pressed without touching the calendar, so the opening date itself must come back
        // as the answer.
        QTest::mouseClick(dialog->findChild<QPushButton*>("datePickerOk"), Qt::LeftButton);
        QVERIFY(test::waitUntil([&] { return result.has_value(); }));
        QCOMPARE(*result, std::optional<QDate>(opens));
    }

    void datePickerCancelGivesNoDate_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("tap outside") << "barrier";
    }
    void datePickerCancelGivesNoDate()
    {
        QFETCH(QString, how);
        std::optional<std::optional<QDate>> result;
        QCoro::Task<> running = capture(showPosDatePicker(window.get(), QDate(2015, 8, 1),
                                                          QDate(2024, 1, 1), QDate(2101, 1, 1)),
                                        &result);
        OverlayDialog* dialog = OverlayDialog::topmost(window.get());
        // The point (3, 3) hits the overlay near its corner, outside the card.
        if (how == "cancel")
            QTest::mouseClick(dialog->findChild<QPushButton*>("datePickerCancel"), Qt::LeftButton);
        else
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(test::waitUntil([&] { return result.has_value(); }));
        // Finished but without a date, which differs from a result that has not arrived yet.
        QCOMPARE(*result, std::nullopt);
    }

private:
    // Owned here so that a test can destroy it early to play a closing window.
    std::unique_ptr<QWidget> window;
};

QTEST_MAIN(TestWidgetDialogs)
#include "test_widget_dialogs.moc"
