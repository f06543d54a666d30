// The HR form's fields as the module describes them, and the lists its pickers choose from
// (employees, designations, departments, shifts, leave types) with their errors.
#include "core/ui/layout_kit.h"
#include "hrm/ui/hrm_form_page.h"
#include "hrm/ui/hrm_form_parts.h"

#include "core/crud/error_text.h"
#include "core/navigation/navigator.h"
#include "core/payments/multi_payment_widget.h"
#include "core/platform/channels.h"
#include "core/platform/file_picker.h"
#include "core/runtime/app_context.h"
#include "core/state/provider_container.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/page_keys.h"
#include "core/widgets/photo_source_sheet.h"
#include "hrm/logic/hrm_providers.h"
#include "hrm/logic/hrm_rules.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvella::hrm {

using form::idOf;
using form::key;
using form::latin;
using form::selectValue;
using form::textOf;

namespace {

// Pairs each word with the value its drop-down entry carries. With lowerValues the word "Monthly"
// is shown as written and carries "monthly"; otherwise both are the same text.
QList<QPair<QString, QVariant>> words(const QStringList& shown, bool lowerValues)
{
    QList<QPair<QString, QVariant>> out;
    for (const QString& word : shown)
        out.append({ word, lowerValues ? word.toLower() : word });
    return out;
}

} // namespace

// Runs once, from the constructor. The order matters: m_column has to exist before addField()
// appends to it, all fields before showDependents() looks them up, and the error rows of
// watchLists() before fillLists() shows or hides them.
void HrmFormPage::build()
{
    setObjectName(QStringLiteral("hrmForm"));
    // A QWidget subclass paints a style sheet background only with this attribute or a paintEvent
    // of its own.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#hrmForm { background: #F5F6FA; } QLineEdit, QComboBox { background: "
                                 "white; border: 1px solid #D1D5DB; border-radius: 6px; padding: 0 10px; }"));
    auto* outer = ui::column(this, {0, 0, 0, 0}, 0);
    auto* title = new QLabel(textOf(m_record ? m_form.editTitle : m_form.addTitle), this);
    title->setObjectName(QStringLiteral("hrmFormTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setMinimumHeight(56);
    title->setStyleSheet(QStringLiteral("background: white; font-size: 18px; font-weight: 700; color: "
                                        "#1F2937; border-bottom: 1px solid #E5E7EB;"));
    outer->addWidget(title);
    auto* scroll = ui::scrollArea(this);
    scroll->setFocusPolicy(Qt::NoFocus); // no Tab stop of its own: Tab goes field to field
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("hrmFormBody"));
    m_column = ui::column(body, {24, 16, 24, 16}, 14);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    for (const FormField& entry : m_form.fields)
        addField(entry);
    showDependents();
    m_column->addStretch(1);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("hrmFormMessage"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setStyleSheet(QStringLiteral("color: %1; padding: 0 24px;").arg(ui::role::kDanger.name()));
    m_message->setWordWrap(true);
    outer->addWidget(m_message);
    buildButtons(outer);

    watchLists();
    // activated fires only for a choice the user makes. The selection that fillEmployees() sets by
    // code does not fire it, so loading the list does not run employeeChosen() over the other
    // fields.
    if (auto* employee = combo(QStringLiteral("employee")))
        connect(employee, &QComboBox::activated, this, [this] { employeeChosen(); });
    loadRecord();
    fillLists();
}

// The left button's caption and action are decided separately. Adding gives Reset with reset().
// When editing, the caption is Reset only for EditReset::Reset and the page closes only for
// EditReset::Cancel; a value that is neither shows Cancel and calls reset().
void HrmFormPage::buildButtons(QVBoxLayout* outer)
{
    const bool edit = m_record.has_value();
    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("hrmFormButtons"));
    buttons->setStyleSheet(
        QStringLiteral("#hrmFormButtons { background: white; border-top: 1px solid #E5E7EB; }"));
    auto* row = ui::row(buttons, {24, 10, 24, 10});
    const bool cancels = edit && m_form.editReset != EditReset::Reset;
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
    const bool closes = edit && m_form.editReset == EditReset::Cancel;
    connect(resetButton, &QPushButton::clicked, this, [this, closes] {
        if (closes) {
            if (auto* navigator = navigation::Navigator::of(this))
                navigator->pop();
            return;
        }
        reset();
    });
    connect(m_save, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto task = save(); });
    orvella::ui::submitOnReturn(this, m_save);
}

