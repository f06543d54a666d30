/*
 * Registers an account, checks its one-time code and asks for another code, each through a form
 * POST made without the session. signUp and verifyOTP can both start a session: when a 200 brings
 * a token that is not blank, they save it in m_session and then drop the providers that hold
 * session data. The status is judged before the body, so a 200 whose body does not read still
 * counts as success.
 */
#include "account/logic/sign_up_repo.h"

#include "account/logic/reply_reading.h"
#include "account/logic/session_start.h"
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/http_client.h"
#include "core/net/plain_http_client.h"
#include "core/session/currency_methods.h"
#include "core/session/session.h"

#include <QLoggingCategory>

namespace orvella {

namespace {

Q_LOGGING_CATEGORY(lcSignUp, "orvella.account.signup")

QCoro::Task<HttpResponse> postForm(QString path, FormFields fields)
{
    // http and client live in this coroutine's frame until the answer is in. Returning the task of
    // post directly would destroy them while the request still runs.
    HttpClient http;
    PlainHttpClient client(http);
    co_return co_await client.post(APIConfig::url() + path, std::move(fields));
}

} // namespace

SignUpRepo::SignUpRepo(Session& session, state::ProviderContainer& container)
    : m_session(session)
    , m_container(container)
{
}

// The coroutine uses m_session and m_container after it resumes, so this object must live until
// the task has finished.
QCoro::Task<SignUpResult> SignUpRepo::signUp(QString email, QString name, QString password)
{
    using reply_reading::text;
    try {
        FormFields fields;
        fields.append({QString::fromUtf8("name"), name});
        fields.append({QString::fromUtf8("email"), email});
        fields.append({QString::fromUtf8("password"), password});
        const HttpResponse response = co_await postForm(QString::fromUtf8("/sign-up"), std::move(fields));
        if (response.statusCode != 200) {
            // A refusal whose body is not a JSON object throws here and ends in the handler below,
            // with the same network notice as a refusal without a "message".
            const Json body = reply_reading::objectBody(response);
            const std::optional<QString> message = text(body, "message");
            co_return SignUpResult{SignUpResult::Kind::Failed, message.value_or(QString::fromUtf8(reply_reading::kNetworkError)), {}};
        }

        // The account exists whatever the answer holds: it is never offered for another try. A
        // token that does not read leaves the sign-in to the e-mail's confirmation.
        const QString shown = reply_reading::successMessage(response, kSignedUp);
        std::optional<QString> token;
        if (const std::optional<Json> body = reply_reading::readableObject(response)) {
            // This inner handler keeps a token of the wrong kind, such as the number 42, from
            // reaching the outer one, which would report the sign-up as Failed. token stays empty
            // and the result is VerifyEmail.
            try {
                token = text(*body, "token");
            } catch (const reply_reading::ShapeError& e) {
                qCWarning(lcSignUp) << "Sign-up answered without a usable token:" << e.what();
            }
        }
        // An empty token would start a session that every request refuses.
        if (!token || token->trimmed().isEmpty())
            co_return SignUpResult{SignUpResult::Kind::VerifyEmail, shown, {}};
        // The token is saved before the providers are dropped, so that whatever is read again
        // finds the new session. trimmed() served only the test for blanks; the token is stored as
        // received.
        co_await m_session.saveUserData(*token);
        dropSessionProviders(m_container);
        co_return SignUpResult{SignUpResult::Kind::SignedIn, shown, *token};
    } catch (const std::exception& e) {
        qCWarning(lcSignUp) << "Sign-up failed:" << failureMessage(e);
    }
    co_return SignUpResult{SignUpResult::Kind::Failed, QString::fromUtf8(reply_reading::kNetworkError), {}};
}

QCoro::Task<VerifyOtpResult> SignUpRepo::verifyOTP(QString email, QString otp)
{
    using reply_reading::text;
    try {
        FormFields fields;
        fields.append({QString::fromUtf8("email"), email});
        fields.append({QString::fromUtf8("otp"), otp});
        const HttpResponse response = co_await postForm(QString::fromUtf8("/submit-otp"), std::move(fields));
        if (response.statusCode != 200) {
            const Json body = reply_reading::objectBody(response);
            // "error" is preferred, then "message", then the fixed text: a body with only
            // "message" set to "Expired" shows "Expired".
            const std::optional<QString> error = text(body, "error");
            co_return VerifyOtpResult{false, error.value_or(text(body, "message").value_or(
                                                 QString::fromUtf8("Error: the code was not accepted"))),
                                      false};
        }
        // The code is taken whatever the answer holds; an answer that does not read stores
        // nothing and leaves the sign-in to the user.
        const QString shown = reply_reading::successMessage(response, kOtpVerified);
        const std::optional<Json> readable = reply_reading::readableObject(response);
        if (!readable)
            co_return VerifyOtpResult{true, shown, false};
        // body refers into readable, and currency below points into it too, so readable must stay
        // alive and unchanged until the last use of both.
        const Json& body = *readable;

        // Read everything before storing anything: a malformed answer stores nothing.
        const Json* currency = lenient::member(body, "currency");
        std::optional<QString> currencyName;
        std::optional<QString> currencySymbol;
        std::optional<QString> token;
        // One flag covers currency and token together: a token of the wrong kind also keeps a
        // well-formed currency from being stored.
        bool malformed = false;
        try {
            if (currency) {
                if (!currency->is_object())
                    throw reply_reading::ShapeError(std::string("\"currency\" is ") + kindName(*currency)
                                                    + " where an object was expected");
                // Either member may be absent; the empty optional is then passed on as it is. A
                // "name" or "symbol" of another kind counts as malformed.
                currencyName = text(*currency, "name");
                currencySymbol = text(*currency, "symbol");
            }
            token = text(body, "token");
        } catch (const reply_reading::ShapeError& e) {
            qCWarning(lcSignUp) << "The verified code's answer does not read:" << e.what();
            malformed = true;
        }
        if (malformed)
            co_return VerifyOtpResult{true, shown, false};

        // Depends on the currency alone, so it is saved even when no token came. The temporary
        // CurrencyMethods lives until the whole co_await expression is done.
        if (currency)
            co_await CurrencyMethods(m_session).saveCurrencyDataInLocalDatabase(currencyName, currencySymbol);
        // Tells the caller whether a session was started. A verified code without a token, or with
        // a blank one, gives success with stored false, and the user still has to sign in.
        bool stored = false;
        if (token && !token->trimmed().isEmpty()) {
            co_await m_session.saveUserData(*token);
            dropSessionProviders(m_container);
            stored = true;
        }
        co_return VerifyOtpResult{true, shown, stored};
    } catch (const std::exception& e) {
        // Unlike in signUp, the failure's own text is shown to the user: the same line goes to the
        // log and into the reply.
        const QString line = QString::fromUtf8("Error: ") + failureMessage(e);
        qCWarning(lcSignUp).noquote() << line;
        co_return VerifyOtpResult{false, line, false};
    }
}

QCoro::Task<AccountReply> SignUpRepo::resendOTP(QString email)
{
    try {
        FormFields fields;
        fields.append({QString::fromUtf8("email"), email});
        const HttpResponse response = co_await postForm(QString::fromUtf8("/resend-otp"), std::move(fields));
        // The status decides: a 200 sent the code whatever its body holds.
        if (response.statusCode == 200)
            co_return AccountReply{true, reply_reading::successMessage(response, kOtpResent)};
        const Json body = reply_reading::objectBody(response);
        // As in verifyOTP, "error" comes before "message".
        if (std::optional<QString> error = reply_reading::text(body, "error"))
            co_return AccountReply{false, *error};
        // With neither member present, control leaves the try block without an exception and
        // reaches the network notice below, with nothing logged.
        if (std::optional<QString> message = reply_reading::text(body, "message"))
            co_return AccountReply{false, *message};
    } catch (const std::exception& e) {
        qCWarning(lcSignUp) << "Code resend failed:" << failureMessage(e);
    }
    co_return AccountReply{false, QString::fromUtf8(reply_reading::kNetworkError)};
}

} // namespace orvella
