/*
 * Matches locale names to the supported language codes and loads the strings for a name. Matching
 * by name, by QLocale and by preference list all rest on one lookup that compares normalized
 * languages.
 */
#include "core/l10n/app_localization_delegate.h"

#include "core/l10n/catalogue_registry.h"
#include "core/l10n/locale_names.h"
#include "core/l10n/s.h"

namespace orvella {

const QStringList& AppLocalizationDelegate::supportedLocales() const
{
    return l10n::CatalogueRegistry::supportedCodes();
}

QString AppLocalizationDelegate::supportedCodeFor(const QString& localeName) const
{
    const QString language = l10n::LocaleNames::normalizedLanguage(localeName);
    for (const QString& code : supportedLocales()) {
        // Both sides are normalized for the comparison, but the code is returned as the list
        // spells it.
        if (l10n::LocaleNames::normalizedLanguage(code) == language)
            return code;
    }
    return {};
}

bool AppLocalizationDelegate::isSupported(const QString& localeName) const
{
    return !supportedCodeFor(localeName).isEmpty();
}

bool AppLocalizationDelegate::isSupported(const QLocale& locale) const
{
    return isSupported(QLocale::languageToCode(locale.language()));
}

S AppLocalizationDelegate::load(const QString& localeName) const
{
    return S::load(localeName);
}

QString AppLocalizationDelegate::resolve(const QStringList& preferredLocales) const
{
    // The user's order decides: the first preference with a match wins, whatever its place in the
    // supported list.
    for (const QString& preferred : preferredLocales) {
        const QString code = supportedCodeFor(preferred);
        if (!code.isEmpty())
            return code;
    }
    // Also reached when the preference list is empty; constFirst needs at least one supported
    // code.
    return supportedLocales().constFirst();
}

} // namespace orvella
