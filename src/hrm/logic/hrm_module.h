#pragma once

#include "hrm/logic/hrm_write_body.h"

#include <QDate>
#include <QString>

#include <array>
#include <string_view>
#include <vector>

// The nine human-resources modules share one pattern: a list read from one server resource, a
// form that writes it, a delete and a list screen. What differs between them is held here as
// data, once; the repository, the providers and the screens read it.
namespace orvella::hrm {

enum class ModuleId {
    Departments,
    Designations,
    Shifts,
    Employees,
    Attendance,
    LeaveTypes,
    LeaveRequests,
    Holidays,
    Payroll,
};
inline constexpr int kModuleCount = 9;

// What a successful write does to the module's list.
enum class AfterWrite { Refresh, Invalidate };
// Who reports a delete: the screen (overlay toasts) or the repository (snack bars).
enum class DeleteFlow { Screen, Repository };
// The list page's header: a search bar, or a titled bar with filter dropdowns.
enum class ListHeader { Search, Filters };

// The kind a record member must have; any other kind fails the whole list.
enum class FieldKind {
    Number,
    Text,
    Any, // held as it comes
    Ref, // {"id": number, "name": text}
    Transactions, // a list of payment rows
};

struct FieldSpec {
    std::string_view key;
    FieldKind kind;
};

// A text the form shows: a key of the message catalogue, or the text itself; tail follows it.
struct ShownText {
    std::string_view text;
    bool catalogue = true;
    std::string_view tail = {};
};
constexpr ShownText say(std::string_view key, std::string_view tail = {})
{
    return { key, true, tail };
}
constexpr ShownText literal(std::string_view text)
{
    return { text, false, {} };
}

// What a form field is.
enum class Input {
    Text, // a line the user types in
    Shown, // a read-only line the form fills itself
    Choice, // a drop-down of fixed words
    ListChoice, // a drop-down of another module's active records, by id
    Employee, // the drop-down of every employee
    Time, // a read-only line that opens the time picker
    Day, // a read-only line that opens the calendar
    Picture, // the employee's picture button
    Payments, // the payment rows over the amount line named by member
};

// The words a Choice offers.
enum class Words {
    Fixed, // the field's words
    PayrollYears, // five years back to one ahead of today
    Months, // January ... December
};

// How a field fills itself from a stored record's member.
enum class Fill {
    None,
    Text, // the text, empty when absent
    Number, // the number as the server sent it, empty when absent
    Day, // a "yyyy-MM-dd" day as picked; unreadable text shown as it is
    StoredTime, // "HH:mm:ss" as the time picker enters it
    ListedTime, // "08:30 AM"; unreadable text as it is
    Choice, // the drop-down entry carrying the text
    Lower, // the entry carrying the lower-cased text; the initial one when absent
    Capitalised, // the capitalised text, when there is one
    StatusOne, // the first word when "status" is 1, else the second
    YesNo, // the first word when the text is "yes", else the second
    KeptStatus, // 1 the first word, 0 the second, another number kept as "N/A"
    RefName, // the name of the {id, name} reference
    StoredId, // the id, chosen once the list offers it
    StoredEmployee, // the employee id, chosen once the employees are read
};

// A line worked out from other fields whenever a day is picked.
enum class Derive {
    None,
    MonthOf, // the capitalised English month of the day in from
    DaysFromTo, // the calendar days from "from" to "to", both included
    NotBefore, // a day field that moves to the day in from when empty or before it
};

// When a field shows a member of the chosen employee.
enum class FromEmployee { Never, WhenChosen, WhenChosenOrListed };

struct FormField {
    Input input;
    std::string_view key; // object name "field_<key>"; the key of the form's values
    ShownText label;
    ShownText hint = {};
    // The stored record's member it fills from (the key when empty); the amount line of Payments;
    // the chosen employee's member for fromEmployee.
    std::string_view member = {};
    Fill fill = Fill::None;
    // Choice: the words shown; lowerValues sends them lower-cased.
    Words wordsFrom = Words::Fixed;
    std::vector<std::string_view> words = {};
    bool lowerValues = false;
    ShownText placeholder = say("selectOne");
    // The word chosen when the form opens; again on Reset when initialOnReset.
    std::string_view initial = {};
    bool initialOnReset = false;
    // ListChoice: the module listed, and what stands before its error while it has failed.
    // Employee lists ModuleId::Employees.
    ModuleId list = ModuleId::Employees;
    std::string_view listError = {};
    // Day: the first and last day offered (the last today when untilToday).
    QDate first = {};
    QDate last = {};
    bool untilToday = false;
    Derive derive = Derive::None;
    std::string_view from = {};
    std::string_view to = {};
    // Shown only while the drop-down shownWith has the word shownWhen.
    std::string_view shownWith = {};
    std::string_view shownWhen = {};
    FromEmployee fromEmployee = FromEmployee::Never;
    // What fromEmployee shows when the employee has no such member.
    std::string_view employeeLacks = {};

