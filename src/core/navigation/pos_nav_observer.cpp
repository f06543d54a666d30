/*
 * Turns the nested navigator's stack events into title and back-button changes on the controller.
 * Handlers that need a route's name copy it at once, because the route may be gone when the queued
 * callback runs. The callback goes to the scheduler with the controller as its context, and a
 * handler does nothing once the controller or the scheduler has been destroyed.
 */
#include "core/navigation/pos_nav_observer.h"

#include "core/navigation/frame_scheduler.h"
#include "core/navigation/main_home_controller.h"
#include "core/navigation/navigator.h"
#include "core/navigation/route.h"

namespace orvella::navigation {

namespace {

// Also false while no navigator holds the key, so callers treat a missing navigator like one at
// its root.
bool nestedCanPop(const MainHomeController& controller)
{
    const Navigator* nested = controller.navigatorKey().currentState();
    return nested && nested->canPop();
}

} // namespace

PosNavObserver::PosNavObserver(MainHomeController& controller, FrameScheduler& scheduler)
    : m_controller(&controller)
    , m_scheduler(&scheduler)
{
}

PosNavObserver::~PosNavObserver() = default;

void PosNavObserver::didPush(const Route& route, const Route* previousRoute)
{
    if (!previousRoute || !m_scheduler || !m_controller)
        return; // the navigator's first route
    // A route lies below the new one here, so the back button goes on without asking the
    // navigator. A route without a name leaves the title as it was.
    m_scheduler->addPostFrameCallback(m_controller, [controller = m_controller, name = route.name()] {
        controller->setShowBackButton(true);
        if (!name.isEmpty())
            controller->setCurrentTitle(name);
    });
}

void PosNavObserver::didPop(const Route&, const Route* previousRoute)
{
    if (!m_scheduler || !m_controller)
        return;
    // No route below and a route without a name both end up as an empty string, which never
    // replaces the title.
    const QString previousName = previousRoute ? previousRoute->name() : QString();
    m_scheduler->addPostFrameCallback(m_controller, [controller = m_controller, previousName] {
        controller->handleRoutePop();
        // With pages still left to pop, the title is the name of the route now on top. At the root
        // of section 0 the default title returns and the shell's refresh runs if one is set.
        if (nestedCanPop(*controller)) {
            if (!previousName.isEmpty())
                controller->setCurrentTitle(previousName);
        } else if (controller->selectedIndex() == 0) {
            controller->setCurrentTitle(MainHomeController::defaultTitle());
            if (const auto& refresh = controller->onShellRefresh())
                refresh();
        } else if (!previousName.isEmpty()) {
            // Back at a section's root: its own name, not the name of the page that went
            // (an updated purchase leaves the tab over the purchase list reading the list's name).
            controller->setCurrentTitle(previousName);
        }
    });
}

void PosNavObserver::didRemove(const Route&, const Route*)
{
    if (!m_scheduler || !m_controller)
        return;
    // The removed route need not have been the top one, so the title stays and just the back flag
    // is worked out again.
    m_scheduler->addPostFrameCallback(m_controller, [controller = m_controller] {
        controller->setShowBackButton(nestedCanPop(*controller));
    });
}

void PosNavObserver::didReplace(const Route* newRoute, const Route*)
{
    if (!m_scheduler || !m_controller)
        return;
    const QString name = newRoute ? newRoute->name() : QString();
    m_scheduler->addPostFrameCallback(m_controller, [controller = m_controller, name] {
        controller->setShowBackButton(nestedCanPop(*controller));
        if (!name.isEmpty())
            controller->setCurrentTitle(name);
    });
}

} // namespace orvella::navigation
