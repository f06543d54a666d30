/*
 * Builds the human-resources menu as a tree: fixed module rows first, then a reports group
 * filtered by the caller's hasRight. The filter asks reportRight for the name of each report's
 * right, so a change to a right's text belongs there and nowhere else here. Module rows are added
 * without asking hasRight.
 */
#include "hrm/logic/hrm_menu.h"

namespace orvella::hrm {

QString reportRight(HrmReport report)
{
    switch (report) {
    case HrmReport::Attendance:
        return QStringLiteral("attendance-reports.read");
    case HrmReport::Payroll:
        return QStringLiteral("payroll-reports.read");
    case HrmReport::Leave:
        break;
    }
    return QStringLiteral("leave-reports.read");
}

QList<MenuEntry> hrmMenu(const std::function<bool(const QString&)>& hasRight)
{
    auto entry = [](const char* title, const char* icon, ModuleId module) {
        MenuEntry e;
        e.title = QString::fromLatin1(title);
        e.icon = QString::fromLatin1(icon);
        e.module = module;
        return e;
    };
    QList<MenuEntry> menu;
    menu << entry("department", ":/hrm/depertment.svg", ModuleId::Departments)
         << entry("designation", ":/hrm/designation.svg", ModuleId::Designations)
         << entry("shift", ":/hrm/shift.svg", ModuleId::Shifts)
         << entry("employee", ":/hrm/employee.svg", ModuleId::Employees);
    // The group row opens nothing itself: module and report stay unset, and only its two children
    // carry a module.
    MenuEntry leave;
    leave.title = QStringLiteral("leaveRequest");
    leave.icon = QStringLiteral(":/hrm/leave.svg");
    leave.children << entry("leaveType", "", ModuleId::LeaveTypes)
                   << entry("leave", "", ModuleId::LeaveRequests);
    menu << leave << entry("holiday", ":/hrm/holiday.svg", ModuleId::Holidays)
         << entry("attendance", ":/hrm/attendence.svg", ModuleId::Attendance)
         << entry("payroll", ":/hrm/payroll.svg", ModuleId::Payroll);

    MenuEntry reports;
    reports.title = QStringLiteral("reports");
    reports.icon = QStringLiteral(":/hrm/reports.svg");
    const std::pair<HrmReport, const char*> order[] = { { HrmReport::Attendance, "attendance" },
        { HrmReport::Payroll, "payroll" }, { HrmReport::Leave, "leave" } };
    for (const auto& [report, title] : order) {
        // Skipping keeps the array's order: a user with the payroll and leave rights gets those
        // two, payroll first.
        if (!hasRight(reportRight(report)))
            continue;
        MenuEntry e;
        e.title = QString::fromLatin1(title);
        e.report = report;
        reports.children << e;
    }
    // Without this test a user with no report right would see a Reports group with nothing in it.
    if (!reports.children.isEmpty())
        menu << reports;
    return menu;
}

} // namespace orvella::hrm
