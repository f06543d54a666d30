#include "hrm/screens/hrm_form_page.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/request_body.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/navigation/navigator.h"
#include "core/platform/channels.h"
#include "core/platform/file_picker.h"
#include "core/platform/plugin_registry.h"
#include "core/runtime/app_context.h"
#include "core/state/provider_container.h"
#include "core/widgets/photo_sheet.h"
#include "core/widgets/pos_date_picker.h"
#include "core/widgets/time_picker.h"
#include "hrm/models/day_time.h"
#include "hrm/models/hrm_providers.h"
#include "hrm/models/hrm_repo.h"
#include "hrm/models/hrm_rules.h"
#include "l10n/s.h"
#include "sales/widgets/multi_payment_widget.h"
#include "core/widgets/page_keys.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace orvella::hrm {

namespace {

QString key(const char* name)
{
    return S::byKey(QString::fromLatin1(name));
}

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
    return {};
}

QList<QPair<QString, QVariant>> words(const QStringList& shown, bool lowerValues)
{
    QList<QPair<QString, QVariant>> out;
    for (const QString& word : shown)
        out.append({ word, lowerValues ? word.toLower() : word });
    return out;
}

std::optional<qint64> idOf(const HrmRecord& record, const char* member = "id")
{
    const auto id = record.number(member);
    if (!id)
        return std::nullopt;
    return qint64(std::llround(id->toDouble()));
}

void selectValue(QComboBox* box, const QVariant& value)
{
    box->setCurrentIndex(value.isValid() ? box->findData(value) : -1);
}

} // namespace

HrmFormPage::HrmFormPage(
    state::ProviderContainer& container, ModuleId module, std::optional<HrmRecord> record, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_module(module)
    , m_record(std::move(record))
{
    build();
}

HrmFormPage::~HrmFormPage() = default;

void HrmFormPage::setToday(std::function<QDate()> today)
{
    m_today = std::move(today);
    if (m_module == ModuleId::Payroll) {
        auto* years = combo(QStringLiteral("payemnt_year"));
        const QVariant chosen = years->currentData();
        years->clear();
        for (const QString& year : payrollYears(this->today()))
            years->addItem(year, year);
        selectValue(years, chosen);
    }
}

QDate HrmFormPage::today() const
{
    return m_today ? m_today() : QDate::currentDate();
}

QString HrmFormPage::message() const
{
    return m_message->text();
}

QLineEdit* HrmFormPage::line(const QString& key) const
{
    return qobject_cast<QLineEdit*>(m_fields.value(key));
}

QComboBox* HrmFormPage::combo(const QString& key) const
{
    return qobject_cast<QComboBox*>(m_fields.value(key));
}

std::optional<QDate> HrmFormPage::dayOf(const QString& key) const
{
    if (!m_days.contains(key))
        return std::nullopt;
    return m_days.value(key);
}

QWidget* HrmFormPage::labelled(const QString& label, QWidget* input)
{
    auto* cell = new QWidget(this);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* caption = new QLabel(label, cell);
    caption->setTextFormat(Qt::PlainText);
    caption->setStyleSheet(QStringLiteral("color: #374151; font-size: 13px; font-weight: 600;"));
    column->addWidget(caption);
    column->addWidget(input);
    input->setMinimumHeight(40);
    return cell;
}

void HrmFormPage::addRow(const QList<QWidget*>& cells)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    for (QWidget* cell : cells)
        row->addWidget(cell, 1);
    m_column->addLayout(row);
}

QLineEdit* HrmFormPage::addText(const QString& key, const QString& label, const QString& hint, bool readOnly)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("field_") + key);
    edit->setPlaceholderText(hint);
    edit->setReadOnly(readOnly);
    m_fields.insert(key, edit);
    addRow({ labelled(label, edit) });
    return edit;
}

QComboBox* HrmFormPage::addCombo(
    const QString& key, const QString& label, const QList<QPair<QString, QVariant>>& items)
{
    auto* box = new QComboBox(this);
    box->setObjectName(QStringLiteral("field_") + key);
    box->setPlaceholderText(key == QStringLiteral("status") && m_module == ModuleId::Designations
            ? ::orvella::hrm::key("select")
            : ::orvella::hrm::key("selectOne"));
    for (const auto& [text, value] : items)
        box->addItem(text, value);
    box->setCurrentIndex(-1);
    m_fields.insert(key, box);
    addRow({ labelled(label, box) });
    return box;
}

