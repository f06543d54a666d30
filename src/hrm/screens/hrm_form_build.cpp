// The HR form's fields for each module, and the lists its pickers choose from (employees,
// designations, departments, shifts, leave types) with their errors.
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
#include "core/widgets/page_keys.h"
#include "core/widgets/photo_source_sheet.h"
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

QString titleOf(ModuleId module, bool edit)
{
    switch (module) {
    case ModuleId::Departments:
        return edit ? QStringLiteral("Edit Department") : QStringLiteral("Add Department");
    case ModuleId::Designations:
        return edit ? key("editDesignation") : key("addDesignation");
    case ModuleId::Shifts:
        return edit ? key("editShift") : key("addNewShift");
    case ModuleId::Employees:
        return edit ? key("editEmployee") : key("addNewEmployee");
    case ModuleId::Attendance:
        return edit ? key("editAttendance") : key("addNewAttendance");
    case ModuleId::LeaveTypes:
        return edit ? QStringLiteral("Edit Leave Type") : QStringLiteral("Add New Leave Type");
    case ModuleId::LeaveRequests:
        return edit ? QStringLiteral("Edit Leave Request") : QStringLiteral("Add New Leave Request");
    case ModuleId::Holidays:
        return edit ? QStringLiteral("Edit Holiday") : QStringLiteral("Add New Holiday");
    case ModuleId::Payroll:
        return edit ? key("editPayroll") : key("addNewPayroll");
    }
    // Each ModuleId has its case above, so only a value outside the enum gets here.
    return {};
}

// Pairs the text a combo box shows with the value it holds. With lowerValues, "Male" is shown and
// "male" is held; without it both are the same. Code that reads or selects a value must use the
// held form, such as "pending" or "Yes".
QList<QPair<QString, QVariant>> words(const QStringList& shown, bool lowerValues)
{
    QList<QPair<QString, QVariant>> out;
    for (const QString& word : shown)
        out.append({ word, lowerValues ? word.toLower() : word });
    return out;
}

} // namespace

