#pragma once

namespace orvella::navigation {

class Route;

// Told of every change of a navigator's stack, in the order the changes happen.
// previousRoute: for a push the route below the new one; for a pop the route now on top; for a
// removal the route that was below the removed one. Null where there is none.
class NavigatorObserver
{
public:
    virtual ~NavigatorObserver();

    virtual void didPush(const Route& route, const Route* previousRoute);
    virtual void didPop(const Route& route, const Route* previousRoute);
    virtual void didRemove(const Route& route, const Route* previousRoute);
    virtual void didReplace(const Route* newRoute, const Route* oldRoute);
};

} // namespace orvella::navigation
