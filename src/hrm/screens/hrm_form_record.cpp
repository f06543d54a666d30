// The HR form's record: filling the fields from a stored record, Reset, the checks and the save.
#include "hrm/screens/hrm_form_page.h"
#include "hrm/screens/hrm_form_parts.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/request_body.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/navigation/navigator.h"
#include "core/platform/channels.h"
#include "core/platform/file_picker.h"
#include "core/platform/plugin_registry.h"
#include "core/runtime/app_context.h"
#include "core/state/provider_container.h"
#include "core/widgets/line_icons.h"
#include "core/widgets/pos_date_picker.h"
#include "core/widgets/time_picker.h"
#include "hrm/models/day_time.h"
#include "hrm/models/hrm_providers.h"
#include "hrm/models/hrm_repo.h"
#include "hrm/models/hrm_rules.h"
#include "core/l10n/s.h"
#include "core/payments/multi_payment_widget.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace orvella::hrm {

using form::key;
using form::idOf;
using form::selectValue;

namespace {

// Gives no number both for a missing record and for a record without an id, so save() can cover
// the two cases with one check.
std::optional<JsonNumber> idNumber(const HrmRecord* record)
{
    if (!record)
        return std::nullopt;
    return record->number("id");
}

// A stored time as the attendance form shows it ("08:30 AM"); unreadable text unchanged.
QString attendanceTime(const std::optional<QString>& stored)
{
    if (!stored)
        return QString();
    const auto time = daytime::readStored(*stored);
    return time ? daytime::listed(*time) : *stored;
}

} // namespace

