/*
 * Describes the HR modules as data: one table row per module holds its path, body encoding,
 * behaviour after a write, delete flow, messages and record members with their kinds. The table is
 * built once, on the first call that needs it, and module hands out references into it by the
 * enum's value. ModuleSpec's methods then derive right names, fetch errors and member positions
 * from a row. Row order, the ModuleId values and the list in allModules therefore have to be kept
 * in step.
 */
#include "hrm/models/hrm_module.h"

namespace orvella::hrm {

namespace {

using K = FieldKind;

// Shared by departments and leave types, so a change here alters both. Positions count as well as
// keys: fieldIndex reports where a key stands in this list.
std::vector<FieldSpec> namedRecord()
{
    return { { "id", K::Number }, { "business_id", K::Number }, { "name", K::Text },
        { "description", K::Text }, { "status", K::Number }, { "created_at", K::Text },
        { "updated_at", K::Text } };
}

// Rows must be pushed in the order of the ModuleId values, since module indexes by that value and
// does not compare the id stored in the row. The values in a row are positional too, and
// neighbouring flags can be swapped without a compile error.
std::vector<ModuleSpec> buildTable()
{
    std::vector<ModuleSpec> table;
    // The third text is singular here, whereas in the other rows it equals the path without its
    // slash.
    table.push_back({ ModuleId::Departments, "/departments", "department", "DepartmentData", Encoding::Json,
        true, false, AfterWrite::Refresh, DeleteFlow::Screen, ListHeader::Search,
        "Failed to fetch Department list", false, "Department", namedRecord() });
    // Has its own member list because name comes before business_id, unlike in namedRecord; the
    // keys themselves are the same.
    table.push_back({ ModuleId::Designations, "/designations", "designations", "DesignationData",
        Encoding::Json, true, false, AfterWrite::Refresh, DeleteFlow::Screen, ListHeader::Search,
        "Failed to fetch Designation list", false, "Designation",
        { { "id", K::Number }, { "name", K::Text }, { "business_id", K::Number }, { "description", K::Text },
            { "status", K::Number }, { "created_at", K::Text }, { "updated_at", K::Text } } });
    // The one module whose body travels as form fields. Its break_status is declared as text while
    // status is a number.
    table.push_back({ ModuleId::Shifts, "/shifts", "shifts", "ShiftData", Encoding::Form, true, false,
        AfterWrite::Refresh, DeleteFlow::Screen, ListHeader::Search, "Failed to fetch Shift list", false,
        "Shift",
        { { "id", K::Number }, { "name", K::Text }, { "business_id", K::Number }, { "start_time", K::Text },
            { "end_time", K::Text }, { "start_break_time", K::Text }, { "end_break_time", K::Text },
            { "break_time", K::Text }, { "break_status", K::Text }, { "status", K::Number },
            { "created_at", K::Text }, { "updated_at", K::Text } } });
    // The one multipart module, the encoding that has room for a file part. Its status is declared
    // as text, not as the number departments use, which is why isActive in the rules accepts both
    // forms.
    table.push_back({ ModuleId::Employees, "/employees", "employees", "EmployeeData", Encoding::Multipart,
        true, true, AfterWrite::Invalidate, DeleteFlow::Screen, ListHeader::Search,
        "Failed to fetch Employee list", false, "Employee",
        { { "id", K::Number }, { "name", K::Text }, { "business_id", K::Number }, { "branch_id", K::Number },
            { "designation_id", K::Number }, { "department_id", K::Number }, { "shift_id", K::Number },
            { "amount", K::Number }, { "image", K::Any }, { "phone", K::Text }, { "email", K::Text },
            { "gender", K::Text }, { "country", K::Text }, { "birth_date", K::Text },
            { "join_date", K::Text }, { "status", K::Text }, { "created_at", K::Text },
            { "updated_at", K::Text }, { "department", K::Ref }, { "designation", K::Ref },
            { "shift", K::Ref }, { "branch", K::Ref } } });
    // The rules' filters look up employee, date, time_in, time_out and month by these keys;
    // renaming one here would turn its index into -1 there without an error.
    table.push_back({ ModuleId::Attendance, "/attendances", "attendances", "AttendanceData", Encoding::Json,
        true, false, AfterWrite::Invalidate, DeleteFlow::Repository, ListHeader::Filters,
        "Failed to fetch attendance list", true, "Attendance",
        { { "id", K::Number }, { "business_id", K::Number }, { "branch_id", K::Any },
            { "employee_id", K::Number }, { "shift_id", K::Number }, { "time_in", K::Text },
            { "time_out", K::Text }, { "date", K::Text }, { "duration", K::Text }, { "month", K::Text },
            { "note", K::Text }, { "created_at", K::Text }, { "updated_at", K::Text }, { "employee", K::Ref },
            { "shift", K::Ref } } });
    table.push_back({ ModuleId::LeaveTypes, "/leave-types", "leave-types", "LeaveTypeData", Encoding::Json,
        true, false, AfterWrite::Refresh, DeleteFlow::Repository, ListHeader::Search,
        "Failed to fetch leave types list", true, "Leave Type", namedRecord() });
    // Status is text here, the word that leaveStatusColour compares. There is no "date" member,
    // only start_date and end_date, so a lookup of "date" gives -1.
    table.push_back({ ModuleId::LeaveRequests, "/leaves", "leaves", "LeaveRequestData", Encoding::Json, true,
        false, AfterWrite::Refresh, DeleteFlow::Repository, ListHeader::Filters,
        "Failed to fetch leave requests list", true, "Leave Request",
        { { "id", K::Number }, { "business_id", K::Number }, { "branch_id", K::Any },
            { "employee_id", K::Number }, { "leave_type_id", K::Number }, { "department_id", K::Number },
            { "start_date", K::Text }, { "end_date", K::Text }, { "leave_duration", K::Number },
            { "month", K::Text }, { "status", K::Text }, { "description", K::Text },
            { "created_at", K::Text }, { "updated_at", K::Text }, { "employee", K::Ref },
            { "branch", K::Any }, { "leave_type", K::Ref }, { "department", K::Ref } } });
    // Here branch is declared as a reference, and the holiday search reads its name; leave
    // requests and payroll declare theirs as K::Any.
    table.push_back({ ModuleId::Holidays, "/holidays", "holidays", "HolidayData", Encoding::Json, true, false,
        AfterWrite::Refresh, DeleteFlow::Repository, ListHeader::Search, "Failed to fetch Holidays list",
        false, "Holiday",
        { { "id", K::Number }, { "business_id", K::Number }, { "branch_id", K::Number }, { "name", K::Text },
            { "start_date", K::Text }, { "end_date", K::Text }, { "description", K::Text },
            { "created_at", K::Text }, { "updated_at", K::Text }, { "branch", K::Ref } } });
    // The only row with a member of kind Transactions, the payment rows from which the rules build
    // payment names and the summary.
    table.push_back({ ModuleId::Payroll, "/payrolls", "payrolls", "PayrollData", Encoding::Json, true, false,
        AfterWrite::Invalidate, DeleteFlow::Repository, ListHeader::Filters, "Failed to fetch payroll list",
        true, "Payroll",
        { { "id", K::Number }, { "business_id", K::Number }, { "branch_id", K::Any },
            { "employee_id", K::Number }, { "payment_type_id", K::Number }, { "month", K::Text },
            { "puid", K::Text }, { "date", K::Text }, { "amount", K::Number }, { "payemnt_year", K::Text },
            { "note", K::Text }, { "created_at", K::Text }, { "updated_at", K::Text }, { "employee", K::Ref },
            { "transactions", K::Transactions }, { "branch", K::Any } } });
    return table;
}

const std::vector<ModuleSpec>& table()
{
    // A function-local static is initialised once, even with several threads calling, and is not
    // changed afterwards, so references into it stay valid while the program runs.
    static const std::vector<ModuleSpec> modules = buildTable();
    return modules;
}

} // namespace

// Joins the module's key and the action with a dot: key "shifts" and action "read" would give
// "shifts.read". Lengths are passed along because a string_view need not end in a null character.
QString ModuleSpec::right(std::string_view action) const
{
    return QString::fromLatin1(rightKey.data(), qsizetype(rightKey.size())) + u'.'
        + QString::fromLatin1(action.data(), qsizetype(action.size()));
}

QString ModuleSpec::fetchError(int status) const
{
    QString text = QString::fromLatin1(fetchFailed.data(), qsizetype(fetchFailed.size()));
    // For a module with this flag, status 500 appends ". Status: 500"; for the others the status
    // is dropped.
    if (statusInFetchError)
        text += QStringLiteral(". Status: ") + QString::number(status);
    return text;
}

// Compares keys exactly, case included, and returns the first match: in namedRecord "id" is 0 and
// "status" is 4. An unknown key gives -1, so check the result before using it as an index. The
// scan is linear, so look a position up once rather than for each record.
int ModuleSpec::fieldIndex(std::string_view key) const
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].key == key)
            return int(i);
    }
    return -1;
}

// The index is not range-checked; the id has to be one of the enumerators that have a row.
const ModuleSpec& module(ModuleId id)
{
    return table()[std::size_t(id)];
}

const std::array<ModuleId, kModuleCount>& allModules()
{
    // A new module needs an entry here as well as a row in buildTable. If kModuleCount grows
    // without one, the spare slot is filled with the enum's value 0 and that module is visited
    // twice.
    static const std::array<ModuleId, kModuleCount> ids { ModuleId::Departments, ModuleId::Designations,
        ModuleId::Shifts, ModuleId::Employees, ModuleId::Attendance, ModuleId::LeaveTypes,
        ModuleId::LeaveRequests, ModuleId::Holidays, ModuleId::Payroll };
    return ids;
}

} // namespace orvella::hrm
