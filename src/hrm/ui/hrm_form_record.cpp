// The HR form's record: filling the fields from a stored record, Reset, the checks and the save.
#include "hrm/ui/hrm_form_page.h"
#include "hrm/ui/hrm_form_parts.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/request_body.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/payments/multi_payment_widget.h"
#include "core/state/provider_container.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/saving_mark.h"
#include "hrm/logic/day_time.h"
#include "hrm/logic/hrm_repo.h"
#include "hrm/logic/hrm_rules.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella::hrm {

using form::idOf;
using form::latin;
using form::selectValue;
using form::textOf;

namespace {

// A stored time as the attendance form shows it ("08:30 AM"); unreadable text unchanged.
QString listedTime(const std::optional<QString>& stored)
{
    if (!stored)
        return QString();
    const auto time = daytime::readStored(*stored);
    return time ? daytime::listed(*time) : *stored;
}

// The field's word at this index, or an empty string when the field lists fewer words, so a short
// table entry is never read past its end.
QString word(const FormField& field, std::size_t index)
{
    return index < field.words.size() ? latin(field.words[index]) : QString();
}

} // namespace

// Does nothing on a form without a record. Otherwise it fills the fields in table order, each by
// its own fill rule.
void HrmFormPage::loadRecord()
{
    if (!m_record)
        return;
    for (const FormField& entry : m_form.fields)
        fillFrom(entry, *m_record);
}

// Puts one stored member into its widget. The widget is found by the field's key and the value by
// memberKey(), so the two names may differ. Some kinds clear the widget when the member is
// missing, others leave it as it was.
void HrmFormPage::fillFrom(const FormField& field, const HrmRecord& record)
{
    const QString fieldKey = latin(field.key);
    const std::string_view member = field.memberKey();
    switch (field.fill) {
    case Fill::None:
    case Fill::StoredEmployee: // chosen when the employees are read
        break;
    case Fill::Text:
        line(fieldKey)->setText(record.textOr(member, QString()));
        break;
    case Fill::Number: {
        const auto number = record.number(member);
        line(fieldKey)->setText(number ? number->toString() : QString());
        break;
    }
    case Fill::Day:
        // A day that can be read goes through setDay(). One that cannot be read is shown as
        // stored, and a missing one leaves the field alone.
        if (const auto text = record.text(member)) {
            if (const auto day = daytime::readWireDay(*text))
                setDay(fieldKey, *day);
            else
                line(fieldKey)->setText(*text);
        }
        break;
    case Fill::StoredTime:
        line(fieldKey)->setText(daytime::storedToEntered(record.text(member)));
        break;
    case Fill::ListedTime:
        line(fieldKey)->setText(listedTime(record.text(member)));
        break;
    case Fill::Choice:
        selectValue(combo(fieldKey), record.textOr(member, QString()));
        break;
    case Fill::Lower: {
        // Stored text is lower-cased to match the box's values, so "Present" selects "present".
        // Missing text falls back to the field's initial value, or to an invalid QVariant when it
        // has none.
        const auto text = record.text(member);
        selectValue(combo(fieldKey),
            text                        ? QVariant(text->toLower())
                : field.initial.empty() ? QVariant()
                                        : QVariant(latin(field.initial)));
        break;
    }
    case Fill::Capitalised:
        if (const auto text = record.text(member); text && !text->isEmpty()) {
            // This kind serves both widgets: when line() finds no line edit under the key, the
            // field is a combo box.
            if (QLineEdit* edit = line(fieldKey))
                edit->setText(daytime::capitalised(*text));
            else
                selectValue(combo(fieldKey), daytime::capitalised(*text));
        }
        break;
    case Fill::StatusOne:
        selectValue(combo(fieldKey), word(field, isStatusOne(record) ? 0 : 1));
        break;
    case Fill::YesNo:
        // Needs exactly "yes" in lower case. Other text, and a missing member, select the second
        // word.
        selectValue(combo(fieldKey), word(field, record.text(member) == QStringLiteral("yes") ? 0 : 1));
        break;
    case Fill::KeptStatus: {
        QComboBox* status = combo(fieldKey);
        // A stored 1 selects the first word and 0 the second. Another number, such as 2, gets an
        // entry of its own, and a missing status leaves nothing selected.
        const auto stored = record.number(member);
        if (stored && stored->toDouble() == 1.0) {
            selectValue(status, word(field, 0));
        } else if (stored && stored->toDouble() == 0.0) {
            selectValue(status, word(field, 1));
        } else if (stored) {
            // Another stored status is offered as it is and sent back unless the user picks one.
            m_keptStatus = *stored;
            status->addItem(QStringLiteral("N/A"), QStringLiteral("kept"));
            selectValue(status, QStringLiteral("kept"));
        } else {
            status->setCurrentIndex(-1);
        }
        break;
    }
    case Fill::RefName:
        line(fieldKey)->setText(record.refName(member));
        break;
    case Fill::StoredId:
        // Only sets the id aside under the field's key. values() sends it when the field's list
        // could not be read.
        if (const auto id = idOf(record, member))
            m_storedIds.insert(fieldKey, *id);
        break;
    }
}

