/*
 * Looks up the snack bar host of the context's window and passes the message on, giving up quietly
 * when there is none.
 */
#include "core/ui/tolvane_custom_snack_bar.h"

#include "core/ui/snack_bar_host.h"

#include <QDebug>
#include <QWidget>

#include <exception>

namespace orvella::ui {

void TolvaneCustomSnackBar::show(const QWidget* context, bool success, const QString& message) noexcept
{
    if (!context)
        return;
    // The method is noexcept, so an exception that got out would end the program; it is logged
    // instead.
    try {
        SnackBarHost* host = SnackBarHost::of(context);
        if (!host || !host->window())
            return;
        host->show(success, message);
    } catch (const std::exception& error) {
        qDebug().noquote() << "TolvaneCustomSnackBar suppressed error: " << error.what();
    } catch (...) {
        qDebug().noquote() << "TolvaneCustomSnackBar suppressed error: unknown";
    }
}

} // namespace orvella::ui