// Builds the whole page in an order that matters: the module's fields first, then the message and
// buttons, then the watches on the lists, which look up the combo boxes by key, and last the
// record and the list contents. Call it once per page, since a second call would try to install
// another layout and add the watches again.
void HrmFormPage::build()
{
    // Having a record is what makes this an edit. It decides the title, the button texts and
    // whether the payment type is locked.
    const bool edit = m_record.has_value();
    setObjectName(QStringLiteral("hrmForm"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute. The
    // #hrmForm selector below also relies on the object name just set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#hrmForm { background: #F5F6FA; } QLineEdit, QComboBox { background: "
                                 "white; border: 1px solid #D1D5DB; border-radius: 6px; padding: 0 10px; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* title = new QLabel(titleOf(m_module, edit), this);
    title->setObjectName(QStringLiteral("hrmFormTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setMinimumHeight(56);
    title->setStyleSheet(QStringLiteral("background: white; font-size: 18px; font-weight: 700; color: "
                                        "#1F2937; border-bottom: 1px solid #E5E7EB;"));
    outer->addWidget(title);
    auto* scroll = new QScrollArea(this);
    // Lets the body follow the width of the viewport instead of staying at its own size hint.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // no Tab stop of its own: Tab goes field to field
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("hrmFormBody"));
    // The picture button and the payment widget are added to this column directly, so it must
    // exist before the switch on the module.
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(24, 16, 24, 16);
    m_column->setSpacing(14);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    // Used for the pickers whose entries come from the server. They start empty, and fillLists()
    // puts the entries in.
    const QList<QPair<QString, QVariant>> none;
    // The first argument of each field is the key by which combo(), line() and m_fields find it
    // later, here and in fillLists() and employeeChosen(). Changing a key means changing those
    // lookups as well.
    switch (m_module) {
    case ModuleId::Departments:
        addText(QStringLiteral("name"), QStringLiteral("Department Name"),
            QStringLiteral("Enter Department Name"));
        addCombo(QStringLiteral("status"), key("status"), words({ "Active", "Inactive" }, false));
        addText(QStringLiteral("description"), key("description"), key("enterDescription"));
        break;
    case ModuleId::Designations:
        addText(QStringLiteral("name"), key("designationName"), key("enterDesignationName"));
        addCombo(QStringLiteral("status"), key("status"), words({ "Active", "InActive" }, false));
        addText(QStringLiteral("description"), key("description"),
            key("enterDescription") + QStringLiteral("..."));
        break;
    case ModuleId::LeaveTypes:
        addText(QStringLiteral("name"), key("name"), key("enterName"));
        addCombo(QStringLiteral("status"), key("status"), words({ "Active", "Inactive" }, false));
        addText(QStringLiteral("description"), key("description"), key("enterDescription"));
        break;
    case ModuleId::Shifts: {
        addCombo(
            QStringLiteral("name"), key("shiftName"), words({ "Morning", "Day", "Evening", "Night" }, false));
        auto* breaks
            = addCombo(QStringLiteral("break_status"), key("breakStatus"), words({ "Yes", "No" }, false));
        addCombo(QStringLiteral("status"), key("status"), words({ "Active", "Inactive" }, false));
        addTime(QStringLiteral("start_time"), key("startTime"), key("enterStartTime"));
        addTime(QStringLiteral("end_time"), key("endTime"), key("enterEndTime"));
        addTime(QStringLiteral("start_break_time"), key("startBreakTime"), key("enterBreakTime"));
        addTime(QStringLiteral("end_break_time"), key("endBreakTime"), key("enterBreakTime"));
        // Hides the parent widget of each break time, so that whatever shares the holder with the
        // input goes with it. The lookup result is used without a null check, so both time fields
        // must be added before this first runs.
        auto showBreaks = [this, breaks] {
            const bool yes = breaks->currentData().toString() == u"Yes";
            for (const char* k : { "start_break_time", "end_break_time" })
                m_fields.value(QString::fromLatin1(k))->parentWidget()->setVisible(yes);
        };
        connect(breaks, &QComboBox::currentIndexChanged, this, showBreaks);
        selectValue(breaks, QStringLiteral("No"));
        selectValue(combo(QStringLiteral("status")), QStringLiteral("Active"));
        // The signal comes only when the index really changes, so this direct call sets the right
        // visibility even if selecting "No" changed nothing.
        showBreaks();
        break;
    }
    case ModuleId::Employees: {
        addText(QStringLiteral("name"), key("name"), key("enterYourFullName"));
        addCombo(QStringLiteral("designation_id"), key("designation"), none);
        addCombo(QStringLiteral("department_id"), key("department"), none);
        addText(QStringLiteral("email"), key("email"), key("enterYourEmailAddress"));
        addText(QStringLiteral("phone"), key("phone"), key("enterYourPhoneNumber"));
        addText(QStringLiteral("country"), key("countryName"), key("enterYourCountry"));
        addText(QStringLiteral("amount"), key("salary"), QStringLiteral("Ex: $500"));
        addCombo(QStringLiteral("gender"), key("gender"), words({ "Male", "Female", "Others" }, true));
        addCombo(QStringLiteral("shift_id"), key("shift"), none);
        addDay(QStringLiteral("birth_date"), key("birthDate"), QStringLiteral("06/02/2025"),
            QDate(1900, 1, 1), today());
        addDay(QStringLiteral("join_date"), key("joinDate"), QStringLiteral("06/02/2025"), QDate(2000, 1, 1),
            QDate(2101, 1, 1));
        addCombo(
            QStringLiteral("status"), key("status"), words({ "Active", "Terminated", "Suspended" }, true));
        m_picture = new QPushButton(key("image"), this);
        m_picture->setObjectName(QStringLiteral("hrmPicture"));
        m_picture->setMinimumSize(120, 120);
        m_picture->setMaximumWidth(160);
        m_picture->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 2px dashed "
                                                "#D1D5DB; border-radius: 60px; color: #6B7280; }"));
        connect(m_picture, &QPushButton::clicked, this, [this] {
            // The page can be closed while the photo sheet or the system picker is open. The
            // QPointer then turns null, and it is checked after each wait before the page is
            // touched.
            QPointer<HrmFormPage> self(this);
            // The page is passed as a parameter and not captured: a coroutine copies its
            // parameters into its frame, while captures live in the lambda object, which is gone
            // once this statement ends.
            [[maybe_unused]] auto task = [](QPointer<HrmFormPage> page) -> QCoro::Task<void> {
                auto chosen = PhotoSourceSheet::choose(page, PhotoSourceTexts::choosePhoto(page));
                const auto source = co_await chosen;
                // Closing the sheet without choosing a source ends the task and leaves the present
                // picture as it is.
                if (!page || !source)
                    co_return;
                const AppContext* context = AppContext::of(page);
                // Both sources go through the system's image picker on the desktop.
                auto* picker = context
                    ? context->service<ImagePicker>(QString::fromLatin1(channels::imagePicker))
                    : nullptr;
                // Without an app context or a registered picker the click has no further effect.
                if (!picker)
                    co_return;
                auto picking = picker->pickImage();
                const auto path = co_await picking;
                if (!page)
                    co_return;
                // The path and the caption change together. A pick that returns no path empties
                // m_imagePath and brings back the button's first caption; otherwise only the file
                // name is shown, not the folder.
                page->m_imagePath = path.value_or(QString());
                page->m_picture->setText(path ? QFileInfo(*path).fileName() : key("image"));
            }(self);
        });
        m_column->addWidget(m_picture, 0, Qt::AlignHCenter);
        break;
    }
    case ModuleId::Attendance:
        addCombo(QStringLiteral("employee"), key("employee"), none);
        // This text is not a choice of its own: employeeChosen() and fillLists() copy it from the
        // chosen employee's shift.
        addText(QStringLiteral("shift"), key("shift"), key("selectEmployeeFirst"), true);
        addDay(QStringLiteral("date"), key("date"), QStringLiteral("DD/MM/YYYY"), QDate(2015, 8, 1),
            QDate(2101, 1, 1));
        addText(QStringLiteral("month"), key("month"), key("autoSelected"), true);
        addTime(QStringLiteral("time_in"), key("timeIn"), QStringLiteral("09:00 AM"));
        addTime(QStringLiteral("time_out"), key("timeOut"), QStringLiteral("05:00 PM"));
        addText(QStringLiteral("note"), key("note"), key("enterNote"));
        break;
    case ModuleId::LeaveRequests:
        addCombo(QStringLiteral("employee"), key("employee"), none);
        // Filled by employeeChosen() from the employee's department.
        addText(QStringLiteral("department"), key("department"), key("autoSelected"), true);
        addCombo(QStringLiteral("leave_type"), key("leaveType"), none);
        addDay(QStringLiteral("start_date"), key("startDate"), QStringLiteral("DD/MM/YYYY"),
            QDate(2015, 8, 1), QDate(2101, 1, 1));
        addDay(QStringLiteral("end_date"), key("endDate"), QStringLiteral("DD/MM/YYYY"), QDate(2015, 8, 1),
            QDate(2101, 1, 1));
        addText(QStringLiteral("leave_duration"), key("leaveDuration"), QString(), true);
        addText(QStringLiteral("month"), key("month"), key("autoSelected"), true);
        addCombo(QStringLiteral("status"), key("status"), words({ "Pending", "Approved", "Rejected" }, true));
        // Lower case, because words() lowered the held values in the line above. The box still
        // shows "Pending".
        selectValue(combo(QStringLiteral("status")), QStringLiteral("pending"));
        addText(QStringLiteral("description"), key("note"), key("enterNote"));
        break;
    case ModuleId::Holidays:
        addText(QStringLiteral("name"), key("name"), key("enterName"));
        addDay(QStringLiteral("start_date"), key("startDate"), QStringLiteral("DD/MM/YYYY"),
            QDate(2015, 8, 1), QDate(2101, 1, 1));
        addDay(QStringLiteral("end_date"), key("endDate"), QStringLiteral("DD/MM/YYYY"), QDate(2015, 8, 1),
            QDate(2101, 1, 1));
        addText(QStringLiteral("description"), key("description"), key("enterDescription"));
        break;
    case ModuleId::Payroll: {
        addCombo(QStringLiteral("employee"), key("employee"), none);
        addCombo(QStringLiteral("payemnt_year"), key("paymentYear"), words(payrollYears(today()), false));
        QStringList months = monthEntries();
        // monthEntries() starts with the "all months" entry meant for filters. A payroll belongs
        // to one month, so that entry is dropped and the twelve names remain.
        months.removeFirst();
        addCombo(QStringLiteral("month"), key("month"), words(months, false));
        addDay(QStringLiteral("date"), key("date"), QStringLiteral("DD/MM/YYYY"), QDate(2015, 1, 1),
            QDate(2101, 1, 1));
        // Created before the payment widget, which receives this line in its constructor.
        // employeeChosen() writes the salary into the same line.
        QLineEdit* amount
            = addText(QStringLiteral("amount"), key("totalSalaryAmount"), key("selectEmployeeFirst"), true);
        sales::MultiPaymentOptions options;
        options.singlePaymentMode = true;
        // The payment type can be picked for a new payroll only. An edit also starts from the
        // payment rows stored in the record, if it has a list of them.
        options.lockPaymentType = edit;
        if (edit) {
            if (const auto* rows = m_record->transactions())
                options.initialPayments = *rows;
        }
        m_payments = new sales::MultiPaymentWidget(m_container, amount, options, this);
        m_payments->setObjectName(QStringLiteral("hrmPayments"));
        m_column->addWidget(m_payments);
        addText(QStringLiteral("note"), key("note"), key("enterNote"));
        break;
    }
    }
    // Takes up the spare height, so a short form such as Departments keeps its fields together at
    // the top.
    m_column->addStretch(1);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("hrmFormMessage"));
    // Text from outside, such as a server's error, is shown literally and never read as markup.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setStyleSheet(QStringLiteral("color: #DC2626; padding: 0 24px;"));
    m_message->setWordWrap(true);
    outer->addWidget(m_message);

    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("hrmFormButtons"));
    buttons->setStyleSheet(
        QStringLiteral("#hrmFormButtons { background: white; border-top: 1px solid #E5E7EB; }"));
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(24, 10, 24, 10);
    // True for an edit, except in the three modules named here, whose button keeps the reset text
    // for new and edited records alike.
    const bool cancels = edit && m_module != ModuleId::Designations && m_module != ModuleId::Shifts
        && m_module != ModuleId::Employees;
    auto* resetButton = new QPushButton(cancels ? key("cancel") : key("resets"), buttons);
    resetButton->setObjectName(QStringLiteral("hrmFormReset"));
    resetButton->setMinimumHeight(44);
    m_save = new QPushButton(edit ? key("update") : key("save"), buttons);
    m_save->setObjectName(QStringLiteral("hrmFormSave"));
    m_save->setMinimumHeight(44);
    m_save->setStyleSheet(
        QStringLiteral("QPushButton { background: #C52127; color: white; border-radius: 6px; font-weight: "
                       "600; border: 2px solid #C52127; } QPushButton:focus { border-color: #1F2937; }"
                       " QPushButton:disabled { background: #E5A3A6; border-color: #E5A3A6; }"));
    row->addWidget(resetButton, 1);
    row->addWidget(m_save, 1);
    outer->addWidget(buttons);
    connect(resetButton, &QPushButton::clicked, this, [this, cancels] {
        if (cancels && m_module != ModuleId::Departments) {
            // Leaving the page needs a navigator above it. If there is none, the click does
            // nothing, and the fields are not reset either.
            if (auto* navigator = navigation::Navigator::of(this))
                navigator->pop();
            return;
        }
        reset();
    });
    connect(m_save, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto task = save(); });
    orvella::ui::submitOnReturn(this, m_save);

    // The lists the dropdowns offer; one that failed before is read again now.
    auto watchList = [this](ModuleId list, const char* field, const QString& prefix) {
        // Runs after the switch that made the fields, because addListError() does nothing when the
        // combo box does not exist yet.
        addListError(QString::fromLatin1(field), list, prefix);
        // The callback ignores the value it is given, as fillLists() reads the lists again itself.
        // One change therefore refills all the pickers of the form, which is why fillLists() has
        // to keep the current choices.
        m_watches.push_back(
            m_container.watch(listProvider(list), this, [this](const auto&) { fillLists(); }));
        if (m_container.read(listProvider(list)).hasError())
            m_container.refresh(listProvider(list));
    };
    const QString employeesFailed = QStringLiteral("Error loading employees: ");
    // Only the modules with server-fed pickers watch anything. Employees needs three lists, leave
    // requests two, attendance and payroll one.
    switch (m_module) {
    case ModuleId::Employees:
        watchList(ModuleId::Designations, "designation_id", QStringLiteral("Designation Error: "));
        watchList(ModuleId::Departments, "department_id", QStringLiteral("Department Error: "));
        watchList(ModuleId::Shifts, "shift_id", QStringLiteral("Shift Error: "));
        break;
    case ModuleId::LeaveRequests:
        watchList(ModuleId::LeaveTypes, "leave_type", QStringLiteral("Error loading leave types: "));
        watchList(ModuleId::Employees, "employee", employeesFailed);
        break;
    case ModuleId::Attendance:
    case ModuleId::Payroll:
        watchList(ModuleId::Employees, "employee", employeesFailed);
        break;
    default:
        break;
    }
    // activated is sent for a choice made by the user, not for changes made in code. With
    // currentIndexChanged, each refill of the box would run employeeChosen() and overwrite the
    // amount of an edited payroll.
    if (auto* employee = combo(QStringLiteral("employee")))
        connect(employee, &QComboBox::activated, this, [this] { employeeChosen(); });
    loadRecord();
    // Fills the pickers from lists that are already loaded, without waiting for a watch to report
    // a change.
    fillLists();
}

