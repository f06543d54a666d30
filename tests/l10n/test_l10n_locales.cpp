// Locale names, the catalogue registry, the choice of the screen language and the document
// language tables.
#include "core/documents/format/number_format.h"
#include "core/platform/preferences.h"
#include "core/l10n/app_localization_delegate.h"
#include "core/l10n/catalogue.h"
#include "core/l10n/catalogue_registry.h"
#include "core/l10n/language_change_provider.h"
#include "core/l10n/language_tables.h"
#include "core/l10n/locale_change_notifier.h"
#include "core/l10n/locale_names.h"
#include "core/l10n/message_lookup.h"
#include "core/l10n/s.h"

#include <QHash>
#include <QSignalSpy>
#include <QTest>

using namespace orvella;
using namespace orvella::l10n;

namespace {

// Keeps strings in a hash so a test can supply a store and count how often the code under test
// tries to change it. A test fills `strings` directly, which leaves `writes` alone; setString,
// setBool and remove raise it, even when nothing changes.
class MemoryPreferences final : public Preferences {
public:
    QHash<QString, QString> strings;
    std::optional<QString> string(const QString& key) const override
    {
        const auto it = strings.constFind(key);
        return it == strings.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    std::optional<bool> boolean(const QString&) const override { return std::nullopt; }
    void setString(const QString& key, const QString& value) override
    {
        ++writes;
        strings.insert(key, value);
    }
    void setBool(const QString&, bool) override { ++writes; }
    void remove(const QString& key) override
    {
        ++writes;
        strings.remove(key);
    }
    bool contains(const QString& key) const override { return strings.contains(key); }
    int writes = 0;
};

} // namespace

// Qt Test runs the slots in declaration order, and repeats a slot for each row that the slot of
// the same name plus _data adds. The slots share process-wide state: the registered catalogues,
// the loaded screen language and the selected document language. A slot that depends on one of
// these has to set it first or compare with what it found.
class TestL10nLocales final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The canonical form and the language part follow different rules: "en-us" becomes "en_US",
    // with an underscore and an upper-case region, while its language part is the lower-cased text
    // before the separator, "en".
    void canonicalForm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("canonical");
        QTest::addColumn<QString>("language");
        QTest::newRow("bare") << "de"
                              << "de"
                              << "de";
        QTest::newRow("short kept") << "en-u"
                                    << "en-u"
                                    << "en";
        QTest::newRow("dash") << "en-us"
                              << "en_US"
                              << "en";
        QTest::newRow("underscore") << "de_CH"
                                    << "de_CH"
                                    << "de";
        QTest::newRow("three letters") << "fil-ph"
                                       << "fil_PH"
                                       << "fil";
        QTest::newRow("long region kept") << "zh_Hant"
                                          << "zh_Hant"
                                          << "zh";
        QTest::newRow("C") << "C"
                           << "en_ISO"
                           << "C";
        QTest::newRow("upper language") << "EN"
                                        << "EN"
                                        << "en";
        QTest::newRow("no separator") << "english"
                                      << "english"
                                      << "english";
    }

    void canonicalForm()
    {
        QFETCH(QString, name);
        QFETCH(QString, canonical);
        QFETCH(QString, language);
        QCOMPARE(LocaleNames::canonicalized(name), canonical);
        QCOMPARE(LocaleNames::languagePart(name), language);
    }

    void alternativeCodesWorkBothWays()
    {
        const QList<std::pair<QString, QString>> pairs { { "iw", "he" }, { "fil", "tl" }, { "in", "id" },
            { "no", "nb" } };
        for (const auto& [a, b] : pairs) {
            QCOMPARE(LocaleNames::alternativeCode(a), b);
            QCOMPARE(LocaleNames::alternativeCode(b), a);
        }
        QCOMPARE(LocaleNames::alternativeCode(QStringLiteral("de")), QStringLiteral("de"));
    }

    // `registered` is the code under which the catalogue ends up in the lookup, which can differ
    // from the name asked for: "pt_BR" falls back to its language "pt", and "iw" to its
    // alternative "he". Refused rows leave it empty, and the test returns before comparing it.
    void initializeMessages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("registered");
        QTest::newRow("fil") << "fil" << true << "fil";
        QTest::newRow("tl") << "tl" << true << "tl";
        QTest::newRow("pt_BR registers pt") << "pt_BR" << true << "pt";
        QTest::newRow("en_US registers en") << "en_US" << true << "en";
        QTest::newRow("iw registers he") << "iw" << true << "he";
        QTest::newRow("xx refused") << "xx" << false << "";
        QTest::newRow("empty refused") << "" << false << "";
    }

    void initializeMessages()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        QFETCH(QString, registered);
        // The lookup is one shared instance, so names added by earlier rows may already be there.
        // The list is therefore compared with its state before the call and not with a fixed
        // content.
        const QStringList before = MessageLookup::instance().registeredNames();
        QCOMPARE(CatalogueRegistry::initializeMessages(name), found);
        const QStringList after = MessageLookup::instance().registeredNames();
        if (!found) {
            QCOMPARE(after.size(), before.size());
            return;
        }
        QVERIFY(after.contains(registered));
        if (name != registered)
            QVERIFY(!after.contains(name));
        // Registering again changes nothing.
        QVERIFY(CatalogueRegistry::initializeMessages(name));
        QCOMPARE(MessageLookup::instance().registeredNames().size(), after.size());
    }

    // "fil" and "tl" are alternative codes of each other, so a lookup that tried alternatives
    // could hand out one catalogue for both. The exact lookup must give two objects, and
    // `vatAndTax`, present only in "fil", shows that their contents differ too.
    void filipinoAndTagalogAreSeparateCatalogues()
    {
        const Catalogue* fil = CatalogueRegistry::findExact(QStringLiteral("fil"));
        const Catalogue* tl = CatalogueRegistry::findExact(QStringLiteral("tl"));
        QVERIFY(fil && tl && fil != tl);
        QCOMPARE(fil->localeName(), QStringLiteral("fil"));
        QCOMPARE(tl->localeName(), QStringLiteral("tl"));
        QVERIFY(fil->message(u"vatAndTax"));
        QVERIFY(!tl->message(u"vatAndTax"));
    }

    // findExact does no normalising: a region or upper-case letters make it return null.
    // findGeneratedMessagesFor does the reduction, so "en_US" reaches the very object that
    // findExact gives for "en", compared here by pointer.
    void onlyBareCodesMatchExactly()
    {
        QVERIFY(CatalogueRegistry::findExact(QStringLiteral("en")));
        QVERIFY(!CatalogueRegistry::findExact(QStringLiteral("en_US")));
        QVERIFY(!CatalogueRegistry::findExact(QStringLiteral("EN")));
        QCOMPARE(CatalogueRegistry::findGeneratedMessagesFor(QStringLiteral("en_US")),
            CatalogueRegistry::findExact(QStringLiteral("en")));
        QCOMPARE(CatalogueRegistry::findGeneratedMessagesFor(QStringLiteral("xx_YY")), nullptr);
    }

    void supportedCodes()
    {
        const QStringList& codes = S::delegate().supportedLocales();
        QCOMPARE(codes.size(), 81);
        QCOMPARE(codes.constFirst(), QStringLiteral("en"));
        QStringList rest = codes.mid(1);
        QStringList sorted = rest;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(rest, sorted);
        // The loader list keeps "en" directly after "el" and not in front as above, so the two
        // lists can't be swapped where the order matters.
        QCOMPARE(CatalogueRegistry::loaderCodes().indexOf(QStringLiteral("en")),
            CatalogueRegistry::loaderCodes().indexOf(QStringLiteral("el")) + 1);
    }

    // The first preferred name that leads to a supported code wins. A name may be reduced to its
    // language or swapped for another code, as "mo" is for "ro"; if none fits, or the list is
    // empty, the result is "en".
    void resolution_data()
    {
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QString>("locale");
        QTest::newRow("de_CH") << QStringList { "de_CH" } << "de";
        QTest::newRow("de-AT") << QStringList { "de-AT" } << "de";
        QTest::newRow("ga") << QStringList { "ga" } << "en";
        QTest::newRow("ga then fr") << QStringList { "ga-IE", "fr-FR" } << "fr";
        QTest::newRow("iw") << QStringList { "iw" } << "he";
        QTest::newRow("in_ID") << QStringList { "in_ID" } << "id";
        QTest::newRow("mo") << QStringList { "mo" } << "ro";
        QTest::newRow("pt_BR") << QStringList { "pt_BR" } << "pt";
        QTest::newRow("zh-Hant-TW") << QStringList { "zh-Hant-TW" } << "zh";
        QTest::newRow("fil-PH") << QStringList { "fil-PH" } << "fil";
        QTest::newRow("gsw") << QStringList { "gsw-CH" } << "gsw";
        QTest::newRow("POSIX name") << QStringList { "de_DE.UTF-8" } << "de";
        QTest::newRow("upper case") << QStringList { "DE-ch" } << "de";
        QTest::newRow("nothing") << QStringList {} << "en";
        QTest::newRow("xx") << QStringList { "xx" } << "en";
    }

    void resolution()
    {
        QFETCH(QStringList, preferred);
        QFETCH(QString, locale);
        QCOMPARE(S::delegate().resolve(preferred), locale);
    }

    void isSupported()
    {
        const AppLocalizationDelegate& d = S::delegate();
        QVERIFY(d.isSupported(QStringLiteral("de_CH")));
        QVERIFY(d.isSupported(QStringLiteral("iw")));
        QVERIFY(d.isSupported(QLocale(QLocale::German, QLocale::Austria)));
        QVERIFY(!d.isSupported(QStringLiteral("ga")));
        QVERIFY(!d.isSupported(QLocale(QLocale::Irish)));
        QVERIFY(!d.shouldReload(d));
    }

    // `localeName` is the canonical form of the name asked for, not the code of the catalogue that
    // serves it: "iw" stays "iw" while its texts come from "he". `vatAndTax` tells the source of
    // the text: "Gst & Tax" is the built-in default, used for "ha" because its catalogue lacks the
    // key and for "xx" because it has none.
    void loadingALocaleSetsItsName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QString>("vatAndTax");
        QTest::newRow("de") << "de"
                            << "de"
                            << "Vat & Tax";
        QTest::newRow("dash form") << "pt-br"
                                   << "pt_BR"
                                   << "Vat & Tax";
        QTest::newRow("iw loads he") << "iw"
                                     << "iw"
                                     << "Vat & Tax";
        QTest::newRow("ha") << "ha"
                            << "ha"
                            << "Gst & Tax";
        QTest::newRow("xx still becomes the name") << "xx"
                                                   << "xx"
                                                   << "Gst & Tax";
    }

    void loadingALocaleSetsItsName()
    {
        QFETCH(QString, name);
        QFETCH(QString, localeName);
        QFETCH(QString, vatAndTax);
        QSignalSpy changed(&S::changes(), &LocaleChangeNotifier::changed);
        // Starting from "en" makes the next load a real change in each row, whatever the previous
        // one left loaded, and clear() drops the signal this step may have sent. A row for "en"
        // itself would get no signal and fail the count below.
        S::load(QStringLiteral("en"));
        changed.clear();
        const S s = S::load(name);
        QCOMPARE(S::localeName(), localeName);
        QCOMPARE(s.vatAndTax(), vatAndTax);
        QCOMPARE(changed.size(), 1);
        // Loading the same locale again tells nobody.
        S::load(name);
        QCOMPARE(changed.size(), 1);
    }

    void loadingAQLocale()
    {
        S::load(QLocale(QLocale::German, QLocale::Switzerland));
        QCOMPARE(S::localeName(), QStringLiteral("de_CH"));
        QCOMPARE(S::current().vatAndTax(), QStringLiteral("Vat & Tax"));
        S::load(QLocale(QLocale::Zulu, QLocale::SouthAfrica));
        QCOMPARE(S::current().vatAndTax(), QStringLiteral("Gst & Tax"));
    }

    // The grouped amount form follows the loaded language's number conventions.
    void groupedAmountsFollowTheMessageLocale_data()
    {
        // Each `grouped` text is 1234.5 written the way of that language. French groups with the
        // narrow no-break space U+202F, and Arabic has its own digits and separators. de_CH
        // differs from plain German, so the region must survive loading even though the texts come
        // from "de".
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("English") << "en" << QStringLiteral("1,234.5");
        QTest::newRow("German") << "de" << QStringLiteral("1.234,5");
        QTest::newRow("French") << "fr" << QStringLiteral("1\u202f234,5");
        QTest::newRow("Arabic digits") << "ar" << QStringLiteral("\u0661\u066c\u0662\u0663\u0664\u066b\u0665");
        QTest::newRow("Swiss German region") << "de_CH" << QStringLiteral("1\u2019234.5");
    }
    void groupedAmountsFollowTheMessageLocale()
    {
        QFETCH(QString, language);
        QFETCH(QString, grouped);
        S::load(language);
        // The grouped form writes no trailing zero, as in "1,234.5", while the ungrouped one gives
        // two decimals and a point even under "ar".
        QCOMPARE(formatPointNumber(1234.5, true), grouped);
        QCOMPARE(formatPointNumber(1234.5), QStringLiteral("1234.50")); // ungrouped stays plain
        S::load(QStringLiteral("en"));
    }

    void languageMap()
    {
        const auto& map = orvella::languageMap();
        QCOMPARE(map.size(), 76);
        QCOMPARE(map.constFirst().name, QStringLiteral("English"));
        QCOMPARE(map.constFirst().code, QStringLiteral("en"));
        QCOMPARE(map.constLast().name, QStringLiteral("Chinese"));
        // The expected order is taken from the registry and not written out: 81 codes less the
        // five that have no document language entry leave 76, and removeOne keeps the order of the
        // rest.
        QStringList expected = CatalogueRegistry::supportedCodes();
        for (const char* missing : { "ha", "tl", "tt", "uz", "zu" })
            expected.removeOne(QString::fromLatin1(missing));
        QStringList codes;
        for (const auto& entry : map)
            codes << entry.code;
        QCOMPARE(codes, expected);
        const auto bokmal
            = std::find_if(map.begin(), map.end(), [](const auto& e) { return e.code == u"nb"; });
        QCOMPARE(bokmal->name, QStringLiteral("Norwegian Bokm\u00e5l"));
    }

    // The match is exact, without the normalising that locale names get: "ar-bh" counts, but
    // "ar_EG" and "AR" do not. A change of case or separator before the call can therefore turn
    // the answer to false.
    void rtlLangIsExact_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("rtl");
        QTest::newRow("ar") << "ar" << true;
        QTest::newRow("ar-bh") << "ar-bh" << true;
        QTest::newRow("eg-ar") << "eg-ar" << true;
        QTest::newRow("ur") << "ur" << true;
        QTest::newRow("prs") << "prs" << true;
        QTest::newRow("ar_EG") << "ar_EG" << false;
        QTest::newRow("AR") << "AR" << false;
        QTest::newRow("he is not in the list") << "he" << false;
        QTest::newRow("en") << "en" << false;
    }

    void rtlLangIsExact()
    {
        QFETCH(QString, code);
        QFETCH(bool, rtl);
        QCOMPARE(isRtlLanguage(code), rtl);
    }

    void documentLanguageComesFromTheStoreAndIsNeverWritten()
    {
        MemoryPreferences prefs;
        LanguageChangeProvider provider;
        QSignalSpy notified(&provider, &LanguageChangeProvider::changed);

        QCOMPARE(selectedLanguage(), QStringLiteral("en"));
        QCOMPARE(getLanguageName(prefs), QStringLiteral("en"));
        applyStoredDocumentLanguage(prefs, provider);
        QCOMPARE(selectedLanguage(), QStringLiteral("en"));
        // The provider signals on this apply although the language stays "en", so a listener can't
        // take the signal as proof of a change.
        QCOMPARE(notified.size(), 1);

        // Put straight into the hash and not through setString, so `writes` counts only what the
        // code under test does and can be required to be 0 below.
        prefs.strings.insert(QStringLiteral("lang"), QStringLiteral("ar"));
        QCOMPARE(getLanguageName(prefs), QStringLiteral("ar"));
        QVERIFY(isRtlLanguage(getLanguageName(prefs)));
        applyStoredDocumentLanguage(prefs, provider);
        QCOMPARE(selectedLanguage(), QStringLiteral("ar"));
        QCOMPARE(notified.size(), 2);
        QCOMPARE(prefs.writes, 0);

        // The document language does not move the language of the screens.
        S::load(QStringLiteral("de"));
        QCOMPARE(S::localeName(), QStringLiteral("de"));
        applyStoredDocumentLanguage(prefs, provider);
        QCOMPARE(S::localeName(), QStringLiteral("de"));
        // The selected language is global, so the "ar" from above has to be undone by hand.
        setSelectedLanguage(QStringLiteral("en"));
    }
};

QTEST_GUILESS_MAIN(TestL10nLocales)
#include "test_l10n_locales.moc"
