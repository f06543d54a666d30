#pragma once

#include "hrm/logic/hrm_menu.h"
#include "hrm/logic/hrm_module.h"

class QWidget;

namespace orvella::state {
class ProviderContainer;
}

// What the composition root makes of human resources.
namespace orvella::hrm {

// The menu of route "/hrm".
QWidget* makeHrmScreen(state::ProviderContainer& container);
// One module's list page (it opens its own forms).
QWidget* makeHrmList(state::ProviderContainer& container, ModuleId module);
// The three reports, for this menu and the business reports menu, which offers each under the
// same right (reportRight).
QWidget* makeHrmReport(state::ProviderContainer& container, HrmReport report);
QWidget* makeAttendanceReports(state::ProviderContainer& container);
QWidget* makePayrollReports(state::ProviderContainer& container);
QWidget* makeLeaveReports(state::ProviderContainer& container);

} // namespace orvella::hrm
