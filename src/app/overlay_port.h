#pragma once

#include "core/crud/loading_overlay_port.h"
#include "core/documents/document_feedback.h"

namespace orvella::ui {
class LoadingOverlay;
}

namespace orvella::app {

// Lets repositories and the document flows drive the one loading overlay of the root view.
class OverlayPort final : public crud::LoadingOverlayPort, public DocumentFeedback
{
public:
    explicit OverlayPort(ui::LoadingOverlay& overlay)
        : m_overlay(overlay)
    {
    }
    void showBusy(const QString& status) override;
    void dismissBusy() override;
    void showOverlayNotice(bool success, const QString& text) override;

    void showStatus(const QString& text) override { showBusy(text); }
    void showSuccess(const QString& text) override { showOverlayNotice(true, text); }
    void showError(const QString& text) override { showOverlayNotice(false, text); }
    void dismiss() override { dismissBusy(); }

private:
    ui::LoadingOverlay& m_overlay;
};

} // namespace orvella::app
