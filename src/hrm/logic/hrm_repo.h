#pragma once

#include "core/crud/write_feedback.h"
#include "core/crud/write_report.h"
#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/net/multipart.h"
#include "core/net/url_query.h"
#include "core/runtime/core_fwd.h"
#include "hrm/logic/hrm_module.h"
#include "hrm/logic/hrm_record.h"

#include <QCoroTask>
#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace orvella::hrm {

// What the forms collect, one struct per module. Days are calendar dates; times are the
// form's "h:mm AM" texts.
struct NamedFields { // departments, designations, leave types
    QString name;
    QString description;
    bool active = true;
    // Leave types: a stored status other than 1 or 0 that the form left as it was; sent as is.
    std::optional<JsonNumber> keptStatus;
};
struct ShiftFields {
    QString name;
    QString start;
    QString end;
    bool hasBreak = false;
    QString breakStart; // empty: not given
    QString breakEnd;
    bool active = true;
};
struct EmployeeFields {
    QString name;
    std::optional<qint64> designationId;
    std::optional<qint64> departmentId;
    std::optional<qint64> shiftId;
    QString amount;
    QString phone;
    QString email;
    QString gender;
    QString country;
    QString birthDate; // "dd/MM/yyyy" as the field shows it
    QString joinDate;
    QString status;
    QString imagePath; // empty: no picture chosen
};
struct AttendanceFields {
    JsonNumber employeeId;
    JsonNumber shiftId;
    QString timeIn;
    QString timeOut;
    QDate day;
    QString note;
};
struct LeaveFields {
    JsonNumber employeeId;
    JsonNumber leaveTypeId;
    QDate start;
    QDate end;
    QString description;
    QString status = QStringLiteral("pending");
};
struct HolidayFields {
    QString name;
    QDate start;
    QDate end;
    QString description;
};
struct PayrollFields {
    JsonNumber employeeId;
    Json payments = Json::array(); // the payment rows' maps, in order
    QString month; // "March" as chosen; sent lower-cased
    QDate day;
    QString amount;
    QString year;
    QString note;
};

// The bodies of every module, for the requests and for tests. edit adds "_method": "put" first.
BodyResult departmentBody(const NamedFields& fields, bool edit);
BodyResult designationBody(const NamedFields& fields, bool edit);
BodyResult leaveTypeBody(const NamedFields& fields, bool edit);
BodyResult shiftBody(const ShiftFields& fields, bool edit);
BodyResult employeeBody(const EmployeeFields& fields, bool edit);
BodyResult attendanceBody(const AttendanceFields& fields, bool edit);
BodyResult leaveBody(const LeaveFields& fields, bool edit);
BodyResult holidayBody(const HolidayFields& fields, bool edit);
// Refuses rows whose amounts do not add up to the amount.
BodyResult payrollBody(const PayrollFields& fields, bool edit);

// The texts each module's create and update report with.
crud::WriteTexts writeTexts(ModuleId module, crud::WriteKind kind);

// The server calls of the nine resources. Holds nothing; each call makes its own client. No
// call names a permission: the screens check the rights. Writes report through the page's
// feedback and never throw.
class HrmRepo final {
public:
    using Feedback = std::shared_ptr<crud::WriteFeedback>;

    // GET the module's path. Another status than 200 throws ApiError with the module's fetch
    // text; an answer of another shape throws JsonError.
    QCoro::Task<HrmListModel> fetchList(ClientSession& session, ModuleId module) const;

    // POST the body to the path (create) or to "<path>/<id>" (update). Success refreshes or
    // invalidates the module's list (and closes the form).
    QCoro::Task<bool> save(Feedback feedback, state::ProviderContainer& container, ModuleId module,
        std::optional<QString> id, WriteBody body) const;

    // DELETE "<path>/<id>" with the module's flow; true on 200, after which the list is
    // refreshed or invalidated.
    QCoro::Task<bool> remove(
        Feedback feedback, state::ProviderContainer& container, ModuleId module, QString id) const;
};

// Drops or re-reads the module's list as its writes do.
void afterWrite(state::ProviderContainer& container, ModuleId module);

} // namespace orvella::hrm
