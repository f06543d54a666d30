/*
 * Runs the steps of a password reset through one helper, call, which posts a form and maps the
 * answer to an AccountReply. Each public method supplies the path, the fields, the member that
 * holds a refusal's text and the text for a bare success. Nothing is remembered between the steps:
 * the e-mail is passed anew each time, and their order is left to the caller.
 */
#include "account/logic/forgot_pass_repo.h"

#include "account/logic/reply_reading.h"
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/http_client.h"
#include "core/net/plain_http_client.h"

#include <QLoggingCategory>

namespace orvella {

namespace {

Q_LOGGING_CATEGORY(lcForgotPass, "orvella.account.reset")

QCoro::Task<AccountReply> call(QString path, FormFields fields, const char* refusalKey, const char* successText)
{
    // refusalKey and successText are kept as bare pointers across the co_await, so they must point
    // to text that outlives the request, as literals and the class constants do.
    try {
        HttpClient http;
        PlainHttpClient client(http);
        const HttpResponse response = co_await client.post(APIConfig::url() + path, std::move(fields));
        // The status decides: a 200 is done whatever its body holds (the fixed text when no
        // message reads), so the user is not sent to do it again.
        if (response.statusCode == 200)
            co_return AccountReply{true, reply_reading::successMessage(response, successText)};
        const Json body = reply_reading::objectBody(response);
        // A missing member falls through to the warning below; one of another kind throws into the
        // handler. Both end in the network notice.
        if (std::optional<QString> refusal = reply_reading::text(body, refusalKey))
            co_return AccountReply{false, *refusal};
        qCWarning(lcForgotPass).noquote() << path << "answered" << response.statusCode << "without a text";
    } catch (const std::exception& e) {
        qCWarning(lcForgotPass).noquote() << path << "failed:" << failureMessage(e);
    }
    co_return AccountReply{false, QString::fromUtf8(reply_reading::kNetworkError)};
}

} // namespace

QCoro::Task<AccountReply> ForgotPassRepo::forgotPass(QString email)
{
    return call(QString::fromUtf8("/send-reset-code"), {{QString::fromUtf8("email"), email}}, "message", kCodeSent);
}

QCoro::Task<AccountReply> ForgotPassRepo::verifyOTPForgotPass(QString email, QString code)
{
    // This call reads "error", so a refusal that carries only a "message" shows the network
    // notice.
    return call(QString::fromUtf8("/verify-reset-code"), {{QString::fromUtf8("email"), email}, {QString::fromUtf8("code"), code}},
                "error", kCodeVerified);
}

QCoro::Task<AccountReply> ForgotPassRepo::resetPass(QString email, QString password)
{
    return call(QString::fromUtf8("/password-reset"),
                {{QString::fromUtf8("email"), email}, {QString::fromUtf8("password"), password}}, "message", kPasswordReset);
}

} // namespace orvella
