#pragma once

#include "core/crud/loading_overlay_port.h"

#include <QString>

namespace orvella::crud {

// The busy state of the loading overlay for one request: shown when made with a status (or left
// to the caller who showed it), dismissed once, when the answer arrives or the request fails,
// whichever comes first. overlay may be null: nothing is shown then.
class BusyOverlay final {
public:
    explicit BusyOverlay(LoadingOverlayPort* overlay)
        : m_overlay(overlay)
    {
    }
    BusyOverlay(LoadingOverlayPort* overlay, const QString& status)
        : m_overlay(overlay)
    {
        if (m_overlay)
            m_overlay->showBusy(status);
    }

    void dismiss()
    {
        if (m_overlay && !m_dismissed)
            m_overlay->dismissBusy();
        m_dismissed = true;
    }

private:
    LoadingOverlayPort* m_overlay;
    bool m_dismissed = false;
};

} // namespace orvella::crud