// Fills the fields that build() created, so it must run after them. Days go through setDay, which
// also fills m_days and the derived fields; this makes the order of some calls below matter.
void HrmFormPage::loadRecord()
{
    if (!m_record) {
        // A new record starts as Active. The employee, leave request and designation forms are
        // left out, and a form without a status field gives a null combo.
        if (auto* status = combo(QStringLiteral("status")); status && m_module != ModuleId::Employees
            && m_module != ModuleId::LeaveRequests && m_module != ModuleId::Designations)
            selectValue(status, QStringLiteral("Active"));
        return;
    }
    const HrmRecord& r = *m_record;
    // A member the record lacks empties the field; a key without a line edit on this form is
    // skipped.
    auto setText = [this, &r](const char* k) {
        if (QLineEdit* edit = line(QString::fromLatin1(k)))
            edit->setText(r.textOr(k, QString()));
    };
    // A readable day goes through setDay. Text that cannot be read as a day is shown as stored but
    // adds nothing to m_days, and a missing member leaves the field as it is.
    auto setDayFrom = [this, &r](const char* k) {
        if (const auto text = r.text(k)) {
            if (const auto day = daytime::readWireDay(*text))
                setDay(QString::fromLatin1(k), *day);
            else if (QLineEdit* edit = line(QString::fromLatin1(k)))
                edit->setText(*text);
        }
    };
    switch (m_module) {
    case ModuleId::Departments:
    case ModuleId::Designations:
        setText("name");
        setText("description");
        // The value must match the entry's value, and the spelling differs by form: InActive for
        // designations, Inactive for departments.
        selectValue(combo(QStringLiteral("status")),
            isStatusOne(r) ? QStringLiteral("Active")
                           : (m_module == ModuleId::Designations ? QStringLiteral("InActive")
                                                                 : QStringLiteral("Inactive")));
        break;
    case ModuleId::LeaveTypes: {
        setText("name");
        setText("description");
        QComboBox* status = combo(QStringLiteral("status"));
        const auto stored = r.number("status");
        // Only 1 and 0 have entries of their own. A stored 2, for example, goes into m_keptStatus
        // and the drop-down gets an N/A entry with the value kept, which save() recognises and
        // answers with the 2.
        if (stored && stored->toDouble() == 1.0) {
            selectValue(status, QStringLiteral("Active"));
        } else if (stored && stored->toDouble() == 0.0) {
            selectValue(status, QStringLiteral("Inactive"));
        } else if (stored) {
            // Another stored status is offered as it is and sent back unless the user picks one.
            m_keptStatus = *stored;
            status->addItem(QStringLiteral("N/A"), QStringLiteral("kept"));
            selectValue(status, QStringLiteral("kept"));
        } else {
            // With no stored status nothing is chosen, and save() refuses until the user picks
            // one.
            status->setCurrentIndex(-1);
        }
        break;
    }
    case ModuleId::Shifts:
        selectValue(combo(QStringLiteral("name")), r.textOr("name", QString()));
        // Only the exact text yes selects Yes; a missing or different value selects No.
        selectValue(combo(QStringLiteral("break_status")),
            r.text("break_status") == QStringLiteral("yes") ? QStringLiteral("Yes") : QStringLiteral("No"));
        selectValue(combo(QStringLiteral("status")),
            isStatusOne(r) ? QStringLiteral("Active") : QStringLiteral("Inactive"));
        for (const char* k : { "start_time", "end_time", "start_break_time", "end_break_time" })
            line(QString::fromLatin1(k))->setText(daytime::storedToEntered(r.text(k)));
        break;
    case ModuleId::Employees: {
        for (const char* k : { "designation_id", "department_id", "shift_id" }) {
            // Kept under the drop-down's key, so that save() can send the stored id when the list
            // behind that drop-down failed to load. A member without an id leaves no entry.
            if (const auto id = idOf(r, k))
                m_storedIds.insert(QString::fromLatin1(k), *id);
        }
        for (const char* k : { "name", "email", "phone", "country" })
            setText(k);
        const auto amount = r.number("amount");
        line(QStringLiteral("amount"))->setText(amount ? amount->toString() : QString());
        setDayFrom("birth_date");
        setDayFrom("join_date");
        // Lower-cased before the lookup, so a stored Male finds the entry male. A missing gender
        // passes an invalid value, which selects nothing.
        selectValue(combo(QStringLiteral("gender")),
            r.text("gender") ? QVariant(r.text("gender")->toLower()) : QVariant());
        selectValue(combo(QStringLiteral("status")),
            r.text("status") ? QVariant(r.text("status")->toLower()) : QVariant());
        break;
    }
    case ModuleId::Attendance:
        setText("note");
        // Must come before the month: setDay derives the month from the day, and a stored month
        // then replaces it. In the other order the stored month would be lost.
        setDayFrom("date");
        if (const auto month = r.text("month"); month && !month->isEmpty())
            line(QStringLiteral("month"))->setText(daytime::capitalised(*month));
        line(QStringLiteral("time_in"))->setText(attendanceTime(r.text("time_in")));
        line(QStringLiteral("time_out"))->setText(attendanceTime(r.text("time_out")));
        break;
    case ModuleId::LeaveRequests:
        // The record calls the member leave_type_id, but the id is filed under leave_type, the key
        // of the drop-down.
        if (const auto id = idOf(r, "leave_type_id"))
            m_storedIds.insert(QStringLiteral("leave_type"), *id);
        line(QStringLiteral("description"))->setText(r.textOr("description", QString()));
        // Each day runs updateLeaveDays. After the start alone the month is filled and the
        // duration is still empty; the end day completes it.
        setDayFrom("start_date");
        setDayFrom("end_date");
        line(QStringLiteral("department"))->setText(r.refName("department"));
        // A request without a status counts as pending.
        selectValue(combo(QStringLiteral("status")), r.textOr("status", QStringLiteral("pending")).toLower());
        break;
    case ModuleId::Holidays:
        setText("name");
        setText("description");
        // The start goes first: setDay gives a missing end the same day, and the stored end then
        // replaces it. A record without an end day is left with the start day as its end.
        setDayFrom("start_date");
        setDayFrom("end_date");
        break;
    case ModuleId::Payroll: {
        const auto amount = r.number("amount");
        line(QStringLiteral("amount"))->setText(amount ? amount->toString() : QString());
        setText("note");
        selectValue(combo(QStringLiteral("payemnt_year")), r.textOr("payemnt_year", QString()));
        selectValue(combo(QStringLiteral("month")), daytime::capitalised(r.textOr("month", QString())));
        // Does not touch the month chosen above, since setDay derives a month only for attendance
        // and leave requests.
        setDayFrom("date");
        break;
    }
    }
}

