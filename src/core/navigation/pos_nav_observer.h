#pragma once

#include "core/navigation/navigator_observer.h"

#include <QPointer>

namespace orvella::navigation {

class FrameScheduler;
class MainHomeController;

// Keeps the shell's title and "Back" flag in step with its nested navigator. Each change is
// applied after the frame, in the order of the navigator's events; whether the navigator can
// pop is asked at that time. Callbacks already scheduled still run after the observer is gone.
class PosNavObserver final : public NavigatorObserver
{
public:
    PosNavObserver(MainHomeController& controller, FrameScheduler& scheduler);
    ~PosNavObserver() override;
    PosNavObserver(const PosNavObserver&) = delete;
    PosNavObserver& operator=(const PosNavObserver&) = delete;

    void didPush(const Route& route, const Route* previousRoute) override;
    void didPop(const Route& route, const Route* previousRoute) override;
    void didRemove(const Route& route, const Route* previousRoute) override;
    void didReplace(const Route* newRoute, const Route* oldRoute) override;

private:
    QPointer<MainHomeController> m_controller;
    QPointer<FrameScheduler> m_scheduler;
};

} // namespace orvella::navigation
