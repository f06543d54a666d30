/*
 * Works out where a starting app sends the user. nextPage() reads the stored token, has
 * checkBusinessData() try it on the server, and turns the result into a destination, with
 * toSignIn() as the shared exit for a session that is absent or refused. An empty optional stands
 * for a refusal and an exception for an unclear answer, so the two must stay distinct: the first
 * clears the session, the second keeps it. The currency steps run detached, so they neither delay
 * the start nor stop it when they fail.
 */
#include "auth/logic/splash_startup.h"

#include "core/json/json.h"
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/body_quote.h"
#include "core/net/custom_http_client_get.h"
#include "core/net/http_client.h"
#include "core/platform/reachability.h"
#include "core/session/currency_methods.h"
#include "core/session/session.h"
#include "core/session/session_context.h"
#include "core/l10n/language_change_provider.h"
#include "core/l10n/language_tables.h"

#include <QLoggingCategory>

namespace orvella {

namespace {
Q_LOGGING_CATEGORY(lcStartup, "orvella.auth.startup")

// Runs a task to its end without anyone waiting for it.
void detach(QCoro::Task<void> task)
{
    // The task comes in as a parameter because parameters are moved into the coroutine's frame. A
    // capture would live in the lambda, which is gone at the end of this statement while the task
    // may still be suspended.
    [](QCoro::Task<void> t) -> QCoro::Task<void> {
        try {
            co_await std::move(t);
        } catch (const std::exception& e) {
            qCWarning(lcStartup) << "Start-up step failed:" << e.what();
        }
    }(std::move(task));
}
// What a refusal says for itself: its "message" (or "error") text after a blank, cut to its
// start; nothing when the body is not such an object.
QString serverWords(const HttpResponse& response)
{
    try {
        const Json body = parseJson(response.bodyBytes);
        // The first non-empty text wins: an empty or non-text "message" falls through to "error".
        for (const char* key : { "message", "error" }) {
            const auto it = body.is_object() ? body.find(key) : body.end();
            if (it != body.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
                return u' ' + HttpClient::asSentence(quoteBody(toQString(it->get_ref<const std::string&>()), 200));
        }
    } catch (const std::exception&) {
        // Not JSON: the status says it all.
    }
    return {};
}

} // namespace

SplashStartup::SplashStartup(Reachability& reachability, Session& session, SessionContext& sessionContext,
                             LanguageChangeProvider* languageChange)
    : m_reachability(reachability)
    , m_session(session)
    , m_sessionContext(sessionContext)
    , m_languageChange(languageChange)
{
}

void SplashStartup::loadCurrency()
{
    detach(CurrencyMethods(m_session).getCurrencyFromLocalDatabase());
}

void SplashStartup::setLanguage()
{
    const QString code = getLanguageName(m_session.preferences());
    setSelectedLanguage(code);
    // The pointer is also null once the provider has been deleted, so this check covers both
    // cases.
    if (m_languageChange)
        m_languageChange->changeLocale(code);
}

QCoro::Task<bool> SplashStartup::checkReachable()
{
    for (;;) {
        ++m_probes;
        // Named, not a temporary of the condition: the probe may suspend, and its task must
        // live in this frame until it answers.
        auto probing = m_reachability.check();
        const bool reachable = co_await probing;
        if (reachable)
            co_return true;
        // The counter lives across calls. Four failed probes bring m_retries to 3 and end the
        // first call; the next call then gives up after its fifth probe overall. If the third
        // probe succeeds, m_retries stays at 2 and a later call can still probe twice.
        if (m_retries >= kMaxRetries)
            co_return false;
        ++m_retries;
    }
}

QCoro::Task<StartDestination> SplashStartup::nextPage()
{
    m_failure.clear();
    // This read is outside the try block, so an exception from it goes to the caller instead of
    // becoming Unconfirmed.
    const QString token = co_await m_session.token();
    if (token.trimmed().isEmpty())
        co_return co_await toSignIn(false);
    try {
        if ((co_await checkBusinessData()).has_value())
            co_return StartDestination::Shell;
        // The server refused the token: only this ends the stored session.
        co_return co_await toSignIn(true);
    } catch (const std::exception& e) {
        m_failure = HttpClient::asSentence(failureMessage(e));
    }
    qCWarning(lcStartup) << "Stored session not confirmed, kept:" << m_failure;
    co_return StartDestination::Unconfirmed;
}

QCoro::Task<std::optional<BusinessInformationModel>> SplashStartup::checkBusinessData()
{
    // Declared before the client that uses it, and therefore destroyed after it.
    HttpClient http;
    CustomHttpClientGet client(http, m_sessionContext);
    const HttpResponse response = co_await client.get(APIConfig::url() + QStringLiteral("/business"));
    if (response.statusCode == 401)
        co_return std::nullopt;
    if (response.statusCode != 200)
        throw ApiError(QStringLiteral("Failed to fetch business data: ") + QString::number(response.statusCode)
                           + QStringLiteral(".") + serverWords(response),
                       response.statusCode);
    try {
        // A JsonError is rethrown as an ApiError that still carries status 200, so the status
        // alone does not tell a caller that the read succeeded.
        co_return BusinessInformationModel::fromJson(parseJson(response.bodyBytes));
    } catch (const JsonError& e) {
        throw ApiError(e.message(), response.statusCode);
    }
}

QCoro::Task<StartDestination> SplashStartup::toSignIn(bool clearSession)
{
    // A failed clear is only logged; the user reaches the sign-in screen either way.
    if (clearSession) {
        try {
            co_await m_session.clearUserData();
        } catch (const std::exception& e) {
            qCWarning(lcStartup) << "Clearing the session failed:" << e.what();
        }
    }
    detach(CurrencyMethods(m_session).removeCurrencyFromLocalDatabase());
    co_return StartDestination::SignIn;
}

} // namespace orvella