QList<QPair<QString, QVariant>> HrmFormPage::choices(const FormField& field) const
{
    switch (field.wordsFrom) {
    case Words::Fixed: {
        QStringList shown;
        for (const std::string_view word : field.words)
            shown.append(latin(word));
        return words(shown, field.lowerValues);
    }
    // While the page is being built today() is the system's date, since no clock has been set yet;
    // setToday() lists these years anew.
    case Words::PayrollYears:
        return words(payrollYears(today()), false);
    case Words::Months: {
        QStringList months = monthEntries();
        months.removeFirst();
        return words(months, false);
    }
    }
    return {};
}

// Text, choice, time and day inputs are found again through m_fields. The picture button and the
// payments widget have members of their own instead, so line() and combo() return null for their
// keys.
void HrmFormPage::addField(const FormField& field)
{
    const QString fieldKey = latin(field.key);
    const QString label = textOf(field.label);
    switch (field.input) {
    case Input::Text:
    case Input::Shown:
        addText(fieldKey, label, textOf(field.hint), field.input == Input::Shown);
        break;
    case Input::Choice:
        addCombo(fieldKey, label, textOf(field.placeholder), choices(field));
        // addCombo() leaves the box without a choice, so a default is selected here. It is matched
        // against the carried value, not the shown word: with lowerValues "monthly" is found and
        // "Monthly" is not.
        if (!field.initial.empty())
            selectValue(combo(fieldKey), latin(field.initial));
        break;
    case Input::ListChoice:
    case Input::Employee:
        addCombo(fieldKey, label, textOf(field.placeholder), {});
        break;
    case Input::Time:
        addTime(fieldKey, label, textOf(field.hint));
        break;
    case Input::Day:
        addDay(fieldKey, label, textOf(field.hint), field.first, field.untilToday ? today() : field.last);
        break;
    case Input::Picture:
        addPicture(label);
        break;
    case Input::Payments:
        addPayments(field);
        break;
    }
}

void HrmFormPage::addPicture(const QString& label)
{
    m_pictureLabel = label;
    m_picture = new QPushButton(label, this);
    m_picture->setObjectName(QStringLiteral("hrmPicture"));
    m_picture->setMinimumSize(120, 120);
    m_picture->setMaximumWidth(160);
    m_picture->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 2px dashed "
                                            "#D1D5DB; border-radius: 60px; color: %1; }")
                                 .arg(ui::role::kNeutral.name()));
    connect(m_picture, &QPushButton::clicked, this, [this] {
        QPointer<HrmFormPage> self(this);
        // The page is a parameter, not a capture: captures live in the closure, which is gone
        // after the first suspension, while parameters are copied into the coroutine's frame. The
        // QPointer turns null if the page is deleted meanwhile, hence the check after each
        // co_await.
        [[maybe_unused]] auto task = [](QPointer<HrmFormPage> page) -> QCoro::Task<void> {
            auto chosenSource = PhotoSourceSheet::choose(page, PhotoSourceTexts::choosePhoto(page));
            const auto source = co_await chosenSource;
            if (!page || !source)
                co_return;
            const AppContext* context = AppContext::of(page);
            // Both sources go through the system's image picker on the desktop.
            auto* picker = context ? context->service<ImagePicker>(QString::fromLatin1(channels::imagePicker))
                                   : nullptr;
            if (!picker)
                co_return;
            auto picking = picker->pickImage();
            const auto path = co_await picking;
            if (!page)
                co_return;
            page->m_imagePath = path.value_or(QString());
            page->m_picture->setText(path ? QFileInfo(*path).fileName() : page->m_pictureLabel);
        }(self);
    });
    m_column->addWidget(m_picture, 0, Qt::AlignHCenter);
}

// The line named by field.member is looked up at this moment, so that field has to come earlier in
// the form description; otherwise the widget is handed null. An existing record locks the payment
// type and supplies its transactions as the initial payments.
void HrmFormPage::addPayments(const FormField& field)
{
    sales::MultiPaymentOptions options;
    options.singlePaymentMode = true;
    options.lockPaymentType = m_record.has_value();
    if (m_record) {
        if (const auto* rows = m_record->transactions())
            options.initialPayments = *rows;
    }
    m_payments = new sales::MultiPaymentWidget(m_container, line(latin(field.member)), options, this);
    m_payments->setObjectName(QStringLiteral("hrmPayments"));
    m_column->addWidget(m_payments);
}

