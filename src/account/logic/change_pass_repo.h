#pragma once

#include "account/logic/account_reply.h"

#include <QCoroTask>
#include <QString>

namespace orvella {

class Session;

// Changes the signed-in user's password: form-encoded POST "/change-password" through the plain
// client with "Accept" and the session's "Authorization" (a 401 is a refusal like any other
// and does not sign out).
class ChangePassRepo final
{
public:
    static constexpr const char* kChanged = "Password changed successfully";

    explicit ChangePassRepo(Session& session);

    // Fields "current_password", "password". 200: ok with the server's "message", or the fixed
    // text when there is none. Else: not ok with "message". No answer, or a refusal without a
    // text "message": "Error: " and the description. Never throws.
    QCoro::Task<AccountReply> changePass(QString newPassword, QString currentPassword);

private:
    Session& m_session;
};

} // namespace orvella
