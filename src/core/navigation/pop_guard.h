#pragma once

namespace orvella::navigation {

// A page that decides about back requests (maybePop) while it is on top of its navigator. It
// may do something else instead (pop a nested navigator, switch section) and refuse.
class PopGuard
{
public:
    virtual ~PopGuard() = default;
    // True lets the navigator pop the page.
    virtual bool allowPop() = 0;
};

} // namespace orvella::navigation