// Hides the whole labelled() cell, so the caption goes with the input. shownWith has to name a
// drop-down and the dependent field has to be in m_fields, since neither lookup is checked for
// null.
void HrmFormPage::showDependents()
{
    for (const FormField& entry : m_form.fields) {
        if (entry.shownWith.empty())
            continue;
        QComboBox* with = combo(latin(entry.shownWith));
        QWidget* cell = m_fields.value(latin(entry.key))->parentWidget();
        const QString word = latin(entry.shownWhen);
        // Compares the carried value, not the text on screen. With nothing chosen the value reads
        // as an empty string, which differs from any non-empty word, so the cell is hidden.
        auto show = [with, cell, word] { cell->setVisible(with->currentData().toString() == word); };
        // currentIndexChanged also reports changes made by code, so the cell follows a
        // selectValue() call as well as the user.
        connect(with, &QComboBox::currentIndexChanged, this, show);
        show();
    }
}

// The lists the dropdowns offer, the other modules' first and the employees last; one that
// failed before is read again now.
void HrmFormPage::watchLists()
{
    auto watchList = [this](const FormField& field) {
        addListError(latin(field.key), field.list, latin(field.listError));
        m_watches.push_back(
            m_container.watch(listProvider(field.list), this, [this](const auto&) { fillLists(); }));
        // The refresh comes after the watch, so its outcome is reported to the callback above.
        if (m_container.read(listProvider(field.list)).hasError())
            m_container.refresh(listProvider(field.list));
    };
    for (const Input input : { Input::ListChoice, Input::Employee }) {
        for (const FormField& entry : m_form.fields) {
            if (entry.input == input)
                watchList(entry);
        }
    }
}

// An entry of the employee box carries an index into m_employees, not an id: if the second
// employee is skipped for lack of an id, the third one's entry carries 2. The pointer leads into
// m_employees and must not be kept past the next fillEmployees().
const HrmRecord* HrmFormPage::chosenEmployee() const
{
    auto* box = combo(QStringLiteral("employee"));
    if (!box || box->currentIndex() < 0)
        return nullptr;
    const int index = box->currentData().toInt();
    return index >= 0 && index < m_employees.size() ? &m_employees[index] : nullptr;
}

// Adds the error row to the drop-down's own cell, hidden until readyListBox() finds the list
// failed. The prefix is kept as a property of the row because the reason is known only then.
void HrmFormPage::addListError(const QString& fieldKey, ModuleId list, const QString& prefix)
{
    QComboBox* box = combo(fieldKey);
    if (!box || !box->parentWidget() || !box->parentWidget()->layout())
        return;
    auto* holder = new QWidget(box->parentWidget());
    holder->setObjectName(QStringLiteral("listError_") + fieldKey);
    holder->setProperty("hrmPrefix", prefix);
    auto* row = ui::row(holder, {0, 0, 0, 0});
    auto* text = new QLabel(holder);
    text->setObjectName(QStringLiteral("listErrorText_") + fieldKey);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: %1;").arg(ui::role::kDanger.name()));
    row->addWidget(text, 1);
    auto* retry = new QPushButton(key("retry"), holder);
    retry->setObjectName(QStringLiteral("listRetry_") + fieldKey);
    connect(retry, &QPushButton::clicked, this, [this, list] { m_container.refresh(listProvider(list)); });
    row->addWidget(retry);
    box->parentWidget()->layout()->addWidget(holder);
    holder->hide();
    m_listErrors.insert(fieldKey, holder);
}

bool HrmFormPage::listFailed(ModuleId list) const
{
    return m_container.read(listProvider(list)).hasError();
}

// A failed list shows the error row, hides the box and returns null, even if it still holds a
// value. A list with neither error nor value keeps the box visible but also returns null, so the
// callers leave its entries as they are.
QComboBox* HrmFormPage::readyListBox(const FormField& field)
{
    const QString fieldKey = latin(field.key);
    QComboBox* box = combo(fieldKey);
    if (!box)
        return nullptr;
    const auto value = m_container.read(listProvider(field.list));
    const bool failed = value.hasError();
    if (QWidget* holder = m_listErrors.value(fieldKey)) {
        if (failed) {
            const QString reason
                = value.exception() ? crud::errorText(value.exception()) : value.errorMessage();
            holder->findChild<QLabel*>()->setText(holder->property("hrmPrefix").toString() + reason);
        }
        holder->setVisible(failed);
    }
    box->setVisible(!failed);
    return !failed && value.hasValue() ? box : nullptr;
}

