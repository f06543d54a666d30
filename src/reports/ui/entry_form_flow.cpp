/*
 * Runs the add form as a coroutine, suspended in openForm until the outcome of the form is known.
 */
#include "reports/ui/entry_form_flow.h"

#include "core/report/ui/entry_report_parts.h"
#include "core/report/ui/report_screen_frame.h"

#include <QPointer>

namespace orvella::reports {

QCoro::Task<void> addEntryAndRefresh(ReportScreenFrame* screen, state::ProviderContainer& container,
                                     std::function<QWidget*()> form, std::function<QWidget*()> placeholder)
{
    // The screen can be destroyed while the form is open, so the guarded pointer is tested after
    // co_await.
    QPointer<ReportScreenFrame> self(screen);
    const bool saved = co_await entry_report::openForm(screen, container, std::move(form), std::move(placeholder));
    if (self && saved)
        screen->refreshPeriod();
}

} // namespace orvella::reports
