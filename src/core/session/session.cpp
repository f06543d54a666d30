/*
 * Holds a session's token and currency, and registers the active session for the free currency
 * functions. The credential store keeps the token, with a copy in memory that token() fills and
 * that signing in or out replaces before waiting on the store, so currentAuthorization() sees the
 * change at once. Coroutines that touch members after such a wait hold a QPointer, since the
 * session may be destroyed meanwhile.
 */
#include "core/session/session.h"

#include "core/platform/credential_store.h"
#include "core/platform/preferences.h"

#include <QPointer>

namespace orvella {

namespace {
QPointer<Session>& activeSession()
{
    static QPointer<Session> session;
    return session;
}
const QString kBearer = QStringLiteral("Bearer ");
} // namespace

Session::Session(CredentialStore& credentials, Preferences& preferences, QObject* parent)
    : QObject(parent)
    , m_credentials(credentials)
    , m_preferences(preferences)
{
}

Session::~Session()
{
    // Only the registered session clears the entry, so destroying an older one leaves its
    // successor active.
    if (activeSession() == this)
        activeSession() = nullptr;
}

// An empty copy is no hit: after clearUserData the store is asked again.
QCoro::Task<QString> Session::token()
{
    // A copy: QCoro moves from a non-const lvalue handed to co_return.
    if (m_cachedToken && !m_cachedToken->isEmpty())
        co_return QString(*m_cachedToken);
    QPointer<Session> self(this);
    const std::optional<QString> stored = co_await m_credentials.read(QString::fromLatin1(session_keys::token));
    const QString value = stored.value_or(QString());
    // Without the session only the caching is skipped; the caller still gets the value.
    if (self)
        m_cachedToken = value;
    co_return value;
}

QCoro::Task<QString> Session::getAuthToken()
{
    const QString value = co_await token();
    co_return kBearer + value;
}

QString Session::currentAuthorization() const
{
    // Cannot wait for the store, so until the copy is filled this is "Bearer " with no token
    // behind it.
    return kBearer + m_cachedToken.value_or(QString());
}

QCoro::Task<void> Session::saveUserData(QString token)
{
    m_cachedToken = token;
    QPointer<Session> self(this);
    const bool stored = co_await m_credentials.write(QString::fromLatin1(session_keys::token), token);
    if (!self)
        co_return;
    // The session goes on from the in-memory copy, but will not survive a restart.
    if (!stored)
        Q_EMIT tokenNotStored();
    m_preferences.setBool(QString::fromLatin1(session_keys::skipOnBoarding), true);
    Q_EMIT sessionStarted();
}

QCoro::Task<void> Session::clearUserData()
{
    m_cachedToken = QString();
    QPointer<Session> self(this);
    co_await m_credentials.remove(QString::fromLatin1(session_keys::token));
    if (!self)
        co_return;
    m_preferences.remove(QString::fromLatin1(session_keys::legacyToken));
    m_preferences.setBool(QString::fromLatin1(session_keys::skipOnBoarding), false);
    Q_EMIT sessionCleared();
}

void Session::setCurrencyValues(const QString& symbol, const QString& name)
{
    // Loading the same currency again emits no signal.
    if (symbol == m_currency && name == m_currencyName)
        return;
    m_currency = symbol;
    m_currencyName = name;
    Q_EMIT currencyChanged();
}

void Session::setActive(Session* session)
{
    activeSession() = session;
}

Session* Session::active()
{
    return activeSession();
}

QString currency()
{
    if (Session* s = Session::active())
        return s->currency();
    return QString::fromUtf8(kDefaultCurrency);
}

QString currencyName()
{
    if (Session* s = Session::active())
        return s->currencyName();
    return QString::fromUtf8(kDefaultCurrencyName);
}

} // namespace orvella
