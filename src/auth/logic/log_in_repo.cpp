#include "auth/logic/log_in_repo.h"

#include "core/json/json.h"
#include "core/json/lenient.h"
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/http_client.h"
#include "core/net/plain_http_client.h"
#include "core/session/business_info_provider.h"
#include "core/session/currency_methods.h"
#include "core/session/session.h"
#include "core/session/user_permission_notifier.h"
#include "core/state/provider_container.h"

#include <QLoggingCategory>

#include <optional>
#include <stdexcept>

namespace orvella {

namespace {

Q_LOGGING_CATEGORY(lcLogIn, "orvella.auth.login")

// A body that does not have the shape the sign-in answer takes.
class AnswerShapeError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

std::string wrongKind(const char* what, const Json& value, const char* expected)
{
    return std::string(what) + " is " + kindName(value) + " where " + expected + " was expected";
}

// A member's text form: texts as they are, other values as their JSON text. Absent and null
// give nothing.
std::optional<QString> textForm(const Json& object, const char* key)
{
    const Json* value = lenient::member(object, key);
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return toQString(value->get_ref<const std::string&>());
    return toQString(toJsonText(*value));
}

QString messageOr(const Json& body, const char* fallback)
{
    return textForm(body, "message").value_or(QString::fromUtf8(fallback));
}

LogInOutcome failure(QString message)
{
    return LogInOutcome{LogInOutcome::Kind::Failed, true, std::move(message)};
}

// The "currency" object's two texts; anything else counts as absent.
std::optional<QString> currencyText(const Json& currency, const char* key)
{
    const Json* value = lenient::member(currency, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return toQString(value->get_ref<const std::string&>());
}

} // namespace

LogInRepo::LogInRepo(Session& session, state::ProviderContainer& container)
    : m_session(session)
    , m_container(container)
{
}

QCoro::Task<LogInOutcome> LogInRepo::logIn(QString email, QString password)
{
    const QString address = APIConfig::url() + QStringLiteral("/sign-in");
    try {
        HttpClient http;
        PlainHttpClient client(http);
        FormFields fields;
        fields.append({QStringLiteral("email"), email});
        fields.append({QStringLiteral("password"), password});
        // A sign-in saves nothing: it waits as a read does, and fails as one.
        const HttpResponse response = co_await client.post(address, std::move(fields), { .savesNothing = true });

        const Json body = parseJson(response.bodyBytes);
        if (!body.is_object())
            throw AnswerShapeError(wrongKind("The answer", body, "an object"));

        if (response.statusCode == 201)
            co_return LogInOutcome{LogInOutcome::Kind::OtpRequested, true, messageOr(body, kOtpSent)};
        if (response.statusCode != 200)
            co_return failure(messageOr(body, kLoginFailed));

        const Json* data = lenient::member(body, "data");
        if (data && !data->is_object())
            throw AnswerShapeError(wrongKind("\"data\"", *data, "an object"));

        bool businessSetUp = true;
        if (const Json* setUp = data ? lenient::member(*data, "is_setup") : nullptr) {
            if (!setUp->is_boolean())
                throw AnswerShapeError(wrongKind("\"is_setup\"", *setUp, "a boolean"));
            businessSetUp = setUp->get<bool>();
        }

        std::optional<QString> token = textForm(body, "token");
        if (!token && data)
            token = textForm(*data, "token");
        // Without a token every later request would be refused: the sign-in has not happened.
        if (!token || token->trimmed().isEmpty()) {
            qCWarning(lcLogIn) << "Sign-in answer 200 carried no token";
            co_return failure(QString::fromUtf8(kLoginFailed));
        }

        const Json* currency = data ? lenient::member(*data, "currency") : nullptr;
        if (currency && currency->is_object()) {
            try {
                co_await CurrencyMethods(m_session).saveCurrencyDataInLocalDatabase(currencyText(*currency, "name"),
                                                                                   currencyText(*currency, "symbol"));
            } catch (const std::exception& e) {
                // The sign-in goes on with the currency as it was.
                qCWarning(lcLogIn) << "Currency of the sign-in answer not stored:" << e.what();
            }
        }

        co_await m_session.saveUserData(*token);
        dropSessionProviders();
        co_return LogInOutcome{LogInOutcome::Kind::SignedIn, businessSetUp, {}};
    } catch (const std::exception& e) {
        co_return failure(QStringLiteral("Error: ") + failureMessage(e));
    }
}

void LogInRepo::dropSessionProviders()
{
    // Nothing of an earlier session may survive: the business record and the permissions
    // here, and every list a feature keeps for the session (today's summary, parties,
    // banners) through the session scope.
    try {
        m_container.invalidate(businessInfoProvider);
        m_container.invalidate(userPermissionProvider);
        m_container.invalidateSession();
    } catch (const std::exception& e) {
        qCWarning(lcLogIn) << "Dropping the session's providers failed:" << e.what();
    }
}

} // namespace orvella
