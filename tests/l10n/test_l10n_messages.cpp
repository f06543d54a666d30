// The message class: English texts, getter defaults, the one message with an argument, and the
// fallback to English where a locale's catalogue lacks a key.
#include "core/l10n/catalogue.h"
#include "core/l10n/catalogue_registry.h"
#include "core/l10n/message_lookup.h"
#include "core/l10n/s.h"

#include <QFile>
#include <QHash>
#include <QTest>

#include <stdexcept>

using orvella::S;
using namespace orvella::l10n;

namespace {

using Getter = QString (S::*)() const;

// A few getters called by name, to check that the generated members and the key table agree.
const QHash<QString, Getter>& getters()
{
    // The key "delete" maps to `delete_` because `delete` is a C++ keyword, so key and member name
    // may differ. Getters with an argument, such as resendOtpSeconds, do not fit the Getter type
    // and can't be added here.
    static const QHash<QString, Getter> map {
        { QStringLiteral("INVOICE"), &S::INVOICE },
        { QStringLiteral("invoice"), &S::invoice },
        { QStringLiteral("createAFreeAccount"), &S::createAFreeAccount },
        { QStringLiteral("last30Days"), &S::last30Days },
        { QStringLiteral("top5Customer"), &S::top5Customer },
        { QStringLiteral("enterValidOTP"), &S::enterValidOTP },
        { QStringLiteral("alreadyHaveAnAccount"), &S::alreadyHaveAnAccount },
        { QStringLiteral("labelRoleLabelSize1_5Inch"), &S::labelRoleLabelSize1_5Inch },
        { QStringLiteral("delete"), &S::delete_ },
        { QStringLiteral("editShelf"), &S::editShelf },
    };
    return map;
}

// Holds the text of each key as given before the first load. The first slot fills it and later
// ones compare with it, so the capture has to stay ahead of anything that loads a locale.
QHash<QString, QString> g_defaults;

} // namespace

