/*
 * Posts the password as a multipart form without files and turns the outcome into an AccountReply.
 * A refusal shows its own text, while a failed request or an unreadable refusal is logged and
 * shown as one fixed text.
 */
#include "account/logic/delete_account_repository.h"

#include "account/logic/reply_reading.h"
#include "account/logic/signed_post.h"
#include "core/net/api_error.h"

#include <QLoggingCategory>

namespace orvella {

namespace {
Q_LOGGING_CATEGORY(lcDeleteAccount, "orvella.account.delete")
}

DeleteAccountRepository::DeleteAccountRepository(Session& session)
    : m_session(session)
{
}

QCoro::Task<AccountReply> DeleteAccountRepository::deleteAccount(QString password)
{
    QString failure;
    try {
        FormFields fields;
        fields.append({QString::fromUtf8("password"), password});
        const HttpResponse response = co_await signed_post::multipart(m_session, QString::fromUtf8("/business-delete"),
                                                                      std::move(fields), QList<MultipartFile>());
        if (response.statusCode == 200)
            co_return AccountReply{true, QString::fromUtf8(kDeleted)};
        // refusalMessage throws when the body holds no text "message". The handler below catches
        // that, so the reply is the fixed text and the reason goes to the log.
        co_return AccountReply{false, reply_reading::refusalMessage(response)};
    } catch (const std::exception& e) {
        failure = failureMessage(e);
    }
    qCWarning(lcDeleteAccount).noquote() << "Delete exception:" << failure;
    co_return AccountReply{false, QString::fromUtf8(kSomethingWrong)};
}

} // namespace orvella
