#pragma once

#include "core/session/business_information_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

namespace orvella {

class LanguageChangeProvider;
class Reachability;
class Session;
class SessionContext;

// Where the start-up sends the user.
enum class StartDestination {
    // The stored token is still accepted: the main shell.
    Shell,
    // No usable session (none stored, or the server refused it and it has been cleared): the
    // sign-in screen.
    SignIn,
    // The server could not confirm the stored session (no answer in time, no connection, a
    // status other than 200 and 401, a body that cannot be read): the session stays stored
    // and the splash shows why, with Retry and a way to sign in anew.
    Unconfirmed,
};

// The start-up decisions of the splash screen, without the screen: the stored currency and
// document language, the reachability probes with their retry rule, and the check of the
// stored session against the server.
class SplashStartup final
{
public:
    // Checks in a row before the first "no internet" answer; afterwards one check per call.
    static constexpr int kMaxRetries = 3;

    // All are the caller's and outlive this object; languageChange may be null.
    SplashStartup(Reachability& reachability, Session& session, SessionContext& sessionContext,
                  LanguageChangeProvider* languageChange);

    // Loads "currency" and "currencyName" into the session (defaults "$" and "US Dollar").
    void loadCurrency();
    // Reads "lang" ("en" when absent) into the document language and tells languageChange.
    void setLanguage();

    // Probes the internet: on the first call up to 1 + kMaxRetries probes back to back, later
    // one probe per call (the retry counter is never reset). True as soon as one answers
    // reachable; false asks the screen to show the no-internet dialog.
    QCoro::Task<bool> checkReachable();
    int retryCount() const { return m_retries; }
    int probeCount() const { return m_probes; }

    // The stored token and the business record decide: a token that is absent or blank gives
    // SignIn (the stored currency removed); a decoded record gives Shell; the server refusing
    // the token (401) clears the session and the stored currency and gives SignIn. Any other
    // outcome of the read keeps the session and the currency and gives Unconfirmed, with
    // failure() saying what went wrong: a slow or failed read is not a sign-out.
    QCoro::Task<StartDestination> nextPage();
    // Why the last nextPage() gave Unconfirmed; empty otherwise.
    const QString& failure() const { return m_failure; }

    // GET "/business" through the read client: the record on 200, nothing on 401. A body that
    // cannot be decoded, any other status and a failed exchange throw ApiError.
    QCoro::Task<std::optional<BusinessInformationModel>> checkBusinessData();

private:
    QCoro::Task<StartDestination> toSignIn(bool clearSession);

    Reachability& m_reachability;
    Session& m_session;
    SessionContext& m_sessionContext;
    QPointer<LanguageChangeProvider> m_languageChange;
    int m_retries = 0;
    int m_probes = 0;
    QString m_failure;
};

} // namespace orvella