// Gives null when the form has no employee box, nothing is selected or the held position is out of
// range. The pointer leads into m_employees, so it must not be kept across a call to fillLists(),
// which replaces that list.
const HrmRecord* HrmFormPage::chosenEmployee() const
{
    auto* box = combo(QStringLiteral("employee"));
    if (!box || box->currentIndex() < 0)
        return nullptr;
    // An item holds the employee's position in m_employees, not an id and not its row in the box.
    // If the second of three employees was left out for lack of an id, the third sits in row 1 and
    // holds 2.
    const int index = box->currentData().toInt();
    return index >= 0 && index < m_employees.size() ? &m_employees[index] : nullptr;
}

// Prepares a hidden row with a message and a retry button under the picker. listReady() finds it
// by the field key and shows it in place of the box when the list fails. Nothing is added if the
// box is missing or its parent has no layout to hold the row.
void HrmFormPage::addListError(const QString& fieldKey, ModuleId list, const QString& prefix)
{
    QComboBox* box = combo(fieldKey);
    if (!box || !box->parentWidget() || !box->parentWidget()->layout())
        return;
    auto* holder = new QWidget(box->parentWidget());
    holder->setObjectName(QStringLiteral("listError_") + fieldKey);
    // Kept on the widget because the text is put together later: listReady() writes this prefix
    // followed by the reason.
    holder->setProperty("hrmPrefix", prefix);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(holder);
    text->setObjectName(QStringLiteral("listErrorText_") + fieldKey);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: #DC2626;"));
    row->addWidget(text, 1);
    auto* retry = new QPushButton(key("retry"), holder);
    retry->setObjectName(QStringLiteral("listRetry_") + fieldKey);
    // Only asks for the list again. The row goes away when the watch set in build() calls
    // fillLists() with a good result.
    connect(retry, &QPushButton::clicked, this, [this, list] { m_container.refresh(listProvider(list)); });
    row->addWidget(retry);
    box->parentWidget()->layout()->addWidget(holder);
    holder->hide();
    m_listErrors.insert(fieldKey, holder);
}

