#pragma once

#include "account/logic/account_reply.h"

#include <QCoroTask>
#include <QString>

namespace orvella {

class Session;
namespace state {
class ProviderContainer;
}

// How a sign-up ended.
struct SignUpResult
{
    enum class Kind {
        // The account exists and its e-mail address must be confirmed; nothing was stored.
        VerifyEmail,
        // The account is ready: the token is stored and the session's providers are dropped.
        SignedIn,
        // Refused, unreachable or unreadable; nothing was stored.
        Failed,
    };

    Kind kind = Kind::Failed;
    // The text to show: the server's "message", a fixed success text when a 200 answer
    // carried none, or the failure.
    QString message;
    // SignedIn: the stored token.
    QString token;
};

// How a one-time code check ended.
struct VerifyOtpResult
{
    bool ok = false;
    QString message;
    // ok: whether the answer carried a session token (now stored). Without one there is no
    // session to set a business profile up with.
    bool tokenStored = false;
};

// The account calls made before a session exists: sign-up, the sign-up code check and the
// code resend. Form-encoded POSTs through the plain client ("Accept: application/json"; no
// token, no 401 handling). Status 200 alone is success; the answer's texts are shown as sent.
// None of them throws.
class SignUpRepo final
{
public:
    static constexpr const char* kSignedUp = "Account created successfully";
    static constexpr const char* kOtpVerified = "OTP verified successfully";
    static constexpr const char* kOtpResent = "A new code has been sent to your email";

    // Both are the caller's and outlive the calls.
    SignUpRepo(Session& session, state::ProviderContainer& container);

    // POST "/sign-up" with "name", "email", "password" as typed.
    //   200 without "token" (or with an empty one): VerifyEmail. 200 with a text token: the
    //   token is stored and the session's providers dropped: SignedIn.
    //   else: Failed with the server's "message".
    //   no answer, a body that is not JSON, a "message" or "token" of another kind: Failed
    //   with "Network error: Please try again"; nothing stored.
    QCoro::Task<SignUpResult> signUp(QString email, QString name, QString password);

    // POST "/submit-otp" with "email", "otp".
    //   200: the currency ("name", "symbol") when present, then the token when present, are
    //   stored (a token starts the session and drops its providers); ok.
    //   else: not ok with the server's "error".
    //   failures on the way: "Error: " and the description.
    QCoro::Task<VerifyOtpResult> verifyOTP(QString email, QString otp);

    // POST "/resend-otp" with "email". 200: ok with "message"; else the server's "error";
    // failures on the way: "Network error: Please try again".
    QCoro::Task<AccountReply> resendOTP(QString email);

private:
    Session& m_session;
    state::ProviderContainer& m_container;
};

} // namespace orvella
