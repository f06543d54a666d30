#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace orvella {

// The route the account screens return to when there is no session to go on with.
inline constexpr char kAccountSignInRoute[] = "/loginForm";

// The screens of other parts that the account screens lead to. The composition root fills
// them in; a hook left empty shows a plain stand-in page.
struct AccountScreenHooks
{
    // The dashboard's home page, shown alone after the first business profile is set up.
    std::function<QWidget*()> home;
};

} // namespace orvella
