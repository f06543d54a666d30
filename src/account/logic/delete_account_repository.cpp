#include "account/logic/delete_account_repository.h"

#include "account/logic/reply_reading.h"
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/http_client.h"
#include "core/net/plain_http_client.h"
#include "core/session/session.h"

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
        PlainRequestOptions options;
        options.authorization = co_await m_session.getAuthToken();
        HttpClient http;
        PlainHttpClient client(http);
        FormFields fields;
        fields.append({QString::fromUtf8("password"), password});
        const HttpResponse response = co_await client.postMultipart(APIConfig::url() + QString::fromUtf8("/business-delete"),
                                                                    std::move(fields), QList<MultipartFile>(),
                                                                    std::move(options));
        if (response.statusCode == 200)
            co_return AccountReply{true, QString::fromUtf8(kDeleted)};
        co_return AccountReply{false, reply_reading::refusalMessage(response)};
    } catch (const ApiError& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    qCWarning(lcDeleteAccount).noquote() << "Delete exception:" << failure;
    co_return AccountReply{false, QString::fromUtf8(kSomethingWrong)};
}

} // namespace orvella
