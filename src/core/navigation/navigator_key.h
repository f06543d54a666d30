#pragma once

#include <QPointer>

namespace orvella::navigation {

class Navigator;

// Names a navigator that may or may not exist yet (the shell's nested navigator), so that
// others can ask it things once it is there.
class NavigatorKey final
{
public:
    NavigatorKey();
    ~NavigatorKey();
    NavigatorKey(const NavigatorKey&) = delete;
    NavigatorKey& operator=(const NavigatorKey&) = delete;

    // The navigator that took this key, while it exists.
    Navigator* currentState() const;

private:
    friend class Navigator;
    QPointer<Navigator> m_navigator;
};

} // namespace orvella::navigation
