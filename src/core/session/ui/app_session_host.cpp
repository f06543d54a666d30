/*
 * Carries the session's screen effects to the frame queue, navigator, shell and overlay. The
 * objects passed in are held as QPointers, so they may be destroyed before this host: notices and
 * queued tasks are then dropped, while navigation throws so that the caller learns of it.
 */
#include "core/session/ui/app_session_host.h"

#include "core/navigation/frame_scheduler.h"
#include "core/navigation/instance_registry.h"
#include "core/navigation/main_home_controller.h"
#include "core/navigation/navigator.h"
#include "core/ui/loading_overlay.h"

#include <stdexcept>

namespace orvella {

AppSessionHost::AppSessionHost(navigation::FrameScheduler& frames, navigation::Navigator& root,
                               ui::LoadingOverlay& overlay)
    : m_frames(&frames)
    , m_root(&root)
    , m_overlay(&overlay)
{
}

// Without a scheduler the task is discarded and not run immediately, so callers cannot rely on it
// having run.
void AppSessionHost::afterNextFrame(std::function<void()> task)
{
    if (m_frames)
        m_frames->addPostFrameCallback(std::move(task));
}

// Both checks come before the stack is changed, so either throw leaves the current pages in place.
void AppSessionHost::replaceStackWithRoute(const QString& route)
{
    if (!m_root)
        throw std::runtime_error("The root navigator is gone");
    if (!m_root->hasRoute(route))
        throw std::runtime_error("The root navigator has no route " + route.toStdString());
    // The result of the new route is of no interest here. The page comes in by value, fading.
    m_root->replaceAllFadingIn(route);
}

void AppSessionHost::resetShellController()
{
    // Looked up on each call, so a controller registered or replaced later is found; without one
    // nothing happens.
    if (auto* controller = navigation::InstanceRegistry::global().find<navigation::MainHomeController>())
        controller->resetNavigation();
}

void AppSessionHost::showErrorNotice(const QString& text)
{
    if (m_overlay)
        m_overlay->showError(text);
}

void AppSessionHost::showSuccessNotice(const QString& text)
{
    if (m_overlay)
        m_overlay->showSuccess(text);
}

} // namespace orvella