// The order matters: everything is emptied first, then the initial values are set, and the stored
// record comes last so that it wins over them.
void HrmFormPage::reset()
{
    m_message->clear();
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        if (auto* edit = qobject_cast<QLineEdit*>(it.value()))
            edit->clear();
        else if (auto* box = qobject_cast<QComboBox*>(it.value()))
            box->setCurrentIndex(-1);
    }
    // These live outside the widgets, so clearing the widgets does not touch them. Left filled,
    // they would let values() send a day, id or picture the form no longer shows.
    m_days.clear();
    m_storedIds.clear();
    m_imagePath.clear();
    if (m_picture)
        m_picture->setText(m_pictureLabel);
    for (const FormField& entry : m_form.fields) {
        if (entry.initialOnReset)
            selectValue(combo(latin(entry.key)), latin(entry.initial));
    }
    // With another editReset the form of an existing record stays cleared, apart from the initial
    // values set above.
    if (m_record && m_form.editReset == EditReset::Reload)
        loadRecord();
}

QString HrmFormPage::refuse(const QString& text)
{
    m_message->setText(text);
    return text;
}

// Shows the refusal right under the field, in the box layout of the field's parent. Where there is
// no such field or layout, it falls back to refuse().
QString HrmFormPage::refuseAt(const QString& fieldKey, const QString& text)
{
    QWidget* field = m_fields.value(fieldKey);
    QWidget* cell = field ? field->parentWidget() : nullptr;
    auto* column = cell ? qobject_cast<QBoxLayout*>(cell->layout()) : nullptr;
    if (!column)
        return refuse(text);
    // At most one field message exists. It is a child of the cell it was made in, so a refusal in
    // another cell deletes it and makes a new one there.
    if (m_fieldMessage && m_fieldMessage->parentWidget() != cell) {
        delete m_fieldMessage;
        m_fieldMessage = nullptr;
    }
    if (!m_fieldMessage) {
        m_fieldMessage = new QLabel(cell);
        m_fieldMessage->setTextFormat(Qt::PlainText);
        m_fieldMessage->setWordWrap(true);
        m_fieldMessage->setStyleSheet(
            QStringLiteral("color: %1; font-size: 13px;").arg(ui::role::kDanger.name()));
        // The index after the field's own puts the label directly below it: a field at 0 gets its
        // message at 1.
        column->insertWidget(column->indexOf(field) + 1, m_fieldMessage);
    }
    m_fieldMessage->setObjectName(QStringLiteral("hrmFieldMessage_") + fieldKey);
    m_fieldMessage->setText(text);
    m_fieldMessage->show();
    // The form's message holds it too (message()), without showing it a second time.
    m_message->setText(text);
    m_message->hide();
    return text;
}