// Empties the form and then puts back the defaults of some modules. m_record stays set, so a save
// after a reset still updates the same record; only the department form gets its stored values
// back.
void HrmFormPage::reset()
{
    m_message->clear();
    // Goes through all registered fields, including read-only ones such as the month and the leave
    // duration, so derived text does not outlive the days it came from.
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        if (auto* edit = qobject_cast<QLineEdit*>(it.value()))
            edit->clear();
        else if (auto* box = qobject_cast<QComboBox*>(it.value()))
            box->setCurrentIndex(-1);
    }
    // Clearing the edits is not enough: dayOf reads m_days, and save() would otherwise send days
    // the form no longer shows.
    m_days.clear();
    // Without this a list that failed to load would still send the record's old id after the
    // reset.
    m_storedIds.clear();
    m_imagePath.clear();
    // Null on a form without a picture.
    if (m_picture)
        m_picture->setText(key("image"));
    if (m_module == ModuleId::Shifts) {
        selectValue(combo(QStringLiteral("break_status")), QStringLiteral("No"));
        selectValue(combo(QStringLiteral("status")), QStringLiteral("Active"));
    }
    if (m_module == ModuleId::LeaveRequests)
        selectValue(combo(QStringLiteral("status")), QStringLiteral("pending"));
    // The department form's Cancel loads the stored values again.
    if (m_module == ModuleId::Departments && m_record)
        loadRecord();
    else if (m_module == ModuleId::Departments)
        selectValue(combo(QStringLiteral("status")), QStringLiteral("Active"));
}

// Replaces whatever message is there and returns the text, so a caller can use it in an
// expression. To keep an earlier message, go through required() in save().
QString HrmFormPage::refuse(const QString& text)
{
    m_message->setText(text);
    return text;
}

// Shows the message right under one field. If the key is unknown or the field does not sit in a
// cell with a box layout, it falls back to the form's general message.
QString HrmFormPage::refuseAt(const QString& fieldKey, const QString& text)
{
    QWidget* field = m_fields.value(fieldKey);
    // The parent is the cell made by labelled(), whose layout holds the caption and then the
    // input.
    QWidget* cell = field ? field->parentWidget() : nullptr;
    auto* column = cell ? qobject_cast<QBoxLayout*>(cell->layout()) : nullptr;
    if (!column)
        return refuse(text);
    // There is one field message at a time. When another field is at fault the label is deleted
    // and built anew in that field's cell; for the same field it is reused.
    if (m_fieldMessage && m_fieldMessage->parentWidget() != cell) {
        delete m_fieldMessage;
        m_fieldMessage = nullptr;
    }
    if (!m_fieldMessage) {
        m_fieldMessage = new QLabel(cell);
        m_fieldMessage->setTextFormat(Qt::PlainText);
        m_fieldMessage->setWordWrap(true);
        m_fieldMessage->setStyleSheet(QStringLiteral("color: #DC2626; font-size: 13px;"));
        // The caption has index 0 and the input index 1, so the message goes in at 2, directly
        // below the input.
        column->insertWidget(column->indexOf(field) + 1, m_fieldMessage);
    }
    m_fieldMessage->setObjectName(QStringLiteral("hrmFieldMessage_") + fieldKey);
    m_fieldMessage->setText(text);
    m_fieldMessage->show();
    // The form's message holds it too (message()), without showing it a second time.
    m_message->setText(text);
    // save() shows the label again at its start; otherwise a later general message would stay
    // invisible.
    m_message->hide();
    return text;
}

