#pragma once

#include <QString>

#include <any>

namespace orvella::navigation {

// What a route is called and what it was given. Pages pushed by value may have no name.
struct RouteSettings
{
    QString name;
    std::any arguments;
};

} // namespace orvella::navigation