QLineEdit* HrmFormPage::addTime(const QString& key, const QString& label, const QString& hint)
{
    QLineEdit* edit = addText(key, label, hint, true);
    edit->installEventFilter(this);
    edit->setProperty("hrmPicker", QStringLiteral("time"));
    return edit;
}

QLineEdit* HrmFormPage::addDay(
    const QString& key, const QString& label, const QString& hint, QDate first, QDate last)
{
    QLineEdit* edit = addText(key, label, hint, true);
    edit->installEventFilter(this);
    edit->setProperty("hrmPicker", QStringLiteral("day"));
    edit->setProperty("hrmKey", key);
    m_dayRanges.insert(edit, { first, last });
    return edit;
}

bool HrmFormPage::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && edit->property("hrmPicker").isValid()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            openPicker(edit);
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
                openPicker(edit);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HrmFormPage::openPicker(QLineEdit* edit)
{
    QPointer<HrmFormPage> self(this);
    QPointer<QLineEdit> target(edit);
    if (edit->property("hrmPicker").toString() == u"time") {
        [[maybe_unused]] auto task = setTime(edit, this);
        return;
    }
    const auto [first, last] = m_dayRanges.value(edit);
    const QString fieldKey = edit->property("hrmKey").toString();
    const QDate initial = m_days.contains(fieldKey) ? m_days.value(fieldKey) : today();
    [[maybe_unused]] auto task
        = [](QPointer<HrmFormPage> page, QString key, QDate a, QDate b, QDate start) -> QCoro::Task<void> {
        auto picked = showPosDatePicker(page, a, start, b);
        const auto day = co_await picked;
        if (page && day)
            page->setDay(key, *day);
    }(self, fieldKey, first, last, initial);
}

void HrmFormPage::setDay(const QString& fieldKey, QDate day)
{
    QLineEdit* edit = line(fieldKey);
    if (!edit)
        return;
    m_days.insert(fieldKey, day);
    edit->setText(daytime::formDay(day));
    if (m_module == ModuleId::Attendance && fieldKey == u"date")
        line(QStringLiteral("month"))->setText(daytime::capitalised(daytime::englishMonth(day)));
    if (m_module == ModuleId::LeaveRequests)
        updateLeaveDays();
    if (m_module == ModuleId::Holidays && fieldKey == u"start_date"
        && !m_days.contains(QStringLiteral("end_date")))
        setDay(QStringLiteral("end_date"), day);
    else if (m_module == ModuleId::Holidays && fieldKey == u"start_date"
        && m_days.value(QStringLiteral("end_date")) < day)
        setDay(QStringLiteral("end_date"), day);
}

void HrmFormPage::updateLeaveDays()
{
    const auto start = dayOf(QStringLiteral("start_date"));
    const auto end = dayOf(QStringLiteral("end_date"));
    line(QStringLiteral("leave_duration"))
        ->setText(start && end ? QString::number(leaveDays(*start, *end)) : QString());
    line(QStringLiteral("month"))
        ->setText(start ? daytime::capitalised(daytime::englishMonth(*start)) : QString());
}