// Just asks about the list's present state, whereas listReady() also changes what the form shows.
bool HrmFormPage::listFailed(ModuleId list) const
{
    return m_container.read(listProvider(list)).hasError();
}

// Brings the picker and its error row in line with the state of the list, and tells whether there
// are entries to fill in. It can be called repeatedly: after a failure that has been put right,
// the row is hidden and the box comes back.
bool HrmFormPage::listReady(const QString& fieldKey, ModuleId list)
{
    const auto value = m_container.read(listProvider(list));
    const bool failed = value.hasError();
    if (QWidget* holder = m_listErrors.value(fieldKey)) {
        if (failed) {
            // The exception is preferred as the reason, and the plain message is used only when
            // there is none.
            const QString reason
                = value.exception() ? crud::errorText(value.exception()) : value.errorMessage();
            // Takes the first label in the row. It is the only one now, so a second label added
            // there would need a lookup by object name.
            holder->findChild<QLabel*>()->setText(holder->property("hrmPrefix").toString() + reason);
        }
        holder->setVisible(failed);
    }
    if (QComboBox* box = combo(fieldKey))
        box->setVisible(!failed);
    // A list still loading is not failed but has no value yet: the result is false, with the box
    // visible and its items untouched.
    return !failed && value.hasValue();
}

