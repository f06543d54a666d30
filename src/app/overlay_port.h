#pragma once

#include "core/crud/loading_overlay_port.h"
#include "core/documents/document_feedback.h"
#include "core/runtime/core_fwd.h"

#include <QPointer>
#include <QWidget>

#include <chrono>

namespace orvella::ui {
class LoadingOverlay;
}

namespace orvella::app {

// Lets repositories and the document flows drive the one loading overlay of the root view.
class OverlayPort final : public crud::LoadingOverlayPort, public DocumentFeedback
{
public:
    // "Saved to <path>" stays this long, as a snack bar of window with "Open Folder" when
    // an opener is given.
    static constexpr std::chrono::milliseconds kSavedDuration{8000};

    explicit OverlayPort(ui::LoadingOverlay& overlay, QWidget* window = nullptr, FileOpener* opener = nullptr)
        : m_overlay(overlay)
        , m_window(window)
        , m_opener(opener)
    {
    }
    void showBusy(const QString& status) override;
    void dismissBusy() override;
    void showOverlayNotice(bool success, const QString& text) override;
    bool isBusy() const override;

    void showStatus(const QString& text) override { showBusy(text); }
    void showSuccess(const QString& text) override { showOverlayNotice(true, text); }
    void showError(const QString& text) override { showOverlayNotice(false, text); }
    void dismiss() override { dismissBusy(); }
    void showSaved(const QString& path) override;

private:
    ui::LoadingOverlay& m_overlay;
    QPointer<QWidget> m_window;
    FileOpener* m_opener;
};

} // namespace orvella::app