void HrmFormPage::build()
{
    const bool edit = m_record.has_value();
    setObjectName(QStringLiteral("hrmForm"));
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
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("hrmFormBody"));
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(24, 16, 24, 16);
    m_column->setSpacing(14);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    const QList<QPair<QString, QVariant>> none;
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
        auto showBreaks = [this, breaks] {
            const bool yes = breaks->currentData().toString() == u"Yes";
            for (const char* k : { "start_break_time", "end_break_time" })
                m_fields.value(QString::fromLatin1(k))->parentWidget()->setVisible(yes);
        };
        connect(breaks, &QComboBox::currentIndexChanged, this, showBreaks);
        selectValue(breaks, QStringLiteral("No"));
        selectValue(combo(QStringLiteral("status")), QStringLiteral("Active"));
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
            QPointer<HrmFormPage> self(this);
            [[maybe_unused]] auto task = [](QPointer<HrmFormPage> page) -> QCoro::Task<void> {
                auto chosen = PhotoSheet::choose(page);
                const auto source = co_await chosen;
                if (!page || !source)
                    co_return;
                const AppContext* context = AppContext::of(page);
                // Both sources go through the system's image picker on the desktop.
                auto* picker = context
                    ? context->service<ImagePicker>(QString::fromLatin1(channels::imagePicker))
                    : nullptr;
                if (!picker)
                    co_return;
                auto picking = picker->pickImage();
                const auto path = co_await picking;
                if (!page)
                    co_return;
                page->m_imagePath = path.value_or(QString());
                page->m_picture->setText(path ? QFileInfo(*path).fileName() : key("image"));
            }(self);
        });
        m_column->addWidget(m_picture, 0, Qt::AlignHCenter);
        break;
    }
    case ModuleId::Attendance:
        addCombo(QStringLiteral("employee"), key("employee"), none);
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
        addText(QStringLiteral("department"), key("department"), key("autoSelected"), true);
        addCombo(QStringLiteral("leave_type"), key("leaveType"), none);
        addDay(QStringLiteral("start_date"), key("startDate"), QStringLiteral("DD/MM/YYYY"),
            QDate(2015, 1, 1), QDate(2101, 1, 1));
        addDay(QStringLiteral("end_date"), key("endDate"), QStringLiteral("DD/MM/YYYY"), QDate(2015, 1, 1),
            QDate(2101, 1, 1));
        addText(QStringLiteral("leave_duration"), key("leaveDuration"), QString(), true);
        addText(QStringLiteral("month"), key("month"), key("autoSelected"), true);
        addCombo(QStringLiteral("status"), key("status"), words({ "Pending", "Approved", "Rejected" }, true));
        selectValue(combo(QStringLiteral("status")), QStringLiteral("pending"));
        addText(QStringLiteral("description"), key("note"), key("enterNote"));
        break;
    case ModuleId::Holidays:
        addText(QStringLiteral("name"), key("name"), key("enterName"));
        addDay(QStringLiteral("start_date"), key("startDate"), QStringLiteral("DD/MM/YYYY"),
            QDate(2015, 1, 1), QDate(2101, 1, 1));
        addDay(QStringLiteral("end_date"), key("endDate"), QStringLiteral("DD/MM/YYYY"), QDate(2015, 1, 1),
            QDate(2101, 1, 1));
        addText(QStringLiteral("description"), key("description"), key("enterDescription"));
        break;
    case ModuleId::Payroll: {
        addCombo(QStringLiteral("employee"), key("employee"), none);
        addCombo(QStringLiteral("payemnt_year"), key("paymentYear"), words(payrollYears(today()), false));
        QStringList months = monthEntries();
        months.removeFirst();
        addCombo(QStringLiteral("month"), key("month"), words(months, false));
        addDay(QStringLiteral("date"), key("date"), QStringLiteral("DD/MM/YYYY"), QDate(2015, 1, 1),
            QDate(2101, 1, 1));
        QLineEdit* amount
            = addText(QStringLiteral("amount"), key("totalSalaryAmount"), key("selectEmployeeFirst"), true);
        sales::MultiPaymentOptions options;
        options.singlePaymentMode = true;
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
    m_column->addStretch(1);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("hrmFormMessage"));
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
                       "600; } QPushButton:disabled { background: #E5A3A6; }"));
    row->addWidget(resetButton, 1);
    row->addWidget(m_save, 1);
    outer->addWidget(buttons);
    connect(resetButton, &QPushButton::clicked, this, [this, cancels] {
        if (cancels && m_module != ModuleId::Departments) {
            if (auto* navigator = navigation::Navigator::of(this))
                navigator->pop();
            return;
        }
        reset();
    });
    connect(m_save, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto task = save(); });
    orvella::ui::submitOnReturn(this, m_save);

    // The lists the dropdowns offer.
    auto watchList = [this](ModuleId list) {
        m_watches.push_back(
            m_container.watch(listProvider(list), this, [this](const auto&) { fillLists(); }));
    };
    switch (m_module) {
    case ModuleId::Employees:
        watchList(ModuleId::Designations);
        watchList(ModuleId::Departments);
        watchList(ModuleId::Shifts);
        break;
    case ModuleId::LeaveRequests:
        watchList(ModuleId::LeaveTypes);
        watchList(ModuleId::Employees);
        break;
    case ModuleId::Attendance:
    case ModuleId::Payroll:
        watchList(ModuleId::Employees);
        break;
    default:
        break;
    }
    if (auto* employee = combo(QStringLiteral("employee")))
        connect(employee, &QComboBox::activated, this, [this] { employeeChosen(); });
    loadRecord();
    fillLists();
}