// Checks the fields of the module, builds the request body and sends it. Refused input returns
// false with no request sent; otherwise the result is that of the repository's save. Nothing is
// awaited before the request, so the checks and the body see one unchanged state of the form.
QCoro::Task<bool> HrmFormPage::save()
{
    // The flag guards against a second call while a request is running, whichever way save() is
    // called; the disabled button alone would only stop clicks.
    if (m_saving)
        co_return false;
    // Has to be empty before the checks, because required() writes only into an empty message.
    m_message->clear();
    m_message->show();
    if (m_fieldMessage)
        m_fieldMessage->hide();
    auto text = [this](const char* k) {
        QLineEdit* edit = line(QString::fromLatin1(k));
        return edit ? edit->text() : QString();
    };
    // An invalid QVariant stands for both no such drop-down and nothing chosen, so isValid() is
    // the test for a choice.
    auto chosen = [this](const char* k) -> QVariant {
        QComboBox* box = combo(QString::fromLatin1(k));
        return box && box->currentIndex() >= 0 ? box->currentData() : QVariant();
    };
    // Reports the first failure only: later ones return false but leave the message alone. The
    // order of the calls therefore decides which message the user sees.
    auto required = [this](bool ok, const char* messageKey) {
        if (!ok && m_message->text().isEmpty())
            refuse(key(messageKey));
        return ok;
    };
    const bool edit = m_record.has_value();
    std::optional<BodyResult> result;
    switch (m_module) {
    case ModuleId::Departments:
    case ModuleId::Designations:
    case ModuleId::LeaveTypes: {
        if (text("name").isEmpty()) {
            refuse(m_module == ModuleId::Departments     ? QStringLiteral("Please enter department name")
                    : m_module == ModuleId::Designations ? key("pleaseEnterDesignationName")
                                                         : key("pleaseEnterName"));
            co_return false;
        }
        // A form that asks for a status sends nothing until one is chosen.
        if (!required(chosen("status").isValid(), "pleaseSelectAStatus"))
            co_return false;
        // Only Active gives true; Inactive, InActive and kept all give false. For a kept status
        // the stored number is therefore passed along separately.
        NamedFields fields { text("name"), text("description"), chosen("status").toString() == u"Active" };
        if (m_module == ModuleId::LeaveTypes && chosen("status").toString() == u"kept")
            fields.keptStatus = m_keptStatus;
        result = m_module == ModuleId::Departments ? departmentBody(fields, edit)
            : m_module == ModuleId::Designations   ? designationBody(fields, edit)
                                                   : leaveTypeBody(fields, edit);
        break;
    }
    case ModuleId::Shifts: {
        // required() stands to the left of the && in the lines below, so each check runs even
        // after a failure. With the shift and the end time both missing, the message is the one
        // about the shift.
        bool ok = required(chosen("name").isValid(), "pleaseSelectAShift");
        ok = required(chosen("break_status").isValid(), "pleaseSelectBreakStatus") && ok;
        ok = required(chosen("status").isValid(), "pleaseSelectAStatus") && ok;
        ok = required(!text("start_time").isEmpty(), "startTimeIsRequired") && ok;
        ok = required(!text("end_time").isEmpty(), "endTimeIsRequired") && ok;
        if (!ok)
            co_return false;
        result = shiftBody({ chosen("name").toString(), text("start_time"), text("end_time"),
                               chosen("break_status").toString() == u"Yes", text("start_break_time"),
                               text("end_break_time"), chosen("status").toString() == u"Active" },
            edit);
        break;
    }
    case ModuleId::Employees: {
        EmployeeFields fields;
        // A list that could not be read is left out of the checks: the record's choice, or none,
        // is sent for it.
        auto listChoice
            = [&](const char* k, ModuleId list, const char* messageKey, std::optional<qint64>& out) {
                  // A choice is used even if the list failed. Without a choice a failed list
                  // passes, and only the remaining case, nothing chosen from a list that did not
                  // fail, is refused.
                  if (const QVariant value = chosen(k); value.isValid()) {
                      out = value.toLongLong();
                      return true;
                  }
                  if (listFailed(list)) {
                      if (const QString fieldKey = QString::fromLatin1(k); m_storedIds.contains(fieldKey))
                          out = m_storedIds.value(fieldKey);
                      return true;
                  }
                  return required(false, messageKey);
              };
        bool ok = required(!text("name").isEmpty(), "enterFullName");
        // Writes the id into fields as a side effect of the check, so the designation needs no
        // assignment further down; the department and the shift work the same way.
        ok = listChoice(
                 "designation_id", ModuleId::Designations, "pleaseSelectDesignation", fields.designationId)
            && ok;
        ok = listChoice("department_id", ModuleId::Departments, "pleaseSelectDepartment", fields.departmentId)
            && ok;
        ok = required(!text("phone").isEmpty(), "pleaseEnterYourPhoneNumber") && ok;
        ok = required(!text("amount").isEmpty(), "pleaseEnterYourSalary") && ok;
        ok = required(chosen("gender").isValid(), "pleaseSelectYourGender") && ok;
        ok = listChoice("shift_id", ModuleId::Shifts, "pleaseSelectYourShift", fields.shiftId) && ok;
        ok = required(chosen("status").isValid(), "pleaseSelectAStatus") && ok;
        if (!ok)
            co_return false;
        fields.name = text("name");
        fields.amount = text("amount");
        fields.phone = text("phone");
        fields.email = text("email");
        fields.gender = chosen("gender").toString();
        fields.country = text("country");
        // Both dates are passed as the shown text and not from m_days, so a stored date that could
        // not be read goes on as it was shown.
        fields.birthDate = text("birth_date");
        fields.joinDate = text("join_date");
        fields.status = chosen("status").toString();
        fields.imagePath = m_imagePath;
        result = employeeBody(fields, edit);
        break;
    }
    case ModuleId::Attendance: {
        const HrmRecord* employee = chosenEmployee();
        const auto employeeId = idNumber(employee);
        bool ok = required(employeeId.has_value(), "pleaseSelectAnEmployee");
        ok = required(dayOf(QStringLiteral("date")).has_value(), "pleaseSelectDate") && ok;
        // refuse() is called for its message, and the closing false makes ok false whatever it
        // returns. Since this runs only while ok is true, it never overwrites an earlier message.
        if (ok && text("time_in").isEmpty())
            ok = !refuse(key("selectDate") + u' ' + key("timeIn")).isEmpty() && false;
        if (ok && text("time_out").isEmpty())
            ok = !refuse(key("selectDate") + u' ' + key("timeOut")).isEmpty() && false;
        if (!ok)
            co_return false;
        // The employee cannot be null here: without one there is no id, and the check above has
        // already returned. The shift comes from the employee's record, not from a field of the
        // form.
        const auto shift = employee->number("shift_id");
        if (!shift) {
            refuse(QStringLiteral("This employee has no shift."));
            co_return false;
        }
        result = attendanceBody({ *employeeId, *shift, text("time_in"), text("time_out"),
                                    *dayOf(QStringLiteral("date")), text("note") },
            edit);
        break;
    }
    case ModuleId::LeaveRequests: {
        const auto employeeId = idNumber(chosenEmployee());
        bool ok = required(employeeId.has_value(), "pleaseSelectAnEmployee");
        ok = required(chosen("leave_type").isValid(), "pleaseSelectALeaveType") && ok;
        // The days are dereferenced below, so both must be known. If an earlier check failed its
        // message stays; the one about the dates appears only when the dates are the sole problem.
        if (!ok || !dayOf(QStringLiteral("start_date")) || !dayOf(QStringLiteral("end_date"))) {
            if (ok)
                refuse(QStringLiteral("Please select the leave dates"));
            co_return false;
        }
        result = leaveBody({ *employeeId, JsonNumber::integer(chosen("leave_type").toLongLong()),
                               *dayOf(QStringLiteral("start_date")), *dayOf(QStringLiteral("end_date")),
                               text("description"), chosen("status").toString() },
            edit);
        break;
    }
    case ModuleId::Holidays:
        if (!required(!text("name").isEmpty(), "pleaseEnterName"))
            co_return false;
        // Looks at the text first to tell an empty field from one that shows something; whether a
        // real day stands behind it is tested next.
        if (!required(!text("start_date").isEmpty(), "pleaseSelectStartDate")
            || !required(!text("end_date").isEmpty(), "pleaseEnterEndDate"))
            co_return false;
        // A field may show a stored day that could not be read: it must be picked again.
        if (!dayOf(QStringLiteral("start_date")) || !dayOf(QStringLiteral("end_date"))) {
            refuse(key("pleaseSelectValidStartAndEndDates"));
            co_return false;
        }
        // setDay moves the end only when the start is set, so an earlier end picked afterwards
        // arrives here. A start of 10 May with an end of 9 May is refused under the end field; the
        // same day for both passes.
        if (*dayOf(QStringLiteral("end_date")) < *dayOf(QStringLiteral("start_date"))) {
            refuseAt(QStringLiteral("end_date"), key("endDateBeforeStartDate"));
            co_return false;
        }
        result = holidayBody({ text("name"), *dayOf(QStringLiteral("start_date")),
                                 *dayOf(QStringLiteral("end_date")), text("description") },
            edit);
        break;
    case ModuleId::Payroll: {
        const auto employeeId = idNumber(chosenEmployee());
        bool ok = required(employeeId.has_value(), "pleaseSelectAnEmployee");
        ok = required(chosen("payemnt_year").isValid(), "pleaseSelectPaymentYear") && ok;
        ok = required(chosen("month").isValid(), "pleaseSelectAnMonth") && ok;
        ok = required(dayOf(QStringLiteral("date")).has_value(), "pleaseEnterADate") && ok;
        // The payments are validated only after the other checks have passed. If they fail, this
        // method sets no message of its own.
        if (!ok || !m_payments->validate())
            co_return false;
        result = payrollBody({ *employeeId, parseJson(m_payments->paymentsJsonText()),
                                 chosen("month").toString(), *dayOf(QStringLiteral("date")), text("amount"),
                                 chosen("payemnt_year").toString(), text("note") },
            edit);
        break;
    }
    }
    // Each case above either returned or set result, which is why it can be dereferenced here. A
    // BodyError has to be ruled out before the WriteBody is taken from it below.
    if (const auto* refused = std::get_if<BodyError>(&*result)) {
        refuse(refused->text);
        co_return false;
    }
    // A record the server sent without an id has no address to update.
    if (m_record && !m_record->number("id")) {
        refuse(QStringLiteral("This record has no id and cannot be updated."));
        co_return false;
    }
    // The page can be closed while the request runs. The pointer then turns null, and the members
    // must not be touched after the wait.
    QPointer<HrmFormPage> self(this);
    m_saving = true;
    m_save->setEnabled(false);
    auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(m_container));
    // Stays empty for a new record; an id is passed only when the form was opened with a record.
    std::optional<QString> id;
    if (m_record)
        id = crud::pathIdText(m_record->number("id"));
    auto saving = HrmRepo().save(feedback, m_container, m_module, id, std::get<WriteBody>(*result));
    const bool saved = co_await saving;
    // Lets the user save again, after a failure as well as a success. If the page is gone this is
    // skipped, and the result is still returned.
    if (self) {
        m_saving = false;
        m_save->setEnabled(true);
    }
    co_return saved;
}

} // namespace orvella::hrm
