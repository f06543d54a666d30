/*
 * Returns the message of the first check that fails, emptiness before form. Nothing is trimmed: a
 * lone space counts as an entry, and "@" alone passes as an e-mail.
 */
#include "core/session/credential_checks.h"

#include "core/l10n/s.h"

namespace orvella::credential_checks {

QString email(const QString& text)
{
    if (text.isEmpty())
        return S::current().emailCannotBeEmpty();
    if (!text.contains(QLatin1Char('@')))
        return S::current().pleaseEnterAValidEmail();
    return {};
}

QString password(const QString& text)
{
    if (text.isEmpty())
        return S::current().passwordCannotBeEmpty();
    if (text.size() < 6) // UTF-16 code units
        return S::current().pleaseEnterABiggerPassword();
    return {};
}

} // namespace orvella::credential_checks
