#pragma once

#include "account/logic/account_reply.h"

#include <QCoroTask>
#include <QString>

namespace orvella {

class Session;

// Deletes the signed-in business account: multipart POST "/business-delete" through the plain
// client with "Accept" and the session's "Authorization" (a 401 is a refusal like any other).
class DeleteAccountRepository final
{
public:
    static constexpr const char* kDeleted = "Account deleted successfully";
    static constexpr const char* kSomethingWrong = "Something went wrong";

    explicit DeleteAccountRepository(Session& session);

    // The one field "password", as typed. 200: ok, "Account deleted successfully". Else: not
    // ok with the server's "message". No answer, or a refusal without a text "message":
    // "Something went wrong". Never throws; it signs nobody out.
    QCoro::Task<AccountReply> deleteAccount(QString password);

private:
    Session& m_session;
};

} // namespace orvella
