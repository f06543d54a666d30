#pragma once

#include <QObject>
#include <QString>
#include <QCoroTask>

#include <optional>

namespace orvella {

class CredentialStore;
class Preferences;

// Names of the stored entries of the session.
namespace session_keys {
inline constexpr char token[] = "pos_token";            // secure credential store
inline constexpr char legacyToken[] = "token";          // preference, older; only removed
inline constexpr char skipOnBoarding[] = "skip_on_boding"; // preference, truth value
inline constexpr char currency[] = "currency";          // preference, symbol
inline constexpr char currencyName[] = "currencyName";  // preference, name
} // namespace session_keys

inline constexpr char kDefaultCurrency[] = "$";
inline constexpr char kDefaultCurrencyName[] = "US Dollar";

// The signed-in session of one run: the token (in the credential store, with an in-memory
// copy that saves a store read per request) and the currency shown with every amount. One
// object per run of the program, owned by the composition root (one per test); code without
// a handle on it reads the currency through currency() and currencyName() below.
class Session final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Session)
public:
    // Both stores are the caller's and outlive the session.
    Session(CredentialStore& credentials, Preferences& preferences, QObject* parent = nullptr);
    ~Session() override;

    CredentialStore& credentials() const { return m_credentials; }
    Preferences& preferences() const { return m_preferences; }

    // "Bearer " followed by the token; "Bearer " alone when none is stored. Reads the store
    // only while the in-memory copy is absent or empty.
    QCoro::Task<QString> getAuthToken();
    // The stored token ("" when none), by the same rule as getAuthToken.
    QCoro::Task<QString> token();
    // The in-memory copy as it stands (absent until first read).
    const std::optional<QString>& cachedAuthToken() const { return m_cachedToken; }
    // "Bearer " + the in-memory copy: what a request sent now would carry, as far as known.
    QString currentAuthorization() const;

    // Starts a session: caches and stores the token, sets "skip_on_boding". Emits
    // sessionStarted() so that data of an earlier account is dropped, and tokenNotStored()
    // first when the credential store could not keep the token.
    QCoro::Task<void> saveUserData(QString token);
    // Forgets the token (cache and store), removes the older "token" key, clears
    // "skip_on_boding". Emits sessionCleared().
    QCoro::Task<void> clearUserData();

    // The symbol shown with amounts ("$" at start) and the currency's name ("US Dollar").
    QString currency() const { return m_currency; }
    QString currencyName() const { return m_currencyName; }
    void setCurrencyValues(const QString& symbol, const QString& name);

    // The session that currency() and currencyName() read; the composition root sets it, and
    // a destroyed session unsets itself.
    static void setActive(Session* session);
    static Session* active();

Q_SIGNALS:
    void sessionStarted();
    // The token could not be stored on this computer: the session lasts for this run only.
    void tokenNotStored();
    void sessionCleared();
    void currencyChanged();

private:
    CredentialStore& m_credentials;
    Preferences& m_preferences;
    std::optional<QString> m_cachedToken;
    QString m_currency = QString::fromUtf8(kDefaultCurrency);
    QString m_currencyName = QString::fromUtf8(kDefaultCurrencyName);
};

// The active session's currency symbol and name ("$" and "US Dollar" without one).
QString currency();
QString currencyName();

} // namespace orvella
