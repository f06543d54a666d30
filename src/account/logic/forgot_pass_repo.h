#pragma once

#include "account/logic/account_reply.h"

#include <QCoroTask>
#include <QString>

namespace orvella {

// The three calls of a password reset, made without a session: form-encoded POSTs through the
// plain client ("Accept: application/json"). Status 200 alone is success, whatever the body
// holds; a success without a text "message" shows a fixed text. A refusal shows the server's
// text ("message", or "error" for the code check); no answer or an unreadable refusal shows
// "Network error: Please try again". None of them throws.
class ForgotPassRepo final
{
public:
    static constexpr const char* kCodeSent = "A reset code has been sent to your email";
    static constexpr const char* kCodeVerified = "Code verified";
    static constexpr const char* kPasswordReset = "Password reset successfully";

    // "/send-reset-code" with "email".
    QCoro::Task<AccountReply> forgotPass(QString email);
    // "/verify-reset-code" with "email", "code".
    QCoro::Task<AccountReply> verifyOTPForgotPass(QString email, QString code);
    // "/password-reset" with "email", "password".
    QCoro::Task<AccountReply> resetPass(QString email, QString password);
};

} // namespace orvella
