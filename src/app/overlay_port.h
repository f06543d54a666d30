#pragma once

#include "catalogue/common/loading_overlay_port.h"

namespace orvella::ui {
class LoadingOverlay;
}

namespace orvella::app {

// Lets repositories drive the one loading overlay of the root view.
class OverlayPort final : public catalogue::LoadingOverlayPort
{
public:
    explicit OverlayPort(ui::LoadingOverlay& overlay)
        : m_overlay(overlay)
    {
    }
    void showBusy(const QString& status) override;
    void dismissBusy() override;
    void showOverlayNotice(bool success, const QString& text) override;

private:
    ui::LoadingOverlay& m_overlay;
};

} // namespace orvella::app