const HrmRecord* HrmFormPage::chosenEmployee() const
{
    auto* box = combo(QStringLiteral("employee"));
    if (!box || box->currentIndex() < 0)
        return nullptr;
    const int index = box->currentData().toInt();
    return index >= 0 && index < m_employees.size() ? &m_employees[index] : nullptr;
}

void HrmFormPage::fillLists()
{
    auto fill
        = [this](const char* field, ModuleId list, bool activeOnly, const std::optional<qint64>& stored) {
              QComboBox* box = combo(QString::fromLatin1(field));
              const auto value = m_container.read(listProvider(list));
              if (!box || !value.hasValue())
                  return;
              const QVariant current
                  = box->currentIndex() >= 0 ? box->currentData() : (stored ? QVariant(*stored) : QVariant());
              box->clear();
              for (const HrmRecord& record : (*value.value()).list()) {
                  if (activeOnly && !isActive(record))
                      continue;
                  if (const auto id = idOf(record))
                      box->addItem(record.textOr("name", QStringLiteral("N/A")), *id);
              }
              // A stored choice no longer offered is left empty: the user picks again.
              selectValue(box, current);
          };
    const std::optional<qint64> none;
    if (m_module == ModuleId::Employees) {
        fill("designation_id", ModuleId::Designations, true,
            m_record ? idOf(*m_record, "designation_id") : none);
        fill(
            "department_id", ModuleId::Departments, true, m_record ? idOf(*m_record, "department_id") : none);
        fill("shift_id", ModuleId::Shifts, true, m_record ? idOf(*m_record, "shift_id") : none);
    }
    if (m_module == ModuleId::LeaveRequests)
        fill("leave_type", ModuleId::LeaveTypes, true, m_record ? idOf(*m_record, "leave_type_id") : none);
    if (QComboBox* box = combo(QStringLiteral("employee"))) {
        const auto value = m_container.read(listProvider(ModuleId::Employees));
        if (!value.hasValue())
            return;
        std::optional<qint64> chosen;
        if (const HrmRecord* employee = chosenEmployee())
            chosen = idOf(*employee);
        else if (!m_loaded && m_record)
            chosen = idOf(*m_record, "employee_id");
        m_employees = (*value.value()).list();
        box->clear();
        int select = -1;
        for (qsizetype i = 0; i < m_employees.size(); ++i) {
            box->addItem(m_employees[i].textOr("name", QStringLiteral("N/A")), int(i));
            if (chosen && idOf(m_employees[i]) == chosen && select < 0)
                select = int(i);
        }
        // The stored employee when listed; else nothing (never the first one of the list).
        box->setCurrentIndex(select);
        m_loaded = true;
        if (m_module == ModuleId::Attendance)
            line(QStringLiteral("shift"))
                ->setText(chosenEmployee() ? chosenEmployee()->refName("shift") : QString());
    }
}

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
        line(QStringLiteral("amount"))->setText(amount ? amount->toString() : QStringLiteral("0"));
        break;
    }
    default:
        break;
    }
}

