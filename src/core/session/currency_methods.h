#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvella {

class Session;

// The stored currency: "currency" (symbol) and "currencyName" in the preference store, and
// the session's values that amounts are shown with.
class CurrencyMethods final
{
public:
    explicit CurrencyMethods(Session& session);

    // Stores symbol ("$" when absent) and name ("US Dollar" when absent), then loads them.
    QCoro::Task<void> saveCurrencyDataInLocalDatabase(std::optional<QString> name, std::optional<QString> symbol);
    // The session's values := the stored ones, or "$" and "US Dollar".
    QCoro::Task<void> getCurrencyFromLocalDatabase();
    // Removes both keys; the session's values stay until the next load.
    QCoro::Task<void> removeCurrencyFromLocalDatabase();

private:
    Session& m_session;
};

} // namespace orvella
