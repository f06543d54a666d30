#pragma once

#include "core/net/client_session.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

namespace orvella {

class Session;
class SessionHost;

// The route of the sign-in screen.
inline constexpr char kSignInRoute[] = "/loginForm";
inline constexpr char kTokenExpiredNotice[] = "Token expire, You have to login again!";
inline constexpr char kLoggedOutNotice[] = "Successfully Logged Out";
inline constexpr char kTokenNotSavedNotice[] = "Could not save the sign-in on this computer";

// The session as the clients and repositories see it: token, permission answers, and the
// one guarded way back to sign-in. Owned by the composition root (one per test).
//
// A 401 acts only when the request carried the current authorization. Reads then clear the
// session and show sign-in after the next frame; writes show the expiry notice after the next
// frame and sign out; uploads do the same at once. Every path back to sign-in passes one
// guard: from its start until two seconds after its navigation, further requests are ignored.
//
// A token that the credential store cannot keep is reported once per run, after the next
// frame (so that the sign-in's own notice does not hide it).
class SessionContext final : public QObject, public ClientSession
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SessionContext)
public:
    static constexpr std::chrono::milliseconds kSignOutGuard { 2000 };
    static constexpr std::chrono::milliseconds kSignOutServerLimit { 4000 };

    // session and host are the caller's and outlive this object.
    SessionContext(Session& session, SessionHost& host, QObject* parent = nullptr);
    ~SessionContext() override;

    Session& session() const { return m_session; }
    SessionHost& host() const { return m_host; }

    // ClientSession
    QCoro::Task<QString> authorization() override;
    bool hasPermission(const QString& key) override;
    void unauthorized(UnauthorizedSource source, const QString& authorizationSent) override;

    // Answers hasPermission (the permission service installs itself here). Without one,
    // every key is refused.
    void setPermissionCheck(std::function<bool(const QString&)> check);

    // Sign-out: tells the server (GET "/sign-out" with the stored token, at most four seconds,
    // answer and failures ignored), then signOut().
    QCoro::Task<void> signOutApi();
    // The local sign-out: clears the token and currency, resets the shell controller, shows
    // "Successfully Logged Out" after the next frame and leaves sign-in as the only page.
    // Ignored while the guard is set. Throws only when the navigation fails twice.
    QCoro::Task<void> signOut();
    // The read client's return to sign-in: clears the token and leaves sign-in as the only
    // page, under the same guard.
    QCoro::Task<void> returnToSignIn();

    bool signOutInProgress() const { return m_signingOut; }
    // Tests shorten the guard.
    void setSignOutGuardInterval(std::chrono::milliseconds interval) { m_guardInterval = interval; }

Q_SIGNALS:
    // The session's data is gone (after a sign-out or a return to sign-in): everything that
    // holds data of the signed-in account drops it.
    void sessionEnded();

private:
    void startGuardTimer();

    Session& m_session;
    SessionHost& m_host;
    std::function<bool(const QString&)> m_permissionCheck;
    bool m_signingOut = false;
    bool m_toldTokenNotSaved = false;
    std::chrono::milliseconds m_guardInterval = kSignOutGuard;
};

} // namespace orvella
