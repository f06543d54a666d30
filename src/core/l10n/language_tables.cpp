/*
 * Holds the document language as one process-wide code, next to the fixed tables of language names
 * and right-to-left codes. At start-up applyStoredDocumentLanguage() copies the stored preference
 * into that code and then signals the provider; later readers get it from selectedLanguage(). The
 * preference store is only read here, so a code passed to setSelectedLanguage() lasts until the
 * program ends or the next call. The state has no lock of its own.
 */
#include "core/l10n/language_tables.h"

#include "core/platform/preferences.h"
#include "core/l10n/language_change_provider.h"

namespace orvella {

namespace {

QString& documentLanguage()
{
    // The initial value is found once, on first use. languageMap() keeps its table in a local
    // static as well, so the table is built on demand and the order of static initialization does
    // not matter.
    static QString code = [] {
        for (const LanguageName& entry : languageMap()) {
            // The search goes by display name, so the text "English" here must match the table
            // entry exactly.
            if (entry.name == u"English")
                return entry.code;
        }
        // Reached only if the table has no entry named "English"; the result is then the same code
        // that entry carries now.
        return QStringLiteral("en");
    }();
    // The reference is to the variable itself: the getter below copies from it and the setter
    // assigns through it.
    return code;
}

} // namespace

const QList<LanguageName>& languageMap()
{
    // After English the entries follow the order of their codes, not of their names: "Bulgarian"
    // (bg) stands before "Bengali" (bn). The supported catalogue codes "ha", "tl", "tt", "uz" and
    // "zu" have no entry, so this table cannot stand in for CatalogueRegistry::supportedCodes().
    static const QList<LanguageName> map {
        { QStringLiteral("English"), QStringLiteral("en") },
        { QStringLiteral("Afrikaans"), QStringLiteral("af") },
        { QStringLiteral("Amharic"), QStringLiteral("am") },
        { QStringLiteral("Arabic"), QStringLiteral("ar") },
        { QStringLiteral("Assamese"), QStringLiteral("as") },
        { QStringLiteral("Azerbaijani"), QStringLiteral("az") },
        { QStringLiteral("Belarusian"), QStringLiteral("be") },
        { QStringLiteral("Bulgarian"), QStringLiteral("bg") },
        { QStringLiteral("Bengali"), QStringLiteral("bn") },
        { QStringLiteral("Bosnian"), QStringLiteral("bs") },
        { QStringLiteral("Catalan Valencian"), QStringLiteral("ca") },
        { QStringLiteral("Czech"), QStringLiteral("cs") },
        { QStringLiteral("Welsh"), QStringLiteral("cy") },
        { QStringLiteral("Danish"), QStringLiteral("da") },
        { QStringLiteral("German"), QStringLiteral("de") },
        { QStringLiteral("Modern Greek"), QStringLiteral("el") },
        { QStringLiteral("Spanish Castilian"), QStringLiteral("es") },
        { QStringLiteral("Estonian"), QStringLiteral("et") },
        { QStringLiteral("Basque"), QStringLiteral("eu") },
        { QStringLiteral("Persian"), QStringLiteral("fa") },
        { QStringLiteral("Finnish"), QStringLiteral("fi") },
        { QStringLiteral("Filipino Pilipino"), QStringLiteral("fil") },
        { QStringLiteral("French"), QStringLiteral("fr") },
        { QStringLiteral("Galician"), QStringLiteral("gl") },
        { QStringLiteral("Swiss German Alemannic Alsatian"), QStringLiteral("gsw") },
        { QStringLiteral("Gujarati"), QStringLiteral("gu") },
        { QStringLiteral("Hebrew"), QStringLiteral("he") },
        { QStringLiteral("Hindi"), QStringLiteral("hi") },
        { QStringLiteral("Croatian"), QStringLiteral("hr") },
        { QStringLiteral("Hungarian"), QStringLiteral("hu") },
        { QStringLiteral("Armenian"), QStringLiteral("hy") },
        { QStringLiteral("Indonesian"), QStringLiteral("id") },
        { QStringLiteral("Icelandic"), QStringLiteral("is") },
        { QStringLiteral("Italian"), QStringLiteral("it") },
        { QStringLiteral("Japanese"), QStringLiteral("ja") },
        { QStringLiteral("Georgian"), QStringLiteral("ka") },
        { QStringLiteral("Kazakh"), QStringLiteral("kk") },
        { QStringLiteral("Khmer Central Khmer"), QStringLiteral("km") },
        { QStringLiteral("Kannada"), QStringLiteral("kn") },
        { QStringLiteral("Korean"), QStringLiteral("ko") },
        { QStringLiteral("Kirghiz Kyrgyz"), QStringLiteral("ky") },
        { QStringLiteral("Lao"), QStringLiteral("lo") },
        { QStringLiteral("Lithuanian"), QStringLiteral("lt") },
        { QStringLiteral("Latvian"), QStringLiteral("lv") },
        { QStringLiteral("Macedonian"), QStringLiteral("mk") },
        { QStringLiteral("Malayalam"), QStringLiteral("ml") },
        { QStringLiteral("Mongolian"), QStringLiteral("mn") },
        { QStringLiteral("Marathi"), QStringLiteral("mr") },
        { QStringLiteral("Malay"), QStringLiteral("ms") },
        { QStringLiteral("Burmese"), QStringLiteral("my") },
        { QStringLiteral("Norwegian Bokm\u00e5l"), QStringLiteral("nb") },
        { QStringLiteral("Nepali"), QStringLiteral("ne") },
        { QStringLiteral("Dutch Flemish"), QStringLiteral("nl") },
        { QStringLiteral("Norwegian"), QStringLiteral("no") },
        { QStringLiteral("Oriya"), QStringLiteral("or") },
        { QStringLiteral("Panjabi Punjabi"), QStringLiteral("pa") },
        { QStringLiteral("Polish"), QStringLiteral("pl") },
        { QStringLiteral("Pushto Pashto"), QStringLiteral("ps") },
        { QStringLiteral("Portuguese"), QStringLiteral("pt") },
        { QStringLiteral("Romanian Moldavian Moldovan"), QStringLiteral("ro") },
        { QStringLiteral("Russian"), QStringLiteral("ru") },
        { QStringLiteral("Sinhala Sinhalese"), QStringLiteral("si") },
        { QStringLiteral("Slovak"), QStringLiteral("sk") },
        { QStringLiteral("Slovenian"), QStringLiteral("sl") },
        { QStringLiteral("Albanian"), QStringLiteral("sq") },
        { QStringLiteral("Serbian"), QStringLiteral("sr") },
        { QStringLiteral("Swedish"), QStringLiteral("sv") },
        { QStringLiteral("Swahili"), QStringLiteral("sw") },
        { QStringLiteral("Tamil"), QStringLiteral("ta") },
        { QStringLiteral("Telugu"), QStringLiteral("te") },
        { QStringLiteral("Thai"), QStringLiteral("th") },
        { QStringLiteral("Turkish"), QStringLiteral("tr") },
        { QStringLiteral("Ukrainian"), QStringLiteral("uk") },
        { QStringLiteral("Urdu"), QStringLiteral("ur") },
        { QStringLiteral("Vietnamese"), QStringLiteral("vi") },
        { QStringLiteral("Chinese"), QStringLiteral("zh") },
    };
    return map;
}

QString selectedLanguage()
{
    // Returns a copy, so a caller that keeps it does not see a later change.
    return documentLanguage();
}

void setSelectedLanguage(const QString& code)
{
    // The code is taken as it comes, without a check against languageMap(), and nobody is
    // notified. Code that has listeners to inform must call the provider's changeLocale()
    // afterwards, as applyStoredDocumentLanguage() does.
    documentLanguage() = code;
}

const QStringList& rtlLang()
{
    // A regional code counts only when it is listed itself, since whole strings are compared:
    // "ar-bh" is found, while "ar-sa" and "AR" are not. Some codes here, such as "prs", do not
    // occur in languageMap().
    static const QStringList codes { QStringLiteral("ar"), QStringLiteral("ar-bh"), QStringLiteral("eg-ar"),
        QStringLiteral("fa"), QStringLiteral("prs"), QStringLiteral("ps"), QStringLiteral("ur") };
    return codes;
}

bool isRtlLanguage(const QString& code)
{
    return rtlLang().contains(code, Qt::CaseSensitive);
}

QString getLanguageName(const Preferences& preferences)
{
    // The fallback applies only when the store yields no value; a value that is there is returned
    // without a check against the table.
    return preferences.string(QString::fromUtf16(languagePreferenceKey)).value_or(QStringLiteral("en"));
}

void applyStoredDocumentLanguage(const Preferences& preferences, LanguageChangeProvider& provider)
{
    // The store is read once and the same value serves both steps below.
    const QString code = getLanguageName(preferences);
    // The code must be set before the signal goes out. The signal carries no code, so a directly
    // connected listener that calls selectedLanguage() would otherwise still get the old one.
    setSelectedLanguage(code);
    // Listeners are notified even if the stored code equals the one already set.
    provider.changeLocale(code);
}

} // namespace orvella
