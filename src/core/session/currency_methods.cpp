/*
 * Moves the display currency between the preference store and the session. Saving writes both keys
 * and then runs the load, so the session takes its values from the store on either path. Removing
 * touches the store alone.
 */
#include "core/session/currency_methods.h"

#include "core/platform/preferences.h"
#include "core/session/session.h"

namespace orvella {

CurrencyMethods::CurrencyMethods(Session& session)
    : m_session(session)
{
}

QCoro::Task<void> CurrencyMethods::saveCurrencyDataInLocalDatabase(std::optional<QString> name,
                                                                   std::optional<QString> symbol)
{
    Preferences& prefs = m_session.preferences();
    // An absent argument does not keep the old value: saving only a name resets the symbol to "$".
    // Both parameters have the same type, so swapped arguments would still compile.
    prefs.setString(QString::fromLatin1(session_keys::currency), symbol.value_or(QString::fromUtf8(kDefaultCurrency)));
    prefs.setString(QString::fromLatin1(session_keys::currencyName),
                    name.value_or(QString::fromUtf8(kDefaultCurrencyName)));
    co_await getCurrencyFromLocalDatabase();
}

QCoro::Task<void> CurrencyMethods::getCurrencyFromLocalDatabase()
{
    const Preferences& prefs = m_session.preferences();
    const QString symbol = prefs.string(QString::fromLatin1(session_keys::currency))
                               .value_or(QString::fromUtf8(kDefaultCurrency));
    const QString name = prefs.string(QString::fromLatin1(session_keys::currencyName))
                             .value_or(QString::fromUtf8(kDefaultCurrencyName));
    m_session.setCurrencyValues(symbol, name);
    // Nothing is awaited here; co_return is what makes this body a coroutine.
    co_return;
}

QCoro::Task<void> CurrencyMethods::removeCurrencyFromLocalDatabase()
{
    Preferences& prefs = m_session.preferences();
    prefs.remove(QString::fromLatin1(session_keys::currency));
    prefs.remove(QString::fromLatin1(session_keys::currencyName));
    co_return;
}

} // namespace orvella