void HrmFormPage::loadRecord()
{
    if (!m_record) {
        if (auto* status = combo(QStringLiteral("status")); status && m_module != ModuleId::Employees
            && m_module != ModuleId::LeaveRequests && m_module != ModuleId::Designations)
            selectValue(status, QStringLiteral("Active"));
        return;
    }
    const HrmRecord& r = *m_record;
    auto setText = [this, &r](const char* k) {
        if (QLineEdit* edit = line(QString::fromLatin1(k)))
            edit->setText(r.textOr(k, QString()));
    };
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
    case ModuleId::LeaveTypes:
        setText("name");
        setText("description");
        selectValue(combo(QStringLiteral("status")),
            isStatusOne(r) ? QStringLiteral("Active")
                           : (m_module == ModuleId::Designations ? QStringLiteral("InActive")
                                                                 : QStringLiteral("Inactive")));
        break;
    case ModuleId::Shifts:
        selectValue(combo(QStringLiteral("name")), r.textOr("name", QString()));
        selectValue(combo(QStringLiteral("break_status")),
            r.text("break_status") == QStringLiteral("yes") ? QStringLiteral("Yes") : QStringLiteral("No"));
        selectValue(combo(QStringLiteral("status")),
            isStatusOne(r) ? QStringLiteral("Active") : QStringLiteral("Inactive"));
        for (const char* k : { "start_time", "end_time", "start_break_time", "end_break_time" })
            line(QString::fromLatin1(k))->setText(daytime::storedToEntered(r.text(k)));
        break;
    case ModuleId::Employees: {
        for (const char* k : { "name", "email", "phone", "country" })
            setText(k);
        const auto amount = r.number("amount");
        line(QStringLiteral("amount"))->setText(amount ? amount->toString() : QString());
        setDayFrom("birth_date");
        setDayFrom("join_date");
        selectValue(combo(QStringLiteral("gender")),
            r.text("gender") ? QVariant(r.text("gender")->toLower()) : QVariant());
        selectValue(combo(QStringLiteral("status")),
            r.text("status") ? QVariant(r.text("status")->toLower()) : QVariant());
        break;
    }
    case ModuleId::Attendance:
        setText("note");
        setDayFrom("date");
        if (const auto month = r.text("month"); month && !month->isEmpty())
            line(QStringLiteral("month"))->setText(daytime::capitalised(*month));
        line(QStringLiteral("time_in"))->setText(daytime::storedToEntered(r.text("time_in")));
        line(QStringLiteral("time_out"))->setText(daytime::storedToEntered(r.text("time_out")));
        break;
    case ModuleId::LeaveRequests:
        line(QStringLiteral("description"))->setText(r.textOr("description", QString()));
        setDayFrom("start_date");
        setDayFrom("end_date");
        line(QStringLiteral("department"))->setText(r.refName("department"));
        selectValue(combo(QStringLiteral("status")), r.textOr("status", QStringLiteral("pending")).toLower());
        break;
    case ModuleId::Holidays:
        setText("name");
        setText("description");
        setDayFrom("start_date");
        setDayFrom("end_date");
        break;
    case ModuleId::Payroll: {
        const auto amount = r.number("amount");
        line(QStringLiteral("amount"))->setText(amount ? amount->toString() : QString());
        setText("note");
        selectValue(combo(QStringLiteral("payemnt_year")), r.textOr("payemnt_year", QString()));
        selectValue(combo(QStringLiteral("month")), daytime::capitalised(r.textOr("month", QString())));
        setDayFrom("date");
        break;
    }
    }
}

void HrmFormPage::reset()
{
    m_message->clear();
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        if (auto* edit = qobject_cast<QLineEdit*>(it.value()))
            edit->clear();
        else if (auto* box = qobject_cast<QComboBox*>(it.value()))
            box->setCurrentIndex(-1);
    }
    m_days.clear();
    m_imagePath.clear();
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

QString HrmFormPage::refuse(const QString& text)
{
    m_message->setText(text);
    return text;
}

