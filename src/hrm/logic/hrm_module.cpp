/*
 * Describes the human-resources modules as data, so that lists, forms and requests can be driven
 * by one table instead of a class per module. One builder per module fills a ModuleSpec with its
 * record fields, texts, form fields, checks and a function that turns the form's values into a
 * request body. Form fields and body functions are tied together only by key strings, so a key has
 * to be spelled alike in both. The table is built on the first call of module() and then indexed
 * by ModuleId, which makes the order in buildTable part of the contract.
 */
#include "hrm/logic/hrm_module.h"

#include "hrm/logic/hrm_record.h"
#include "hrm/logic/hrm_repo.h"

namespace orvella::hrm {

namespace {

using K = FieldKind;

// Shared by departments and leave types. Designations list the same keys in another order, so a
// position found for one module does not hold for another: "name" is at 2 here and at 1 there.
std::vector<FieldSpec> namedRecord()
{
    return { { "id", K::Number }, { "business_id", K::Number }, { "name", K::Text },
        { "description", K::Text }, { "status", K::Number }, { "created_at", K::Text },
        { "updated_at", K::Text } };
}

// The upper limit of each field made by day(). It is set during start-up and read when the table
// is first built, so module() must not be called from the initialiser of a static object in
// another source file, which could run before this one.
const QDate kLastDay(2101, 1, 1);

// A line the user types in, filled from the record's member of the same key.
FormField typed(std::string_view key, ShownText label, ShownText hint, Fill fill = Fill::Text)
{
    // Members not named here keep their defaults. Designated initialisers must follow the order in
    // which FormField declares its members, so reordering the struct means reordering them here
    // and in the other helpers.
    return { .input = Input::Text, .key = key, .label = label, .hint = hint, .fill = fill };
}

// Takes the first allowed day from the caller because it differs by form: 1900 for a birth date,
// 2000 for a join date, 2015 for the day fields of attendance, leave, holidays and payroll. The
// last day is common to them.
FormField day(std::string_view key, ShownText label, ShownText hint, QDate first)
{
    return { .input = Input::Day,
        .key = key,
        .label = label,
        .hint = hint,
        .fill = Fill::Day,
        .first = first,
        .last = kLastDay };
}

// The fill has no default, since the two users differ: shifts pass StoredTime and attendance
// passes ListedTime.
FormField time(std::string_view key, ShownText label, ShownText hint, Fill fill)
{
    return { .input = Input::Time, .key = key, .label = label, .hint = hint, .fill = fill };
}

// Used by the attendance, leave request and payroll forms. The form knows the field as "employee",
// while the records of those modules hold "employee_id", so the member is named separately. Their
// body functions take the id from values.employee through employeeId(), not from a text under this
// key.
FormField employeeChoice()
{
    return { .input = Input::Employee,
        .key = "employee",
        .label = say("employee"),
        .member = "employee_id",
        .fill = Fill::StoredEmployee,
        .listError = "Error loading employees: " };
}

// The words are views, not copies, so they must point at text that lives as long as the table;
// string literals do. The list itself is taken by value and moved into the field.
FormField statusChoice(std::vector<std::string_view> words, Fill fill)
{
    return { .input = Input::Choice,
        .key = "status",
        .label = say("status"),
        .fill = fill,
        .words = std::move(words) };
}

// Departments, designations and leave types: a name, a status and a description.
NamedFields namedFields(const FormValues& values)
{
    // The comparison is exact and case-sensitive: "Active" gives true, while "Inactive", the
    // designations' "InActive" and no choice at all give false. The spelling of the other word
    // therefore does not matter here, but renaming "Active" in a form would make its records be
    // written as not active.
    NamedFields fields { values.text("name"), values.text("description"),
        values.choiceText("status") == u"Active" };
    // "kept" is not among the words these forms offer, so it cannot be picked by hand. The flag
    // above is false in this case too, and keptStatus is what tells a kept status from an inactive
    // one.
    if (values.choiceText("status") == u"kept")
        fields.keptStatus = values.keptStatus;
    return fields;
}

// Gives none when no employee is chosen, and passes on whatever number() answers for the chosen
// record's "id". The body functions of attendance, leave requests and payroll dereference the
// result directly, so they need an employee with a readable id.
std::optional<JsonNumber> employeeId(const FormValues& values)
{
    return values.employee ? values.employee->number("id") : std::nullopt;
}

// The named modules refuse an empty name with their own text, then a missing status.
std::vector<FormCheck> namedChecks(ShownText nameMissing)
{
    // The keys are fixed, so a form using these checks needs a field "name" and a choice "status";
    // departments, designations and leave types have both.
    return { { Need::Text, "name", nameMissing }, { Need::Choice, "status", say("pleaseSelectAStatus") } };
}

ModuleSpec departments()
{
    // The values are matched to ModuleSpec's members by position. Neighbours of the same type,
    // such as the two flags or the texts side by side, can be swapped without a compile error, so
    // compare with the struct when adding or moving one. The same holds for the other builders.
    ModuleSpec spec { ModuleId::Departments, "/departments", "department", "DepartmentData", Encoding::Json,
        true, false, AfterWrite::Refresh, DeleteFlow::Screen, ListHeader::Search,
        "Failed to fetch Department list", false, "Department", namedRecord() };
    // A new department starts as "Active" and returns to it on reset. The initial value has to be
    // one of the words in the list, spelled the same way.
    FormField status = statusChoice({ "Active", "Inactive" }, Fill::StatusOne);
    status.initial = "Active";
    status.initialOnReset = true;
    spec.listTexts = { say("department"), say("addDepartment"), say("noDepartmentFound"),
        say("failedToLoadDepartment", ".\n"), say("youDoNotHavePermissionToUpdateDepartment"),
        say("youDoNotHavePermissionToDeleteDepartment"), say("department") };
    spec.writeWords = { "Creating...", "Updating...", "Department created", "Department updated",
        "Department creation failed: ", "Department update failed: " };
    // The body function captures nothing: all it needs comes in as values and the edit flag. That
    // lets one table entry serve any number of open forms.
    spec.form = { literal("Add Department"), literal("Edit Department"), EditReset::Reload,
        { typed("name", literal("Department Name"), literal("Enter Department Name")), status,
            typed("description", say("description"), say("enterDescription")) },
        namedChecks(literal("Please enter department name")),
        [](const FormValues& values, bool edit) { return departmentBody(namedFields(values), edit); } };
    return spec;
}

ModuleSpec designations()
{
    // The record fields are written out here instead of taken from namedRecord() because their
    // order differs: "name" comes before "business_id".
    ModuleSpec spec { ModuleId::Designations, "/designations", "designations", "DesignationData",
        Encoding::Json, true, false, AfterWrite::Refresh, DeleteFlow::Screen, ListHeader::Search,
        "Failed to fetch Designation list", false, "Designation",
        { { "id", K::Number }, { "name", K::Text }, { "business_id", K::Number }, { "description", K::Text },
            { "status", K::Number }, { "created_at", K::Text }, { "updated_at", K::Text } } };
    // No initial word is set, unlike departments: the field shows its placeholder until the user
    // picks, and the status check from namedChecks() catches a new designation left without one.
    FormField status = statusChoice({ "Active", "InActive" }, Fill::StatusOne);
    status.placeholder = say("select");
    spec.listTexts = { say("designation"), say("addDesignation"), say("noDesignationFound"),
        literal("Error: "), say("youDoNotPermissionToUpdateDesignation"),
        say("youDoNotHavePermissionToDeleteDesignation"), say("designation") };
    spec.writeWords = { "Saving...", "Saving...", "Designation Created Successfully",
        "Designation Updated Successfully", "Failed: ", "Failed: ", false, "Error: " };
    spec.form = { say("addDesignation"), say("editDesignation"), EditReset::Reset,
        { typed("name", say("designationName"), say("enterDesignationName")), status,
            typed("description", say("description"), say("enterDescription", "...")) },
        namedChecks(say("pleaseEnterDesignationName")),
        [](const FormValues& values, bool edit) { return designationBody(namedFields(values), edit); } };
    return spec;
}

ModuleSpec shifts()
{
    // Shifts are the one module here with Encoding::Form; employees use Multipart and the others
    // Json.
    ModuleSpec spec { ModuleId::Shifts, "/shifts", "shifts", "ShiftData", Encoding::Form, true, false,
        AfterWrite::Refresh, DeleteFlow::Screen, ListHeader::Search, "Failed to fetch Shift list", false,
        "Shift",
        { { "id", K::Number }, { "name", K::Text }, { "business_id", K::Number }, { "start_time", K::Text },
            { "end_time", K::Text }, { "start_break_time", K::Text }, { "end_break_time", K::Text },
            { "break_time", K::Text }, { "break_status", K::Text }, { "status", K::Number },
            { "created_at", K::Text }, { "updated_at", K::Text } } };
    // Starts as "No", and the two break times below are tied to "Yes", so a new shift opens
    // without them. The words also matter to the body function, which compares the choice with
    // "Yes".
    FormField breaks { .input = Input::Choice,
        .key = "break_status",
        .label = say("breakStatus"),
        .fill = Fill::YesNo,
        .words = { "Yes", "No" },
        .initial = "No",
        .initialOnReset = true };
    FormField status = statusChoice({ "Active", "Inactive" }, Fill::StatusOne);
    status.initial = "Active";
    status.initialOnReset = true;
    FormField breakStart
        = time("start_break_time", say("startBreakTime"), say("enterBreakTime"), Fill::StoredTime);
    FormField breakEnd = time("end_break_time", say("endBreakTime"), say("enterBreakTime"), Fill::StoredTime);
    // Works on the local fields through pointers, so it must run before spec.form is filled: the
    // form takes copies, and a later change to breakStart or breakEnd would not reach them. "Yes"
    // must match a word of the break_status choice exactly, or the condition could not be met.
    for (FormField* field : { &breakStart, &breakEnd }) {
        field->shownWith = "break_status";
        field->shownWhen = "Yes";
    }
    spec.listTexts = { say("shift"), say("addShift"), say("noShiftFound"), literal("Error: "),
        say("youDoNotToHavePermissionToUpdateShift"), say("youDoNotToHavePermissionToDeleteShift"),
        say("shift") };
    spec.writeWords
        = { "Saving...", "Updating...", "Shift created successfully!", "Shift updated successfully!",
              "Failed to create shift: ", "Failed to update shift: ", false, "Error: " };
    // The shift's name is picked from four words and not typed, so its check is Need::Choice and
    // the body function reads it with choiceText("name"), where the other forms with a name use
    // text("name").
    spec.form = { say("addNewShift"), say("editShift"), EditReset::Reset,
        { { .input = Input::Choice,
              .key = "name",
              .label = say("shiftName"),
              .fill = Fill::Choice,
              .words = { "Morning", "Day", "Evening", "Night" } },
            breaks, status, time("start_time", say("startTime"), say("enterStartTime"), Fill::StoredTime),
            time("end_time", say("endTime"), say("enterEndTime"), Fill::StoredTime), breakStart, breakEnd },
        { { Need::Choice, "name", say("pleaseSelectAShift") },
            { Need::Choice, "break_status", say("pleaseSelectBreakStatus") },
            { Need::Choice, "status", say("pleaseSelectAStatus") },
            { Need::Text, "start_time", say("startTimeIsRequired") },
            { Need::Text, "end_time", say("endTimeIsRequired") } },
        [](const FormValues& values, bool edit) {
            // Filled by position: name, start, end, has a break, break start, break end, active.
            // The four times are all texts, so exchanging two of them would compile and send wrong
            // hours. Both choices become flags here, true only for "Yes" and for "Active".
            return shiftBody({ values.choiceText("name"), values.text("start_time"), values.text("end_time"),
                                 values.choiceText("break_status") == u"Yes", values.text("start_break_time"),
                                 values.text("end_break_time"), values.choiceText("status") == u"Active" },
                edit);
        } };
    return spec;
}

// A named function in place of the lambda other modules use, since each member is set by name;
// with this many fields, positions would be easy to mix up.
BodyResult employeeFormBody(const FormValues& values, bool edit)
{
    EmployeeFields fields;
    fields.name = values.text("name");
    // These three ids may be none. Their checks are waived when the list behind the choice could
    // not be loaded, so the form can be saved without a choice, and chosenId() then answers none
    // instead of 0.
    fields.designationId = values.chosenId("designation_id");
    fields.departmentId = values.chosenId("department_id");
    fields.shiftId = values.chosenId("shift_id");
    fields.amount = values.text("amount");
    fields.phone = values.text("phone");
    fields.email = values.text("email");
    fields.gender = values.choiceText("gender");
    fields.country = values.text("country");
    // Both dates are handed on as the field's text, unlike holidays, attendance, leave requests
    // and payroll, which pass values.day(). Neither date has a check in the form, so the text can
    // also be empty.
    fields.birthDate = values.text("birth_date");
    fields.joinDate = values.text("join_date");
    fields.status = values.choiceText("status");
    fields.imagePath = values.picturePath;
    return employeeBody(fields, edit);
}

ModuleSpec employees()
{
    // The only module with Encoding::Multipart and the only form with a picture field: multipart
    // lets a file travel in the same request as the plain fields.
    ModuleSpec spec { ModuleId::Employees, "/employees", "employees", "EmployeeData", Encoding::Multipart,
        true, true, AfterWrite::Invalidate, DeleteFlow::Screen, ListHeader::Search,
        "Failed to fetch Employee list", false, "Employee",
        { { "id", K::Number }, { "name", K::Text }, { "business_id", K::Number }, { "branch_id", K::Number },
            { "designation_id", K::Number }, { "department_id", K::Number }, { "shift_id", K::Number },
            { "amount", K::Number }, { "image", K::Any }, { "phone", K::Text }, { "email", K::Text },
            { "gender", K::Text }, { "country", K::Text }, { "birth_date", K::Text },
            { "join_date", K::Text }, { "status", K::Text }, { "created_at", K::Text },
            { "updated_at", K::Text }, { "department", K::Ref }, { "designation", K::Ref },
            { "shift", K::Ref }, { "branch", K::Ref } } };
    // Builds a choice whose options come from another module's list. The key, such as "shift_id",
    // is also the name of the record's field, so no separate member is set; the leave form's
    // "leave_type" needs one because its record says "leave_type_id".
    auto list = [](std::string_view key, ShownText label, ModuleId module, std::string_view error) {
        return FormField { .input = Input::ListChoice,
            .key = key,
            .label = label,
            .fill = Fill::StoredId,
            .list = module,
            .listError = error };
    };
    // The table is built once and kept while the program runs, so today's date cannot be stored as
    // the last day: it would be out of date after midnight. A flag is set instead.
    FormField birth = day("birth_date", say("birthDate"), literal("06/02/2025"), QDate(1900, 1, 1));
    birth.untilToday = true;
    spec.listTexts = { literal("Employee"), literal("Add Employee"), literal("No employees found."),
        literal("Error: "), literal("You do not have permission to update Employee."),
        literal("You do not have permission to delete Employee."), literal("Employee") };
    spec.writeWords = { "Saving...", "Updating...", "Employee Saved Successfully",
        "Employee Updated Successfully", "Failed: ", "Failed: ", false, "Error: " };
    // The fields are listed in the order of the form, the checks in an order of their own. E-mail,
    // country, both dates and the picture have no check and may be left out. The keys must stay
    // those that employeeFormBody reads: a renamed "phone" would still compile.
    spec.form = { say("addNewEmployee"), say("editEmployee"), EditReset::Reset,
        { typed("name", say("name"), say("enterYourFullName")),
            list("designation_id", say("designation"), ModuleId::Designations, "Designation Error: "),
            list("department_id", say("department"), ModuleId::Departments, "Department Error: "),
            typed("email", say("email"), say("enterYourEmailAddress")),
            typed("phone", say("phone"), say("enterYourPhoneNumber")),
            typed("country", say("countryName"), say("enterYourCountry")),
            typed("amount", say("salary"), literal("Ex: $500"), Fill::Number),
            { .input = Input::Choice,
                .key = "gender",
                .label = say("gender"),
                .fill = Fill::Lower,
                .words = { "Male", "Female", "Others" },
                .lowerValues = true },
            list("shift_id", say("shift"), ModuleId::Shifts, "Shift Error: "), birth,
            day("join_date", say("joinDate"), literal("06/02/2025"), QDate(2000, 1, 1)),
            { .input = Input::Choice,
                .key = "status",
                .label = say("status"),
                .fill = Fill::Lower,
                .words = { "Active", "Terminated", "Suspended" },
                .lowerValues = true },
            { .input = Input::Picture, .key = "image", .label = say("image") } },
        // A list that could not be read is left out of the checks: the record's choice, or none,
        // is sent for it.
        { { Need::Text, "name", say("enterFullName") },
            { Need::ChoiceUnlessListFailed, "designation_id", say("pleaseSelectDesignation") },
            { Need::ChoiceUnlessListFailed, "department_id", say("pleaseSelectDepartment") },
            { Need::Text, "phone", say("pleaseEnterYourPhoneNumber") },
            { Need::Text, "amount", say("pleaseEnterYourSalary") },
            { Need::Choice, "gender", say("pleaseSelectYourGender") },
            { Need::ChoiceUnlessListFailed, "shift_id", say("pleaseSelectYourShift") },
            { Need::Choice, "status", say("pleaseSelectAStatus") } },
        employeeFormBody };
    return spec;
}

ModuleSpec attendance()
{
    // The record holds the employee and the shift twice, as a number ("employee_id", "shift_id")
    // and as a reference ("employee", "shift"). The form's shift field shows the reference, while
    // the body sends numbers.
    ModuleSpec spec { ModuleId::Attendance, "/attendances", "attendances", "AttendanceData", Encoding::Json,
        true, false, AfterWrite::Invalidate, DeleteFlow::Repository, ListHeader::Filters,
        "Failed to fetch attendance list", true, "Attendance",
        { { "id", K::Number }, { "business_id", K::Number }, { "branch_id", K::Any },
            { "employee_id", K::Number }, { "shift_id", K::Number }, { "time_in", K::Text },
            { "time_out", K::Text }, { "date", K::Text }, { "duration", K::Text }, { "month", K::Text },
            { "note", K::Text }, { "created_at", K::Text }, { "updated_at", K::Text }, { "employee", K::Ref },
            { "shift", K::Ref } } };
    spec.listTexts = { say("attendance"), say("addAttendance"), say("noAvailableRecordFound"),
        literal("Error: "), say("youDoNotHavePermissionToViewAttendance"),
        say("youDoNotHavePermissionToViewAttendance"), say("attendance"), true };
    spec.writeWords = { "Recording Attendance...", "Updating...", "Attendance recorded successfully",
        "Attendance updated successfully", "Recording failed: ", "Update failed: " };
    // Shift and month are shown, not entered: the shift follows the chosen employee and the month
    // follows "date". Neither is read by the body function, which takes the shift's id from the
    // employee and passes only the day. That is why the last check looks at the employee's
    // "shift_id" and not at the shown field.
    spec.form = { say("addNewAttendance"), say("editAttendance"), EditReset::Cancel,
        { employeeChoice(),
            { .input = Input::Shown,
                .key = "shift",
                .label = say("shift"),
                .hint = say("selectEmployeeFirst"),
                .member = "shift",
                .fromEmployee = FromEmployee::WhenChosenOrListed },
            day("date", say("date"), literal("DD/MM/YYYY"), QDate(2015, 8, 1)),
            { .input = Input::Shown,
                .key = "month",
                .label = say("month"),
                .hint = say("autoSelected"),
                .fill = Fill::Capitalised,
                .derive = Derive::MonthOf,
                .from = "date" },
            time("time_in", say("timeIn"), literal("09:00 AM"), Fill::ListedTime),
            time("time_out", say("timeOut"), literal("05:00 PM"), Fill::ListedTime),
            typed("note", say("note"), say("enterNote")) },
        { { Need::Employee, "employee", say("pleaseSelectAnEmployee") },
            { Need::Day, "date", say("pleaseSelectDate") },
            { Need::Text, "time_in", say("selectDate"), true },
            { Need::Text, "time_out", say("selectDate"), true },
            { Need::EmployeeMember, "shift_id", literal("This employee has no shift.") } },
        [](const FormValues& values, bool edit) {
            // Both dereferences rely on the checks listed just above: Need::Employee for the
            // chosen employee and Need::EmployeeMember for its "shift_id". Calling this before the
            // checks have passed, or dropping one of them, would dereference an empty value.
            return attendanceBody(
                { *employeeId(values), *values.employee->number("shift_id"), values.text("time_in"),
                    values.text("time_out"), values.day("date"), values.text("note") },
                edit);
        } };
    return spec;
}

ModuleSpec leaveTypes()
{
    // Shares the record layout, namedChecks() and namedFields() with departments, so a change to
    // any of these reaches both modules.
    ModuleSpec spec { ModuleId::LeaveTypes, "/leave-types", "leave-types", "LeaveTypeData", Encoding::Json,
        true, false, AfterWrite::Refresh, DeleteFlow::Repository, ListHeader::Search,
        "Failed to fetch leave types list", true, "Leave Type", namedRecord() };
    // Reset leaves the status to be chosen again.
    FormField status = statusChoice({ "Active", "Inactive" }, Fill::KeptStatus);
    // initialOnReset stays unset on purpose, unlike departments. The status check in namedChecks()
    // then makes the user choose again before saving.
    status.initial = "Active";
    // Only six texts are given, where other modules give seven or eight; the members left out keep
    // their defaults.
    spec.listTexts = { say("leaveType"), literal("Add Leave Type"), literal("No leave types found."),
        literal("Failed to load leave types: "), literal("You do not have permission to update Leave Type."),
        literal("You do not have permission to delete Leave Type.") };
    spec.writeWords = { "Creating...", "Updating...", "Leave Type created successfully",
        "Leave Type updated successfully", "Creation failed: ", "Update failed: " };
    spec.form = { literal("Add New Leave Type"), literal("Edit Leave Type"), EditReset::Cancel,
        { typed("name", say("name"), say("enterName")), status,
            typed("description", say("description"), say("enterDescription")) },
        namedChecks(say("pleaseEnterName")),
        [](const FormValues& values, bool edit) { return leaveTypeBody(namedFields(values), edit); } };
    return spec;
}

ModuleSpec leaveRequests()
{
    // "status" is text here, as for employees, while departments, designations, shifts and leave
    // types hold it as a number. That is why this form fills it with Fill::Lower and not
    // StatusOne.
    ModuleSpec spec { ModuleId::LeaveRequests, "/leaves", "leaves", "LeaveRequestData", Encoding::Json, true,
        false, AfterWrite::Refresh, DeleteFlow::Repository, ListHeader::Filters,
        "Failed to fetch leave requests list", true, "Leave Request",
        { { "id", K::Number }, { "business_id", K::Number }, { "branch_id", K::Any },
            { "employee_id", K::Number }, { "leave_type_id", K::Number }, { "department_id", K::Number },
            { "start_date", K::Text }, { "end_date", K::Text }, { "leave_duration", K::Number },
            { "month", K::Text }, { "status", K::Text }, { "description", K::Text },
            { "created_at", K::Text }, { "updated_at", K::Text }, { "employee", K::Ref },
            { "branch", K::Any }, { "leave_type", K::Ref }, { "department", K::Ref } } };
    // One text for both days, so the user reads the same message whichever of the two is missing.
    const ShownText leaveDates = literal("Please select the leave dates");
    spec.listTexts = { say("leaveList"), say("addLeave"), say("noLeaveRequestFound"), literal("Error: "),
        say("youDoNotHavePermissionToUpdateLeaveRequest"), say("youDoNotHavePermissionToDeleteLeaveRequest"),
        say("leave"), true };
    spec.writeWords
        = { "Submitting Leave Request...", "Updating Request...", "Leave Request created successfully",
              "Leave Request updated successfully", "Submission failed: ", "Update failed: " };
    // Department, duration and month are shown for information and are not passed to leaveBody();
    // the duration follows both days, the month only "start_date". The status choice has
    // lowerValues set, so its initial value is the lower-case "pending" although the word on show
    // is "Pending". Without lowerValues, as in departments, the initial value is written like the
    // word.
    spec.form = { literal("Add New Leave Request"), literal("Edit Leave Request"), EditReset::Cancel,
        { employeeChoice(),
            { .input = Input::Shown,
                .key = "department",
                .label = say("department"),
                .hint = say("autoSelected"),
                .fill = Fill::RefName,
                .fromEmployee = FromEmployee::WhenChosen },
            { .input = Input::ListChoice,
                .key = "leave_type",
                .label = say("leaveType"),
                .member = "leave_type_id",
                .fill = Fill::StoredId,
                .list = ModuleId::LeaveTypes,
                .listError = "Error loading leave types: " },
            day("start_date", say("startDate"), literal("DD/MM/YYYY"), QDate(2015, 8, 1)),
            day("end_date", say("endDate"), literal("DD/MM/YYYY"), QDate(2015, 8, 1)),
            { .input = Input::Shown,
                .key = "leave_duration",
                .label = say("leaveDuration"),
                .derive = Derive::DaysFromTo,
                .from = "start_date",
                .to = "end_date" },
            { .input = Input::Shown,
                .key = "month",
                .label = say("month"),
                .hint = say("autoSelected"),
                .derive = Derive::MonthOf,
                .from = "start_date" },
            { .input = Input::Choice,
                .key = "status",
                .label = say("status"),
                .fill = Fill::Lower,
                .words = { "Pending", "Approved", "Rejected" },
                .lowerValues = true,
                .initial = "pending",
                .initialOnReset = true },
            typed("description", say("note"), say("enterNote")) },
        { { Need::Employee, "employee", say("pleaseSelectAnEmployee") },
            { Need::Choice, "leave_type", say("pleaseSelectALeaveType") },
            { Need::Day, "start_date", leaveDates }, { Need::Day, "end_date", leaveDates } },
        [](const FormValues& values, bool edit) {
            // Needs the Employee and "leave_type" checks to have passed. The employee's id is
            // dereferenced directly, and a missing leave type would not stop here: an empty
            // QVariant converts to 0, which would be sent as if it were an id.
            return leaveBody(
                { *employeeId(values), JsonNumber::integer(values.choice("leave_type").toLongLong()),
                    values.day("start_date"), values.day("end_date"), values.text("description"),
                    values.choiceText("status") },
                edit);
        } };
    return spec;
}

ModuleSpec holidays()
{
    ModuleSpec spec { ModuleId::Holidays, "/holidays", "holidays", "HolidayData", Encoding::Json, true, false,
        AfterWrite::Refresh, DeleteFlow::Repository, ListHeader::Search, "Failed to fetch Holidays list",
        false, "Holiday",
        { { "id", K::Number }, { "business_id", K::Number }, { "branch_id", K::Number }, { "name", K::Text },
            { "start_date", K::Text }, { "end_date", K::Text }, { "description", K::Text },
            { "created_at", K::Text }, { "updated_at", K::Text }, { "branch", K::Ref } } };
    // The end day is tied to "start_date" twice: by this rule on the field and by the
    // Need::NotBefore check at the end of the list. Both name the start field by its key, so
    // renaming it means changing both.
    FormField end = day("end_date", say("endDate"), literal("DD/MM/YYYY"), QDate(2015, 8, 1));
    end.derive = Derive::NotBefore;
    end.from = "start_date";
    // A field may show a stored day that could not be read: it must be picked again.
    const ShownText validDays = say("pleaseSelectValidStartAndEndDates");
    spec.listTexts = { say("holidayList"), say("addHoliday"), say("noHolidayFound"),
        literal("Failed to load holidays: "), say("youDoNotHavePermissionToUpgradeHoliday"),
        literal("You do not have permission to delete Holiday.") };
    spec.writeWords = { "Creating Holiday...", "Updating Holiday...", "Holiday created successfully",
        "Holiday updated successfully", "Holiday creation failed: ", "Holiday update failed: " };
    // The order of the checks picks the message. An empty start day fails Need::Text and gets its
    // own text; "31/02/2025" is not empty but is no day, so it passes that and fails Need::Day.
    // The comparison comes last because it needs two readable days.
    spec.form = { literal("Add New Holiday"), literal("Edit Holiday"), EditReset::Cancel,
        { typed("name", say("name"), say("enterName")),
            day("start_date", say("startDate"), literal("DD/MM/YYYY"), QDate(2015, 8, 1)), end,
            typed("description", say("description"), say("enterDescription")) },
        { { Need::Text, "name", say("pleaseEnterName") },
            { Need::Text, "start_date", say("pleaseSelectStartDate") },
            { Need::Text, "end_date", say("pleaseEnterEndDate") }, { Need::Day, "start_date", validDays },
            { Need::Day, "end_date", validDays },
            { Need::NotBefore, "end_date", say("endDateBeforeStartDate"), false, "start_date" } },
        [](const FormValues& values, bool edit) {
            // Days are passed as read by values.day(), which the two Need::Day checks have already
            // required to be readable.
            return holidayBody({ values.text("name"), values.day("start_date"), values.day("end_date"),
                                   values.text("description") },
                edit);
        } };
    return spec;
}

ModuleSpec payroll()
{
    // The key "payemnt_year" is spelled this way in the record, the form field, the check and the
    // body function. The four must stay alike: correcting one alone would break the link to the
    // others without a compile error.
    ModuleSpec spec { ModuleId::Payroll, "/payrolls", "payrolls", "PayrollData", Encoding::Json, true, false,
        AfterWrite::Invalidate, DeleteFlow::Repository, ListHeader::Filters, "Failed to fetch payroll list",
        true, "Payroll",
        { { "id", K::Number }, { "business_id", K::Number }, { "branch_id", K::Any },
            { "employee_id", K::Number }, { "payment_type_id", K::Number }, { "month", K::Text },
            { "puid", K::Text }, { "date", K::Text }, { "amount", K::Number }, { "payemnt_year", K::Text },
            { "note", K::Text }, { "created_at", K::Text }, { "updated_at", K::Text }, { "employee", K::Ref },
            { "transactions", K::Transactions }, { "branch", K::Any } } };
    spec.listTexts = { say("payrollList"), literal("Add Payroll"), say("noPayrollFound"), literal("Error: "),
        say("youDoNotHaveUpdatePayroll"), say("youDoNotHavePermissionToDeletePayroll"), say("payrollRecord"),
        true };
    spec.writeWords = { "Creating Payroll...", "Updating Payroll...", "Payroll created successfully",
        "Payroll updated successfully", "Creation failed: ", "Update failed: " };
    // Years and months are given as a source (wordsFrom) and not as words, so the table, which is
    // built once, holds no list of years that could grow old. When the chosen employee has no
    // amount, "0" stands in. The payments field has its own kind of check, which carries no text
    // here.
    spec.form = { say("addNewPayroll"), say("editPayroll"), EditReset::Cancel,
        { employeeChoice(),
            { .input = Input::Choice,
                .key = "payemnt_year",
                .label = say("paymentYear"),
                .fill = Fill::Choice,
                .wordsFrom = Words::PayrollYears },
            { .input = Input::Choice,
                .key = "month",
                .label = say("month"),
                .fill = Fill::Capitalised,
                .wordsFrom = Words::Months },
            day("date", say("date"), literal("DD/MM/YYYY"), QDate(2015, 1, 1)),
            // Only choosing an employee sets the amount: an edited payroll keeps its stored one.
            { .input = Input::Shown,
                .key = "amount",
                .label = say("totalSalaryAmount"),
                .hint = say("selectEmployeeFirst"),
                .fill = Fill::Number,
                .fromEmployee = FromEmployee::WhenChosen,
                .employeeLacks = "0" },
            { .input = Input::Payments, .key = "payments", .label = {}, .member = "amount" },
            typed("note", say("note"), say("enterNote")) },
        { { Need::Employee, "employee", say("pleaseSelectAnEmployee") },
            { Need::Choice, "payemnt_year", say("pleaseSelectPaymentYear") },
            { Need::Choice, "month", say("pleaseSelectAnMonth") },
            { Need::Day, "date", say("pleaseEnterADate") }, { Need::Payments, "payments" } },
        [](const FormValues& values, bool edit) {
            // The amount is read from the shown field, so it is the employee's salary after a
            // choice and the stored amount on an untouched edit. As in attendance, the employee's
            // id is dereferenced and needs the Need::Employee check first.
            return payrollBody(
                { *employeeId(values), values.payments, values.choiceText("month"), values.day("date"),
                    values.text("amount"), values.choiceText("payemnt_year"), values.text("note") },
                edit);
        } };
    return spec;
}

// The order must be that of the ModuleId values, because module() uses the id as the index. A new
// module goes at the position of its enum value; anywhere else, ids would silently open the wrong
// module.
std::vector<ModuleSpec> buildTable()
{
    return { departments(), designations(), shifts(), employees(), attendance(), leaveTypes(),
        leaveRequests(), holidays(), payroll() };
}

const std::vector<ModuleSpec>& table()
{
    // A static inside the function is built on the first call, once, even if several threads
    // arrive together. The vector is const and never changes afterwards, so references given out
    // by module() stay valid until the program ends.
    static const std::vector<ModuleSpec> modules = buildTable();
    return modules;
}

} // namespace

std::optional<qint64> FormValues::chosenId(const char* key) const
{
    // The test comes before the conversion because toLongLong() turns an empty QVariant into 0,
    // which could not be told from a real id. No choice gives none; a choice of 12 gives 12.
    const QVariant value = choice(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toLongLong();
}

// Looks through the fields in form order and returns the first match, so keys should be unique
// within a form. The pointer leads into this FormSpec's own list: do not keep it longer than the
// spec. An unknown key gives nullptr, which the caller has to test.
const FormField* FormSpec::field(std::string_view key) const
{
    for (const FormField& entry : fields) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

QString ModuleSpec::right(std::string_view action) const
{
    // Joins the module's key and the action with a dot: "leaves" and "read" give "leaves.read".
    // The sizes are passed because a string_view need not end in a zero.
    return QString::fromLatin1(rightKey.data(), qsizetype(rightKey.size())) + u'.'
        + QString::fromLatin1(action.data(), qsizetype(action.size()));
}

QString ModuleSpec::fetchError(int status) const
{
    QString text = QString::fromLatin1(fetchFailed.data(), qsizetype(fetchFailed.size()));
    // The status is added only for modules that ask for it: "Failed to fetch payroll list" with
    // 500 becomes "Failed to fetch payroll list. Status: 500". For the others the status is
    // ignored.
    if (statusInFetchError)
        text += QStringLiteral(". Status: ") + QString::number(status);
    return text;
}

// The position follows the order in which the module's builder lists its record fields, so it is
// valid for this module only. An unknown key gives -1, which must be tested before it is used as
// an index.
int ModuleSpec::fieldIndex(std::string_view key) const
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].key == key)
            return int(i);
    }
    return -1;
}

const ModuleSpec& module(ModuleId id)
{
    // The index is not checked: the id must be one of the enum's values with an entry in
    // buildTable(). The reference stays valid for the rest of the run.
    return table()[std::size_t(id)];
}

const std::array<ModuleId, kModuleCount>& allModules()
{
    // Listed in the same order as buildTable(). If kModuleCount grows and an id is not added here,
    // the array still compiles and its last place holds the enum value 0, so update both lists
    // together. One id too many does not compile.
    static const std::array<ModuleId, kModuleCount> ids { ModuleId::Departments, ModuleId::Designations,
        ModuleId::Shifts, ModuleId::Employees, ModuleId::Attendance, ModuleId::LeaveTypes,
        ModuleId::LeaveRequests, ModuleId::Holidays, ModuleId::Payroll };
    return ids;
}

} // namespace orvella::hrm
