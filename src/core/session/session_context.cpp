/*
 * Turns a refused token or a requested sign-out into a cleared session with sign-in on screen. A
 * 401 enters through unauthorized(), which leads either to returnToSignIn() or to signOutApi();
 * the latter waits for the server or a time limit and then runs signOut(). signOut() and
 * returnToSignIn() share m_signingOut, set before their first co_await, so overlapping runs cannot
 * both clear and navigate. Coroutines and queued tasks hold a QPointer to the context and test it
 * before touching it again, because it may be destroyed while they wait.
 */
#include "core/session/session_context.h"

#include "core/net/api_config.h"
#include "core/net/http_client.h"
#include "core/net/plain_http_client.h"
#include "core/session/currency_methods.h"
#include "core/session/session.h"
#include "core/session/session_host.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <exception>
#include <memory>

namespace orvella {

Q_LOGGING_CATEGORY(lcSession, "orvella.session")

namespace {

// Fires once, from whichever of its sources comes first.
class Latch final : public QObject
{
    Q_OBJECT
public:
    // Later calls do nothing, so the server's answer and the time limit may both call this, in
    // either order.
    void fire()
    {
        if (m_fired)
            return;
        m_fired = true;
        Q_EMIT fired();
    }
    bool isFired() const { return m_fired; }
Q_SIGNALS:
    void fired();

private:
    bool m_fired = false;
};

// Shares ownership of the latch, so an answer that comes after the time limit still finds a live
// object to fire. The context is tested again after the token is read, since that read may
// suspend.
QCoro::Task<void> tellServer(QPointer<SessionContext> context, std::shared_ptr<Latch> done)
{
    try {
        if (context) {
            const QString token = co_await context->session().token();
            if (context && !token.isEmpty()) {
                HttpClient client;
                PlainHttpClient plain(client);
                const QString address = APIConfig::url() + QStringLiteral("/sign-out");
                PlainRequestOptions options;
                options.authorization = QStringLiteral("Bearer ") + token;
                options.timeout = SessionContext::kSignOutServerLimit;
                const HttpResponse ignored = co_await plain.get(address, options);
                Q_UNUSED(ignored);
            }
        }
    } catch (...) {
        // The server's part is best effort: the local sign-out runs whatever happens.
    }
    // Reached after an answer, an empty token or an exception alike; without it signOutApi() would
    // wait out the whole limit.
    done->fire();
}

} // namespace

SessionContext::SessionContext(Session& session, SessionHost& host, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_host(host)
{
    // The flag is set before the notice is queued, so a second signal in the same frame queues
    // nothing more.
    connect(&m_session, &Session::tokenNotStored, this, [this] {
        if (m_toldTokenNotSaved)
            return;
        m_toldTokenNotSaved = true;
        QPointer<SessionContext> self(this);
        m_host.afterNextFrame([self] {
            if (self)
                self->m_host.showErrorNotice(QString::fromUtf8(kTokenNotSavedNotice));
        });
    });
}

SessionContext::~SessionContext() = default;

QCoro::Task<QString> SessionContext::authorization()
{
    return m_session.getAuthToken();
}

bool SessionContext::hasPermission(const QString& key)
{
    return m_permissionCheck ? m_permissionCheck(key) : false;
}

void SessionContext::setPermissionCheck(std::function<bool(const QString&)> check)
{
    m_permissionCheck = std::move(check);
}

// Compares whole header values: a request sent with "Bearer a1" and answered once the session
// holds "b2" differs from "Bearer b2" and is dropped.
void SessionContext::unauthorized(UnauthorizedSource source, const QString& authorizationSent)
{
    // An answer to a request made with an earlier token says nothing about this session.
    if (authorizationSent != m_session.currentAuthorization())
        return;
    QPointer<SessionContext> self(this);
    switch (source) {
    case UnauthorizedSource::Read:
        m_host.afterNextFrame([self] {
            if (self)
                self->returnToSignIn();
        });
        break;
    case UnauthorizedSource::Write:
        m_host.afterNextFrame([self] {
            if (!self)
                return;
            self->m_host.showErrorNotice(QString::fromUtf8(kTokenExpiredNotice));
            self->signOutApi();
        });
        break;
    case UnauthorizedSource::Upload:
        m_host.showErrorNotice(QString::fromUtf8(kTokenExpiredNotice));
        signOutApi();
        break;
    }
}

QCoro::Task<void> SessionContext::signOutApi()
{
    QPointer<SessionContext> self(this);
    auto done = std::make_shared<Latch>();
    // Started before the token is read, so the 4000 ms cover the store read as well as the
    // request. With the latch as context object, the timer cannot call into a latch already
    // destroyed.
    QTimer::singleShot(kSignOutServerLimit, done.get(), [latch = done.get()] { latch->fire(); });
    // Not awaited: the task runs at once up to its first suspension and may already have fired the
    // latch. Hence the check before waiting, as a signal emitted earlier would not resume this
    // coroutine, and the timer's later fire() emits nothing.
    tellServer(self, done);
    if (!done->isFired())
        co_await qCoro(done.get(), &Latch::fired);
    if (self)
        co_await self->signOut();
}

void SessionContext::startGuardTimer()
{
    // The guard opens m_guardInterval after this call, not after the sign-out began; with this as
    // context object, a destroyed context gets no callback.
    QTimer::singleShot(m_guardInterval, this, [this] { m_signingOut = false; });
}

QCoro::Task<void> SessionContext::signOut()
{
    if (m_signingOut)
        co_return;
    m_signingOut = true;
    QPointer<SessionContext> self(this);
    const QString route = QString::fromUtf8(kSignInRoute);
    bool firstTryFailed = false;
    try {
        co_await m_session.clearUserData();
        if (!self)
            co_return;
        CurrencyMethods(m_session).removeCurrencyFromLocalDatabase();
        m_host.resetShellController();
        // Queued before the navigation, so the notice stays queued even if the navigation throws.
        m_host.afterNextFrame([self] {
            if (self)
                self->m_host.showSuccessNotice(QString::fromUtf8(kLoggedOutNotice));
        });
        m_host.replaceStackWithRoute(route);
    } catch (const std::exception& e) {
        qCWarning(lcSession) << "Sign-out did not complete:" << e.what();
        // Any step above can lead here. If clearUserData() threw, the navigation below is in fact
        // the first one tried, and the currency and shell resets were skipped.
        firstTryFailed = true;
    }
    if (!self)
        co_return;
    // Holds a second failure until the guard timer runs and sessionEnded() has been emitted.
    // Rethrowing at once would leave m_signingOut set, and every later sign-out would be ignored.
    std::exception_ptr failure;
    if (firstTryFailed) {
        try {
            m_host.replaceStackWithRoute(route);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    startGuardTimer();
    Q_EMIT sessionEnded();
    if (failure)
        std::rethrow_exception(failure);
}

// Shorter than signOut(): it leaves currency and shell alone, shows no notice, and only logs a
// failed navigation without a retry. sessionEnded() is still emitted after such a failure.
QCoro::Task<void> SessionContext::returnToSignIn()
{
    if (m_signingOut)
        co_return;
    m_signingOut = true;
    QPointer<SessionContext> self(this);
    try {
        co_await m_session.clearUserData();
        if (self)
            m_host.replaceStackWithRoute(QString::fromUtf8(kSignInRoute));
    } catch (const std::exception& e) {
        qCWarning(lcSession) << "Return to sign-in did not complete:" << e.what();
    }
    if (!self)
        co_return;
    startGuardTimer();
    Q_EMIT sessionEnded();
}

} // namespace orvella

#include "session_context.moc"
