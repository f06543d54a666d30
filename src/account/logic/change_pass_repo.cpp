#include "account/logic/change_pass_repo.h"

#include "account/logic/reply_reading.h"
#include "account/logic/signed_post.h"
#include "core/net/api_error.h"

#include <QLoggingCategory>

namespace orvella {

namespace {
Q_LOGGING_CATEGORY(lcChangePass, "orvella.account.password")
}

ChangePassRepo::ChangePassRepo(Session& session)
    : m_session(session)
{
}

QCoro::Task<AccountReply> ChangePassRepo::changePass(QString newPassword, QString currentPassword)
{
    QString failure;
    try {
        FormFields fields;
        fields.append({QString::fromUtf8("current_password"), currentPassword});
        fields.append({QString::fromUtf8("password"), newPassword});
        const HttpResponse response =
            co_await signed_post::form(m_session, QString::fromUtf8("/change-password"), std::move(fields));
        // The status decides: the password is changed whatever the body of the 200 holds, and
        // a second try would be refused for the old password.
        if (response.statusCode == 200)
            co_return AccountReply{true, reply_reading::successMessage(response, kChanged)};
        co_return AccountReply{false, reply_reading::refusalMessage(response)};
    } catch (const std::exception& e) {
        failure = failureMessage(e);
    }
    qCWarning(lcChangePass).noquote() << "Change password failed:" << failure;
    co_return AccountReply{false, QString::fromUtf8("Error: ") + failure};
}

} // namespace orvella
