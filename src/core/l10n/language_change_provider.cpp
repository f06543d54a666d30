/*
 * Emits on every call, even for an unchanged code.
 */
#include "core/l10n/language_change_provider.h"

namespace orvella {

void LanguageChangeProvider::changeLocale(const QString& languageCode)
{
    Q_UNUSED(languageCode);
    Q_EMIT changed();
}

} // namespace orvella
