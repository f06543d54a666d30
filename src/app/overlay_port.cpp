#include "app/overlay_port.h"

#include "core/ui/loading_overlay.h"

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

} // namespace orvella::app