// Tells whether one check holds and leaves its message when it does not. Cases that set met share
// the refusal at the end; the date order and the payments return on their own because they report
// in another place.
bool HrmFormPage::meets(const FormCheck& check)
{
    const QString fieldKey = latin(check.key);
    bool met = true;
    switch (check.need) {
    case Need::Text:
        met = line(fieldKey) && !line(fieldKey)->text().isEmpty();
        break;
    case Need::Choice:
        met = chosen(fieldKey).isValid();
        break;
    case Need::ChoiceUnlessListFailed:
        // A list that could not be read offers nothing to choose, so its failure must not block
        // the save.
        met = chosen(fieldKey).isValid() || listFailed(m_form.field(check.key)->list);
        break;
    case Need::Day:
        met = dayOf(fieldKey).has_value();
        break;
    case Need::Employee:
        met = chosenEmployee() && chosenEmployee()->number("id");
        break;
    case Need::EmployeeMember:
        // Here the check's key names a number of the chosen employee, not a field of the form.
        met = chosenEmployee() && chosenEmployee()->number(check.key);
        break;
    case Need::NotBefore: {
        const auto day = dayOf(fieldKey);
        const auto other = dayOf(latin(check.other));
        // Refuses only when both days are known and the first is earlier: the 9th against the 10th
        // fails, the 10th against the 10th passes, and a missing day passes.
        if (day && other && *day < *other) {
            refuseAt(fieldKey, textOf(check.message));
            return false;
        }
        return true;
    }
    case Need::Payments:
        // The rows say themselves what they lack.
        return m_payments && m_payments->validate();
    }
    if (!met) {
        QString text = textOf(check.message);
        if (check.namesField)
            text += u' ' + textOf(m_form.field(check.key)->label);
        refuse(text);
    }
    return met;
}

// Collects what the form holds for the body builder. Line edits are put in even when empty; a
// combo box is put in only with a valid choice, so a missing key means nothing was chosen.
FormValues HrmFormPage::values() const
{
    FormValues values;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        if (auto* edit = qobject_cast<QLineEdit*>(it.value()))
            values.texts.insert(it.key(), edit->text());
        else if (const QVariant value = chosen(it.key()); value.isValid())
            values.choices.insert(it.key(), value);
    }
    // A list that could not be read sends the record's choice, if it had one.
    for (const FormField& entry : m_form.fields) {
        const QString fieldKey = latin(entry.key);
        if (entry.input == Input::ListChoice && !values.choices.contains(fieldKey) && listFailed(entry.list)
            && m_storedIds.contains(fieldKey))
            values.choices.insert(fieldKey, m_storedIds.value(fieldKey));
    }
    values.days = m_days;
    values.employee = chosenEmployee();
    values.keptStatus = m_keptStatus;
    values.picturePath = m_imagePath;
    if (m_payments)
        values.payments = parseJson(m_payments->paymentsJsonText());
    return values;
}

// Runs from the cheap refusals to the request: checks, body, id, then the write. A refusal returns
// false before anything is sent; otherwise the repository's result is returned.
QCoro::Task<bool> HrmFormPage::save()
{
    if (m_saving)
        co_return false;
    m_message->clear();
    // refuseAt() hides this label, so it must be shown again before a check can write to it.
    m_message->show();
    if (m_fieldMessage)
        m_fieldMessage->hide();
    // Stops at the first check that fails, so the user sees one refusal at a time, in table order.
    for (const FormCheck& check : m_form.checks) {
        if (!meets(check))
            co_return false;
    }
    const BodyResult result = m_form.body(values(), m_record.has_value());
    if (const auto* refused = std::get_if<BodyError>(&result)) {
        refuse(refused->text);
        co_return false;
    }
    // A record the server sent without an id has no address to update.
    if (m_record && !m_record->number("id")) {
        refuse(QStringLiteral("This record has no id and cannot be updated."));
        co_return false;
    }
    // Made only after the refusals. As a local of the coroutine it lives across the co_await and
    // goes when the save returns.
    const SavingMark mark(this, m_saving, m_save);
    auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(m_container));
    // Stays empty for a new record, and that is how the repository is told there is no stored one
    // to address.
    std::optional<QString> id;
    if (m_record)
        id = crud::pathIdText(m_record->number("id"));
    auto saving = HrmRepo().save(feedback, m_container, m_module, id, std::get<WriteBody>(result));
    const bool saved = co_await saving;
    co_return saved;
}

} // namespace orvella::hrm
