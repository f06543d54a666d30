#include "core/l10n/s.h"

#include "core/documents/format/number_format.h"

#include "core/l10n/app_localization_delegate.h"
#include "core/l10n/catalogue_registry.h"
#include "core/l10n/locale_change_notifier.h"
#include "core/l10n/locale_names.h"
#include "core/l10n/message_lookup.h"

#include <QLocale>

#include <optional>
#include <stdexcept>

namespace orvella {

namespace {

std::optional<S>& latest()
{
    static std::optional<S> instance;
    return instance;
}

} // namespace

S S::load(const QString& localeName)
{
    const QString canonical = l10n::LocaleNames::canonicalized(localeName);
    l10n::CatalogueRegistry::initializeMessages(canonical);
    l10n::MessageLookup& lookup = l10n::MessageLookup::instance();
    const QString previous = lookup.defaultLocale();
    const bool first = !latest().has_value();
    lookup.setDefaultLocale(canonical);
    // Grouped amounts follow the language of the messages: separators, decimal mark, digits.
    setMessageLocale(QLocale(canonical));
    latest().emplace();
    if (first || previous != canonical)
        Q_EMIT changes().changed();
    return *latest();
}

S S::load(const QLocale& locale)
{
    // A bare language ("de") stands alone; otherwise the full name, "de_CH".
    if (locale.territory() == QLocale::AnyTerritory)
        return load(QLocale::languageToCode(locale.language()));
    return load(locale.name());
}

const S& S::current()
{
    if (!latest())
        throw std::logic_error("S::current() read before the first S::load()");
    return *latest();
}

const S* S::maybeCurrent()
{
    return latest() ? &*latest() : nullptr;
}

const S& S::of(const QObject*)
{
    return current();
}

const S* S::maybeOf(const QObject*)
{
    return maybeCurrent();
}

const AppLocalizationDelegate& S::delegate()
{
    static const AppLocalizationDelegate d;
    return d;
}

LocaleChangeNotifier& S::changes()
{
    // Lives for the whole run: screens may disconnect from it while the program shuts down.
    static auto* notifier = new LocaleChangeNotifier;
    return *notifier;
}

QString S::localeName()
{
    return l10n::MessageLookup::instance().defaultLocale();
}

} // namespace orvella