// The slots depend on their declaration order, in which Qt Test runs them. The first one needs a
// process with no locale loaded and fills g_defaults; englishTexts and the comparison of defaults
// with the English catalogue read it, so running one of those alone by name finds it empty and
// fails. The loaded locale carries over from slot to slot.
class TestL10nMessages final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs first: nothing has been loaded in this process yet.
    void beforeTheFirstLoadGettersGiveTheirDefaults()
    {
        QVERIFY(!S::maybeCurrent());
        // Before a load, current() throws while maybeCurrent() merely tests false, so code that
        // may run early has to use the latter. A default-constructed S does answer, with the
        // built-in default texts.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, S::current());
        QCOMPARE(S::localeName(), QStringLiteral("en_US"));
        const S s;
        QCOMPARE(s.vat(), QStringLiteral("GST"));
        QCOMPARE(s.vatAndTax(), QStringLiteral("Gst & Tax"));
        QCOMPARE(s.addBrand(), QStringLiteral("Add Brand"));
        QCOMPARE(s.resendOtpSeconds(7), QStringLiteral("Resend OTP in 7 seconds"));
        for (const QString& key : S::keys())
            g_defaults.insert(key, S::byKey(key));
    }

    void loadingEnglishShowsTheCatalogueTexts()
    {
        const S s = S::load(QStringLiteral("en"));
        QCOMPARE(S::localeName(), QStringLiteral("en"));
        QVERIFY(S::maybeCurrent());
        QCOMPARE(s.vat(), QStringLiteral("VAT"));
        QCOMPARE(S::current().vatAndTax(), QStringLiteral("Vat & Tax"));
        QCOMPARE(S::of(nullptr).vat(), QStringLiteral("VAT"));

        // The defaults and the English catalogue differ for these two keys only.
        QStringList differing;
        for (const QString& key : S::keys()) {
            if (S::byKey(key) != g_defaults.value(key))
                differing << key;
        }
        QCOMPARE(differing, (QStringList { QStringLiteral("vat"), QStringLiteral("vatAndTax") }));
    }

    // Opens the resource itself, past the registry, and compares it with the key list of S. Equal
    // counts plus a hit for each key mean that the two sets match: a key missing from the file
    // fails the lookup, and an extra one fails the count.
    void everyKeyIsInTheEnglishCatalogueOnce()
    {
        QFile file(QStringLiteral(":/l10n/catalogues/en.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString error;
        const Catalogue en = Catalogue::fromJson(file.readAll(), QStringLiteral("en"), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QStringList keys = S::keys();
        QCOMPARE(keys.size(), S::keyCount);
        QCOMPARE(en.size(), keys.size());
        for (qsizetype i = 0; i < keys.size(); ++i) {
            QVERIFY2(en.message(keys.at(i)), qPrintable(keys.at(i)));
            // Strictly rising order also rules out duplicates, without which equal counts would
            // prove less. The comparison is by code unit, so upper case comes before lower case
            // and "CustomerDetails" and "INVOICE" lead the list.
            if (i > 0)
                QVERIFY2(keys.at(i - 1) < keys.at(i), qPrintable(keys.at(i)));
        }
        QCOMPARE(keys.constFirst(), QStringLiteral("CustomerDetails"));
        QCOMPARE(keys.at(1), QStringLiteral("INVOICE"));
    }

    // A row's text has to be the same as catalogue text, as built-in default and, for the keys in
    // getters(), as getter result. `vat` and `vatAndTax` can't be rows here, since their defaults
    // differ from the English catalogue.
    void englishTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // Written out in the key table.
        QTest::newRow("a4PageLogo") << "a4PageLogo"
                                    << "A4 Page Invoice Logo";
        QTest::newRow("resendOTP") << "resendOTP"
                                   << "Enter valid OTP";
        QTest::newRow("purchaseReturn") << "purchaseReturn"
                                        << "Sales Return";
        QTest::newRow("salesReturn") << "salesReturn"
                                     << "Sales Return";
        QTest::newRow("days equals its key") << "days"
                                             << "days";
        QTest::newRow("vatType equals its key") << "vatType"
                                                << "vatType";
        QTest::newRow("pleaseEnterYourPhoneNumber") << "pleaseEnterYourPhoneNumber"
                                                    << "pleaseEnterYourPhoneNumber";
        QTest::newRow("inch sign") << "labelRoleLabelSize1_5Inch"
                                   << "Labels Roll-Label Size 1.5\"*1, 38mm*25mm, Gap 3.1mm";
        QTest::newRow("inch sign 2") << "labelRoleLabelSize2Inch"
                                     << "Labels Roll-Label Size 2\"*1, 50mm*25mm, Gap 3.1mm";
        QTest::newRow("double space kept")
            << "easytheusedesciption"
            << "Tolvane app is free, easy to use. In fact, it's one of the best  POS "
               "systems around the world.";
        QTest::newRow("roundToNearnessDecimalNumber005") << "roundToNearnessDecimalNumber005"
                                                         << "Round to nearest decimal (0.05)";
        // Sentence case.
        QTest::newRow("enterABrandName") << "enterABrandName"
                                         << "Enter a brand name";
        QTest::newRow("enterValidOTP") << "enterValidOTP"
                                       << "Enter valid OTP";
        QTest::newRow("signIn") << "signIn"
                                << "Sign in";
        QTest::newRow("noDataAvailableForGeneratePdf") << "noDataAvailableForGeneratePdf"
                                                       << "No data available for generate pdf";
        QTest::newRow("weHaveSentAConfirmationEmailTo") << "weHaveSentAConfirmationEmailTo"
                                                        << "We have sent a confirmation email to";
        // Title case.
        QTest::newRow("INVOICE") << "INVOICE"
                                 << "INVOICE";
        QTest::newRow("invoice") << "invoice"
                                 << "Invoice";
        QTest::newRow("CustomerDetails") << "CustomerDetails"
                                         << "Customer Details";
        QTest::newRow("createAFreeAccount") << "createAFreeAccount"
                                            << "Create A Free Account";
        QTest::newRow("last30Days") << "last30Days"
                                    << "Last 30 Days";
        QTest::newRow("top5Customer") << "top5Customer"
                                      << "Top 5 Customer";
        QTest::newRow("openingBalance") << "openingBalance"
                                        << "Opening Balance";
        QTest::newRow("vatId") << "vatId"
                               << "Vat Id";
        QTest::newRow("delete") << "delete"
                                << "Delete";
        // Keys that only the neighbouring subsystems name.
        QTest::newRow("editShelf") << "editShelf"
                                   << "Edit Shelf";
        QTest::newRow("cashToBankTransfer") << "cashToBankTransfer"
                                            << "Cash To Bank Transfer";
        // Texts that end with a space keep it.
        QTest::newRow("alreadyHaveAnAccount") << "alreadyHaveAnAccount"
                                              << "Already have an account? ";
        QTest::newRow("digits") << "digits"
                                << "6-digits pin has been sent to your email address: ";
        QTest::newRow("dueAmount") << "dueAmount"
                                   << "Due Amount: ";
        QTest::newRow("selectVariations") << "selectVariations"
                                          << "Select variations : ";
        QTest::newRow("stocks") << "stocks"
                                << "Stock: ";
    }

    void englishTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        S::load(QStringLiteral("en"));
        QCOMPARE(S::byKey(key), text);
        // value() gives an empty string for a key that was not captured, so this also catches a
        // mistyped key whose text equals its name. For "days", byKey alone could not tell, as it
        // hands an unknown key back unchanged.
        QCOMPARE(g_defaults.value(key), text);
        if (const auto getter = getters().value(key))
            QCOMPARE((S::current().*getter)(), text);
    }

    // An unknown key is echoed, not reported as an error. Lookup is case-sensitive, so "Invoice"
    // is not found although "invoice" and "INVOICE" exist. "warehouse" is a real key and shows the
    // contrast: its text has a capital W.
    void anUnknownKeyGivesItself()
    {
        QCOMPARE(S::byKey(u"noSuchKey"), QStringLiteral("noSuchKey"));
        QCOMPARE(S::byKey(u"Invoice"), QStringLiteral("Invoice"));
        QCOMPARE(S::byKey(u"warehouse"), QStringLiteral("Warehouse"));
    }

    // The number goes in as plain digits: 12000 stays "12000", without the grouping that amounts
    // can get. Since "uz" has no such message, its row passes only if the argument is also filled
    // into the default text.
    void resendOtpSeconds_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("en 120") << "en" << 120 << "Resend OTP in 120 seconds";
        QTest::newRow("en 0") << "en" << 0 << "Resend OTP in 0 seconds";
        QTest::newRow("en no grouping") << "en" << 12000 << "Resend OTP in 12000 seconds";
        QTest::newRow("de from its catalogue") << "de" << 120 << "Resend OTP in 120 seconds";
        QTest::newRow("uz lacks it") << "uz" << 45 << "Resend OTP in 45 seconds";
    }

    void resendOtpSeconds()
    {
        QFETCH(QString, locale);
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(S::load(locale).resendOtpSeconds(seconds), text);
    }

    // The two columns tell three cases apart. "de" has both keys, and "de_CH" must match it. "zu"
    // has `vat` but not `vatAndTax`, and the gap is filled from the built-in default "Gst & Tax",
    // not from the English catalogue, which would give "Vat & Tax". "xx" has no catalogue, so
    // `vat` is "GST" as well.
    void aLocaleLackingAKeyFallsBackToTheDefault_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("vatAndTax");
        QTest::newRow("de") << "de"
                            << "VAT"
                            << "Vat & Tax";
        QTest::newRow("de_CH") << "de_CH"
                               << "VAT"
                               << "Vat & Tax";
        for (const char* code : { "zu", "uz", "tt", "tl", "ha" })
            QTest::newRow(code) << code << "VAT"
                                << "Gst & Tax";
        // No catalogue at all: every getter gives its default.
        QTest::newRow("xx") << "xx"
                            << "GST"
                            << "Gst & Tax";
    }

    void aLocaleLackingAKeyFallsBackToTheDefault()
    {
        QFETCH(QString, locale);
        QFETCH(QString, vat);
        QFETCH(QString, vatAndTax);
        const S s = S::load(locale);
        QCOMPARE(s.vat(), vat);
        QCOMPARE(s.vatAndTax(), vatAndTax);
        // None of these catalogues translates this key.
        QCOMPARE(s.addBrand(), QStringLiteral("Add Brand"));
        QCOMPARE(s.alreadyHaveAnAccount(), QStringLiteral("Already have an account? "));
    }

    void everySupportedLocaleHasACatalogueHoldingVat()
    {
        for (const QString& code : CatalogueRegistry::supportedCodes()) {
            QFile file(QStringLiteral(":/l10n/catalogues/%1.json").arg(code));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(code));
            QString error;
            const Catalogue c = Catalogue::fromJson(file.readAll(), code, &error);
            QVERIFY2(error.isEmpty(), qPrintable(code + QStringLiteral(": ") + error));
            QVERIFY2(c.message(u"vat"), qPrintable(code));
            const bool five = QStringList { "ha", "tl", "tt", "uz", "zu" }.contains(code);
            // Both directions are checked: the five have to lack the two messages and the other
            // locales have to hold them. Adding `vatAndTax` to "zu" therefore breaks this test,
            // and so may the fallback rows above, which count on the gap.
            QCOMPARE(c.message(u"vatAndTax") == nullptr, five);
            QCOMPARE(c.message(u"resendOtpSeconds") == nullptr, five);
        }
    }

    void aTranslatedMessageTakesItsArgument()
    {
        QHash<QString, QString> messages { { QStringLiteral("resendOtpSeconds"),
            QStringLiteral("Code erneut senden in {seconds} Sekunden") } };
        const Catalogue c(QStringLiteral("de"), messages);
        const QList<MessageArg> args { { QStringLiteral("seconds"), QStringLiteral("30") } };
        QCOMPARE(fillPlaceholders(*c.message(u"resendOtpSeconds"), args),
            QStringLiteral("Code erneut senden in 30 Sekunden"));
        // Braces that name no argument stay as written.
        QCOMPARE(fillPlaceholders(QStringLiteral("{x} in {seconds}{"), args), QStringLiteral("{x} in 30{"));
    }

    // The rows fail at successive depths: the syntax, the locale entry, the type of `messages`,
    // and the type of a single text. One bad text, such as the number 5, refuses the whole file
    // and not just that entry.
    void badCatalogueFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not JSON") << QByteArray("<html>502</html>");
        QTest::newRow("other locale") << QByteArray(R"({"locale":"fr","messages":{}})");
        QTest::newRow("messages not an object") << QByteArray(R"({"locale":"de","messages":[]})");
        QTest::newRow("text not a string") << QByteArray(R"({"locale":"de","messages":{"vat":5}})");
    }

    void badCatalogueFilesAreRefused()
    {
        QFETCH(QByteArray, json);
        QString error;
        const Catalogue c = Catalogue::fromJson(json, QStringLiteral("de"), &error);
        QVERIFY(!error.isEmpty());
        // After a refusal the catalogue is empty but still answers, and it keeps the locale name
        // that was asked for, "de", even where the file says "fr".
        QCOMPARE(c.size(), 0);
        QCOMPARE(c.localeName(), QStringLiteral("de"));
    }

    // An S does not pin the locale it was loaded with: `before` came from "fr" but answers with
    // what "zu" gives, here the default text for a key "zu" lacks. A stored S follows later loads,
    // so it can't be used to keep the texts of an earlier language.
    void anInstanceAnswersInTheLatestLocale()
    {
        const S before = S::load(QStringLiteral("fr"));
        S::load(QStringLiteral("zu"));
        QCOMPARE(before.vatAndTax(), QStringLiteral("Gst & Tax"));
        QCOMPARE(S::localeName(), QStringLiteral("zu"));
    }
};

// Supplies a main() with a QCoreApplication, so the test needs no display. The moc include after
// it is needed because a Q_OBJECT class defined in a .cpp file has its meta-object code generated
// into that .moc file.
QTEST_GUILESS_MAIN(TestL10nMessages)
#include "test_l10n_messages.moc"
