#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace orvella {

// Route names the sign-in screens open.
inline constexpr char kPosHomeRoute[] = "/posHome";
inline constexpr char kOnBoardRoute[] = "/onBoard";
inline constexpr char kForgotPasswordRoute[] = "/forgotPassword";

// The screens of other parts that the sign-in screens lead to and that have no route of their
// own. The composition root fills them in; a hook left empty shows a plain stand-in page.
struct AuthScreenHooks
{
    // The dashboard's home page (the onboarding slides with a stored session).
    std::function<QWidget*()> home;
    // The first business profile (a sign-in whose business is not set up yet).
    std::function<QWidget*()> profileSetup;
    // The one-time-code screen in its sign-up mode for the typed address (sign-in answered 201).
    std::function<QWidget*(const QString& email)> verifyEmail;
};

// A page that says which screen is not available in this build (object name
// "authStandIn-<name>").
QWidget* authStandInPage(const QString& name);

} // namespace orvella
