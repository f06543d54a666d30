#pragma once

#include "core/session/session_host.h"

#include <QPointer>

namespace orvella {

namespace navigation {
class FrameScheduler;
class Navigator;
} // namespace navigation
namespace ui {
class LoadingOverlay;
} // namespace ui

// The session host of the running application: the after-frame queue, the root navigator,
// the shell controller of the instance registry and the global loading overlay's notices.
class AppSessionHost final : public SessionHost
{
public:
    AppSessionHost(navigation::FrameScheduler& frames, navigation::Navigator& root, ui::LoadingOverlay& overlay);

    void afterNextFrame(std::function<void()> task) override;
    // Throws std::runtime_error when the root navigator is gone or does not know the route.
    void replaceStackWithRoute(const QString& route) override;
    void resetShellController() override;
    void showErrorNotice(const QString& text) override;
    void showSuccessNotice(const QString& text) override;

private:
    QPointer<navigation::FrameScheduler> m_frames;
    QPointer<navigation::Navigator> m_root;
    QPointer<ui::LoadingOverlay> m_overlay;
};

} // namespace orvella
