#pragma once

#include <QCoroTask>
#include <QString>

namespace orvella {

class Session;
namespace state {
class ProviderContainer;
}

// How a sign-in attempt ended, for the screen to act on.
struct LogInOutcome
{
    enum class Kind {
        // 200 with a token: the session is stored and the session's providers are dropped.
        SignedIn,
        // 201: the server sent a one-time code to the address; nothing is stored.
        OtpRequested,
        // Refused, unreachable or unreadable; nothing is stored.
        Failed,
    };

    Kind kind = Kind::Failed;
    // SignedIn: false when the account's business profile is not set up yet.
    bool businessSetUp = true;
    // OtpRequested: the server's "message" or "OTP Sent". Failed: the text to show the user.
    QString message;

    bool succeeded() const { return kind != Kind::Failed; }
};

// Sign-in with e-mail and password: form-encoded POST "/sign-in" through the plain client
// ("Accept: application/json" only; no token, no time-out, no 401 handling).
//
//   200  "is_setup" (in "data", a boolean; absent: true), "currency" (in "data": name and
//        symbol, stored when present, problems ignored), the token (top level, else in
//        "data"; any JSON value in its text form). An answer without a token fails with
//        "Login failed" and stores nothing.
//   201  OtpRequested with the answer's "message", else "OTP Sent".
//   else Failed with the answer's "message", else "Login failed".
// A body that is not JSON, an unexpected kind of "data" or "is_setup", or no connection fails
// with "Error: " and the description. The body is read as JSON whatever the status.
class LogInRepo final
{
public:
    static constexpr const char* kLoginFailed = "Login failed";
    static constexpr const char* kOtpSent = "OTP Sent";

    // Both are the caller's and outlive the call.
    LogInRepo(Session& session, state::ProviderContainer& container);

    // email and password are sent exactly as typed.
    QCoro::Task<LogInOutcome> logIn(QString email, QString password);

private:
    void dropSessionProviders();

    Session& m_session;
    state::ProviderContainer& m_container;
};

} // namespace orvella
