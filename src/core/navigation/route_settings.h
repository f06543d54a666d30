#pragma once

#include <QString>

#include <any>

namespace orvella::navigation {

// What a route is called and what it was given. Pages pushed by value may have no name.
struct RouteSettings
{
    QString name;
    std::any arguments;
    // A page opened through the navigation facility by value (the sign-in page after
    // sign-out) fades in; named routes and the screens' own page pushes show at once.
    bool fadeIn = false;
};

} // namespace orvella::navigation
