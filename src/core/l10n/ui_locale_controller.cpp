#include "core/l10n/ui_locale_controller.h"

#include "core/platform/preferred_languages.h"
#include "core/l10n/app_localization_delegate.h"
#include "core/l10n/s.h"

namespace orvella {

UiLocaleController::UiLocaleController(PreferredLanguages& languages, QObject* parent)
    : QObject(parent)
    , m_languages(&languages)
{
    connect(&languages, &PreferredLanguages::changed, this, &UiLocaleController::resolveAndLoad);
    resolveAndLoad();
}

void UiLocaleController::resolveAndLoad()
{
    if (!m_languages)
        return;
    const QString code = S::delegate().resolve(m_languages->languages());
    const bool loaded = S::maybeCurrent() && S::localeName() == code;
    if (code == m_locale && loaded)
        return;
    const bool changed = code != m_locale;
    m_locale = code;
    // Qt's translation first, so that screens rebuilding on the change see both in the new language.
    if (changed)
        m_qtTranslations.use(code);
    // A locale already in force is not loaded again.
    if (!loaded)
        S::delegate().load(code);
    if (changed)
        Q_EMIT localeChanged(code);
}

} // namespace orvella