QCoro::Task<bool> HrmFormPage::save()
{
    if (m_saving)
        co_return false;
    m_message->clear();
    auto text = [this](const char* k) {
        QLineEdit* edit = line(QString::fromLatin1(k));
        return edit ? edit->text() : QString();
    };
    auto chosen = [this](const char* k) -> QVariant {
        QComboBox* box = combo(QString::fromLatin1(k));
        return box && box->currentIndex() >= 0 ? box->currentData() : QVariant();
    };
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
        if (!required(chosen("status").isValid(), "pleaseSelectAStatus")
            && m_module == ModuleId::Designations)
            co_return false;
        const NamedFields fields { text("name"), text("description"),
            chosen("status").toString() == u"Active" || !chosen("status").isValid() };
        result = m_module == ModuleId::Departments ? departmentBody(fields, edit)
            : m_module == ModuleId::Designations   ? designationBody(fields, edit)
                                                   : leaveTypeBody(fields, edit);
        break;
    }
    case ModuleId::Shifts: {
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
        bool ok = required(!text("name").isEmpty(), "enterFullName");
        ok = required(chosen("designation_id").isValid(), "pleaseSelectDesignation") && ok;
        ok = required(chosen("department_id").isValid(), "pleaseSelectDepartment") && ok;
        ok = required(!text("phone").isEmpty(), "pleaseEnterYourPhoneNumber") && ok;
        ok = required(!text("amount").isEmpty(), "pleaseEnterYourSalary") && ok;
        ok = required(chosen("gender").isValid(), "pleaseSelectYourGender") && ok;
        ok = required(chosen("shift_id").isValid(), "pleaseSelectYourShift") && ok;
        ok = required(chosen("status").isValid(), "pleaseSelectAStatus") && ok;
        if (!ok)
            co_return false;
        EmployeeFields fields;
        fields.name = text("name");
        fields.designationId = chosen("designation_id").toLongLong();
        fields.departmentId = chosen("department_id").toLongLong();
        fields.shiftId = chosen("shift_id").toLongLong();
        fields.amount = text("amount");
        fields.phone = text("phone");
        fields.email = text("email");
        fields.gender = chosen("gender").toString();
        fields.country = text("country");
        fields.birthDate = text("birth_date");
        fields.joinDate = text("join_date");
        fields.status = chosen("status").toString();
        fields.imagePath = m_imagePath;
        result = employeeBody(fields, edit);
        break;
    }
    case ModuleId::Attendance: {
        const HrmRecord* employee = chosenEmployee();
        bool ok = required(employee != nullptr, "pleaseSelectAnEmployee");
        ok = required(dayOf(QStringLiteral("date")).has_value(), "pleaseSelectDate") && ok;
        if (ok && text("time_in").isEmpty())
            ok = !refuse(key("selectDate") + u' ' + key("timeIn")).isEmpty() && false;
        if (ok && text("time_out").isEmpty())
            ok = !refuse(key("selectDate") + u' ' + key("timeOut")).isEmpty() && false;
        if (!ok)
            co_return false;
        const auto shift = employee->number("shift_id");
        if (!shift) {
            refuse(QStringLiteral("This employee has no shift."));
            co_return false;
        }
        result = attendanceBody({ *employee->number("id"), *shift, text("time_in"), text("time_out"),
                                    *dayOf(QStringLiteral("date")), text("note") },
            edit);
        break;
    }
    case ModuleId::LeaveRequests: {
        const HrmRecord* employee = chosenEmployee();
        bool ok = required(employee != nullptr, "pleaseSelectAnEmployee");
        ok = required(chosen("leave_type").isValid(), "pleaseSelectALeaveType") && ok;
        if (!ok || !dayOf(QStringLiteral("start_date")) || !dayOf(QStringLiteral("end_date"))) {
            if (ok)
                refuse(QStringLiteral("Please select the leave dates"));
            co_return false;
        }
        result = leaveBody({ *employee->number("id"), JsonNumber::integer(chosen("leave_type").toLongLong()),
                               *dayOf(QStringLiteral("start_date")), *dayOf(QStringLiteral("end_date")),
                               text("description"), chosen("status").toString() },
            edit);
        break;
    }
    case ModuleId::Holidays:
        if (!required(!text("name").isEmpty(), "pleaseEnterName"))
            co_return false;
        if (!dayOf(QStringLiteral("start_date")) || !dayOf(QStringLiteral("end_date"))) {
            refuse(QStringLiteral("Please select the holiday dates"));
            co_return false;
        }
        result = holidayBody({ text("name"), *dayOf(QStringLiteral("start_date")),
                                 *dayOf(QStringLiteral("end_date")), text("description") },
            edit);
        break;
    case ModuleId::Payroll: {
        const HrmRecord* employee = chosenEmployee();
        bool ok = required(employee != nullptr, "pleaseSelectAnEmployee");
        ok = required(chosen("payemnt_year").isValid(), "pleaseSelectPaymentYear") && ok;
        ok = required(chosen("month").isValid(), "pleaseSelectAnMonth") && ok;
        ok = required(dayOf(QStringLiteral("date")).has_value(), "pleaseEnterADate") && ok;
        if (!ok || !m_payments->validate())
            co_return false;
        result = payrollBody({ *employee->number("id"), parseJson(m_payments->paymentsJsonText()),
                                 chosen("month").toString(), *dayOf(QStringLiteral("date")), text("amount"),
                                 chosen("payemnt_year").toString(), text("note") },
            edit);
        break;
    }
    }
    if (const auto* refused = std::get_if<BodyError>(&*result)) {
        refuse(refused->text);
        co_return false;
    }
    QPointer<HrmFormPage> self(this);
    m_saving = true;
    m_save->setEnabled(false);
    auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(m_container));
    std::optional<QString> id;
    if (m_record)
        id = crud::pathIdText(m_record->number("id"));
    auto saving = HrmRepo().save(feedback, m_container, m_module, id, std::get<WriteBody>(*result));
    const bool saved = co_await saving;
    if (self) {
        m_saving = false;
        m_save->setEnabled(true);
    }
    co_return saved;
}

} // namespace orvella::hrm
