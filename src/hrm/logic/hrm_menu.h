#pragma once

#include "hrm/logic/hrm_module.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The entries of the human-resources menu, by the user's rights.
namespace orvella::hrm {

enum class HrmReport { Attendance, Payroll, Leave };

// The right that opens each report, in the menu and in the business reports menu alike.
QString reportRight(HrmReport report);

struct MenuEntry {
    QString title; // a message key
    QString icon; // asset path
    std::optional<ModuleId> module; // the list it opens
    std::optional<HrmReport> report; // or the report
    QList<MenuEntry> children; // a group
};

// Eight module rows (the leave group holding leave types and leave requests) for everyone:
// the list pages check their own rights. Then the Reports group, only with at least one
// report right, holding the reports whose right the user has, in the order attendance,
// payroll, leave.
QList<MenuEntry> hrmMenu(const std::function<bool(const QString&)>& hasRight);

} // namespace orvella::hrm
