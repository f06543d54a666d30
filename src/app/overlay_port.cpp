/*
 * Passes busy states and notices on to the loading overlay, but announces a saved file in a snack
 * bar of the window. Without a window or a snack bar host, that announcement falls back to the
 * overlay's success notice.
 */
#include "app/overlay_port.h"

#include "core/platform/file_opener.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/snack_bar_host.h"

#include <QFileInfo>

namespace orvella::app {

void OverlayPort::showBusy(const QString& status)
{
    m_overlay.show(status);
}

void OverlayPort::dismissBusy()
{
    m_overlay.dismiss();
}

void OverlayPort::showOverlayNotice(bool success, const QString& text)
{
    if (success)
        m_overlay.showSuccess(text);
    else
        m_overlay.showError(text);
}

bool OverlayPort::isBusy() const
{
    return m_overlay.isBusy();
}

void OverlayPort::showSaved(const QString& path)
{
    const QString text = QStringLiteral("Saved to ") + QDir::toNativeSeparators(path);
    ui::SnackBarHost* host = m_window ? ui::SnackBarHost::of(m_window) : nullptr;
    if (!host) {
        showSuccess(text);
        return;
    }
    ui::SnackBarHost::Action action;
    if (m_opener) {
        action.label = QStringLiteral("Open Folder");
        // The button is pressed after this method has returned, so the action keeps its own copy
        // of the folder and a guarded pointer to the opener.
        action.run = [opener = QPointer<FileOpener>(m_opener), folder = QFileInfo(path).absolutePath()] {
            if (opener)
                opener->openFolder(folder);
        };
    }
    host->show(true, text, std::move(action), kSavedDuration);
}

} // namespace orvella::app
