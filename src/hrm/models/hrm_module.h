#pragma once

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

// How a write's body travels.
enum class Encoding { Json, Form, Multipart };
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

    QString right(std::string_view action) const;
    QString pathText() const { return QString::fromLatin1(path.data(), qsizetype(path.size())); }
    QString fetchError(int status) const;
    // The index of key in fields, -1 when the record has no such member.
    int fieldIndex(std::string_view key) const;
};

const ModuleSpec& module(ModuleId id);
const std::array<ModuleId, kModuleCount>& allModules();

} // namespace orvella::hrm
