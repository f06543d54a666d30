#pragma once

#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "hrm/logic/hrm_module.h"
#include "hrm/logic/hrm_record.h"

#include <QCoroTask>
#include <QDate>
#include <QMap>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace orvella::hrm {

// The add and edit form of every module, built from the module's form description
// (ModuleSpec::form): labelled fields top to bottom, a message line for the first refusal,
// Reset (add) or Cancel (edit) and Save or Update. Save is disabled while its write runs; a
// failed save keeps every value. Date and time fields are read-only and open their picker on a
// click, Return or Space.
//
// A drop-down fed by another list (employees, designations, departments, shifts, leave types)
// gives way to that list's error and a Retry while the list has failed; opening the form reads
// a failed list again.
//
// Object names: "hrmForm", "hrmFormTitle", one per field ("field_<key>", e.g. "field_name",
// "field_employee", "field_time_in"), "hrmFormMessage", "hrmFormReset", "hrmFormSave",
// "hrmPayments" (payroll), "hrmPicture" (employees); a list's error "listError_<key>" with
// "listErrorText_<key>" and "listRetry_<key>"; a day field's calendar button is the action
// "calendar_<key>".
class HrmFormPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HrmFormPage)
public:
    HrmFormPage(state::ProviderContainer& container, ModuleId module, std::optional<HrmRecord> record,
        QWidget* parent = nullptr);
    ~HrmFormPage() override;

    // The clock of "today" (pickers, payroll years); the system's by default.
    void setToday(std::function<QDate()> today);
    // Sets a date or time field as its picker would ("field_date" takes a date).
    void setDay(const QString& key, QDate day);
    QWidget* field(const QString& key) const { return m_fields.value(key); }
    sales::MultiPaymentWidget* payments() const { return m_payments; }
    // The message line's text ("" when nothing was refused).
    QString message() const;

    // Validates and sends; completes with whether the write succeeded.
    QCoro::Task<bool> save();

private:
    void build();
    void buildButtons(QVBoxLayout* outer);
    void watchLists();
    // The field's widget in its labelled cell, as its description says.
    void addField(const FormField& field);
    QLineEdit* addText(const QString& key, const QString& label, const QString& hint, bool readOnly = false);
    QComboBox* addCombo(const QString& key, const QString& label, const QString& placeholder,
        const QList<QPair<QString, QVariant>>& items);
    QLineEdit* addTime(const QString& key, const QString& label, const QString& hint);
    QLineEdit* addDay(const QString& key, const QString& label, const QString& hint, QDate first, QDate last);
    void addPicture(const QString& label);
    void addPayments(const FormField& field);
    void addRow(const QList<QWidget*>& cells);
    QWidget* labelled(const QString& label, QWidget* input);
    // The words of a fixed drop-down.
    QList<QPair<QString, QVariant>> choices(const FormField& field) const;
    // Shows the fields that stand only beside one word of another drop-down.
    void showDependents();
    void fillLists();
    void fillList(const FormField& field);
    void fillEmployees(const FormField& field);
    void addListError(const QString& key, ModuleId list, const QString& prefix);
    // Shows the list's error in place of the field's drop-down while it has failed; the
    // drop-down once the list has data to offer, else null.
    QComboBox* readyListBox(const FormField& field);
    bool listFailed(ModuleId list) const;
    void loadRecord();
    void fillFrom(const FormField& field, const HrmRecord& record);
    void reset();
    void employeeChosen();
    // The member of the chosen employee that the field shows.
    QString fromEmployee(const FormField& field, const HrmRecord* employee) const;
    // Works the lines out that follow the day of dayKey.
    void followDay(const QString& dayKey, QDate day);
    // Whether the form meets the check; refuses with its message when it does not.
    bool meets(const FormCheck& check);
    FormValues values() const;
    QString refuse(const QString& text);
    // The same refusal, shown under the field of fieldKey.
    QString refuseAt(const QString& fieldKey, const QString& text);
    QDate today() const;
    QLineEdit* line(const QString& key) const;
    QComboBox* combo(const QString& key) const;
    QVariant chosen(const QString& key) const;
    std::optional<QDate> dayOf(const QString& key) const;
    const HrmRecord* chosenEmployee() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void openPicker(QLineEdit* edit);

    state::ProviderContainer& m_container;
    ModuleId m_module;
    const FormSpec& m_form;
    std::optional<HrmRecord> m_record;
    std::function<QDate()> m_today;
    QMap<QString, QWidget*> m_fields;
    QMap<QLineEdit*, std::pair<QDate, QDate>> m_dayRanges;
    QMap<QString, QDate> m_days;
    QList<HrmRecord> m_employees;
    QMap<QString, QWidget*> m_listErrors;
    // The record's choices of the list-fed drop-downs, until the user resets the form.
    QMap<QString, qint64> m_storedIds;
    // A leave type's stored status other than 1 or 0.
    std::optional<JsonNumber> m_keptStatus;
    QVBoxLayout* m_column = nullptr;
    QLabel* m_message = nullptr;
    // A refusal about one field stands under it ("hrmFieldMessage_<key>"), not at the foot.
    QLabel* m_fieldMessage = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_picture = nullptr;
    QString m_pictureLabel;
    QString m_imagePath;
    sales::MultiPaymentWidget* m_payments = nullptr;
    bool m_saving = false;
    bool m_loaded = false;
    std::optional<qint64> m_loadedEmployee;
    std::vector<state::WatchHandle> m_watches;
};

} // namespace orvella::hrm