// Puts the loaded lists into the pickers. It runs at the end of build() and again on each change
// of a watched list, so it reads the present choice before clearing a box and tries to restore it.
// A list that is not ready leaves its box's items as they were.
void HrmFormPage::fillLists()
{
    auto fill = [this](const char* field, ModuleId list, bool activeOnly) {
        const QString fieldKey = QString::fromLatin1(field);
        QComboBox* box = combo(fieldKey);
        if (!box || !listReady(fieldKey, list))
            return;
        const auto value = m_container.read(listProvider(list));
        // Read before clear(), which would lose it. The selection in the box comes first, then the
        // id stored for the field, then nothing, so a refresh does not replace the user's pick
        // with the stored one.
        const QVariant current = box->currentIndex() >= 0 ? box->currentData()
            : m_storedIds.contains(fieldKey)              ? QVariant(m_storedIds.value(fieldKey))
                                                          : QVariant();
        box->clear();
        for (const HrmRecord& record : (*value.value()).list()) {
            // Inactive entries are not offered. By isActive(), an entry without any status still
            // is.
            if (activeOnly && !isActive(record))
                continue;
            if (const auto id = idOf(record))
                box->addItem(record.textOr("name", QStringLiteral("N/A")), *id);
        }
        // A stored choice no longer offered is left empty: the user picks again.
        selectValue(box, current);
    };
    if (m_module == ModuleId::Employees) {
        fill("designation_id", ModuleId::Designations, true);
        fill("department_id", ModuleId::Departments, true);
        fill("shift_id", ModuleId::Shifts, true);
    }
    if (m_module == ModuleId::LeaveRequests)
        fill("leave_type", ModuleId::LeaveTypes, true);
    // Employees are handled apart from fill(): the items hold positions instead of ids, so that
    // employeeChosen() can reach the shift, department and salary of the record, and inactive
    // employees are not filtered out.
    if (QComboBox* box = combo(QStringLiteral("employee"))) {
        if (!listReady(QStringLiteral("employee"), ModuleId::Employees))
            return;
        const auto value = m_container.read(listProvider(ModuleId::Employees));
        std::optional<qint64> chosen;
        // The choice is remembered by id and before m_employees is replaced, because a position in
        // the old list may mean someone else in the new one. The record's own employee is used
        // only until the first successful fill, so a later refresh does not bring it back into an
        // emptied box.
        if (const HrmRecord* employee = chosenEmployee())
            chosen = idOf(*employee);
        else if (!m_loaded && m_record)
            chosen = idOf(*m_record, "employee_id");
        m_employees = (*value.value()).list();
        box->clear();
        int select = -1;
        for (qsizetype i = 0; i < m_employees.size(); ++i) {
            // An employee the server sent without an id can be neither chosen nor sent.
            if (!idOf(m_employees[i]))
                continue;
            box->addItem(m_employees[i].textOr("name", QStringLiteral("N/A")), int(i));
            if (chosen && idOf(m_employees[i]) == chosen && select < 0)
                select = int(i);
        }
        // The stored employee when listed; else nothing (never the first one of the list).
        box->setCurrentIndex(select);
        // Set only once an employee list has really been put in. A failed or pending list returns
        // earlier and leaves the stored employee to the next try.
        m_loaded = true;
        // The shift text is worked out again after each refill, since the new list may carry
        // another shift. With no employee chosen it becomes empty.
        if (m_module == ModuleId::Attendance)
            line(QStringLiteral("shift"))
                ->setText(chosenEmployee() ? chosenEmployee()->refName("shift") : QString());
    }
}

// Copies into the form what follows from the chosen employee: the shift, the department or the
// salary, depending on the module. Without a valid choice the fields keep their text.
void HrmFormPage::employeeChosen()
{
    const HrmRecord* employee = chosenEmployee();
    if (!employee)
        return;
    switch (m_module) {
    case ModuleId::Attendance:
        line(QStringLiteral("shift"))->setText(employee->refName("shift"));
        break;
    case ModuleId::LeaveRequests:
        line(QStringLiteral("department"))->setText(employee->refName("department"));
        break;
    case ModuleId::Payroll: {
        // Only choosing an employee sets the amount: an edited payroll keeps its stored one.
        const auto amount = employee->number("amount");
        // An employee without a salary gives "0", so the amount of the employee chosen before does
        // not stay in the line.
        line(QStringLiteral("amount"))->setText(amount ? amount->toString() : QStringLiteral("0"));
        break;
    }
    default:
        break;
    }
}

} // namespace orvella::hrm