void HrmFormPage::fillLists()
{
    for (const FormField& entry : m_form.fields) {
        if (entry.input == Input::ListChoice)
            fillList(entry);
    }
    for (const FormField& entry : m_form.fields) {
        if (entry.input == Input::Employee)
            fillEmployees(entry);
    }
}

void HrmFormPage::fillList(const FormField& field)
{
    QComboBox* box = readyListBox(field);
    if (!box)
        return;
    const QString fieldKey = latin(field.key);
    const auto value = m_container.read(listProvider(field.list));
    // Read before clear(), which drops the choice. The user's choice wins over the stored id: with
    // 7 stored and 3 chosen, a refill looks for 3; with nothing chosen it looks for 7.
    const QVariant current = box->currentIndex() >= 0 ? box->currentData()
        : m_storedIds.contains(fieldKey)              ? QVariant(m_storedIds.value(fieldKey))
                                                      : QVariant();
    box->clear();
    for (const HrmRecord& record : (*value.value()).list()) {
        if (!isActive(record))
            continue;
        if (const auto id = idOf(record))
            box->addItem(record.textOr("name", QStringLiteral("N/A")), *id);
    }
    // A stored choice no longer offered is left empty: the user picks again.
    selectValue(box, current);
}

// The id to look for in the new list is that of the chosen employee or, on the first fill of an
// edited record, the one in the record. While m_loaded is set the record is not asked, so a refill
// does not bring its employee back.
void HrmFormPage::fillEmployees(const FormField& field)
{
    QComboBox* box = readyListBox(field);
    if (!box)
        return;
    const auto value = m_container.read(listProvider(field.list));
    std::optional<qint64> current;
    if (const HrmRecord* employee = chosenEmployee())
        current = idOf(*employee);
    else if (!m_loaded && m_record)
        current = idOf(*m_record, field.memberKey());
    // The id was copied into current first, because chosenEmployee() points into the list replaced
    // here. Box and list are renewed together, as the entries carry indexes into m_employees.
    m_employees = (*value.value()).list();
    box->clear();
    int select = -1;
    for (qsizetype i = 0; i < m_employees.size(); ++i) {
        // An employee the server sent without an id can be neither chosen nor sent.
        if (!idOf(m_employees[i]))
            continue;
        box->addItem(m_employees[i].textOr("name", QStringLiteral("N/A")), int(i));
        if (current && idOf(m_employees[i]) == current && select < 0)
            select = int(i);
    }
    // The stored employee when listed; else nothing (never the first one of the list).
    box->setCurrentIndex(select);
    m_loaded = true;
    // Setting the index by code does not call employeeChosen(), so these lines are written here;
    // with nobody chosen they become empty.
    for (const FormField& entry : m_form.fields) {
        if (entry.fromEmployee == FromEmployee::WhenChosenOrListed)
            line(latin(entry.key))->setText(fromEmployee(entry, chosenEmployee()));
    }
}

// Writes every field that follows the employee, replacing what stood there. A fromEmployee other
// than Never belongs only on a line edit, because the result of line() is used directly.
void HrmFormPage::employeeChosen()
{
    const HrmRecord* employee = chosenEmployee();
    if (!employee)
        return;
    for (const FormField& entry : m_form.fields) {
        if (entry.fromEmployee != FromEmployee::Never)
            line(latin(entry.key))->setText(fromEmployee(entry, employee));
    }
}

// The employees module's own description decides the reading: a Ref member gives a name, a Number
// its digits, and anything else, including a member not described there (index below 0), its text.
// A missing number gives employeeLacks, but no employee at all gives an empty string.
QString HrmFormPage::fromEmployee(const FormField& field, const HrmRecord* employee) const
{
    if (!employee)
        return QString();
    const ModuleSpec& employees = module(ModuleId::Employees);
    const int index = employees.fieldIndex(field.memberKey());
    const QString lacks = latin(field.employeeLacks);
    if (index >= 0 && employees.fields[std::size_t(index)].kind == FieldKind::Ref)
        return employee->refName(field.memberKey(), lacks);
    if (index >= 0 && employees.fields[std::size_t(index)].kind == FieldKind::Number) {
        const auto number = employee->number(field.memberKey());
        return number ? number->toString() : lacks;
    }
    return employee->textOr(field.memberKey(), lacks);
}

} // namespace orvella::hrm
