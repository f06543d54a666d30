#pragma once

#include <QCoroTask>

#include <functional>

class QWidget;

namespace orvella {
class ReportScreenFrame;
namespace state {
class ProviderContainer;
}
} // namespace orvella

namespace orvella::reports {

// Opens an entry's add form over screen (the placeholder page without one) and, once the form
// saved and the screen is still there, asks for the screen's period again.
QCoro::Task<void> addEntryAndRefresh(ReportScreenFrame* screen, state::ProviderContainer& container,
                                     std::function<QWidget*()> form, std::function<QWidget*()> placeholder);

} // namespace orvella::reports