    std::string_view memberKey() const { return member.empty() ? key : member; }
};

// What Save asks of the fields before it sends anything; the first unmet need is refused.
enum class Need {
    Text, // the line is not empty
    Choice, // the drop-down has a choice
    ChoiceUnlessListFailed, // a choice, unless its list could not be read
    Day, // a day was picked or read
    Employee, // an employee with an id is chosen
    EmployeeMember, // the chosen employee has the member key
    NotBefore, // the day is not before the day in other (refused under the field)
    Payments, // the payment rows pass their own checks, which say why they do not
};

struct FormCheck {
    Need need;
    std::string_view key;
    ShownText message = {};
    // The message is followed by a space and the field's label.
    bool namesField = false;
    std::string_view other = {};
};

// What Reset (add) or the second button (edit) does in the edit form.
enum class EditReset {
    Reset, // "Reset" empties the form
    Reload, // "Cancel" loads the stored values again
    Cancel, // "Cancel" closes the form
};

// The add and edit form: fields top to bottom, the checks of Save, and the body its values make.
struct FormSpec {
    ShownText addTitle;
    ShownText editTitle;
    EditReset editReset = EditReset::Cancel;
    std::vector<FormField> fields;
    std::vector<FormCheck> checks;
    BodyResult (*body)(const FormValues& values, bool edit) = nullptr;

    const FormField* field(std::string_view key) const;
};

// The list page's texts.
struct ListTexts {
    ShownText title;
    ShownText add;
    ShownText empty;
    ShownText errorPrefix; // before the reason a read failed
    ShownText editRefused; // without the right to update
    ShownText deleteRefused;
    // What a delete's question names: this word; the record's employee before it when
    // deleteNamesEmployee; the record's own name when there is no word.
    ShownText deleteName = {};
    bool deleteNamesEmployee = false;
};

// What a create and an update say while they run, when they succeed and when they fail.
struct WriteWords {
    std::string_view busyCreate;
    std::string_view busyUpdate;
    std::string_view created;
    std::string_view updated;
    std::string_view createFailed; // before the server's message
    std::string_view updateFailed;
    // The success text is the server's message when it sends one; else the fixed text.
    bool successFromServer = true;
    std::string_view errorPrefix = {}; // before an exception's text; the write helper's own when empty
};

struct ModuleSpec {
    ModuleId id;
    std::string_view path; // "/departments"
    std::string_view rightKey; // "department": rights are "<key>.<action>"
    std::string_view record; // record name in decoding errors: "DepartmentData"
    Encoding encoding;
    bool createAccepts201;
    bool updateAccepts201;
    AfterWrite afterWrite;
    DeleteFlow deleteFlow;
    ListHeader header;
    // The fetch failure: the fixed text, with ". Status: <code>" when statusInFetchError.
    std::string_view fetchFailed;
    bool statusInFetchError;
    // The thing a repository-driven delete names: "<thing> deleted successfully".
    std::string_view thing;
    std::vector<FieldSpec> fields;
    ListTexts listTexts;
    WriteWords writeWords;
    FormSpec form;

    QString right(std::string_view action) const;
    QString pathText() const { return QString::fromLatin1(path.data(), qsizetype(path.size())); }
    QString fetchError(int status) const;
    // The index of key in fields, -1 when the record has no such member.
    int fieldIndex(std::string_view key) const;
};

const ModuleSpec& module(ModuleId id);
const std::array<ModuleId, kModuleCount>& allModules();

} // namespace orvella::hrm
