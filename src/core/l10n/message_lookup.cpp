/*
 * Answers message keys from the catalogue that matches the current locale and fills in the
 * arguments. Registered catalogues are kept as pointers owned elsewhere, and the last locale
 * resolved is remembered, because lookups tend to repeat it. installCatalogueMap() has to run
 * before addLocale() has an effect.
 */
#include "core/l10n/message_lookup.h"

#include "core/l10n/catalogue.h"
#include "core/l10n/locale_names.h"

namespace orvella::l10n {

QString fillPlaceholders(const QString& text, const QList<MessageArg>& args)
{
    if (args.isEmpty())
        return text;
    QString out;
    out.reserve(text.size() + 16);
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) == u'{') {
            const qsizetype close = text.indexOf(u'}', i + 1);
            if (close > i) {
                const QStringView name = QStringView(text).mid(i + 1, close - i - 1);
                const auto arg = std::find_if(
                    args.begin(), args.end(), [&](const MessageArg& a) { return a.name == name; });
                // An unknown name is left in place: "{a} {b}" with only a=1 becomes "1 {b}".
                // Inserted values are not scanned again, so braces inside them stay.
                if (arg != args.end()) {
                    out += arg->value;
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text.at(i);
        ++i;
    }
    return out;
}

MessageLookup& MessageLookup::instance()
{
    static MessageLookup lookup;
    return lookup;
}

QString MessageLookup::defaultLocale() const
{
    return m_defaultLocale.value_or(QStringLiteral("en_US"));
}

void MessageLookup::setDefaultLocale(const QString& name)
{
    m_defaultLocale = name;
}

void MessageLookup::installCatalogueMap()
{
    if (!m_composite)
        m_composite.emplace();
}

void MessageLookup::addLocale(const QString& name, const Finder& find)
{
    if (!m_composite || localeExists(name))
        return;
    const QString canonical = LocaleNames::canonicalized(name);
    const Catalogue* catalogue = find(canonical);
    if (!catalogue)
        return;
    m_composite->available.insert(name, catalogue);
    m_composite->available.insert(canonical, catalogue);
    // The remembered result may be a miss from before this registration, so it is dropped.
    if (m_composite->lastLocale == name) {
        m_composite->lastLocale.reset();
        m_composite->lastCatalogue = nullptr;
    }
}

bool MessageLookup::localeExists(const QString& name) const
{
    return m_composite && m_composite->available.contains(name);
}

QStringList MessageLookup::registeredNames() const
{
    return m_composite ? m_composite->available.keys() : QStringList {};
}

const Catalogue* MessageLookup::catalogueFor(const QString& locale)
{
    // Needs an installed map; lookup() checks that first.
    Composite& c = *m_composite;
    if (c.lastLocale == locale)
        return c.lastCatalogue;
    const auto found
        = LocaleNames::verified(locale, [&c](const QString& n) { return c.available.contains(n); });
    // A miss is remembered as null as well, so an unmatched locale is not resolved again for each
    // message.
    c.lastLocale = locale;
    c.lastCatalogue = found ? c.available.value(*found) : nullptr;
    return c.lastCatalogue;
}

QString MessageLookup::lookup(QStringView key, const QString& fallback, const QList<MessageArg>& args)
{
    // The fallback is returned as given on every path, without filling in args.
    if (!m_composite)
        return fallback;
    const Catalogue* catalogue = catalogueFor(defaultLocale());
    if (!catalogue)
        return fallback;
    const QString* text = catalogue->message(key);
    if (!text)
        return fallback;
    return fillPlaceholders(*text, args);
}

} // namespace orvella::l10n
